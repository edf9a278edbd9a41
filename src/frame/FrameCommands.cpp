// The dispatcher and the update rules of the main window, both read from the command table, and
// the commands the window carries out itself on the model in front.
#include <wx/clrpicker.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/tglbtn.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "document/Alignment.h"
#include "frame/CommandTable.h"
#include "frame/VorlentFrame.h"
#include "model/ModelEdit.h"
#include "shapes/Cluster.h"

namespace {

bool RuleHolds(EnableRule rule, const VorlentCanvas* canvas)
{
    if (rule == EnableRule::Always)
        return true;
    if (!canvas)
        return false;
    const Model& model = *canvas->model;
    switch (rule) {
    case EnableRule::HasModel:
        return true;
    case EnableRule::Modified:
        return model.modified;
    case EnableRule::HasElements:
        return !model.shapes.empty() || !model.clusters.empty();
    case EnableRule::HasShapes:
        return !model.shapes.empty();
    case EnableRule::HasClusters:
        return !model.clusters.empty();
    case EnableRule::HasSelection:
        return !model.selection.empty();
    case EnableRule::ClipboardFull:
        return !VorlentCanvas::clipboard.empty();
    case EnableRule::TwoSelected:
        return model.selection.size() >= 2;
    case EnableRule::Always:
        break;
    }
    return true;
}

} // namespace

void VorlentFrame::HandleCommand(wxCommandEvent& event)
{
    // The toolkit's own "any identifier" is the About box.
    const int id = event.GetId() == wxID_ANY ? ID_ABOUT : event.GetId();
    lastCommand = id;
    // An open text editor is committed before any command runs.
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->EndTextEdit();
    const CommandRow* row = FindCommand(id);
    if (!row) {
        wxLogWarning("Commande inconnue : ID = %d", id);
        return;
    }
    row->handler(*this, id);
}

void VorlentFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    ApplyUpdateRules();
    event.Skip();
}

void VorlentFrame::ApplyUpdateRules()
{
    // All the rules run for every event, whichever control it came from: applied one at a time
    // they would undo each other within a pass. Controls repaint only when their state really
    // changes, so an idle pass stays cheap.
    VorlentCanvas* canvas = ActiveCanvas();
    wxMenuBar* menus = GetMenuBar();
    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        if (row.ruleOn == RuleOn::Nothing)
            continue;
        const bool enable = RuleHolds(row.enable, canvas);
        if (row.ruleOn == RuleOn::Button || row.ruleOn == RuleOn::Both) {
            const auto bar = ribbonButtons.find(row.id);
            if (bar != ribbonButtons.end())
                bar->second->EnableButton(row.id, enable);
            const auto button = pushButtons.find(row.id);
            if (button != pushButtons.end() && button->second->IsEnabled() != enable)
                button->second->Enable(enable);
        }
        if ((row.ruleOn == RuleOn::MenuItem || row.ruleOn == RuleOn::Both) && menus)
            if (wxMenuItem* item = menus->FindItem(row.id))
                if (item->IsEnabled() != enable)
                    item->Enable(enable);
    }
    UpdateCaptions();
    if (!canvas)
        return;
    // The toggles show the flags of the model in front.
    if (magnetBar)
        magnetBar->ToggleButton(ID_SNAP, canvas->magnet);
    if (iconsBar) {
        iconsBar->ToggleButton(ID_SHOW_ICONS, canvas->view.showIcons);
        iconsBar->ToggleButton(ID_SHOW_NUMBERS, canvas->view.showNumbers);
    }
}

void VorlentFrame::SelectTool()
{
    if (lastCommand == currentTool) {
        // A click on the pressed toggle has just released it; the tool is still the same.
        PressToolButton(currentTool);
        return;
    }
    PressToolButton(lastCommand);
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->SetMode(lastCommand);
}

void VorlentFrame::SetCanvasTool(int id)
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->SetMode(id);
}

void VorlentFrame::SetLineWidth(int id)
{
    static const int widths[] = {1, 2, 5, 10};
    if (id < ID_LINE_1PX || id > ID_LINE_10PX)
        return;
    defaults.lineWidth = widths[id - ID_LINE_1PX];
    ShareLineDefaults();
    SetCanvasTool(ID_TOOL_LINE);
}

void VorlentFrame::DeleteSelection(int)
{
    SelectTool();
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->model->DeleteSelection();
}

void VorlentFrame::AlignSelection(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas || canvas->model->selection.size() < 2)
        return;
    static const AlignEdge edges[] = {AlignEdge::Left,           AlignEdge::HorizontalCentre,
                                      AlignEdge::Right,          AlignEdge::Top,
                                      AlignEdge::VerticalCentre, AlignEdge::Bottom};
    if (id < ID_ALIGN_LEFT || id > ID_ALIGN_BOTTOM)
        return;
    // Moved shapes are an edit like any other: one undo step, and the model must be saved.
    ModelEdit edit(*canvas->model);
    AlignShapes(canvas->model->selection, edges[id - ID_ALIGN_LEFT]);
}

void VorlentFrame::CollapseAllClusters()
{
    // Expand all takes a collapse back; the model must still be saved.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelEdit edit(*canvas->model, ModelEdit::UndoStep::None);
        ::CollapseAllClusters(*canvas->model);
    }
}

void VorlentFrame::ExpandAllClusters()
{
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelEdit edit(*canvas->model, ModelEdit::UndoStep::None);
        ::ExpandAllClusters(*canvas->model);
    }
}

