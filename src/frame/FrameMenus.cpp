#include <wx/menu.h>

#include "frame/CommandIds.h"
#include "frame/MenuHints.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::BuildMenuBar()
{
    auto* file = new wxMenu;
    file->Append(ID_NEW, "Create a new model\tCtrl-N");
    file->Append(ID_OPEN, "Open a saved model...\tCtrl-O");
    file->Append(ID_OPEN_TEMPLATE, "Open a template...\tCtrl-T");
    file->AppendSeparator();
    file->Append(ID_IMPORT_TEXT, "Import a text file...\tCtrl-I");
    file->AppendSeparator();
    file->Append(ID_SAVE, "Save\tCtrl-S");
    file->Append(ID_SAVE_AS, "Save as...\tCtrl+Shift+S");
    file->Append(ID_SAVE_PICTURE, "Save as a picture (*.jpg)");
    file->Append(ID_SAVE_TEXT, "Save as a text file (*.txt)");
    file->AppendSeparator();
    file->Append(ID_PRINT, "Print the current model...\tCtrl-P");
    file->Append(ID_PAGE_SETUP, "Printing setup...\tCtrl+Alt-P");
    file->Append(ID_PRINT_PREVIEW, "Print preview\tCtrl+Shift-P");
    file->AppendSeparator();
    file->Append(ID_QUIT, "Quit\tCtrl-Q");

    auto* edit = new wxMenu;
    edit->Append(ID_COPY, "Copy\tCtrl-C");
    edit->Append(ID_PASTE, "Paste\tCtrl-V");
    edit->Append(ID_UNDO, "Undo\tCtrl-Z");
    edit->Append(ID_REDO, "Redo\tCtrl+Shift-Z");
    edit->AppendSeparator();
    edit->Append(ID_PROPERTIES, "Edit shapes property\tCtrl-E");

    auto* shapes = new wxMenu;
    shapes->Append(ID_TOOL_SELECTION, "Selection\tAlt-S");
    shapes->AppendSeparator();
    shapes->Append(ID_TOOL_HEXAGON, "Hexagon\tAlt-H");
    shapes->Append(ID_TOOL_FLAT_HEXAGON, "Flat hexagon\tAlt+Shift-H");
    shapes->Append(ID_TOOL_RECTANGLE, "Rectangle\tAlt-R");
    shapes->Append(ID_TOOL_ROUNDED_RECTANGLE, "Rounded rectangle\tAlt+Shift-R");
    shapes->Append(ID_TOOL_CIRCLE, "Circle\tAlt-C");
    shapes->Append(ID_TOOL_TITLE, "Free title\tAlt-T");
    shapes->Append(ID_TOOL_LINE, "Line\tAlt-L");
    shapes->AppendSeparator();
    shapes->Append(ID_TOOL_STRAIGHT_ARROW, "Straight arrow\tALT-A");
    shapes->Append(ID_TOOL_STAIRS_ARROW, "Stairs arrow\tALT+SHIFT-A");
    shapes->Append(ID_TOOL_CURVED_ARROW, "Curved arrow\tALT+SHIFT-C");

    auto* tools = new wxMenu;
    tools->Append(ID_TOOL_DELETE, "Delete\tDEL");
    tools->AppendSeparator();
    tools->Append(ID_TOOL_LINK, "Link a shape\tCtrl-L");
    tools->Append(ID_TOOL_BREAK_LINK, "Break a link\tCtrl+Shift-L");
    tools->Append(ID_TOOL_ADD_NOTE, "Add a note to a shape\tCtrl-T");
    tools->Append(ID_TOOL_ERASE_NOTE, "Erase a note\tCtrl+Shift-T");
    tools->AppendSeparator();
    tools->Append(ID_CLUSTER, "Create a cluster\tCtrl-K");
    tools->Append(ID_UNCLUSTER, "Uncluster\tCTRL+SHIFT+K");
    tools->AppendSeparator();
    tools->Append(ID_COLLAPSE_ALL, "Collapse all the clusters\tAlt+Shift-C");
    tools->Append(ID_EXPAND_ALL, "Expand the collapsed clusters\tAlt-E");
    tools->Append(ID_DISTILL, "Distill into a new model\tCtrl-D");
    tools->AppendSeparator();
    tools->Append(ID_BRAINSTORMING, "Capture/Branstorming mode\tCtrl-B");

    auto* display = new wxMenu;
    display->Append(ID_FULL_SCREEN, "Full screen\tCtrl-W");
    display->AppendSeparator();
    // The numeric-pad keys after the tab reach the canvas's key handler; here they are named
    // only.
    AppendWithKeyHint(display, ID_ZOOM_IN, "Zoom in\tNUMPAD \"+\"");
    AppendWithKeyHint(display, ID_ZOOM_OUT, "Zoom out\tNUMPAD \"-\"");
    display->Append(ID_ZOOM_FIT, "Zoom to fit\tCTRL-F");
    display->Append(ID_TOOL_PANNING, "Drag the model / Panning\tALT-D");
    display->AppendSeparator();
    display->Append(ID_TOOL_SHAPE_COLOUR, "Change the shape's colour");
    display->Append(ID_TOOL_TEXT_COLOUR, "Change the text colour");

    auto* help = new wxMenu;
    help->Append(ID_TUTORIAL, "Tutorial\tCtrl-H");
    help->Append(ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts\tAlt-K");
    help->Append(ID_ALL_FUNCTIONS, "List of All the functions\tAlt-F");
    help->Append(ID_HOW_TO, "How to...\tCTRL+Alt-F");
    help->AppendSeparator();
    help->Append(ID_PREFERENCES, "Preferences\tAlt-P");
    help->Append(ID_CHECK_UPDATES, "Check for updates");
    help->AppendSeparator();
    help->Append(ID_ABOUT, "About");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(shapes, "Shapes");
    bar->Append(tools, "Tools");
    bar->Append(display, "Display");
    bar->Append(help, "Help");
    SetMenuBar(bar);
}
