// The command dispatcher of the main window and the commands the frame carries out itself:
// tools, alignment, collapsing and expanding clusters, display toggles, the colour tools, page
// set-up and the default parameters.
#include <vector>

#include <wx/clrpicker.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/spinctrl.h>

#include "app/VorlentApp.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "frame/CommandIds.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

// A font size typed into the dialog: the spin control's text as a decimal number, or its value
// when the text is not one. A size of 0 would make every text of the model unreadable and the
// toolkit refuses it, so that and anything outside the control's range keeps the old size.
int FontSizeFrom(const wxSpinCtrl* spin, int current)
{
    long value = 0;
    if (!spin->GetTextValue().ToLong(&value, 10))
        value = spin->GetValue();
    if (value < 1 || value > 100)
        return current;
    return static_cast<int>(value);
}

} // namespace

void VorlentFrame::HandleCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    lastCommand = id;
    VorlentCanvas* canvas = ActiveCanvas();
    // An open text editor is committed before any command runs.
    if (canvas)
        canvas->EndTextEdit();

    switch (id) {
    case ID_QUIT:
        // Closing the window asks about every unsaved model and may be cancelled there.
        Close();
        break;
    case ID_TUTORIAL:
        OpenHelpPage("/usingVorlent.html");
        break;
    case ID_KEYBOARD_SHORTCUTS:
        OpenHelpPage("/keyboardshortcutsWIN.html");
        break;
    case ID_ALL_FUNCTIONS:
        OpenHelpPage("/allfunctionsWIN.html");
        break;
    case ID_HOW_TO:
        OpenHelpPage("/howtowin.html");
        break;
    case ID_PRINT:
        OnPrintCommand();
        break;
    case ID_PRINT_PREVIEW:
        OnPreviewCommand();
        break;
    case ID_ABOUT:
    case wxID_ANY:
        ShowAbout();
        break;
    case ID_PREFERENCES:
    case ID_PARAMETERS:
        OnPreferencesCommand();
        break;
    case ID_CUT:
        wxLogMessage("Couper");
        break;
    case ID_COPY:
        OnCopyCommand();
        break;
    case ID_PASTE:
        OnPasteCommand();
        break;

    case ID_TOOL_CIRCLE:
    case ID_TOOL_RECTANGLE:
    case ID_TOOL_HEXAGON:
    case ID_TOOL_FLAT_HEXAGON:
    case ID_TOOL_ROUNDED_RECTANGLE:
    case ID_TOOL_TITLE:
    case ID_TOOL_SELECTION:
        SelectTool();
        break;
    case ID_TOOL_DELETE:
        SelectTool();
        if (canvas)
            canvas->DeleteSelection();
        break;
    case ID_TOOL_PANNING:
    case ID_TOOL_STRAIGHT_ARROW:
    case ID_TOOL_STAIRS_ARROW:
    case ID_TOOL_CURVED_ARROW:
    case ID_TOOL_LINE:
        if (canvas)
            canvas->SetMode(id);
        break;
    case ID_LINE_1PX:
    case ID_LINE_2PX:
    case ID_LINE_5PX:
    case ID_LINE_10PX: {
        static const int widths[] = {1, 2, 5, 10};
        defaultLineWidth = widths[id - ID_LINE_1PX];
        if (canvas)
            canvas->SetMode(ID_TOOL_LINE);
        break;
    }

    case ID_UNDO:
        if (canvas)
            canvas->Undo();
        break;
    case ID_REDO:
        if (canvas)
            canvas->Redo();
        break;

    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_FIT:
        OnZoomCommand(id);
        break;

    case ID_TOOL_LINK:
    case ID_TOOL_BREAK_LINK:
        SelectTool();
        OnLinkNoteCommand(id);
        break;
    case ID_TOOL_ADD_NOTE:
    case ID_TOOL_ERASE_NOTE:
        currentTool = id;
        if (canvas)
            canvas->SetMode(id);
        OnLinkNoteCommand(id);
        break;

    // Making, dissolving and arranging clusters, with the drop-down's choice of outline.
    case ID_CLUSTER:
    case ID_CLUSTER_RECTANGLE:
    case ID_CLUSTER_ROUNDED:
    case ID_CLUSTER_ELLIPSE:
    case ID_UNCLUSTER:
    case ID_GROUP:
    case ID_UNGROUP:
    case ID_REORGANISE:
        OnClusterCommand(id);
        break;
    case ID_COLLAPSE_ALL:
        CollapseAllClusters();
        break;
    case ID_EXPAND_ALL:
        ExpandAllClusters();
        break;

    case ID_DISTILL:
        OnDistillCommand();
        break;
    case ID_BRAINSTORMING:
        OnBrainstormingCommand();
        break;
    case ID_NEW_WITH_SHAPES:
        OnNewWithShapesCommand();
        break;
    case ID_NEW:
        OnNewCommand();
        break;
    case ID_SAVE:
        OnSaveCommand();
        break;
    case ID_SAVE_AS:
        OnSaveAsCommand();
        break;
    case ID_OPEN:
        OnOpenCommand();
        break;
    case ID_OPEN_TEMPLATE:
        OnOpenTemplateCommand();
        break;
    case ID_SAVE_TEXT:
        OnSaveAsTextCommand();
        break;
    case ID_IMPORT_TEXT:
        OnImportTextCommand();
        break;
    case ID_PROPERTIES:
        OnPropertiesCommand();
        break;

    case ID_SAVE_PICTURE:
        OnSavePictureCommand();
        break;
    case ID_SAVE_BMP:
    case ID_SAVE_GIF:
    case ID_SAVE_PNG:
    case ID_SAVE_JPEG:
    case ID_SAVE_XPM:
    case ID_SAVE_TIFF: {
        // The toolkit's bitmap type numbers, in the order of the identifiers.
        static const int types[] = {1, 13, 15, 17, 9, 11};
        pictureType = types[id - ID_SAVE_BMP];
        OnSavePictureCommand();
        break;
    }

    case ID_TOOL_SHAPE_COLOUR:
    case ID_TOOL_TEXT_COLOUR:
        OnColourToolCommand(id);
        break;
    case ID_FULL_SCREEN:
        ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_ALL);
        break;
    case ID_SHOW_ICONS:
        ToggleShowIcons();
        break;
    case ID_SHOW_NUMBERS:
        ToggleShowNumbers();
        break;
    case ID_SNAP:
        ToggleSnap();
        break;
    case ID_ALIGN_LEFT:
    case ID_ALIGN_HCENTRE:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_VCENTRE:
    case ID_ALIGN_BOTTOM:
        AlignSelection(id);
        break;
    case ID_PAGE_SETUP:
        OnPageSetupCommand();
        break;
    case ID_CHECK_UPDATES:
        if (VorlentApp* app = GetVorlentApp())
            app->CheckForUpdates(true);
        break;
    default:
        wxLogWarning("Commande inconnue : ID = %d", id);
        break;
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

