// Writing ideas in place, the canvas keys and the right-click menus, through the real mouse and
// keyboard (XTest) on a shown main window. The editor is found as a shown text control among the
// canvas's children, as a user sees it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "PointerTest.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

using testsupport::Pump;
using testsupport::WaitFor;

namespace {

// Puts elements straight into canvas->model, then sends simulated clicks and keys and checks what
// reaches the model: text, selection, undo history, tool mode and focus. The input helpers pump
// events after sending, so the handlers have run before the next check. Keys go to whichever
// window has the focus, so SelectOnly gives it to the canvas, while a double click or F2 hands it
// to the editor until the edit ends. Undo puts copies in place of the elements, so tests fetch
// them again from the model afterwards. MenuPicker works a real popup menu from a timer while that
// menu is open.
class TextAndKeysTest : public PointerTest {
protected:
    void TearDown() override
    {
        // The menu hook and the clipboard are static and outlive the fixture. A hook left in place
        // would refer to locals of a test that has ended, and copied elements could still be
        // pasted in the next one.
        VorlentCanvas::chooseFromMenu = nullptr;
        VorlentCanvas::clipboard.Clear();
        // Simulated keys act on the whole display, so a Control or Shift still held here would
        // change what the next test's clicks and keys mean.
        sim.KeyUp(WXK_CONTROL);
        sim.KeyUp(WXK_SHIFT);
        Pump(20);
        FrameTest::TearDown();
    }

    // Far enough in time from any earlier press that the toolkit sees no double click.
    void Click(const wxPoint& logical, int button = wxMOUSE_BTN_LEFT)
    {
        MoveTo(logical);
        testsupport::WaitOutDoubleClick();
        sim.MouseClick(button);
        Pump(60);
    }
    wxTextCtrl* ShownEditor()
    {
        // The IsShown check passes over a text control that still exists but is hidden, so after
        // an edit this gives null as soon as the editor is out of sight.
        for (wxWindow* w : canvas->GetChildren())
            if (auto* t = dynamic_cast<wxTextCtrl*>(w); t && t->IsShown())
                return t;
        return nullptr;
    }
    // A real double click on an element; the editor that opens over it.
    wxTextCtrl* DoubleClick(const wxPoint& logical)
    {
        MoveTo(logical);
        testsupport::WaitOutDoubleClick();
        sim.MouseDblClick();
        // The editor is opened by an event handler, so this polls for up to 2 seconds instead of
        // looking once. On a timeout the method returns null, which callers catch with ASSERT_NE.
        WaitFor([&] { return ShownEditor() != nullptr; }, 2000);
        Pump(50);
        return ShownEditor();
    }
    void Type(const char* text)
    {
        sim.Text(text);
        Pump(60);
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        sim.Char(key, modifiers);
        Pump(60);
    }
    void SelectOnly(std::initializer_list<Shape*> elements)
    {
        // Unselect(nullptr) clears the whole selection. The order of the list then becomes the
        // order of the selection, which the F2 test depends on, and an empty list leaves nothing
        // selected.
        canvas->model->Unselect(nullptr);
        for (Shape* s : elements)
            canvas->model->Select(s);
        // Selecting through the model does not move the focus, and Key sends to the focused
        // window, so without this the keys could land elsewhere.
        canvas->SetFocus();
        Pump(30);
    }
    Shape* Hexagon(const wxPoint& pt) { return canvas->model->AddHexagon(pt); }
    wxString Status() { return frame->GetStatusBar()->GetStatusText(0); }
    // A menu command, as the menu bar sends it.
    void Command(int id)
    {
        // ProcessEvent runs the handler before it returns, with no menu opened and the pointer
        // left where it was.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        Pump(20);
    }
};

// The menu the next right click opens, picked by the keyboard as a user would: Down `downs`
// times, then Enter. Keys go through XTest once the menu is up; onOpen sees the canvas while the
// menu is open. Should the menu still be open afterwards, Escape closes it rather than hanging.
class MenuPicker : public wxTimer {
public:
    // The 500 ms start counting here, so the picker has to be made right before the right click.
    // The simulator is held by reference and must outlive the picker, as must anything that onOpen
    // refers to.
    MenuPicker(wxUIActionSimulator& s, int d, std::function<void()> open = {})
        : sim(s), downs(d), onOpen(std::move(open))
    {
        StartOnce(500);
    }
    // The right click's handler does not return until the popup closes, so the choice has to come
    // from a timer that fires in the menu's own event loop. The first call sends the choice and
    // arms the timer again; the second sends Escape.
    void Notify() override
    {
        if (picked) {
            sim.Char(WXK_ESCAPE);
            return;
        }
        picked = true;
        if (onOpen)
            onOpen();
        for (int i = 0; i < downs; ++i) {
            sim.Char(WXK_DOWN);
            wxMilliSleep(30);
        }
        sim.Char(WXK_RETURN);
        // If the picker is destroyed before this runs out, the timer stops with it and no Escape
        // is sent to whatever has the focus by then.
        StartOnce(1500);
    }

private:
    wxUIActionSimulator& sim;
    int downs;
    std::function<void()> onOpen;
    bool picked = false;
};

} // namespace

