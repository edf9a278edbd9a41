// What the ribbon and the menu bar offer: pages, panels, buttons with their labels, help texts
// and kinds, the plain controls beside them, and every menu item with its accelerator text.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "frame/CommandTable.h"
#include "frame/TrackedButtonBar.h"
#include "frame/VorlentFrame.h"

namespace {

// Looks at direct children alone and keeps their order, so the labels read from the result can be
// compared with an ordered list.
std::vector<wxRibbonPanel*> PanelsOf(wxRibbonPage* page)
{
    std::vector<wxRibbonPanel*> panels;
    for (wxWindow* child : page->GetChildren())
        if (auto* panel = dynamic_cast<wxRibbonPanel*>(child))
            panels.push_back(panel);
    return panels;
}

// Searches depth first: a child is tested before its own descendants, and the first match ends the
// search. Visibility plays no part, so hidden controls are found too. The result is null when
// nothing matches. Callers have to name T, because a lambda does not let the compiler deduce it
// from the std::function parameter.
template <typename T> T* FindChild(wxWindow* root, const std::function<bool(T*)>& pred)
{
    for (wxWindow* child : root->GetChildren()) {
        // The predicate is called with a pointer that has passed the cast, so it need not test for
        // null.
        if (auto* t = dynamic_cast<T*>(child))
            if (pred(t))
                return t;
        if (T* found = FindChild<T>(child, pred))
            return found;
    }
    return nullptr;
}

// One expected button of a bar, in the order the bar shows them. The kind decides whether a click
// fires once, stays pressed or also offers a drop-down part.
struct Button {
    int id;
    const char* label;
    wxRibbonButtonKind kind;
    const char* help;
};

// Short names keep the tables below readable. The constant T has nothing to do with the template
// parameter of FindChild, which is a type.
constexpr wxRibbonButtonKind N = wxRIBBON_BUTTON_NORMAL;
constexpr wxRibbonButtonKind T = wxRIBBON_BUTTON_TOGGLE;
constexpr wxRibbonButtonKind H = wxRIBBON_BUTTON_HYBRID;

// Compares a bar with its table by position, then looks up label, help and kind under the button's
// id. A failed ASSERT here leaves this helper but not the test that called it, so the bars that
// follow are still checked.
void ExpectButtons(wxRibbonButtonBar* bar, const std::vector<Button>& expected)
{
    // Label, help text and kind are read from the info that TrackedButtonBar keeps, so a plain
    // wxRibbonButtonBar cannot be checked this way.
    auto* tracked = dynamic_cast<TrackedButtonBar*>(bar);
    ASSERT_NE(tracked, nullptr);
    // Must come before the loop: with equal counts, each index of the table is also a valid
    // position in the bar.
    ASSERT_EQ(bar->GetButtonCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Button& b = expected[i];
        SCOPED_TRACE(b.label);
        // Ids are compared by position, so two swapped buttons fail even if both are present.
        EXPECT_EQ(bar->GetItemId(bar->GetItem(i)), b.id);
        // Using at() makes an id without an entry an error, where operator[] on a map would
        // quietly add an empty one.
        const TrackedButtonBar::Info& info = tracked->info.at(b.id);
        EXPECT_EQ(info.label, b.label);
        EXPECT_EQ(info.help, b.help);
        EXPECT_EQ(info.kind, b.kind);
    }
}

} // namespace

