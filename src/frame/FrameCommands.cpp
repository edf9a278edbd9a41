// The command dispatcher of the main window: every menu item, ribbon button and context-menu item
// arrives here and goes to the file of its command family (FrameFiles, FrameCluster,
// FrameArrange, FrameView, FrameSettings, ...), or to the active canvas.
#include <wx/log.h>

#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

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
        OnCutCommand();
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
            canvas->model->DeleteSelection();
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
        defaults.lineWidth = widths[id - ID_LINE_1PX];
        ShareLineDefaults();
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