TEST_F(TextAndKeysTest, TypedLinesAreStoredDrawnSavedAndUndone)
{
    Shape* hex = Hexagon(wxPoint(300, 300));
    hex->text = "old";
    // Cleared so that the check after Enter shows the commit itself setting the flag.
    canvas->model->modified = false;
    wxTextCtrl* editor = DoubleClick(wxPoint(300, 300));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "old");
    // The element does not draw its text under the control.
    EXPECT_EQ(hex->text, "");
    EXPECT_EQ(Status(), "Press \"Enter\" to stop editing and \"CTRL + Enter\" for a new line");
    // Taken while the editor is open and the shape's own text is empty, as the baseline for the
    // pixel count below.
    const wxImage blank = testsupport::RenderCanvas(canvas);

    // The old text is selected: typing replaces it.
    Type("abc");
    // Ctrl+Enter puts a line break into the text, while the plain Enter further down ends the
    // edit.
    Key(WXK_RETURN, wxMOD_CONTROL);
    Type("def");
    Key(WXK_RETURN);
    EXPECT_EQ(hex->text, "abc\ndef");
    EXPECT_EQ(canvas->textCtrl, nullptr);
    EXPECT_EQ(ShownEditor(), nullptr);
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_EQ(Status(), "");

    // Drawn in the shape once committed: dark pixels where the editor left the shape blank.
    const wxImage drawn = testsupport::RenderCanvas(canvas);
    // The corner is converted to device coordinates but the size is used as it is, so this area
    // fits the shape only at a zoom of 1.
    const wxRect area(canvas->ToDevice(hex->rect.GetPosition()), hex->rect.GetSize());
    int changed = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            if (testsupport::Pixel(drawn, x, y) != testsupport::Pixel(blank, x, y))
                ++changed;
    // A low threshold shows that text was drawn without tying the test to the exact glyphs of a
    // font.
    EXPECT_GT(changed, 20);

    const wxString path = wxString::FromUTF8(testsupport::TestHome()) + "/typed.vmf";
    ASSERT_TRUE(canvas->SaveModel(path));
    // Emptied first, so that the text checked after loading can only come from the file.
    canvas->ClearModel();
    ASSERT_TRUE(canvas->LoadModel(path, false));
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_EQ(canvas->model->shapes.front()->text, "abc\ndef");

    // Undo gives back the text as it was before this editing, not the empty text it had while
    // the editor was open.
    hex = canvas->model->shapes.front();
    ASSERT_NE(DoubleClick(hex->GetCentre()), nullptr);
    Type("new");
    Key(WXK_RETURN);
    EXPECT_EQ(hex->text, "new");
    canvas->Undo();
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_EQ(canvas->model->shapes.front()->text, "abc\ndef");
}

TEST_F(TextAndKeysTest, OnlyOneTrailingLineBreakIsDropped)
{
    // With two breaks the editor holds "idea" and two line ends; the commit drops one and stores
    // "idea\n". With one break nothing is left after the "idea", and with none there is nothing to
    // drop.
    const struct {
        int breaks;
        const char* stored;
    } cases[] = {{0, "idea"}, {1, "idea"}, {2, "idea\n"}};
    for (const auto& c : cases) {
        Shape* hex = Hexagon(wxPoint(300, 300));
        ASSERT_NE(DoubleClick(wxPoint(300, 300)), nullptr) << c.breaks;
        Type("idea");
        for (int i = 0; i < c.breaks; ++i)
            Key(WXK_RETURN, wxMOD_CONTROL);
        Key(WXK_RETURN);
        EXPECT_EQ(hex->text, c.stored) << c.breaks;
        // Removed so that the next round's double click at the same spot opens its own new hexagon
        // and not this one with its text.
        canvas->DeleteShape(hex);
    }
}