TEST_F(FrameTest, RibbonHasThreePagesWithTheirPanels)
{
    wxRibbonBar* ribbon = frame->ribbon;
    // Stops the test here if the count is wrong, since the loop below asks for pages 0 to 2
    // without further checks.
    ASSERT_EQ(ribbon->GetPageCount(), 3u);
    const std::vector<std::vector<wxString>> expected = {
        {"Shapes", "Actions", "Colours", "Cluster", "Connection"},
        {"New", "Open", "Save", "Magnet", "Print", "Develop/simplify", "Link and Note Icons",
         "Parameters"},
        {"Zoom", "Alignment"},
    };
    const wxString pages[] = {"Shapes", "Model", "Display"};
    for (size_t p = 0; p < 3; ++p) {
        wxRibbonPage* page = ribbon->GetPage(p);
        EXPECT_EQ(page->GetLabel(), pages[p]);
        std::vector<wxString> labels;
        for (wxRibbonPanel* panel : PanelsOf(page)) {
            labels.push_back(panel->GetLabel());
            EXPECT_TRUE(panel->GetFlags() & wxRIBBON_PANEL_NO_AUTO_MINIMISE);
        }
        // Comparing whole lists catches a missing, an extra and a moved panel alike.
        EXPECT_EQ(labels, expected[p]);
    }
    const long style = ribbon->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxRIBBON_BAR_SHOW_HELP_BUTTON);
    EXPECT_TRUE(style & wxRIBBON_BAR_SHOW_TOGGLE_BUTTON);
    EXPECT_TRUE(style & wxRIBBON_BAR_SHOW_PAGE_LABELS);
}

TEST_F(FrameTest, RibbonButtonsCarryTheirLabelsHelpAndKinds)
{
    // The drawing tools are toggles because one of them stays chosen. Line is a hybrid, as its
    // drop-down part offers the widths.
    ExpectButtons(frame->shapesBar,
                  {{ID_TOOL_HEXAGON, "Hexagon", T, "Draw hexagons"},
                   {ID_TOOL_FLAT_HEXAGON, "Flat Hexagon", T, "Draw flat hexagons"},
                   {ID_TOOL_RECTANGLE, "Rectangle", T, "Draw rectangles"},
                   {ID_TOOL_ROUNDED_RECTANGLE, "Rounded Rect", T, "Draw rounded rectangles"},
                   {ID_TOOL_CIRCLE, "Circle", T, "Draw circles"},
                   {ID_TOOL_TITLE, "Title", T, "Write free titles"},
                   {ID_TOOL_LINE, "Line", H, "Draw lines; the arrow beside chooses their width"}});
    // This bar mixes both sorts: copy, paste, undo, redo and the properties act at once and are
    // normal buttons, while the tools that wait for a click on the model are toggles.
    ExpectButtons(
        frame->actionsBar,
        {{ID_COPY, "Copy", N, "Copy the selected shapes"},
         {ID_PASTE, "Paste", N, "Paste the copied shapes"},
         {ID_UNDO, "Undo", N, "Undo the last change"},
         {ID_REDO, "Redo", N, "Redo the change undone last"},
         {ID_TOOL_SELECTION, "Selection", T, "Select and move shapes"},
         {ID_TOOL_DELETE, "Delete", T, "Delete the shape clicked next"},
         {ID_TOOL_LINK, "Link", T, "Link a shape to a file or a web site"},
         {ID_TOOL_BREAK_LINK, "Break link", T, "Remove the link of a shape"},
         {ID_TOOL_ADD_NOTE, "Add a note", T, "Add a note to a shape"},
         {ID_TOOL_ERASE_NOTE, "Delete a note", T, "Delete the note of a shape"},
         {ID_PROPERTIES, "Shape properties", N, "Edit the properties of the selected shapes"}});
    ExpectButtons(frame->clusterBar,
                  {{ID_CLUSTER, "Cluster", H, "Group the selected shapes into a cluster"}});
    // Help texts are compared letter for letter, so a changed wording on the ribbon needs the same
    // change in these tables.
    ExpectButtons(frame->newBar, {{ID_NEW, "New", N, "Create a new empty model"},
                                  {ID_NEW_WITH_SHAPES, "New with shapes", N,
                                   "Create a new model allready filled with shapes"}});
    ExpectButtons(
        frame->openBar,
        {{ID_OPEN, "Open", N, "Open an existing model"},
         {ID_OPEN_TEMPLATE, "Open a template", N, "Open an existing template"},
         {ID_IMPORT_TEXT, "Import a text file", N, "Creates a model from a text file"},
         {ID_IMPORT_OUTLINE, "Import an outline", N,
          "Creates a model from an outline (OPML, mind map, Markdown or indented text)"}});
    // Saving as a picture is the one hybrid here; the other three have no drop-down part.
    ExpectButtons(frame->saveBar,
                  {{ID_SAVE, "Save", N, "Save the current model"},
                   {ID_SAVE_AS, "Save as", N, "Save the current model under one other name"},
                   {ID_SAVE_PICTURE, "Save as picture", H, "Save the current model as an image"},
                   {ID_SAVE_TEXT, "Save as text", N, "Save the current model as a text file"}});
    ExpectButtons(frame->magnetBar,
                  {{ID_SNAP, "Snap", T, "Toggle the magnet or snap to hexagon function."}});
    ExpectButtons(frame->printBar,
                  {{ID_PRINT, "Print", N, "Print the current model"},
                   {ID_PRINT_PREVIEW, "Print preview", N, "Preview the current model"},
                   {ID_PAGE_SETUP, "Page set up", N, "Set up the page for printing"}});
    ExpectButtons(
        frame->developBar,
        {{ID_COLLAPSE_ALL, "Collapse", N,
          "Will simplify the current model, hiding shapes inside cluster"},
         {ID_EXPAND_ALL, "Expand", N, "Will show every shapes inside their cluster"},
         {ID_DISTILL, "Distill", N,
          "Will create a new model where every cluster is represented by one shape"},
         {ID_BRAINSTORMING, "Brainstorming mode", N, "Begin a cession of Brainstorming"}});
    ExpectButtons(
        frame->iconsBar,
        {{ID_SHOW_ICONS, "Show link and note Icons", T, "Show or hide the link and note icons"},
         {ID_SHOW_NUMBERS, "Show numbers", T, "Show or hide the numbers of the shapes"}});
    // Panning is expected as a normal button although its id belongs to the tools, so unlike
    // Selection it does not stay pressed on the ribbon.
    ExpectButtons(frame->zoomBar,
                  {{ID_FULL_SCREEN, "Full screen", N, "Show the model on the whole screen"},
                   {ID_ZOOM_IN, "Zoom in", N, "Zoom in"},
                   {ID_ZOOM_OUT, "Zoom out", N, "Zoom out"},
                   {ID_ZOOM_FIT, "Zoom to fit", N, "Show the whole model"},
                   {ID_TOOL_PANNING, "Panning", N, "Drag the model to move the view"}});
    // This bar is found by what it holds: GetItemById gives null on the bars without the command,
    // and the predicate turns that pointer into a bool.
    auto* parameters = FindChild<TrackedButtonBar>(
        frame->ribbon, [](TrackedButtonBar* bar) { return bar->GetItemById(ID_PARAMETERS); });
    ASSERT_NE(parameters, nullptr);
    ExpectButtons(parameters,
                  {{ID_PARAMETERS, "Parameters", N, "Change the default parameters of Vorlent"}});

    // The window starts with the icons shown.
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_ICONS));
}

