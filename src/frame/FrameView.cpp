// Display commands of the main window: the icon and number toggles, the magnet, and the colour
// tools and pickers of the Shapes page.
#include <wx/clrpicker.h>
#include <wx/ribbon/buttonbar.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Cluster.h"

void VorlentFrame::ToggleShowIcons()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    // The view's flag is the master: it is flipped first, then the ribbon button and the shapes
    // are set from it, so they agree wherever the command came from.
    canvas->view.showIcons = !canvas->view.showIcons;
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_ICONS, canvas->view.showIcons);
    for (Shape* s : canvas->model->shapes)
        s->iconsShown = canvas->view.showIcons;
    // Cluster members are walked separately, so the flag reaches them without their having to be
    // in the model's own list of shapes.
    for (Cluster* c : canvas->model->clusters)
        for (Shape* m : c->members)
            m->iconsShown = canvas->view.showIcons;
    canvas->Refresh();
}

void VorlentFrame::ToggleShowNumbers()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    // Unlike the icons flag, this one is not copied into the shapes; changing it and repainting is
    // enough.
    canvas->view.showNumbers = !canvas->view.showNumbers;
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_NUMBERS, canvas->view.showNumbers);
    canvas->Refresh();
}

void VorlentFrame::ToggleSnap()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->magnet = !canvas->magnet;
    if (magnetBar)
        magnetBar->ToggleButton(ID_SNAP, canvas->magnet);
}

void VorlentFrame::OnColourToolCommand(int id)
{
    // Set before the canvas test, so the choice is remembered even when no model is open.
    currentTool = id;
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->SetMode(id);
    // Choosing the tool applies the model's own default colour, not the one showing in the picker.
    // Any identifier but ID_TOOL_SHAPE_COLOUR is taken as the text colour.
    if (id == ID_TOOL_SHAPE_COLOUR)
        canvas->model->SetShapeColour(canvas->model->defaults.shapeColour);
    else
        canvas->model->SetTextColour(canvas->model->defaults.textColour);
    canvas->Refresh();
}

void VorlentFrame::OnShapeColourPicked(wxColourPickerEvent& event)
{
    // The picker colours the active model only; the default stays for new models.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->model->SetShapeColour(event.GetColour());
        canvas->Refresh();
    }
}

void VorlentFrame::OnTextColourPicked(wxColourPickerEvent& event)
{
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->model->SetTextColour(event.GetColour());
        canvas->Refresh();
    }
}
