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
    canvas->showIcons = !canvas->showIcons;
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_ICONS, canvas->showIcons);
    for (Shape* s : canvas->shapes)
        s->iconsShown = canvas->showIcons;
    for (Cluster* c : canvas->clusters)
        for (Shape* m : c->members)
            m->iconsShown = canvas->showIcons;
    canvas->Refresh();
}

void VorlentFrame::ToggleShowNumbers()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->showNumbers = !canvas->showNumbers;
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_NUMBERS, canvas->showNumbers);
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
    currentTool = id;
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->SetMode(id);
    if (id == ID_TOOL_SHAPE_COLOUR)
        canvas->SetShapeColour(canvas->shapeColour);
    else
        canvas->SetTextColour(canvas->textColour);
    canvas->Refresh();
}

void VorlentFrame::OnShapeColourPicked(wxColourPickerEvent& event)
{
    // The picker colours the active model only; the default stays for new models.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->SetShapeColour(event.GetColour());
        canvas->Refresh();
    }
}

void VorlentFrame::OnTextColourPicked(wxColourPickerEvent& event)
{
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->SetTextColour(event.GetColour());
        canvas->Refresh();
    }
}