TEST_F(TextAndKeysTest, KeysInTheEditorEditTheTextNotTheModel)
{
    Shape* hex = Hexagon(wxPoint(300, 300));
    Shape* other = Hexagon(wxPoint(600, 300));
    const wxRect where = hex->rect;
    // A selection gives the arrow and Delete keys something to act on should they get past the
    // editor; the shape count of 2 below would then show a deletion.
    SelectOnly({other});
    canvas->SetMode(ID_TOOL_SELECTION);
    ASSERT_NE(DoubleClick(wxPoint(300, 300)), nullptr);
    Type("abc");
    // The arrows move the insertion point and Delete takes the "b": neither moves nor deletes
    // shapes, nor picks the Delete tool through the menu's shortcut.
    Key(WXK_LEFT);
    // After "abc" the insertion point is at 3, and two Lefts bring it to 1, between "a" and "b",
    // so Delete removes the "b" and leaves "ac".
    Key(WXK_LEFT);
    Key(WXK_DELETE);
    Key(WXK_RETURN);
    EXPECT_EQ(hex->text, "ac");
    EXPECT_EQ(hex->rect, where);
    EXPECT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
}

TEST_F(TextAndKeysTest, TitleToolOpensAWideningEditorAndMakesTheTitle)
{
    Command(ID_TOOL_TITLE);
    ASSERT_EQ(canvas->mode, ID_TOOL_TITLE);
    const wxPoint at(200, 150);
    Click(at);
    wxTextCtrl* editor = ShownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPosition(), canvas->ToDevice(at));
    EXPECT_EQ(editor->GetSize().x, canvas->FromDIP(400));
    EXPECT_EQ(Status(), "Press \"Enter\" to stop editing");

    // Widened by 50 each time the text comes within 20 pixels of the right edge.
    const wxString typed = "A fairly long title that runs past four hundred pixels";
    // Replays the widening one prefix at a time, as the editor sees the text grow. From a width of
    // 400, a prefix measuring 380 gives 380 + 20 >= 400 and widens it to 450, and the next step
    // comes at 430. The starting width is scaled by FromDIP, but the 20 and the 50 are plain
    // pixels.
    int expected = canvas->FromDIP(400);
    for (size_t n = 1; n <= typed.length(); ++n)
        if (VorlentCanvas::MeasureString(typed.Left(n), canvas->model->defaults.titleFontSize).x +
                20 >=
            expected)
            expected += 50;
    ASSERT_GT(expected, canvas->FromDIP(400)) << "the text must be long enough to widen";
    Type(typed.utf8_str());
    EXPECT_EQ(editor->GetSize().x, expected);

    Key(WXK_RETURN);
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    Shape* title = canvas->model->shapes.front();
    EXPECT_EQ(title->Kind(), ElementKind::Title);
    EXPECT_EQ(title->text, typed);
    EXPECT_EQ(title->rect.GetPosition(), at);
    EXPECT_EQ(title->fontsize, canvas->model->defaults.titleFontSize);
    EXPECT_EQ(title->number, 0);
    // Its box already follows its text, so a click on its end finds it.
    EXPECT_EQ(canvas->FindShapeAt(at + wxPoint(title->rect.width - 8, 5)), title);
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
    // The Selection button lives in the actions bar.
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->actionsBar, ID_TOOL_SELECTION));
    EXPECT_FALSE(frame->IsRibbonButtonToggled(frame->shapesBar, ID_TOOL_TITLE));

    // Enter at once still makes a title, an empty one.
    Command(ID_TOOL_TITLE);
    // This spot is clear of the first title. A press on an existing element would open that
    // element's text instead of starting a new title.
    Click(wxPoint(500, 400));
    ASSERT_NE(ShownEditor(), nullptr);
    Key(WXK_RETURN);
    ASSERT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_EQ(canvas->model->shapes.back()->Kind(), ElementKind::Title);
    EXPECT_EQ(canvas->model->shapes.back()->text, "");
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
}

