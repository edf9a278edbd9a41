#include "shapes/ElementFactory.h"

#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

Shape* NewElement(const wxString& kind, const wxPoint& pt, int style, Model* model)
{
    if (kind == wxS("HEX"))
        return new Hex(pt, 0, model);
    if (kind == wxS("FLATHEX"))
        return new Hex(pt, 1, model);
    if (kind == wxS("CIRCLE"))
        return new Circle(pt, model);
    if (kind == wxS("TITLE"))
        return new Title(wxEmptyString, pt, model);
    if (kind == wxS("LINE"))
        return new Line(pt, pt, model);
    if (kind == wxS("RECTANGLE"))
        return new Shape(pt, style == 2 ? 2 : 0, model);
    if (kind == wxS("CLUSTER")) {
        auto* c = new Cluster(pt, style);
        // A cluster is built without a model; its defaults are those of the model it joins.
        c->model = model;
        c->InitDefaults();
        return c;
    }
    return nullptr;
}
