// Every element of a model once over, for what looks at each of them alike (a search, the
// selected look): the model's lists in their order, each cluster's members after it.
#pragma once

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

template <typename Visit> void ForEachElement(const Model& model, Visit&& visit)
{
    for (Shape* s : model.shapes)
        visit(s);
    for (Cluster* c : model.clusters) {
        visit(c);
        for (Shape* m : c->members)
            visit(m);
    }
    for (Arrow* a : model.arrows)
        visit(a);
}