TEST_F(TextAndKeysTest, EditorFollowsTheZoomAndAnUntitledClusterMakesRoom)
{
    // The zoom is held both in the view and in the canvas's scale, so the two are set together,
    // here and when going back to 1.
    canvas->view.zoom = 2.0;
    canvas->SetScale(2.0, 2.0);
    Shape* hex = Hexagon(wxPoint(150, 150));
    hex->fontsize = 12;
    hex->text = "zoomed";
    wxTextCtrl* editor = DoubleClick(wxPoint(150, 150));
    ASSERT_NE(editor, nullptr);
    // The font is scaled with the view: 12 points at a zoom of 2 gives 24.
    EXPECT_EQ(editor->GetFont().GetPointSize(), 24);
    const wxRect tr = hex->textRect;
    EXPECT_EQ(editor->GetPosition(), canvas->ToDevice(tr.GetPosition()));
    // The editor is narrower than the scaled text box. With a text box 100 wide and FromDIP(10)
    // equal to 10, this is 200 - 40 = 160 device pixels.
    EXPECT_EQ(editor->GetSize().x,
              static_cast<int>(std::floor(tr.width * 2.0)) -
                  static_cast<int>(std::floor(canvas->FromDIP(10) * 2.0) * 2.0));
    Key(WXK_RETURN);
    EXPECT_EQ(hex->text, "zoomed");

    canvas->view.zoom = 1.0;
    canvas->SetScale(1.0, 1.0);
    canvas->DeleteShape(hex);
    auto* cluster =
        static_cast<Cluster*>(canvas->model->MakeElement(ElementKind::Cluster, wxPoint(0, 0), 2));
    cluster->rect = wxRect(300, 300, 400, 300);
    canvas->model->MoveIntoCluster(Hexagon(wxPoint(500, 450)), cluster);
    canvas->model->AppendElement(cluster);
    canvas->Refresh();
    // The point is 30 in from the cluster's top left corner and well away from its member centred
    // on (500, 450), so the double click reaches the cluster itself.
    ASSERT_NE(DoubleClick(wxPoint(330, 330)), nullptr);
    EXPECT_EQ(canvas->editedShape, cluster);
    // The cluster has no text yet, so opening its editor moves the top edge up: from 300 to 270
    // where FromDIP(30) is 30.
    EXPECT_EQ(cluster->rect.y, 300 - canvas->FromDIP(30));
    Type("Ideas");
    Key(WXK_RETURN);
    EXPECT_EQ(cluster->text, "Ideas");
}

TEST_F(TextAndKeysTest, ARibbonCommandCommitsTheTextBeforeItRuns)
{
    Shape* hex = Hexagon(wxPoint(300, 300));
    hex->text = "before";
    ASSERT_NE(DoubleClick(wxPoint(300, 300)), nullptr);
    Type("after");
    // The Rectangle tool button, clicked for real.
    const wxRect button = frame->shapesBar->GetItemRect(ID_TOOL_RECTANGLE);
    ASSERT_FALSE(button.IsEmpty());
    const wxPoint target = frame->shapesBar->ClientToScreen(button.GetPosition() + wxPoint(10, 10));
    sim.MouseMove(target);
    Pump(100);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return canvas->mode == ID_TOOL_RECTANGLE; }, 2000));
    EXPECT_EQ(hex->text, "after");
    EXPECT_EQ(canvas->textCtrl, nullptr);
    // The text commit is the latest step in the history; picking the tool has put none on top of
    // it, so a single Undo brings back "before".
    canvas->Undo();
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_EQ(canvas->model->shapes.front()->text, "before");
}

TEST_F(TextAndKeysTest, ANewEditorCommitsTheOpenOne)
{
    Shape* first = Hexagon(wxPoint(200, 200));
    Shape* second = Hexagon(wxPoint(500, 200));
    first->text = "first";
    second->text = "second";
    ASSERT_NE(DoubleClick(wxPoint(200, 200)), nullptr);
    Type("typed");
    // Opened without a press in between, as a link or a tool could.
    canvas->EditShapeText(second);
    EXPECT_EQ(first->text, "typed");
    EXPECT_EQ(canvas->editedShape, second);
    Key(WXK_RETURN);
    // The shape's own text is empty while its editor is open, so even an Enter without typing has
    // to write "second" back.
    EXPECT_EQ(second->text, "second");
}

