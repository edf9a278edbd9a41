/*
 * Defines the window's commands as one table: a row joins an identifier with its menu and ribbon
 * wording, its shortcut, the rule that enables it, its handler and its effect on the model.
 * FindCommand looks a row up by identifier, CommandRows and CommandRowCount expose the table in
 * its written order, and kMenuBar arranges the identifiers into menus. Handlers receive the frame
 * and the identifier, and either call a frame method or go to the active canvas. The menus hold
 * identifiers alone, so a new menu command needs both a row and a place in one of the lists.
 */
#include "frame/CommandTable.h"

#include <map>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "model/Model.h"

namespace {

// The handlers that only pass the command on.
void OnCanvas(VorlentFrame& frame, void (*act)(VorlentCanvas&))
{
    // Without an active canvas the command does nothing, so the rows for Paste, Undo and Redo need
    // no check of their own. The action is a plain function pointer, which a lambda converts to
    // only while it captures nothing; one that needs the identifier or the frame has to be written
    // another way.
    if (VorlentCanvas* canvas = frame.ActiveCanvas())
        act(*canvas);
}

// A handler that is one of the window's own commands, called with the identifier.
template <void (VorlentFrame::*command)(int)> void Member(VorlentFrame& frame, int id)
{
    (frame.*command)(id);
}

// Short names that keep the rows below readable. NoRibbon stands in two sorts of row: those with
// no place on the ribbon, such as Quit, and those that name another command in the value after the
// kind, such as the picture formats under ID_SAVE_PICTURE.
constexpr RibbonKind NoRibbon = RibbonKind::None;
// Normal rows carry a ribbon label as well as a help text, and the label is often shorter than the
// menu's: "Open" beside "Open a saved model...".
constexpr RibbonKind Normal = RibbonKind::Normal;
// Used for commands that stay chosen, such as the drawing tools and the delete, link and note
// tools, and for on and off settings such as Snap. The seven tool rows from Selection to Free
// title call SelectTool without passing the identifier, so that method has to learn the chosen
// tool in another way; the line, arrow and panning rows hand theirs to SetCanvasTool.
constexpr RibbonKind Toggle = RibbonKind::Toggle;
// A command with choices beneath it. The rows that name a parent point at one of the three Hybrid
// rows: ID_SAVE_PICTURE, ID_TOOL_LINE or ID_CLUSTER. A Hybrid row also has a handler of its own,
// so it can be run without picking a choice.
constexpr RibbonKind Hybrid = RibbonKind::Hybrid;
// Push rows leave the ribbon label null and give a help text instead, as the arrows and the
// alignment commands do.
constexpr RibbonKind Push = RibbonKind::Push;
// The two colour rows share OnColourToolCommand, which tells shape colour from text colour by the
// identifier it receives.
constexpr RibbonKind ColourTool = RibbonKind::ColourTool;
// In this table Always is paired with Nowhere and the other rules with a real target. A row given
// a new rule therefore needs its target changed too, or the rule is named with no place to apply
// it.
constexpr EnableRule Always = EnableRule::Always;
// The target says which control the rule concerns. Find has no ribbon button and names its menu
// item, Copy names its button alone, and Delete names both.
constexpr RuleOn Nowhere = RuleOn::Nothing;
// Stands for commands that are not declared as edits, such as opening, saving, zooming and
// choosing a drawing tool. Undo and Redo carry it as well, so the effect has to be read from the
// row and not inferred from the command's name.
constexpr Effect NoEdit = Effect::None;
// Declares an edit of the model. Collapsing and expanding all clusters use neither this nor NoEdit
// but Effect::MarksModified, which they spell out in full.
constexpr Effect Edits = Effect::Edit;

// A place of the File menu's recent models: no label of its own, the file's name is shown.
constexpr CommandRow RecentModelRow(int place)
{
    // The identifiers of the places must be consecutive, because the row computes its own: place 0
    // gives ID_RECENT_MODEL_1 and place 8 gives ID_RECENT_MODEL_1 + 8. The shared handler receives
    // that identifier and can recover the place by subtracting. Another place needs another call
    // in the table and a free identifier after the last one.
    return {ID_RECENT_MODEL_1 + place,
            nullptr,
            nullptr,
            false,
            nullptr,
            NoRibbon,
            0,
            "",
            Always,
            Nowhere,
            Member<&VorlentFrame::OnRecentModelCommand>,
            NoEdit};
}

// The values are positional: identifier, menu label, shortcut, whether the shortcut is a mere
// hint, ribbon label, ribbon kind, parent command or 0, help text, rule, the rule's target,
// handler and effect. Two more may follow. Redo gives a second shortcut, Ctrl-Y, and Overview
// passes null there to reach the last value. A null label or shortcut means that the command has
// none. Handlers that pass the identifier on let one method serve several rows: AlignSelection
// serves six and tells them apart by it.
const CommandRow kRows[] = {
    // File
    {ID_NEW, "Create a new model", "Ctrl-N", false, "New", Normal, 0, "Create a new empty model",
     Always, Nowhere, [](VorlentFrame& f, int) { f.OnNewCommand(); }, NoEdit},
    {ID_NEW_WITH_SHAPES, nullptr, nullptr, false, "New with shapes", Normal, 0,
     "Create a new model allready filled with shapes", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnNewWithShapesCommand(); }, NoEdit},
    {ID_OPEN, "Open a saved model...", "Ctrl-O", false, "Open", Normal, 0, "Open an existing model",
     Always, Nowhere, [](VorlentFrame& f, int) { f.OnOpenCommand(); }, NoEdit},
    // The submenu itself runs nothing; its items are the rows below, one for each place.
    {ID_RECENT_MODELS, "Recent models", nullptr, false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame&, int) {}, NoEdit},
    RecentModelRow(0),
    RecentModelRow(1),
    RecentModelRow(2),
    RecentModelRow(3),
    RecentModelRow(4),
    RecentModelRow(5),
    RecentModelRow(6),
    RecentModelRow(7),
    RecentModelRow(8),
    {ID_OPEN_TEMPLATE, "Open a template...", "Ctrl-T", false, "Open a template", Normal, 0,
     "Open an existing template", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnOpenTemplateCommand(); }, NoEdit},
    {ID_IMPORT_TEXT, "Import a text file...", "Ctrl-I", false, "Import a text file", Normal, 0,
     "Creates a model from a text file", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnImportTextCommand(); }, NoEdit},
    {ID_IMPORT_OUTLINE, "Import an outline...", nullptr, false, "Import an outline", Normal, 0,
     "Creates a model from an outline (OPML, mind map, Markdown or indented text)", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnImportOutlineCommand(); }, NoEdit},
    {ID_SAVE, "Save", "Ctrl-S", false, "Save", Normal, 0, "Save the current model",
     EnableRule::Modified, RuleOn::Button, [](VorlentFrame& f, int) { f.OnSaveCommand(); }, NoEdit},
    {ID_SAVE_AS, "Save as...", "Ctrl+Shift+S", false, "Save as", Normal, 0,
     "Save the current model under one other name", EnableRule::Modified, RuleOn::Button,
     [](VorlentFrame& f, int) { f.OnSaveAsCommand(); }, NoEdit},
    {ID_SAVE_PICTURE, "Save as a picture (*.jpg)", nullptr, false, "Save as picture", Hybrid, 0,
     "Save the current model as an image", EnableRule::HasElements, RuleOn::Button,
     [](VorlentFrame& f, int) { f.OnSavePictureCommand(); }, NoEdit},
    // The whole model, not the view: for a page, a slide or a printer, at the zoom shown.
    {ID_EXPORT_MODEL, "Export the whole model (PNG, SVG, PDF)...", nullptr, false,
     "Export the whole model (PNG, SVG, PDF)", NoRibbon, ID_SAVE_PICTURE,
     "Write the whole model, not only the view, as a picture", EnableRule::HasElements,
     RuleOn::MenuItem, [](VorlentFrame& f, int) { f.OnExportModelCommand(); }, NoEdit},
    {ID_SAVE_BMP, nullptr, nullptr, false, "Save as BMP picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_GIF, nullptr, nullptr, false, "Save as GIF picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_PNG, nullptr, nullptr, false, "Save as PNG picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_JPEG, nullptr, nullptr, false, "Save as JPEG picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_XPM, nullptr, nullptr, false, "Save as XPM picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_TIFF, nullptr, nullptr, false, "Save as TIFF picture", NoRibbon, ID_SAVE_PICTURE, "",
     Always, Nowhere, Member<&VorlentFrame::SavePictureOfType>, NoEdit},
    {ID_SAVE_TEXT, "Save as a text file (*.txt)", nullptr, false, "Save as text", Normal, 0,
     "Save the current model as a text file", EnableRule::HasElements, RuleOn::Button,
     [](VorlentFrame& f, int) { f.OnSaveAsTextCommand(); }, NoEdit},
    {ID_EXPORT_OUTLINE, "Export as outline...", nullptr, false, nullptr, NoRibbon, 0, "",
     EnableRule::HasElements, RuleOn::MenuItem,
     [](VorlentFrame& f, int) { f.OnExportOutlineCommand(); }, NoEdit},
    {ID_PRINT, "Print the current model...", "Ctrl-P", false, "Print", Normal, 0,
     "Print the current model", Always, Nowhere, [](VorlentFrame& f, int) { f.OnPrintCommand(); },
     NoEdit},
    {ID_PAGE_SETUP, "Printing setup...", "Ctrl+Alt-P", false, "Page set up", Normal, 0,
     "Set up the page for printing", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnPageSetupCommand(); }, NoEdit},
    {ID_PRINT_PREVIEW, "Print preview", "Ctrl+Shift-P", false, "Print preview", Normal, 0,
     "Preview the current model", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnPreviewCommand(); }, NoEdit},
    // Closing the window asks about every unsaved model and may be cancelled there.
    {ID_QUIT, "Quit", "Ctrl-Q", false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.Close(); }, NoEdit},

    // Edit
    {ID_COPY, "Copy", "Ctrl-C", false, "Copy", Normal, 0, "Copy the selected shapes",
     EnableRule::HasSelection, RuleOn::Button, [](VorlentFrame& f, int) { f.OnCopyCommand(); },
     NoEdit},
    {ID_CUT, nullptr, nullptr, false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnCutCommand(); }, Edits},
    {ID_PASTE, "Paste", "Ctrl-V", false, "Paste", Normal, 0, "Paste the copied shapes",
     EnableRule::ClipboardFull, RuleOn::Button,
     [](VorlentFrame& f, int) { OnCanvas(f, [](VorlentCanvas& c) { c.Paste(); }); }, Edits},
    {ID_UNDO, "Undo", "Ctrl-Z", false, "Undo", Normal, 0, "Undo the last change", Always, Nowhere,
     [](VorlentFrame& f, int) { OnCanvas(f, [](VorlentCanvas& c) { c.Undo(); }); }, NoEdit},
    {ID_REDO, "Redo", "Ctrl+Shift-Z", false, "Redo", Normal, 0, "Redo the change undone last",
     Always, Nowhere, [](VorlentFrame& f, int) { OnCanvas(f, [](VorlentCanvas& c) { c.Redo(); }); },
     NoEdit, "Ctrl-Y"},
    {ID_PROPERTIES, "Edit shapes property", "Ctrl-E", false, "Shape properties", Normal, 0,
     "Edit the properties of the selected shapes", EnableRule::HasShapes, RuleOn::Both,
     [](VorlentFrame& f, int) { f.OnPropertiesCommand(); }, Edits},
    // Ctrl-F is Zoom to fit.
    {ID_FIND, "Find...", "Ctrl+Shift+F", false, nullptr, NoRibbon, 0, "", EnableRule::HasModel,
     RuleOn::MenuItem, [](VorlentFrame& f, int) { f.OnFindCommand(); }, NoEdit},

    // Shapes: the tools
    {ID_TOOL_SELECTION, "Selection", "Alt-S", false, "Selection", Toggle, 0,
     "Select and move shapes", Always, Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); },
     NoEdit},
    {ID_TOOL_HEXAGON, "Hexagon", "Alt-H", false, "Hexagon", Toggle, 0, "Draw hexagons", Always,
     Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); }, NoEdit},
    {ID_TOOL_FLAT_HEXAGON, "Flat hexagon", "Alt+Shift-H", false, "Flat Hexagon", Toggle, 0,
     "Draw flat hexagons", Always, Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); }, NoEdit},
    {ID_TOOL_RECTANGLE, "Rectangle", "Alt-R", false, "Rectangle", Toggle, 0, "Draw rectangles",
     Always, Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); }, NoEdit},
    {ID_TOOL_ROUNDED_RECTANGLE, "Rounded rectangle", "Alt+Shift-R", false, "Rounded Rect", Toggle,
     0, "Draw rounded rectangles", Always, Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); },
     NoEdit},
    {ID_TOOL_CIRCLE, "Circle", "Alt-C", false, "Circle", Toggle, 0, "Draw circles", Always, Nowhere,
     [](VorlentFrame& f, int) { f.SelectTool(); }, NoEdit},
    {ID_TOOL_TITLE, "Free title", "Alt-T", false, "Title", Toggle, 0, "Write free titles", Always,
     Nowhere, [](VorlentFrame& f, int) { f.SelectTool(); }, NoEdit},
    {ID_TOOL_LINE, "Line", "Alt-L", false, "Line", Hybrid, 0,
     "Draw lines; the arrow beside chooses their width", Always, Nowhere,
     Member<&VorlentFrame::SetCanvasTool>, NoEdit},
    {ID_LINE_1PX, nullptr, nullptr, false, "1px", NoRibbon, ID_TOOL_LINE, "", Always, Nowhere,
     Member<&VorlentFrame::SetLineWidth>, NoEdit},
    {ID_LINE_2PX, nullptr, nullptr, false, "2px", NoRibbon, ID_TOOL_LINE, "", Always, Nowhere,
     Member<&VorlentFrame::SetLineWidth>, NoEdit},
    {ID_LINE_5PX, nullptr, nullptr, false, "5px", NoRibbon, ID_TOOL_LINE, "", Always, Nowhere,
     Member<&VorlentFrame::SetLineWidth>, NoEdit},
    {ID_LINE_10PX, nullptr, nullptr, false, "10px", NoRibbon, ID_TOOL_LINE, "", Always, Nowhere,
     Member<&VorlentFrame::SetLineWidth>, NoEdit},
    {ID_TOOL_STRAIGHT_ARROW, "Straight arrow", "ALT-A", false, nullptr, Push, 0, "Straight arrow",
     Always, Nowhere, Member<&VorlentFrame::SetCanvasTool>, NoEdit},
    {ID_TOOL_STAIRS_ARROW, "Stairs arrow", "ALT+SHIFT-A", false, nullptr, Push, 0, "Stairs arrow",
     Always, Nowhere, Member<&VorlentFrame::SetCanvasTool>, NoEdit},
    {ID_TOOL_CURVED_ARROW, "Curved arrow", "ALT+SHIFT-C", false, nullptr, Push, 0, "Curved arrow",
     Always, Nowhere, Member<&VorlentFrame::SetCanvasTool>, NoEdit},

    // Tools
    {ID_TOOL_DELETE, "Delete", "DEL", false, "Delete", Toggle, 0, "Delete the shape clicked next",
     EnableRule::HasElements, RuleOn::Both, Member<&VorlentFrame::DeleteSelection>, Edits},
    {ID_TOOL_LINK, "Link a shape", "Ctrl-L", false, "Link", Toggle, 0,
     "Link a shape to a file or a web site", EnableRule::HasElements, RuleOn::Both,
     Member<&VorlentFrame::OnLinkNoteCommand>, Edits},
    {ID_TOOL_BREAK_LINK, "Break a link", "Ctrl+Shift-L", false, "Break link", Toggle, 0,
     "Remove the link of a shape", EnableRule::HasElements, RuleOn::Both,
     Member<&VorlentFrame::OnLinkNoteCommand>, Edits},
    {ID_TOOL_ADD_NOTE, "Add a note to a shape", "Ctrl-T", false, "Add a note", Toggle, 0,
     "Add a note to a shape", EnableRule::HasElements, RuleOn::Both,
     Member<&VorlentFrame::OnLinkNoteCommand>, Edits},
    {ID_TOOL_ERASE_NOTE, "Erase a note", "Ctrl+Shift-T", false, "Delete a note", Toggle, 0,
     "Delete the note of a shape", EnableRule::HasElements, RuleOn::Both,
     Member<&VorlentFrame::OnLinkNoteCommand>, Edits},
    {ID_CLUSTER, "Create a cluster", "Ctrl-K", false, "Cluster", Hybrid, 0,
     "Group the selected shapes into a cluster", EnableRule::HasShapes, RuleOn::Button,
     Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_CLUSTER_RECTANGLE, nullptr, nullptr, false, "Rectangle", NoRibbon, ID_CLUSTER, "", Always,
     Nowhere, Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_CLUSTER_ROUNDED, nullptr, nullptr, false, "Rounded rectangle", NoRibbon, ID_CLUSTER, "",
     Always, Nowhere, Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_CLUSTER_ELLIPSE, nullptr, nullptr, false, "Ellipse", NoRibbon, ID_CLUSTER, "", Always,
     Nowhere, Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_UNCLUSTER, "Uncluster", "CTRL+SHIFT+K", false, nullptr, Push, 0,
     "Uncluster the selected cluster", EnableRule::HasClusters, RuleOn::MenuItem,
     Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_GROUP, nullptr, nullptr, false, nullptr, Push, 0, "Group the selected shapes", Always,
     Nowhere, Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_UNGROUP, nullptr, nullptr, false, nullptr, Push, 0, "Ungroup the selected group", Always,
     Nowhere, Member<&VorlentFrame::OnClusterCommand>, NoEdit},
    {ID_REORGANISE, nullptr, nullptr, false, nullptr, Push, 0,
     "Reorganise the shapes inside the selected cluster", Always, Nowhere,
     Member<&VorlentFrame::OnClusterCommand>, Edits},
    {ID_COLLAPSE_ALL, "Collapse all the clusters", "Alt+Shift-C", false, "Collapse", Normal, 0,
     "Will simplify the current model, hiding shapes inside cluster", EnableRule::HasClusters,
     RuleOn::Both, [](VorlentFrame& f, int) { f.CollapseAllClusters(); }, Effect::MarksModified},
    {ID_EXPAND_ALL, "Expand the collapsed clusters", "Alt-E", false, "Expand", Normal, 0,
     "Will show every shapes inside their cluster", EnableRule::HasClusters, RuleOn::Both,
     [](VorlentFrame& f, int) { f.ExpandAllClusters(); }, Effect::MarksModified},
    {ID_DISTILL, "Distill into a new model", "Ctrl-D", false, "Distill", Normal, 0,
     "Will create a new model where every cluster is represented by one shape",
     EnableRule::HasClusters, RuleOn::Both, [](VorlentFrame& f, int) { f.OnDistillCommand(); },
     NoEdit},
    {ID_BRAINSTORMING, "Capture/Branstorming mode", "Ctrl-B", false, "Brainstorming mode", Normal,
     0, "Begin a cession of Brainstorming", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnBrainstormingCommand(); }, Edits},

    // Display
    {ID_FULL_SCREEN, "Full screen", "Ctrl-W", false, "Full screen", Normal, 0,
     "Show the model on the whole screen", Always, Nowhere,
     [](VorlentFrame& f, int) { f.ShowFullScreen(!f.IsFullScreen(), wxFULLSCREEN_ALL); }, NoEdit},
    // The numeric-pad keys of the zoom items are a hint, not an accelerator the toolkit can
    // read: parsed, they would bind the quote key to both items.
    {ID_ZOOM_IN, "Zoom in", "NUMPAD \"+\"", true, "Zoom in", Normal, 0, "Zoom in", Always, Nowhere,
     Member<&VorlentFrame::OnZoomCommand>, NoEdit},
    {ID_ZOOM_OUT, "Zoom out", "NUMPAD \"-\"", true, "Zoom out", Normal, 0, "Zoom out", Always,
     Nowhere, Member<&VorlentFrame::OnZoomCommand>, NoEdit},
    {ID_ZOOM_FIT, "Zoom to fit", "CTRL-F", false, "Zoom to fit", Normal, 0, "Show the whole model",
     Always, Nowhere, Member<&VorlentFrame::OnZoomCommand>, NoEdit},
    {ID_TOOL_PANNING, "Drag the model / Panning", "ALT-D", false, "Panning", Normal, 0,
     "Drag the model to move the view", Always, Nowhere, Member<&VorlentFrame::SetCanvasTool>,
     NoEdit},
    {ID_OVERVIEW, "Overview", nullptr, false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.ToggleOverview(); }, NoEdit, nullptr, true},
    {ID_TOOL_SHAPE_COLOUR, "Change the shape's colour", nullptr, false, nullptr, ColourTool, 0,
     "Change default shape colour", Always, Nowhere, Member<&VorlentFrame::OnColourToolCommand>,
     Edits},
    {ID_TOOL_TEXT_COLOUR, "Change the text colour", nullptr, false, nullptr, ColourTool, 0,
     "Change text colour", Always, Nowhere, Member<&VorlentFrame::OnColourToolCommand>, Edits},
    {ID_SHOW_ICONS, nullptr, nullptr, false, "Show link and note Icons", Toggle, 0,
     "Show or hide the link and note icons", Always, Nowhere,
     [](VorlentFrame& f, int) { f.ToggleShowIcons(); }, NoEdit},
    {ID_SHOW_NUMBERS, nullptr, nullptr, false, "Show numbers", Toggle, 0,
     "Show or hide the numbers of the shapes", Always, Nowhere,
     [](VorlentFrame& f, int) { f.ToggleShowNumbers(); }, NoEdit},
    {ID_SNAP, nullptr, nullptr, false, "Snap", Toggle, 0,
     "Toggle the magnet or snap to hexagon function.", EnableRule::HasModel, RuleOn::Button,
     [](VorlentFrame& f, int) { f.ToggleSnap(); }, NoEdit},
    {ID_ALIGN_LEFT, nullptr, nullptr, false, nullptr, Push, 0, "Align the left edges",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},
    {ID_ALIGN_HCENTRE, nullptr, nullptr, false, nullptr, Push, 0, "Centre horizontally",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},
    {ID_ALIGN_RIGHT, nullptr, nullptr, false, nullptr, Push, 0, "Align the right edges",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},
    {ID_ALIGN_TOP, nullptr, nullptr, false, nullptr, Push, 0, "Align the top edges",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},
    {ID_ALIGN_VCENTRE, nullptr, nullptr, false, nullptr, Push, 0, "Centre vertically",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},
    {ID_ALIGN_BOTTOM, nullptr, nullptr, false, nullptr, Push, 0, "Align the bottom edges",
     EnableRule::TwoSelected, RuleOn::Button, Member<&VorlentFrame::AlignSelection>, Edits},

    // Help
    {ID_TUTORIAL, "Tutorial", "Ctrl-H", false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OpenHelpPage("/usingVorlent.html"); }, NoEdit},
    {ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts", "Alt-K", false, nullptr, NoRibbon, 0, "", Always,
     Nowhere, [](VorlentFrame& f, int) { f.OpenHelpPage("/keyboardshortcutsWIN.html"); }, NoEdit},
    {ID_ALL_FUNCTIONS, "List of All the functions", "Alt-F", false, nullptr, NoRibbon, 0, "",
     Always, Nowhere, [](VorlentFrame& f, int) { f.OpenHelpPage("/allfunctionsWIN.html"); },
     NoEdit},
    {ID_HOW_TO, "How to...", "CTRL+Alt-F", false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OpenHelpPage("/howtowin.html"); }, NoEdit},
    {ID_PREFERENCES, "Preferences", "Alt-P", false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnPreferencesCommand(); }, NoEdit},
    {ID_PARAMETERS, nullptr, nullptr, false, "Parameters", Normal, 0,
     "Change the default parameters of Vorlent", Always, Nowhere,
     [](VorlentFrame& f, int) { f.OnPreferencesCommand(); }, NoEdit},
    {ID_CHECK_UPDATES, "Check for updates", nullptr, false, nullptr, NoRibbon, 0, "", Always,
     Nowhere, [](VorlentFrame& f, int) { f.CheckForUpdates(); }, NoEdit},
    {ID_ABOUT, "About", nullptr, false, nullptr, NoRibbon, 0, "", Always, Nowhere,
     [](VorlentFrame& f, int) { f.ShowAbout(); }, NoEdit},
};