// Every control of the ribbon explains itself: each command with a ribbon control has a tip,
// and the real pointer resting on a button of any page shows it.
TEST_F(FrameTest, EveryRibbonButtonShowsItsTipUnderThePointer)
{
    // Commands without a ribbon control may have an empty tip, so their rows are passed over.
    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        if (row.ribbonKind != RibbonKind::None) {
            EXPECT_STRNE(row.tip, "") << row.id;
        }
    }
    // The simulator moves the real pointer, and a window lying over the frame would receive the
    // motion in its place.
    frame->Raise();
    wxUIActionSimulator sim;
    size_t hovered = 0;
    for (size_t page = 0; page < frame->ribbon->GetPageCount(); ++page) {
        // The page has to be active before its controls are gathered, because those of the other
        // pages are not shown on screen and the walk would drop them.
        frame->ribbon->SetActivePage(page);
        testsupport::Pump(100);
        std::vector<wxWindow*> controls;
        // Held in a std::function, captured by reference, so that the lambda can call itself for
        // the children.
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            // Hidden buttons, such as the two for grouping in the cluster panel, cannot be hovered
            // and are left out here.
            if (w->IsShownOnScreen() &&
                (dynamic_cast<TrackedButtonBar*>(w) || dynamic_cast<wxBitmapButton*>(w)))
                controls.push_back(w);
            for (wxWindow* child : w->GetChildren())
                walk(child);
        };
        walk(frame->ribbon->GetPage(page));
        for (wxWindow* control : controls) {
            std::vector<std::pair<int, wxRect>> buttons;
            auto* bar = dynamic_cast<TrackedButtonBar*>(control);
            if (bar) {
                // A bar is a single window that draws several buttons, so each id needs its own
                // rectangle within it.
                for (const auto& [id, info] : bar->info)
                    buttons.emplace_back(id, bar->GetItemRect(id));
            } else {
                // A bitmap button is a window of its own: the rectangle made from its size starts
                // at (0, 0).
                buttons.emplace_back(control->GetId(), wxRect(control->GetClientSize()));
            }
            for (const auto& [id, rect] : buttons) {
                const CommandRow* row = FindCommand(id);
                ASSERT_NE(row, nullptr) << id;
                SCOPED_TRACE(row->tip);
                // Six pixels in from the corner lands inside the button and not on its edge: a
                // button at (50, 2) is hovered at (56, 8). The simulator expects screen
                // coordinates, hence the conversion.
                sim.MouseMove(control->ClientToScreen(rect.GetPosition() + wxSize(6, 6)));
                // The bar has one tool tip text for the whole window, which must change as the
                // pointer passes from button to button. That happens when the motion event is
                // handled, so the test waits for it and does not read the text at once.
                EXPECT_TRUE(testsupport::WaitFor(
                    [&] { return control->GetToolTipText() == wxString(row->tip); }, 1000))
                    << control->GetToolTipText();
                ++hovered;
            }
        }
    }
    // Guards against a walk that finds nothing, where the loops would pass without a check. The
    // button tables of the test above list 45 buttons by themselves, before the separate bitmap
    // buttons are counted.
    EXPECT_GE(hovered, 40u);
}