void VorlentFrame::AlignSelection(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas || canvas->selection.empty())
        return;
    // The first selected element is the reference: the others line up on it, not on the
    // outermost one.
    const std::vector<Shape*> selection = canvas->selection;
    Shape* reference = selection.front();
    const wxRect r = reference->rect;
    for (size_t i = 1; i < selection.size(); ++i) {
        Shape* s = selection[i];
        // Selected twice, the reference would move off itself with the centring rules.
        if (s == reference)
            continue;
        const wxRect& b = s->rect;
        switch (id) {
        case ID_ALIGN_LEFT:
            s->MoveBy(wxPoint(r.x - b.x, 0));
            break;
        case ID_ALIGN_HCENTRE:
            s->MoveBy(wxPoint((2 * r.x + r.width - 1) / 2 - b.width / 2 - b.x, 0));
            break;
        case ID_ALIGN_RIGHT:
            s->MoveBy(wxPoint(r.x + r.width - b.width - b.x, 0));
            break;
        case ID_ALIGN_TOP:
            s->MoveBy(wxPoint(0, r.y - b.y));
            break;
        case ID_ALIGN_VCENTRE:
            s->MoveBy(wxPoint(0, (2 * r.y + r.height - 1) / 2 - b.height / 2 - b.y));
            break;
        case ID_ALIGN_BOTTOM:
            s->MoveBy(wxPoint(0, r.y + r.height - b.height - b.y));
            break;
        default:
            break;
        }
    }
    canvas->Refresh();
}

