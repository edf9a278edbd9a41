// The update rules: which ribbon buttons and menu items are enabled or pressed, from the state
// of the active canvas.
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

namespace {

void EnableButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids, bool enable)
{
    if (!bar)
        return;
    // The bar repaints itself when a state actually changes.
    for (int id : ids)
        bar->EnableButton(id, enable);
}

void EnableMenuItems(wxMenuBar* menus, std::initializer_list<int> ids, bool enable)
{
    if (!menus)
        return;
    for (int id : ids)
        if (wxMenuItem* item = menus->FindItem(id))
            if (item->IsEnabled() != enable)
                item->Enable(enable);
}

} // namespace

void VorlentFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    ApplyUpdateRules();
    event.Skip();
}

void VorlentFrame::ApplyUpdateRules()
{
    // All the rules run for every event, whichever control it came from: applied one at a time
    // they would undo each other within a pass (each event enables the save buttons first).
    // Controls repaint only when their state really changes, so an idle pass stays cheap.
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas) {
        EnableButtons(developBar, {ID_EXPAND_ALL, ID_COLLAPSE_ALL, ID_DISTILL}, false);
        EnableButtons(saveBar, {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT}, false);
        EnableButtons(magnetBar, {ID_SNAP}, false);
        return;
    }

    const bool hasShapes = !canvas->model->shapes.empty();
    const bool hasClusters = !canvas->model->clusters.empty();
    const bool notEmpty = hasShapes || hasClusters;
    wxMenuBar* menus = GetMenuBar();

    // Saving needs a change; the exports need something to export.
    EnableButtons(saveBar, {ID_SAVE, ID_SAVE_AS}, canvas->model->modified);
    EnableButtons(saveBar, {ID_SAVE_PICTURE, ID_SAVE_TEXT}, notEmpty);
    EnableButtons(magnetBar, {ID_SNAP}, true);
    if (magnetBar)
        magnetBar->ToggleButton(ID_SNAP, canvas->magnet);

    EnableButtons(actionsBar, {ID_COPY}, !canvas->model->selection.empty());
    EnableButtons(actionsBar, {ID_PASTE}, !VorlentCanvas::clipboard.empty());
    const std::initializer_list<int> elementTools = {
        ID_TOOL_DELETE, ID_TOOL_LINK, ID_TOOL_BREAK_LINK, ID_TOOL_ADD_NOTE, ID_TOOL_ERASE_NOTE};
    EnableButtons(actionsBar, elementTools, notEmpty);
    EnableMenuItems(menus, elementTools, notEmpty);
    EnableButtons(actionsBar, {ID_PROPERTIES}, hasShapes);
    EnableMenuItems(menus, {ID_PROPERTIES}, hasShapes);

    EnableButtons(zoomBar, {ID_ZOOM_FIT}, true);
    EnableButtons(clusterBar, {ID_CLUSTER}, hasShapes);
    EnableMenuItems(menus, {ID_UNCLUSTER}, hasClusters);
    EnableButtons(developBar, {ID_EXPAND_ALL, ID_COLLAPSE_ALL, ID_DISTILL}, hasClusters);
    EnableMenuItems(menus, {ID_COLLAPSE_ALL, ID_EXPAND_ALL, ID_DISTILL}, hasClusters);

    // The two display toggles show the flags of the model in front, as "Snap" does.
    if (iconsBar) {
        iconsBar->ToggleButton(ID_SHOW_ICONS, canvas->view.showIcons);
        iconsBar->ToggleButton(ID_SHOW_NUMBERS, canvas->view.showNumbers);
    }

    // Alignment needs a reference and at least one shape to move.
    if (alignPanel) {
        const bool align = canvas->model->selection.size() >= 2;
        for (wxWindow* button : alignPanel->GetChildren())
            if (button->IsEnabled() != align)
                button->Enable(align);
    }
}
