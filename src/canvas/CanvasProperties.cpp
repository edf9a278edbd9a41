// What the properties dialog changes in an element and, when asked, in the whole model.
#include "canvas/ShapeProperties.h"
#include "canvas/VorlentCanvas.h"
#include "model/ModelEdit.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

bool ValidFontSize(int size)
{
    return size >= 1 && size <= 100;
}

template <typename T> void Assign(T& field, const T& value, bool& changed)
{
    if (field != value) {
        field = value;
        changed = true;
    }
}

} // namespace

bool ApplyShapeProperties(VorlentCanvas& canvas, Shape* element, const ShapeProperties& p)
{
    if (!element)
        return false;
    // One edit for all of it: Undo then gives the element back as it was, spreads and all, in
    // one step.
    ModelEdit edit(*canvas.model);
    bool changed = false;
    Assign(element->fillColor, p.shapeColour, changed);
    Assign(element->textColor, p.textColour, changed);
    Assign(element->text, p.idea, changed);
    Assign(element->fileName, p.link, changed);
    Assign(element->note, p.note, changed);
    if (ValidFontSize(p.fontSize))
        Assign(element->fontsize, p.fontSize, changed);
    if (ValidFontSize(p.numberFontSize))
        Assign(element->numberfontsize, p.numberFontSize, changed);

    auto everyShape = [&canvas](auto&& apply) {
        for (Shape* s : canvas.model->shapes)
            apply(s);
        for (Cluster* c : canvas.model->clusters)
            for (Shape* m : c->members)
                apply(m);
    };
    if (p.colourToAll)
        everyShape([&](Shape* s) { Assign(s->fillColor, p.shapeColour, changed); });
    if (p.fontSizeToAll && ValidFontSize(p.fontSize)) {
        everyShape([&](Shape* s) {
            if (s->Kind() != ElementKind::Title)
                Assign(s->fontsize, p.fontSize, changed);
        });
    }
    return changed;
}