// A 0 marks a break between groups and is not a command. ID_RECENT_MODELS stands here for its
// whole submenu; the nine place rows have no label and are not listed. Export the whole model is
// listed in its own right although its row also names ID_SAVE_PICTURE as parent, whereas the
// single picture formats have no menu label and are left out.
const int kFile[] = {ID_NEW,
                     ID_OPEN,
                     ID_RECENT_MODELS,
                     ID_OPEN_TEMPLATE,
                     0,
                     ID_IMPORT_TEXT,
                     ID_IMPORT_OUTLINE,
                     0,
                     ID_SAVE,
                     ID_SAVE_AS,
                     ID_SAVE_PICTURE,
                     ID_EXPORT_MODEL,
                     ID_SAVE_TEXT,
                     ID_EXPORT_OUTLINE,
                     0,
                     ID_PRINT,
                     ID_PAGE_SETUP,
                     ID_PRINT_PREVIEW,
                     0,
                     ID_QUIT};
// Cut is missing here because its row has neither a menu label nor a shortcut. The order is the
// menu's own and need not follow the table, since entries are tied to their rows by identifier.
const int kEdit[] = {ID_COPY, ID_PASTE, ID_UNDO, ID_REDO, 0, ID_PROPERTIES, 0, ID_FIND};
// The four line widths are left out: their rows have no menu label and hang under ID_TOOL_LINE.
// The breaks set the selection tool apart from the drawing tools, and those from the arrows.
const int kShapes[] = {ID_TOOL_SELECTION,      0,
                       ID_TOOL_HEXAGON,        ID_TOOL_FLAT_HEXAGON,
                       ID_TOOL_RECTANGLE,      ID_TOOL_ROUNDED_RECTANGLE,
                       ID_TOOL_CIRCLE,         ID_TOOL_TITLE,
                       ID_TOOL_LINE,           0,
                       ID_TOOL_STRAIGHT_ARROW, ID_TOOL_STAIRS_ARROW,
                       ID_TOOL_CURVED_ARROW};