TEST_F(FrameTest, ClusterPanelKeepsTwoButtonsHidden)
{
    const struct {
        int id;
        const char* tip;
        // The last two buttons are expected to exist with tip and picture but to stay hidden, so
        // removing them from the panel fails the test just as showing them does.
        bool shown;
    } cases[] = {
        {ID_REORGANISE, "Reorganise the shapes inside the selected cluster", true},
        {ID_UNCLUSTER, "Uncluster the selected cluster", true},
        {ID_GROUP, "Group the selected shapes", false},
        {ID_UNGROUP, "Ungroup the selected group", false},
    };
    for (const auto& c : cases) {
        auto* button = FindChild<wxBitmapButton>(
            frame->ribbon, [&](wxBitmapButton* b) { return b->GetId() == c.id; });
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->GetToolTipText(), c.tip);
        // IsShown reports the button's own state, whatever page is active, so no page has to be
        // selected first.
        EXPECT_EQ(button->IsShown(), c.shown);
        EXPECT_TRUE(button->GetBitmap().IsOk());
    }
}

TEST_F(FrameTest, ArrowAndAlignmentButtonsStandInTheirGrids)
{
    auto find = [&](int id) {
        return FindChild<wxBitmapButton>(frame->ribbon,
                                         [&](wxBitmapButton* b) { return b->GetId() == id; });
    };
    // Straight and stairs side by side, curved below straight.
    wxBitmapButton* straight = find(ID_TOOL_STRAIGHT_ARROW);
    wxBitmapButton* stairs = find(ID_TOOL_STAIRS_ARROW);
    wxBitmapButton* curved = find(ID_TOOL_CURVED_ARROW);
    // Positions are read from all three below, so none may be null.
    ASSERT_TRUE(straight && stairs && curved);
    EXPECT_EQ(straight->GetPosition().y, stairs->GetPosition().y);
    EXPECT_LT(straight->GetPosition().x, stairs->GetPosition().x);
    EXPECT_EQ(curved->GetPosition().x, straight->GetPosition().x);
    EXPECT_GT(curved->GetPosition().y, straight->GetPosition().y);

    // Two rows of three: left, centre, right above top, middle, bottom.
    std::vector<wxPoint> at;
    // Depends on the alignment ids being consecutive and in the order left, centre, right, top,
    // middle, bottom. An id put between them, or another order, breaks both this loop and the grid
    // check.
    for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_BOTTOM; ++id) {
        wxBitmapButton* b = find(id);
        ASSERT_NE(b, nullptr) << id;
        // Positions are relative to the parent, so comparing them makes sense because all the
        // buttons sit on the same panel.
        EXPECT_EQ(b->GetParent(), static_cast<wxWindow*>(frame->alignPanel));
        EXPECT_TRUE(b->GetBitmap().IsOk());
        at.push_back(b->GetPosition());
    }
    for (int row = 0; row < 2; ++row)
        for (int col = 1; col < 3; ++col) {
            // Buttons are stored row by row. For row 1 and column 2 this takes at[5], which must
            // be level with at[3] and to the right of at[4].
            EXPECT_EQ(at[row * 3 + col].y, at[row * 3].y);
            EXPECT_GT(at[row * 3 + col].x, at[row * 3 + col - 1].x);
        }
    // One pair is enough, since the loop has shown that each row is level.
    EXPECT_GT(at[3].y, at[0].y);
}