void VorlentFrame::CollapseAllClusters()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    for (Cluster* cluster : canvas->clusters) {
        if (!cluster->IsExpanded)
            continue;
        for (Shape* member : cluster->members)
            member->IsVisible = false;
        cluster->rect.Inflate(-100, -100);
        for (Arrow* arrow : cluster->arrows)
            arrow->Reroute();
        cluster->IsExpanded = false;
    }
    canvas->Refresh();
    canvas->modified = true;
}

void VorlentFrame::ExpandAllClusters()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    for (Cluster* cluster : canvas->clusters) {
        if (cluster->IsExpanded)
            continue;
        for (Shape* member : cluster->members)
            member->IsVisible = true;
        cluster->rect.Inflate(100, 100);
        for (Arrow* arrow : cluster->arrows)
            arrow->Reroute();
        cluster->IsExpanded = true;
    }
    canvas->Refresh();
    canvas->modified = true;
}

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

void VorlentFrame::OnPageSetupCommand()
{
    VorlentApp* app = GetVorlentApp();
    if (!app)
        return;
    if (!app->pageSetupData) {
        if (app->printData) {
            app->pageSetupData = new wxPageSetupDialogData(*app->printData);
            app->pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
            app->pageSetupData->SetMarginBottomRight(wxPoint(15, 15));
        } else {
            app->CreatePrintSettings();
        }
    }
    wxPageSetupDialog dialog(this, app->pageSetupData);
    if (dialog.ShowModal() == wxID_OK)
        *app->pageSetupData = dialog.GetPageSetupDialogData();
    if (!app->printData)
        app->printData = new wxPrintData;
    *app->printData = app->pageSetupData->GetPrintData();
}

void VorlentFrame::OnPreferencesCommand()
{
    ParamDlg dialog(this);
    dialog.shapeColour = shapeColour;
    dialog.clusterColour = clusterColour;
    dialog.textColour = textColour;
    dialog.lineColour = lineColour;
    dialog.defaultClusterShape = defaultClusterShape;
    dialog.shapeSizeSpin->SetValue(shapeFontSize);
    dialog.clusterSizeSpin->SetValue(clusterFontSize);
    dialog.titleSizeSpin->SetValue(titleFontSize);
    dialog.numberSizeSpin->SetValue(numberFontSize);
    dialog.ShowValues();
    if (dialog.ShowModal() != wxID_OK)
        return;

    shapeColour = dialog.shapeColour;
    clusterColour = dialog.clusterColour;
    textColour = dialog.textColour;
    lineColour = dialog.lineColour;
    defaultClusterShape = dialog.defaultClusterShape;
    shapeFontSize = FontSizeFrom(dialog.shapeSizeSpin, shapeFontSize);
    clusterFontSize = FontSizeFrom(dialog.clusterSizeSpin, clusterFontSize);
    titleFontSize = FontSizeFrom(dialog.titleSizeSpin, titleFontSize);
    numberFontSize = FontSizeFrom(dialog.numberSizeSpin, numberFontSize);
    WriteDefaults();
    // The open model takes the new sizes for what it creates next; its number badges and its
    // colours stay as they are, and the other open models keep their own settings.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->shapeFontSize = shapeFontSize;
        canvas->clusterFontSize = clusterFontSize;
        canvas->titleFontSize = titleFontSize;
    }
}

// ---------------------------------------------------------------------------------------------
// The operations below belong to other subsystems of the program; each command reaches its
// subsystem through exactly one of these. Until that subsystem is connected they do the least
// that is safe.

void VorlentFrame::OnCopyCommand()
{
}
void VorlentFrame::OnPasteCommand()
{
}

void VorlentFrame::OnLinkNoteCommand(int)
{
}
void VorlentFrame::OnPropertiesCommand()
{
}
void VorlentFrame::OnDistillCommand()
{
}
void VorlentFrame::OnBrainstormingCommand()
{
}
void VorlentFrame::OnNewWithShapesCommand()
{
}
void VorlentFrame::OnImportTextCommand()
{
}
void VorlentFrame::OnSaveAsTextCommand()
{
}
void VorlentFrame::OnSavePictureCommand()
{
}
void VorlentFrame::OnPrintCommand()
{
}
void VorlentFrame::OnPreviewCommand()
{
}
void VorlentFrame::OpenHelpPage(const wxString&)
{
}
void VorlentFrame::ShowAbout()
{
}