// Cluster and Uncluster appear here, while the cluster outlines, Group, Ungroup and Reorganise
// have rows without a menu label and stay out. An identifier added to this list needs a row with a
// label, as the other entries have, or there is no text to show for it.
const int kTools[] = {ID_TOOL_DELETE,
                      0,
                      ID_TOOL_LINK,
                      ID_TOOL_BREAK_LINK,
                      ID_TOOL_ADD_NOTE,
                      ID_TOOL_ERASE_NOTE,
                      0,
                      ID_CLUSTER,
                      ID_UNCLUSTER,
                      0,
                      ID_COLLAPSE_ALL,
                      ID_EXPAND_ALL,
                      ID_DISTILL,
                      0,
                      ID_BRAINSTORMING};
// Icons, numbers, snapping and alignment belong to the same section of the table but have no menu
// label, so they are not listed.
const int kDisplay[] = {
    ID_FULL_SCREEN,  0,           ID_ZOOM_IN, ID_ZOOM_OUT,          ID_ZOOM_FIT,
    ID_TOOL_PANNING, ID_OVERVIEW, 0,          ID_TOOL_SHAPE_COLOUR, ID_TOOL_TEXT_COLOUR};
// Preferences is listed and Parameters is not: both rows run OnPreferencesCommand, the first with
// a menu label and the second with a ribbon label.
const int kHelp[] = {ID_TUTORIAL, ID_KEYBOARD_SHORTCUTS, ID_ALL_FUNCTIONS, ID_HOW_TO,
                     0,           ID_PREFERENCES,        ID_CHECK_UPDATES, 0,
                     ID_ABOUT};