TEST_F(FrameTest, ColoursPanelStartsWithTheDefaults)
{
    ASSERT_NE(frame->shapeColourPicker, nullptr);
    ASSERT_NE(frame->textColourPicker, nullptr);
    // Compared with the frame's own defaults and not with fixed colours, so other default colours
    // do not break the test.
    EXPECT_EQ(frame->shapeColourPicker->GetColour(), frame->defaults.shapeColour);
    EXPECT_EQ(frame->textColourPicker->GetColour(), frame->defaults.textColour);
    // The tip is read from the inner control of the picker, the part that the pointer rests on,
    // and not from the picker around it.
    EXPECT_EQ(frame->shapeColourPicker->GetPickerCtrl()->GetToolTipText(),
              "Change default shape colour");
    EXPECT_EQ(frame->textColourPicker->GetPickerCtrl()->GetToolTipText(), "Change text colour");
    EXPECT_EQ(frame->shapeColourButton->GetId(), ID_TOOL_SHAPE_COLOUR);
    EXPECT_EQ(frame->textColourButton->GetId(), ID_TOOL_TEXT_COLOUR);
    // The least size is given in device-independent pixels and converted for the frame, so that
    // the bound suits the display the test runs on.
    const wxSize least = frame->FromDIP(wxSize(32, 32));
    EXPECT_GE(frame->shapeColourButton->GetSize().x, least.x);
    EXPECT_GE(frame->shapeColourButton->GetSize().y, least.y);
    EXPECT_EQ(frame->gradientRadio->GetLabel(), "Gradiant Colour");
    EXPECT_EQ(frame->solidRadio->GetLabel(), "Solid Colour");
    // This style starts a radio group, which the solid button then joins; it is what makes the two
    // exclude each other.
    EXPECT_TRUE(frame->gradientRadio->GetWindowStyleFlag() & wxRB_GROUP);
    EXPECT_TRUE(frame->gradientRadio->GetValue());
    // Fixes the nesting: the radio button's grandparent must be the box. A further window between
    // them, or one less, makes the cast give null.
    auto* box = dynamic_cast<wxStaticBox*>(frame->gradientRadio->GetParent()->GetParent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "Fill Colour Style :");
}

