// The Edit shapes property command: the properties dialog of the first selected element and
// the change it makes to that element and, when asked, to the whole model.
#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "canvas/ShapeProperties.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/PropertyDlg.h"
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
    // One snapshot before any of it: Undo then gives the element back as it was, spreads and
    // all, in one step.
    canvas.SaveUndoState();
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
            if (s->ObjName != "TITLE")
                Assign(s->fontsize, p.fontSize, changed);
        });
    }
    canvas.Refresh();
    if (changed)
        canvas.model->modified = true;
    return changed;
}

void VorlentCanvas::ShowProperties()
{
    if (model->selection.empty())
        return;
    Shape* e = model->selection.front();
    PropertyDlg dlg(this, e);
    if (dlg.ShowModal() != wxID_OK)
        return;
    ShapeProperties p;
    p.shapeColour = dlg.shapeColour;
    p.textColour = dlg.textColour;
    p.idea = dlg.idea;
    p.link = dlg.link;
    p.note = dlg.note;
    p.fontSize = PropertyDlg::FontSizeFromText(dlg.fontSizeSpin->GetTextValue(), 0);
    p.numberFontSize = PropertyDlg::FontSizeFromText(dlg.numberSizeSpin->GetTextValue(), 0);
    p.colourToAll = dlg.applyColourBox->GetValue();
    p.fontSizeToAll = dlg.applyFontBox->GetValue();
    ApplyShapeProperties(*this, e, p);
}