// The length is deduced from the array, breaks included, so it cannot drift from the list: kEdit
// gives 8, of which 6 are commands. The parameter has to stay a reference to an array, because a
// plain pointer would lose N. The lists live as long as the program, so a menu may go on referring
// to them.
template <size_t N> constexpr MenuSpec Menu(const char* title, const int (&ids)[N])
{
    return MenuSpec{title, ids, N};
}

} // namespace

// Gives the first row; the others follow it in the order written above. A caller has to stop after
// CommandRowCount rows, since no end marker closes the table.
const CommandRow* CommandRows()
{
    return kRows;
}

// Computed from the array itself, so adding or removing a row needs no change here. The division
// works only where the array type is visible; applied to the pointer from CommandRows it would
// measure a pointer.
size_t CommandRowCount()
{
    return sizeof kRows / sizeof kRows[0];
}

// Returns null for an identifier without a row, so callers must test the result before using it. A
// row that is found belongs to the table and must not be freed.
const CommandRow* FindCommand(int id)
{
    // Built on the first call and kept from then on. The language runs this initialisation once
    // even if two threads arrive together, and later calls only read the map.
    static const std::map<int, const CommandRow*> byId = [] {
        std::map<int, const CommandRow*> rows;
        // The loop variable must be a reference: the map stores its address, and the address of a
        // copy would dangle after each turn. If two rows had the same identifier, emplace would
        // keep the earlier one and ignore the later, although CommandRows would still show both.
        for (const CommandRow& row : kRows)
            rows.emplace(row.id, &row);
        return rows;
    }();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// The order here is the order of the menus in the bar. The ampersand in a title marks the letter
// that opens the menu from the keyboard, F for File and E for Edit; the other titles have none.
const MenuSpec kMenuBar[] = {
    Menu("&File", kFile),  Menu("&Edit", kEdit),      Menu("Shapes", kShapes),
    Menu("Tools", kTools), Menu("Display", kDisplay), Menu("Help", kHelp),
};
// Follows the array above, so a seventh menu is counted without a change here.
const size_t kMenuBarCount = sizeof kMenuBar / sizeof kMenuBar[0];