void VorlentFrame::OnClusterCommand(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    switch (id) {
    case ID_CLUSTER:
        if (!canvas || canvas->model->selection.empty()) {
            wxMessageBox("You must select at least one shape to create a cluster", "Message",
                         wxOK | wxCENTRE, this);
            return;
        }
        canvas->CreateCluster(defaults.clusterShape);
        return;
    case ID_CLUSTER_RECTANGLE:
    case ID_CLUSTER_ROUNDED:
    case ID_CLUSTER_ELLIPSE: {
        // The chosen outline is kept for the next clusters, also without a model to act on.
        static const int styles[] = {3, 2, 4};
        defaults.clusterShape = styles[id - ID_CLUSTER_RECTANGLE];
        if (canvas)
            canvas->CreateCluster(defaults.clusterShape);
        return;
    }
    default:
        break;
    }

    if (!canvas)
        return;
    switch (id) {
    case ID_GROUP:
        canvas->GroupSelection();
        break;
    case ID_UNGROUP:
        canvas->Refresh();
        break;
    case ID_UNCLUSTER:
        canvas->UnclusterSelection();
        break;
    case ID_REORGANISE:
        canvas->ReorganiseCluster(nullptr);
        break;
    default:
        return;
    }
    canvas->SetMode(ID_TOOL_SELECTION);
}

void VorlentFrame::OnCopyCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->CopySelection(canvas->model->selection);
}

void VorlentFrame::OnCutCommand()
{
    // Cutting is copying and deleting, one step for undo.
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->CutSelection();
}

void VorlentFrame::OnZoomCommand(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    // The canvas refuses a step past its limits or while another animation runs.
    if (id == ID_ZOOM_IN)
        canvas->StartZoomAnimation(1.2);
    else if (id == ID_ZOOM_OUT)
        canvas->StartZoomAnimation(1 / 1.2);
    else if (id == ID_ZOOM_FIT)
        canvas->ZoomToFit();
}

void VorlentFrame::ToggleShowIcons()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->view.showIcons = !canvas->view.showIcons;
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_ICONS, canvas->view.showIcons);
    for (Shape* s : canvas->model->shapes)
        s->iconsShown = canvas->view.showIcons;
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
    currentTool = id;
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->SetMode(id);
    // Recolouring the selection is an edit; with nothing selected only the colour for new
    // shapes changes, and that is no edit.
    ModelEdit edit(*canvas->model);
    if (id == ID_TOOL_SHAPE_COLOUR)
        canvas->model->SetShapeColour(canvas->model->defaults.shapeColour);
    else
        canvas->model->SetTextColour(canvas->model->defaults.textColour);
}

void VorlentFrame::OnShapeColourPicked(wxColourPickerEvent& event)
{
    // The picker colours the active model only; the default stays for new models.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelEdit edit(*canvas->model);
        canvas->model->SetShapeColour(event.GetColour());
    }
}

void VorlentFrame::OnTextColourPicked(wxColourPickerEvent& event)
{
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelEdit edit(*canvas->model);
        canvas->model->SetTextColour(event.GetColour());
    }
}

void VorlentFrame::OnFillStyle(wxCommandEvent& event)
{
    const bool solid = event.GetEventObject() == solidRadio;
    solidColour = solid;
    VorlentCanvas* canvas = ActiveCanvas();
    // The model file keeps the fill style, so changing it must be saved; Undo does not keep it.
    if (canvas && canvas->model->solidColour != solid) {
        ModelEdit edit(*canvas->model, ModelEdit::UndoStep::None);
        canvas->model->solidColour = solid;
    }
}

void VorlentFrame::OnSavePictureCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->ExportPicture(pictureType);
}

void VorlentFrame::SavePictureOfType(int id)
{
    // In the order of the identifiers.
    static const PictureType types[] = {PictureType::Bmp,  PictureType::Gif, PictureType::Png,
                                        PictureType::Jpeg, PictureType::Xpm, PictureType::Tiff};
    if (id < ID_SAVE_BMP || id > ID_SAVE_TIFF)
        return;
    pictureType = types[id - ID_SAVE_BMP];
    OnSavePictureCommand();
}

void VorlentFrame::OnPageSetupCommand()
{
    PrintSettings& print = environment->Print();
    wxPageSetupDialog dialog(this, &print.pageSetup);
    if (dialog.ShowModal() == wxID_OK)
        print.pageSetup = dialog.GetPageSetupDialogData();
    print.printData = print.pageSetup.GetPrintData();
}

void VorlentFrame::OnPreferencesCommand()
{
    ParamDlg dialog(this);
    dialog.defaults = defaults;
    dialog.ShowValues();
    if (dialog.ShowModal() != wxID_OK)
        return;

    defaults = dialog.defaults;
    WriteDefaults();
    ShareLineDefaults();
    // The open model takes the new sizes for what it creates next; its number badges and its
    // colours stay as they are, and the other open models keep their own settings.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelDefaults& own = canvas->model->defaults;
        own.shapeFontSize = defaults.shapeFontSize;
        own.clusterFontSize = defaults.clusterFontSize;
        own.titleFontSize = defaults.titleFontSize;
    }
}

void VorlentFrame::CheckForUpdates()
{
    if (environment->checkForUpdates)
        environment->checkForUpdates(true);
}
