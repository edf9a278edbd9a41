// Every command of the main window as one row of a table: its identifier, how the menus and the
// ribbon show it, when it is enabled, what it does and whether it edits the model. The menus,
// the ribbon, the update rules, the dispatcher and the keyboard shortcuts help page all read
// this table, so a command cannot be bound in one place and forgotten in another.
#pragma once

#include <cstddef>

class VorlentFrame;

// How a command shows on the ribbon.
enum class RibbonKind {
    None,      // no ribbon control of its own (menus, drop-downs, context menu)
    Normal,    // a button of a ribbon bar
    Toggle,    // a button of a ribbon bar that stays down
    Hybrid,    // a button of a ribbon bar with a drop-down beside it
    Push,      // a small picture button in a ribbon panel, explained by its tool tip
    ColourTool // a picture toggle beside a colour picker
};

// When a command can be used, from the state of the model in front.
enum class EnableRule {
    Always,
    HasModel,      // a model is open
    Modified,      // the model in front has unsaved changes
    HasElements,   // it holds a shape or a cluster
    HasShapes,     // it holds a shape outside the clusters
    HasClusters,   // it holds a cluster
    HasSelection,  // something is selected
    ClipboardFull, // the clipboard holds shapes
    TwoSelected    // at least two elements are selected
};

// Which of the command's controls follow its rule; the others stay enabled.
enum class RuleOn { Nothing, Button, MenuItem, Both };

// What a command does to the model in front, as a user sees it afterwards.
enum class Effect {
    None,         // the model is unchanged (views, tools, files, dialogs about the program)
    Edit,         // one undo step that marks the model modified
    MarksModified // marks the model modified without an undo step (collapsing and expanding)
};

using CommandHandler = void (*)(VorlentFrame& frame, int id);

struct CommandRow {
    int id;
    const char* menuLabel; // the menu item's text without its key; nullptr when no menu item
    const char* key;       // the key shown after the text, or nullptr
    // Shown after the text but not bound by the menu: the toolkit cannot read it as a key.
    bool keyIsHint;
    // The ribbon control's label, or the drop-down item's text; nullptr when it has none.
    const char* ribbonLabel;
    RibbonKind ribbonKind;
    // The ribbon button whose drop-down menu carries this command, or 0.
    int dropDownOf;
    const char* tip; // the ribbon's help text or the push button's tool tip; "" when none
    EnableRule enable;
    RuleOn ruleOn;
    CommandHandler handler;
    Effect effect;
    // A second key bound to the same command, as other programs bind it; nullptr when none.
    const char* otherKey = nullptr;
    // The menu item shows a tick: the command turns something on or off.
    bool menuCheck = false;
};

// The rows, in no particular order; every identifier appears once.
const CommandRow* CommandRows();
size_t CommandRowCount();
// The row of a command; nullptr for an identifier that has none.
const CommandRow* FindCommand(int id);

// The menu bar's layout: the commands of each menu in order, 0 for a separator.
struct MenuSpec {
    const char* title;
    const int* ids;
    size_t count;
};

extern const MenuSpec kMenuBar[];
extern const size_t kMenuBarCount;
