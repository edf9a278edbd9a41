#include "shapes/ElementFactory.h"

#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

Shape* NewElement(const wxString& kind, const wxPoint& pt, int style, VorlentCanvas* canvas)
{
    if (kind == wxS("HEX"))
        return new Hex(pt, 0, canvas);
    if (kind == wxS("FLATHEX"))
        return new Hex(pt, 1, canvas);
    if (kind == wxS("CIRCLE"))
        return new Circle(pt, canvas);
    if (kind == wxS("TITLE"))
        return new Title(wxEmptyString, pt, canvas);
    if (kind == wxS("LINE"))
        return new Line(pt, pt, canvas);
    if (kind == wxS("RECTANGLE"))
        return new Shape(pt, style == 2 ? 2 : 0, canvas);
    if (kind == wxS("CLUSTER")) {
        auto* c = new Cluster(pt, style);
        // A cluster is built without a canvas; its defaults are those of the canvas it joins.
        c->canvas = canvas;
        c->InitDefaults();
        return c;
    }
    return nullptr;
}