TEST_F(TextAndKeysTest, ArrowKeysMoveTheSelectionAsOneUndoStep)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    Shape* other = Hexagon(wxPoint(300, 500));
    // Copied by value, because the keys move the shapes and Undo then replaces them.
    const wxRect ra = a->rect, rb = b->rect, ro = other->rect;
    // The shapes were added through the model, which bypasses the canvas, so this records them in
    // place as the state that Undo should return to.
    canvas->SaveUndoState();
    SelectOnly({a, b});
    canvas->model->modified = false;
    Key(WXK_LEFT);
    EXPECT_EQ(a->rect.GetPosition(), ra.GetPosition() + wxPoint(-2, 0));
    EXPECT_EQ(b->rect.GetPosition(), rb.GetPosition() + wxPoint(-2, 0));
    EXPECT_EQ(other->rect, ro);
    EXPECT_TRUE(canvas->model->modified);
    Key(WXK_LEFT);
    Key(WXK_UP);
    // Each press moves by 2, so two Lefts and one Up add up to (-4, -2).
    EXPECT_EQ(a->rect.GetPosition(), ra.GetPosition() + wxPoint(-4, -2));
    // The view did not scroll under the moved shapes.
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 0));

    canvas->Undo();
    ASSERT_EQ(canvas->model->shapes.size(), 3u);
    std::vector<wxRect> now;
    for (Shape* s : canvas->model->shapes)
        now.push_back(s->rect);
    // Searched by position because the restored shapes are copies. Three presses have to go in one
    // Undo: were each a step of its own, a would still be 4 to the left of ra.
    EXPECT_NE(std::find(now.begin(), now.end(), ra), now.end());
    EXPECT_NE(std::find(now.begin(), now.end(), rb), now.end());
}

TEST_F(TextAndKeysTest, CtrlASelectsShapesAndLinesOnly)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    canvas->model->AddArrow(a, b, 1);
    auto* line =
        static_cast<Line*>(canvas->model->MakeElement(ElementKind::Line, wxPoint(100, 600)));
    line->end = wxPoint(300, 650);
    canvas->model->AppendElement(line);
    auto* cluster =
        static_cast<Cluster*>(canvas->model->MakeElement(ElementKind::Cluster, wxPoint(0, 0), 2));
    cluster->rect = wxRect(600, 500, 300, 300);
    canvas->model->MoveIntoCluster(Hexagon(wxPoint(750, 650)), cluster);
    canvas->model->AppendElement(cluster);
    SelectOnly({});
    Key('A', wxMOD_CONTROL);
    // The cluster's hexagon has moved into the cluster's members and is no longer in shapes. That
    // leaves a, b and the line, which makes 3, with the arrow and the cluster left out.
    std::vector<Shape*> expected(canvas->model->shapes.begin(), canvas->model->shapes.end());
    std::vector<Shape*> selected = canvas->model->selection;
    // Both lists are sorted by pointer, as the test makes no demand on the order of the selection.
    std::sort(expected.begin(), expected.end());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
    EXPECT_EQ(canvas->model->selection.size(), 3u);
}

TEST_F(TextAndKeysTest, CopyAndPasteKeysAddEachCopyOnce)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    canvas->model->AddArrow(a, b, 1);
    SelectOnly({a, b, canvas->model->arrows.front()});
    Key('C', wxMOD_CONTROL);
    Key('V', wxMOD_CONTROL);
    Key('V', wxMOD_CONTROL);
    // Two originals and two copies from each of two pastes make 6. A key press handled twice would
    // give more. The arrow was in the copied selection too, yet the count stays at 1.
    ASSERT_EQ(canvas->model->shapes.size(), 6u);
    EXPECT_EQ(canvas->model->arrows.size(), 1u);
    std::vector<int> numbers;
    for (Shape* s : canvas->model->shapes)
        numbers.push_back(s->number);
    // The copies take the next free numbers, 3 to 6, instead of repeating those of their
    // originals, and they are added at the end.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Pasted copies are not selected, and do not look it.
    for (Shape* s : canvas->model->shapes) {
        if (s == a || s == b)
            continue;
        EXPECT_FALSE(s->selected);
        EXPECT_EQ(s->penWidth, 1u);
        EXPECT_EQ(std::count(canvas->model->selection.begin(), canvas->model->selection.end(), s),
                  0);
    }
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
}

