/*
 * Holds the contents of the menu bar as constant tables, one array of items per menu, gathered in
 * display order into kMenuBar. Readers walk kMenuBar up to kMenuBarCount and, within a menu, its
 * items up to its count. Only the bar and its count are visible outside; the item arrays are
 * reached through the pointers in it. An item ties a command identifier to its text and key, so a
 * new entry needs no change to any count.
 */
#include "frame/MenuTable.h"

#include "canvas/CommandIds.h"

namespace {

// The compiler deduces N from the array, so the stored count follows the table as rows come and
// go. Only a pointer to the items is kept, so the array must outlive the MenuSpec, as the ones
// below do.
template <size_t N> constexpr MenuSpec Menu(const char* title, const MenuItemSpec (&items)[N])
{
    return MenuSpec{title, items, N};
}

// Marked by identifier 0, with no text or key to read. It stands above the arrays because they
// copy it.
const MenuItemSpec kSeparator = {0, nullptr, nullptr, false};

// wxWidgets accepts both "-" and "+" between the parts of a key and ignores the case of modifiers,
// so the mixed spellings in these tables read alike. A null key means the item shows none.
const MenuItemSpec kFile[] = {
    {ID_NEW, "Create a new model", "Ctrl-N", false},
    {ID_OPEN, "Open a saved model...", "Ctrl-O", false},
    {ID_OPEN_TEMPLATE, "Open a template...", "Ctrl-T", false},
    kSeparator,
    {ID_IMPORT_TEXT, "Import a text file...", "Ctrl-I", false},
    kSeparator,
    {ID_SAVE, "Save", "Ctrl-S", false},
    {ID_SAVE_AS, "Save as...", "Ctrl+Shift+S", false},
    {ID_SAVE_PICTURE, "Save as a picture (*.jpg)", nullptr, false},
    {ID_SAVE_TEXT, "Save as a text file (*.txt)", nullptr, false},
    kSeparator,
    {ID_PRINT, "Print the current model...", "Ctrl-P", false},
    {ID_PAGE_SETUP, "Printing setup...", "Ctrl+Alt-P", false},
    {ID_PRINT_PREVIEW, "Print preview", "Ctrl+Shift-P", false},
    kSeparator,
    {ID_QUIT, "Quit", "Ctrl-Q", false},
};

const MenuItemSpec kEdit[] = {
    {ID_COPY, "Copy", "Ctrl-C", false},
    {ID_PASTE, "Paste", "Ctrl-V", false},
    {ID_UNDO, "Undo", "Ctrl-Z", false},
    {ID_REDO, "Redo", "Ctrl+Shift-Z", false},
    kSeparator,
    {ID_PROPERTIES, "Edit shapes property", "Ctrl-E", false},
};

const MenuItemSpec kShapes[] = {
    {ID_TOOL_SELECTION, "Selection", "Alt-S", false},
    kSeparator,
    {ID_TOOL_HEXAGON, "Hexagon", "Alt-H", false},
    {ID_TOOL_FLAT_HEXAGON, "Flat hexagon", "Alt+Shift-H", false},
    {ID_TOOL_RECTANGLE, "Rectangle", "Alt-R", false},
    {ID_TOOL_ROUNDED_RECTANGLE, "Rounded rectangle", "Alt+Shift-R", false},
    {ID_TOOL_CIRCLE, "Circle", "Alt-C", false},
    {ID_TOOL_TITLE, "Free title", "Alt-T", false},
    {ID_TOOL_LINE, "Line", "Alt-L", false},
    kSeparator,
    {ID_TOOL_STRAIGHT_ARROW, "Straight arrow", "ALT-A", false},
    {ID_TOOL_STAIRS_ARROW, "Stairs arrow", "ALT+SHIFT-A", false},
    {ID_TOOL_CURVED_ARROW, "Curved arrow", "ALT+SHIFT-C", false},
};

// Delete stands on a bare key, without a modifier, unlike the other items of this menu.
const MenuItemSpec kTools[] = {
    {ID_TOOL_DELETE, "Delete", "DEL", false},
    kSeparator,
    {ID_TOOL_LINK, "Link a shape", "Ctrl-L", false},
    {ID_TOOL_BREAK_LINK, "Break a link", "Ctrl+Shift-L", false},
    {ID_TOOL_ADD_NOTE, "Add a note to a shape", "Ctrl-T", false},
    {ID_TOOL_ERASE_NOTE, "Erase a note", "Ctrl+Shift-T", false},
    kSeparator,
    {ID_CLUSTER, "Create a cluster", "Ctrl-K", false},
    {ID_UNCLUSTER, "Uncluster", "CTRL+SHIFT+K", false},
    kSeparator,
    {ID_COLLAPSE_ALL, "Collapse all the clusters", "Alt+Shift-C", false},
    {ID_EXPAND_ALL, "Expand the collapsed clusters", "Alt-E", false},
    {ID_DISTILL, "Distill into a new model", "Ctrl-D", false},
    kSeparator,
    {ID_BRAINSTORMING, "Capture/Branstorming mode", "Ctrl-B", false},
};

// The numeric-pad keys of the zoom items are a hint, not an accelerator the toolkit can read:
// parsed, they would bind the quote key to both items.
const MenuItemSpec kDisplay[] = {
    {ID_FULL_SCREEN, "Full screen", "Ctrl-W", false},
    kSeparator,
    {ID_ZOOM_IN, "Zoom in", "NUMPAD \"+\"", true},
    {ID_ZOOM_OUT, "Zoom out", "NUMPAD \"-\"", true},
    {ID_ZOOM_FIT, "Zoom to fit", "CTRL-F", false},
    {ID_TOOL_PANNING, "Drag the model / Panning", "ALT-D", false},
    kSeparator,
    {ID_TOOL_SHAPE_COLOUR, "Change the shape's colour", nullptr, false},
    {ID_TOOL_TEXT_COLOUR, "Change the text colour", nullptr, false},
};

const MenuItemSpec kHelp[] = {
    {ID_TUTORIAL, "Tutorial", "Ctrl-H", false},
    {ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts", "Alt-K", false},
    {ID_ALL_FUNCTIONS, "List of All the functions", "Alt-F", false},
    {ID_HOW_TO, "How to...", "CTRL+Alt-F", false},
    kSeparator,
    {ID_PREFERENCES, "Preferences", "Alt-P", false},
    {ID_CHECK_UPDATES, "Check for updates", nullptr, false},
    kSeparator,
    {ID_ABOUT, "About", nullptr, false},
};

} // namespace

// A const object is private to its source file unless declared extern first, so the header
// included at the top is what makes these two names linkable. An "&" marks the letter that opens
// the menu from the keyboard.
const MenuSpec kMenuBar[] = {
    Menu("&File", kFile),  Menu("&Edit", kEdit),      Menu("Shapes", kShapes),
    Menu("Tools", kTools), Menu("Display", kDisplay), Menu("Help", kHelp),
};
// Counted here because the header declares the array without a length, which leaves sizeof
// unusable elsewhere.
const size_t kMenuBarCount = sizeof kMenuBar / sizeof kMenuBar[0];