TEST_F(FrameTest, MenuBarHasEveryItemInOrder)
{
    // "-" stands for a separator.
    const std::vector<std::pair<wxString, std::vector<std::pair<int, wxString>>>> menus = {
        {"&File",
         {{ID_NEW, "Create a new model\tCtrl-N"},
          {ID_OPEN, "Open a saved model...\tCtrl-O"},
          {ID_RECENT_MODELS, "Recent models"},
          {ID_OPEN_TEMPLATE, "Open a template...\tCtrl-T"},
          {0, "-"},
          {ID_IMPORT_TEXT, "Import a text file...\tCtrl-I"},
          {ID_IMPORT_OUTLINE, "Import an outline..."},
          {0, "-"},
          {ID_SAVE, "Save\tCtrl-S"},
          {ID_SAVE_AS, "Save as...\tCtrl+Shift+S"},
          {ID_SAVE_PICTURE, "Save as a picture (*.jpg)"},
          {ID_EXPORT_MODEL, "Export the whole model (PNG, SVG, PDF)..."},
          {ID_SAVE_TEXT, "Save as a text file (*.txt)"},
          {ID_EXPORT_OUTLINE, "Export as outline..."},
          {0, "-"},
          {ID_PRINT, "Print the current model...\tCtrl-P"},
          {ID_PAGE_SETUP, "Printing setup...\tCtrl+Alt-P"},
          {ID_PRINT_PREVIEW, "Print preview\tCtrl+Shift-P"},
          {0, "-"},
          {ID_QUIT, "Quit\tCtrl-Q"}}},
        {"&Edit",
         {{ID_COPY, "Copy\tCtrl-C"},
          {ID_PASTE, "Paste\tCtrl-V"},
          {ID_UNDO, "Undo\tCtrl-Z"},
          {ID_REDO, "Redo\tCtrl+Shift-Z"},
          {0, "-"},
          {ID_PROPERTIES, "Edit shapes property\tCtrl-E"},
          {0, "-"},
          {ID_FIND, "Find...\tCtrl+Shift+F"}}},
        {"Shapes",
         {{ID_TOOL_SELECTION, "Selection\tAlt-S"},
          {0, "-"},
          {ID_TOOL_HEXAGON, "Hexagon\tAlt-H"},
          {ID_TOOL_FLAT_HEXAGON, "Flat hexagon\tAlt+Shift-H"},
          {ID_TOOL_RECTANGLE, "Rectangle\tAlt-R"},
          {ID_TOOL_ROUNDED_RECTANGLE, "Rounded rectangle\tAlt+Shift-R"},
          {ID_TOOL_CIRCLE, "Circle\tAlt-C"},
          {ID_TOOL_TITLE, "Free title\tAlt-T"},
          {ID_TOOL_LINE, "Line\tAlt-L"},
          {0, "-"},
          {ID_TOOL_STRAIGHT_ARROW, "Straight arrow\tALT-A"},
          {ID_TOOL_STAIRS_ARROW, "Stairs arrow\tALT+SHIFT-A"},
          {ID_TOOL_CURVED_ARROW, "Curved arrow\tALT+SHIFT-C"}}},
        {"Tools",
         {{ID_TOOL_DELETE, "Delete\tDEL"},
          {0, "-"},
          {ID_TOOL_LINK, "Link a shape\tCtrl-L"},
          {ID_TOOL_BREAK_LINK, "Break a link\tCtrl+Shift-L"},
          {ID_TOOL_ADD_NOTE, "Add a note to a shape\tCtrl-T"},
          {ID_TOOL_ERASE_NOTE, "Erase a note\tCtrl+Shift-T"},
          {0, "-"},
          {ID_CLUSTER, "Create a cluster\tCtrl-K"},
          {ID_UNCLUSTER, "Uncluster\tCTRL+SHIFT+K"},
          {0, "-"},
          {ID_COLLAPSE_ALL, "Collapse all the clusters\tAlt+Shift-C"},
          {ID_EXPAND_ALL, "Expand the collapsed clusters\tAlt-E"},
          {ID_DISTILL, "Distill into a new model\tCtrl-D"},
          {0, "-"},
          {ID_BRAINSTORMING, "Capture/Branstorming mode\tCtrl-B"}}},
        {"Display",
         {{ID_FULL_SCREEN, "Full screen\tCtrl-W"},
          {0, "-"},
          {ID_ZOOM_IN, "Zoom in\tNUMPAD \"+\""},
          {ID_ZOOM_OUT, "Zoom out\tNUMPAD \"-\""},
          {ID_ZOOM_FIT, "Zoom to fit\tCTRL-F"},
          {ID_TOOL_PANNING, "Drag the model / Panning\tALT-D"},
          {ID_OVERVIEW, "Overview"},
          {0, "-"},
          {ID_TOOL_SHAPE_COLOUR, "Change the shape's colour"},
          {ID_TOOL_TEXT_COLOUR, "Change the text colour"}}},
        {"Help",
         {{ID_TUTORIAL, "Tutorial\tCtrl-H"},
          {ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts\tAlt-K"},
          {ID_ALL_FUNCTIONS, "List of All the functions\tAlt-F"},
          {ID_HOW_TO, "How to...\tCTRL+Alt-F"},
          {0, "-"},
          {ID_PREFERENCES, "Preferences\tAlt-P"},
          {ID_CHECK_UPDATES, "Check for updates"},
          {0, "-"},
          {ID_ABOUT, "About"}}},
    };
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // The loop indexes the expected table with the bar's positions, so the counts must agree
    // first.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), menus[m].first);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // Separators count as items in both lists. Equal sizes keep the running index below within
        // the table.
        ASSERT_EQ(items.size(), menus[m].second.size()) << menus[m].first;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            // The index moves on here, before the continue for separators, so both paths stay in
            // step. The number in the separator's message therefore counts from 1: the first one
            // in the File menu is reported as 5.
            const auto& want = menus[m].second[i++];
            if (want.second == "-") {
                EXPECT_TRUE(item->IsSeparator()) << menus[m].first << " " << i;
                continue;
            }
            EXPECT_EQ(item->GetId(), want.first);
            // GetItemLabel returns the raw text with the mnemonic mark and the part after the tab,
            // so the spelling of the accelerator is checked too; "Ctrl+Shift-P" and "Ctrl+Shift+P"
            // would differ.
            EXPECT_EQ(item->GetItemLabel(), want.second);
            // The overview is shown or not: its item carries a tick.
            EXPECT_EQ(item->GetKind(), want.first == ID_OVERVIEW ? wxITEM_CHECK : wxITEM_NORMAL);
        }
    }
}