TEST_F(TextAndKeysTest, DeleteKeyDeletesTheSelectionAndNothingWithoutOne)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Hexagon(wxPoint(500, 200));
    canvas->SetMode(ID_TOOL_SELECTION);
    SelectOnly({a});
    Key(WXK_DELETE);
    EXPECT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);

    // Records the model as the deletion left it, so that the count taken below can only grow if
    // the second Delete adds a state.
    canvas->SaveUndoState();
    canvas->model->modified = false;
    const bool couldUndo = canvas->model->undoHistory.CanUndo();
    SelectOnly({});
    const size_t states = canvas->model->undoHistory.undo.size();
    Key(WXK_DELETE);
    EXPECT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), states);
    EXPECT_EQ(canvas->model->undoHistory.CanUndo(), couldUndo);
    // The menu's DEL shortcut did not take over either: the tool is still Selection.
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
}

TEST_F(TextAndKeysTest, RightClickAddsToTheSelectionAndTheMenuDeletesAll)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    Shape* c = Hexagon(wxPoint(350, 450));
    Shape* kept = Hexagon(wxPoint(700, 500));
    SelectOnly({a, b});
    // The pointer is put in place and the double click time waited out before the picker exists.
    // Calling Click here instead could use up the picker's 500 ms before the menu is open.
    MoveTo(wxPoint(350, 450));
    Pump(600);
    // Filled in while the menu is up, since the selection is gone once Delete has run. It is
    // declared before the picker so that it outlives the timer that writes to it.
    std::vector<Shape*> selectedWhileOpen;
    // Third item: "Delete".
    MenuPicker pick(sim, 2, [&] { selectedWhileOpen = canvas->model->selection; });
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return canvas->model->shapes.size() == 1u; }, 3000));
    // The order counts here: the right click adds c behind the two shapes already selected, and
    // Delete then takes these three and leaves the fourth.
    EXPECT_EQ(selectedWhileOpen, (std::vector<Shape*>{a, b, c}));
    EXPECT_EQ(canvas->model->shapes.front(), kept);
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
}

TEST_F(TextAndKeysTest, TheTwoMenusHoldTheirItemsInOrder)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    SelectOnly({a});
    std::vector<std::pair<int, wxString>> items;
    // Takes the place of the popup: the canvas passes in the menu it has built, and the answer
    // wxID_NONE picks nothing. Clearing the list first keeps the second menu's items apart from
    // the first's.
    VorlentCanvas::chooseFromMenu = [&](wxMenu& menu) {
        items.clear();
        for (wxMenuItem* item : menu.GetMenuItems())
            items.emplace_back(item->GetId(), item->IsSeparator() ? "-" : item->GetItemLabel());
        return wxID_NONE;
    };
    // A drawing tool is set on purpose, so that the mode check below shows the right click going
    // back to Selection.
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(500, 200), wxMOUSE_BTN_RIGHT);
    const std::vector<std::pair<int, wxString>> element = {
        {ID_COPY, "Copy"},
        {ID_CUT, "Cut"},
        {ID_TOOL_DELETE, "Delete"},
        {wxID_SEPARATOR, "-"},
        {ID_TOOL_LINK, "Add a link"},
        {ID_TOOL_BREAK_LINK, "Break a link"},
        {ID_TOOL_ADD_NOTE, "Add a note"},
        {ID_TOOL_ERASE_NOTE, "Erase a note"},
        {wxID_SEPARATOR, "-"},
        {ID_PROPERTIES, "Edit properties..."},
    };
    EXPECT_EQ(items, element);
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, b}));
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);

    // No element lies here, so the canvas offers its other menu.
    Click(wxPoint(800, 600), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(items, (std::vector<std::pair<int, wxString>>{{ID_PASTE, "Paste"}}));
}

