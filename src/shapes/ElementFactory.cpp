/*
 * Maps an element kind to a newly allocated object, which the caller then owns. Most kinds get the
 * model through their constructor, while a cluster is given it afterwards.
 */
#include "shapes/ElementFactory.h"

#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

Shape* NewElement(ElementKind kind, const wxPoint& pt, int style, Model* model)
{
    switch (kind) {
    case ElementKind::Hexagon:
        return new Hex(pt, StyleNumber(HexOrientation::PointyTop), model);
    case ElementKind::FlatHexagon:
        return new Hex(pt, StyleNumber(HexOrientation::FlatTop), model);
    case ElementKind::Circle:
        return new Circle(pt, model);
    case ElementKind::Title:
        return new Title(wxEmptyString, pt, model);
    case ElementKind::Line:
        return new Line(pt, pt, model);
    case ElementKind::Rectangle: {
        // Style 1, for example, becomes Square, so a rectangle made here has an outline; Shape
        // draws none for unknown numbers.
        const RectangleStyle corners = static_cast<RectangleStyle>(style) == RectangleStyle::Rounded
                                           ? RectangleStyle::Rounded
                                           : RectangleStyle::Square;
        return new Shape(pt, StyleNumber(corners), model);
    }
    case ElementKind::Cluster: {
        auto* c = new Cluster(pt, style);
        // A cluster is built without a model; its defaults are those of the model it joins.
        c->model = model;
        // Replaces the built-in defaults the constructor took while there was no model.
        c->InitDefaults();
        return c;
    }
    case ElementKind::Arrow:
        break;
    }
    return nullptr;
}