// The ribbon's controls keep GTK's answer for their default colours and font: the kept answer
// must be the one GTK gives, for every kind of control on every page.
TEST_F(FrameTest, RibbonControlsKeepGtksDefaultLook)
{
    // The attributes are compared field by field, so a failure tells whether a colour or the font
    // is off, and the last argument names the kind of control.
    auto expectSame = [](const wxVisualAttributes& kept, const wxVisualAttributes& asked,
                         const char* what) {
        EXPECT_EQ(kept.colFg, asked.colFg) << what;
        EXPECT_EQ(kept.colBg, asked.colBg) << what;
        EXPECT_EQ(kept.font, asked.font) << what;
    };
    wxRibbonBar* ribbon = frame->ribbon;
    // The plain call goes to the override of the actual class, while the qualified one bypasses it
    // and asks the toolkit's base class. The same pairing is used for pages, panels and button
    // bars below.
    expectSame(ribbon->GetDefaultAttributes(), ribbon->wxRibbonBar::GetDefaultAttributes(), "bar");
    for (size_t p = 0; p < ribbon->GetPageCount(); ++p) {
        wxRibbonPage* page = ribbon->GetPage(p);
        // Asked twice: the second answer is the kept one.
        for (int round = 0; round < 2; ++round)
            expectSame(page->GetDefaultAttributes(), page->wxRibbonPage::GetDefaultAttributes(),
                       "page");
        for (wxRibbonPanel* panel : PanelsOf(page)) {
            expectSame(panel->GetDefaultAttributes(), panel->wxRibbonPanel::GetDefaultAttributes(),
                       "panel");
            // Button bars are looked for among the panel's direct children; other controls there
            // are passed over.
            for (wxWindow* child : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
                    expectSame(bar->GetDefaultAttributes(),
                               bar->wxRibbonButtonBar::GetDefaultAttributes(), "button bar");
        }
    }
}