TEST_F(TextAndKeysTest, CtrlYRedoesAsCtrlShiftZDoes)
{
    Shape* hex = Hexagon(wxPoint(300, 300));
    canvas->SaveUndoState();
    SelectOnly({hex});
    Key(WXK_DELETE);
    ASSERT_TRUE(canvas->model->shapes.empty());
    const struct {
        const char* name;
        int key;
        int modifiers;
    } redoKeys[] = {{"Ctrl+Y", 'Y', wxMOD_CONTROL},
                    {"Ctrl+Shift+Z", 'Z', wxMOD_CONTROL | wxMOD_SHIFT}};
    for (const auto& redo : redoKeys) {
        SCOPED_TRACE(redo.name);
        // Undo brings the hexagon back and the redo key removes it again, so each round starts and
        // ends with an empty model and both keys are tried from the same state.
        Key('Z', wxMOD_CONTROL);
        ASSERT_EQ(canvas->model->shapes.size(), 1u);
        Key(redo.key, redo.modifiers);
        EXPECT_TRUE(canvas->model->shapes.empty());
    }
}

TEST_F(TextAndKeysTest, EndingAnEditLeavesTheKeysWithTheCanvas)
{
    const struct {
        const char* how;
        std::function<void(Shape* other)> end;
    } cases[] = {
        {"Enter", [this](Shape*) { Key(WXK_RETURN); }},
        {"Escape", [this](Shape*) { Key(WXK_ESCAPE); }},
        {"a click on another shape", [this](Shape* clicked) { Click(clicked->GetCentre()); }},
        {"a click on nothing", [this](Shape*) { Click(wxPoint(700, 600)); }},
        {"a ribbon command",
         [this](Shape*) {
             const wxRect button = frame->shapesBar->GetItemRect(ID_TOOL_RECTANGLE);
             // A failed ASSERT leaves only this lambda, not the test, which carries on with its
             // own check that the editor is gone.
             ASSERT_FALSE(button.IsEmpty());
             sim.MouseMove(
                 frame->shapesBar->ClientToScreen(button.GetPosition() + wxPoint(10, 10)));
             Pump(100);
             sim.MouseClick();
             ASSERT_TRUE(WaitFor([&] { return canvas->mode == ID_TOOL_RECTANGLE; }, 2000));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        canvas->SetMode(ID_TOOL_SELECTION);
        Shape* hex = Hexagon(wxPoint(300, 300));
        Shape* other = Hexagon(wxPoint(600, 300));
        ASSERT_NE(DoubleClick(wxPoint(300, 300)), nullptr);
        Type("idea");
        c.end(other);
        ASSERT_EQ(ShownEditor(), nullptr);
        Pump(60);
        EXPECT_EQ(wxWindow::FindFocus(), canvas);

        // The keys act on the model, not on the notebook's tabs.
        canvas->model->Unselect(nullptr);
        // Done by hand and not through SelectOnly, whose SetFocus would hide an edit that had left
        // the focus elsewhere.
        canvas->model->Select(other);
        const wxPoint at = other->rect.GetPosition();
        Key(WXK_LEFT);
        EXPECT_EQ(other->rect.GetPosition(), at + wxPoint(-2, 0));
        Key('A', wxMOD_CONTROL);
        EXPECT_EQ(canvas->model->selection.size(), 2u);
        // Both shapes go, so that the next round finds only its own two and Ctrl+A again selects
        // exactly 2.
        canvas->DeleteShape(hex);
        canvas->DeleteShape(other);
    }
}

TEST_F(TextAndKeysTest, EscapeKeepsTheOldTextAndLeavesTheModelUntouched)
{
    Shape* hex = Hexagon(wxPoint(300, 300));
    hex->text = "old";
    canvas->SaveUndoState();
    canvas->model->modified = false;
    // Counted after the old state has been recorded, so any growth later on would come from the
    // cancelled edit.
    const size_t states = canvas->model->undoHistory.undo.size();
    ASSERT_NE(DoubleClick(wxPoint(300, 300)), nullptr);
    Type("new");
    Key(WXK_ESCAPE);
    EXPECT_EQ(hex->text, "old");
    EXPECT_EQ(canvas->textCtrl, nullptr);
    EXPECT_EQ(ShownEditor(), nullptr);
    EXPECT_FALSE(canvas->editing);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), states);
    EXPECT_EQ(Status(), "");

    // Opened by the press of the Title tool on the shape, whose release comes while the editor
    // holds the text.
    Command(ID_TOOL_TITLE);
    // A press with the Title tool on an existing shape edits that shape's text instead of starting
    // a new title, which the check on editedShape confirms.
    Click(wxPoint(300, 300));
    ASSERT_NE(ShownEditor(), nullptr);
    ASSERT_EQ(canvas->editedShape, hex);
    Type("new");
    Key(WXK_ESCAPE);
    EXPECT_EQ(hex->text, "old");
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), states);

    // An untitled cluster gives back the room it made for a title.
    auto* cluster =
        static_cast<Cluster*>(canvas->model->MakeElement(ElementKind::Cluster, wxPoint(0, 0), 2));
    cluster->rect = wxRect(300, 500, 400, 300);
    canvas->model->MoveIntoCluster(Hexagon(wxPoint(500, 650)), cluster);
    canvas->model->AppendElement(cluster);
    // Adding the cluster is a change in its own right, so it is recorded and the states are
    // counted afresh before the next cancelled edit.
    canvas->SaveUndoState();
    canvas->model->modified = false;
    const size_t withCluster = canvas->model->undoHistory.undo.size();
    canvas->Refresh();
    ASSERT_NE(DoubleClick(wxPoint(330, 530)), nullptr);
    ASSERT_EQ(canvas->editedShape, cluster);
    Type("Ideas");
    Key(WXK_ESCAPE);
    EXPECT_EQ(cluster->text, "");
    // Opening the editor had raised the top edge; Escape has to put back the whole rectangle, not
    // just the empty text.
    EXPECT_EQ(cluster->rect, wxRect(300, 500, 400, 300));
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), withCluster);

    // A new free title is not made at all.
    const size_t shapes = canvas->model->shapes.size();
    Command(ID_TOOL_TITLE);
    Click(wxPoint(800, 150));
    ASSERT_NE(ShownEditor(), nullptr);
    Type("Title");
    Key(WXK_ESCAPE);
    EXPECT_EQ(canvas->model->shapes.size(), shapes);
    EXPECT_EQ(ShownEditor(), nullptr);
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
    EXPECT_FALSE(canvas->model->modified);
}

TEST_F(TextAndKeysTest, F2OpensTheEditorOnTheFirstSelectedElement)
{
    Shape* a = Hexagon(wxPoint(200, 200));
    Shape* b = Hexagon(wxPoint(500, 200));
    a->text = "first";
    b->text = "second";
    Arrow* arrow = canvas->model->AddArrow(a, b, 1);
    arrow->text = "label";

    // Nothing selected: nothing to open.
    SelectOnly({});
    Key(WXK_F2);
    EXPECT_EQ(ShownEditor(), nullptr);

    // The second shape made is listed first, so the test can tell the order of the selection from
    // the order in the model.
    SelectOnly({b, a});
    Key(WXK_F2);
    wxTextCtrl* editor = ShownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(canvas->editedShape, b);
    EXPECT_EQ(editor->GetValue(), "second");
    // The old text is selected, as after a double click: typing replaces it.
    Type("changed");
    Key(WXK_RETURN);
    EXPECT_EQ(b->text, "changed");
    EXPECT_EQ(a->text, "first");
    EXPECT_EQ(wxWindow::FindFocus(), canvas);
    canvas->Undo();
    ASSERT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_EQ(canvas->model->shapes.back()->text, "second");

    // An arrow's label, as a double click on the arrow opens it.
    ASSERT_EQ(canvas->model->arrows.size(), 1u);
    // Fetched again because the Undo above replaced the arrow along with the shapes it joins.
    arrow = canvas->model->arrows.front();
    SelectOnly({arrow});
    Key(WXK_F2);
    ASSERT_NE(ShownEditor(), nullptr);
    EXPECT_EQ(canvas->editedShape, arrow);
    EXPECT_EQ(ShownEditor()->GetValue(), "label");
    Key(WXK_ESCAPE);
    EXPECT_EQ(arrow->text, "label");
}
