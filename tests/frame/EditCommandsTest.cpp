// Copy, Cut, Paste and Delete as the menus, the ribbon and the context menu send them, and the
// program-wide clipboard they share across tabs.
#include <algorithm>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

using testsupport::Pump;

namespace {

// Sends edit commands to a live frame as menu events and then checks the models and the clipboard
// directly. Shapes are built straight in a canvas's model, selected, and then copied, cut, pasted
// or aligned by command id, so the frame's own handlers decide which tab is acted on. The
// clipboard is a static member of the canvas class and outlives each test's frame, so the fixture
// empties it before and after every test. Tests that switch tabs must do so before sending a
// command, because it goes to the tab in front.
class EditCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Elements left by an earlier test would upset the clipboard counts.
        VorlentCanvas::clipboard.Clear();
        canvas = frame->ActiveCanvas();
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override
    {
        // Closing a modified model asks a question, so the mark is cleared in each canvas tab,
        // including those opened with ID_NEW. The cast skips pages that are not canvases.
        for (size_t i = 0; i < frame->notebook->GetPageCount(); ++i)
            if (auto* c = dynamic_cast<VorlentCanvas*>(frame->notebook->GetPage(i)))
                c->model->modified = false;
        FrameTest::TearDown();
        VorlentCanvas::clipboard.Clear();
    }
    // ProcessEvent runs the handler before it returns, so the result can be checked at once; the
    // short pump lets queued follow-up events run too.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        Pump(10);
    }
    // Unselect(nullptr) drops the whole selection first, since Select adds to what is already
    // selected.
    void SelectOnly(VorlentCanvas* on, std::initializer_list<Shape*> elements)
    {
        on->model->Unselect(nullptr);
        for (Shape* s : elements)
            on->model->Select(s);
    }
    // MakeElement only creates the cluster; it joins the model through AppendElement, after its
    // rectangle and members are set. The caller picks r large enough to enclose the members.
    Cluster* ClusterOf(VorlentCanvas* on, std::initializer_list<Shape*> members, const wxRect& r)
    {
        auto* c =
            static_cast<Cluster*>(on->model->MakeElement(ElementKind::Cluster, r.GetPosition(), 2));
        c->rect = r;
        for (Shape* m : members)
            on->model->MoveIntoCluster(m, c);
        on->model->AppendElement(c);
        return c;
    }

    VorlentCanvas* canvas = nullptr;
};

} // namespace

TEST_F(EditCommandsTest, PasteNumbersTitlesKeepsClustersWholeAndLeavesLinesOut)
{
    Shape* title = canvas->model->MakeElement(ElementKind::Title, wxPoint(1200, 100));
    title->text = "Heading";
    title->LayoutText();
    canvas->model->AppendElement(title);
    auto* line =
        static_cast<Line*>(canvas->model->MakeElement(ElementKind::Line, wxPoint(1200, 400)));
    line->end = wxPoint(1300, 450);
    canvas->model->AppendElement(line);
    Shape* m1 = canvas->model->AddHexagon(wxPoint(1300, 700));
    Shape* m2 = canvas->model->AddHexagon(wxPoint(1500, 700));
    Cluster* cluster = ClusterOf(canvas, {m1, m2}, wxRect(1150, 550, 500, 300));
    // The cluster's members are not selected themselves: they travel inside it, so the clipboard
    // holds three elements, not five.
    SelectOnly(canvas, {title, line, cluster});
    Command(ID_COPY);
    ASSERT_EQ(VorlentCanvas::clipboard.Elements().size(), 3u);

    // Into an empty model in a new tab.
    Command(ID_NEW);
    VorlentCanvas* target = frame->ActiveCanvas();
    ASSERT_NE(target, canvas);
    // A start other than zero shows that the title takes the target's next number, 10 + 1 = 11,
    // rather than keeping its own.
    target->model->lastNumber = 10;
    Command(ID_PASTE);
    // Only the title counts here. The pasted hexagons are held in the cluster's members, and the
    // line is on the clipboard but is not pasted.
    ASSERT_EQ(target->model->shapes.size(), 1u);
    ASSERT_EQ(target->model->clusters.size(), 1u);
    Shape* pastedTitle = target->model->shapes.front();
    EXPECT_EQ(pastedTitle->Kind(), ElementKind::Title);
    EXPECT_EQ(pastedTitle->number, 11);
    // The first free place of an empty model is its corner; the copy goes half its size in.
    EXPECT_EQ(pastedTitle->rect.GetPosition(),
              wxPoint(pastedTitle->rect.width / 2, pastedTitle->rect.height / 2));
    Cluster* pasted = target->model->clusters.front();
    ASSERT_EQ(pasted->members.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Shape* m = pasted->members[i];
        // Members keep their order and their original numbers, unlike the title pasted on its own.
        EXPECT_EQ(m->number, (i == 0 ? m1 : m2)->number);
        EXPECT_TRUE(m->IsClustered);
        EXPECT_EQ(m->cluster, pasted);
        // The copies must point at the target model and the new cluster, not back at the ones they
        // were copied from.
        EXPECT_EQ(m->model, target->model.get());
        EXPECT_TRUE(pasted->rect.Contains(m->rect));
        EXPECT_FALSE(m->selected);
    }
    EXPECT_EQ(pasted->model, target->model.get());
    EXPECT_FALSE(pasted->selected);
    EXPECT_TRUE(target->model->selection.empty());
    EXPECT_TRUE(target->model->modified);
    // The clipboard keeps its copies for the next paste.
    EXPECT_EQ(VorlentCanvas::clipboard.Elements().size(), 3u);
}

TEST_F(EditCommandsTest, CopiesOutliveTheTabTheyCameFrom)
{
    Command(ID_NEW);
    VorlentCanvas* source = frame->ActiveCanvas();
    ASSERT_NE(source, canvas);
    Shape* a = source->model->AddHexagon(wxPoint(200, 200));
    Shape* b = source->model->AddHexagon(wxPoint(500, 200));
    source->model->AddArrow(a, b, 1);
    a->text = "from the closed tab";
    SelectOnly(source, {a, b});
    Command(ID_COPY);
    source->model->modified = false;
    // DeletePage destroys the canvas, so source, a and b must not be used after this; the checks
    // below look only at the copies.
    frame->notebook->DeletePage(frame->notebook->GetPageIndex(source));
    Pump(20);
    frame->notebook->SetSelection(0);
    Pump(20);
    ASSERT_EQ(frame->ActiveCanvas(), canvas);
    Command(ID_PASTE);
    Command(ID_PASTE);
    ASSERT_EQ(canvas->model->shapes.size(), 4u);
    // The arrow was not selected, so it does not follow its two end shapes.
    EXPECT_TRUE(canvas->model->arrows.empty());
    std::vector<int> numbers;
    for (Shape* s : canvas->model->shapes) {
        EXPECT_EQ(s->model, canvas->model.get());
        numbers.push_back(s->number);
    }
    // Two pastes of two shapes: the first takes 1 and 2, the second goes on with 3 and 4.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(canvas->model->shapes.front()->text, "from the closed tab");
    // Copies of one paste do not lie on each other.
    EXPECT_FALSE(canvas->model->shapes.front()->rect.Intersects(
        (*std::next(canvas->model->shapes.begin()))->rect));
}

TEST_F(EditCommandsTest, AMemberCopiedAloneIsPastedAsAShapeOfItsOwn)
{
    Shape* member = canvas->model->AddHexagon(wxPoint(300, 300));
    Cluster* cluster = ClusterOf(canvas, {member}, wxRect(100, 100, 400, 400));
    SelectOnly(canvas, {member});
    Command(ID_COPY);
    // The copy must not lead back to a cluster that is gone.
    canvas->model->DeleteCluster(cluster);
    Command(ID_PASTE);
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    Shape* pasted = canvas->model->shapes.front();
    EXPECT_FALSE(pasted->IsClustered);
    EXPECT_EQ(pasted->cluster, nullptr);
    EXPECT_TRUE(pasted->IsVisible);
    // Deleting the copy by command shows that it behaves as a free shape, with no cluster
    // involved.
    SelectOnly(canvas, {pasted});
    Command(ID_TOOL_DELETE);
    EXPECT_TRUE(canvas->model->shapes.empty());
}

TEST_F(EditCommandsTest, CutCopiesAndDeletesInOneUndoStep)
{
    Shape* a = canvas->model->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->model->AddHexagon(wxPoint(500, 200));
    canvas->model->AddHexagon(wxPoint(800, 200));
    a->text = "cut me";
    // The shapes were added directly to the model, so this records the three-shape state that Undo
    // has to return to.
    canvas->SaveUndoState();
    // Cleared so that the mark checked below can only come from the cut.
    canvas->model->modified = false;
    SelectOnly(canvas, {a, b});
    Command(ID_CUT);
    EXPECT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_EQ(VorlentCanvas::clipboard.Elements().size(), 2u);
    EXPECT_TRUE(canvas->model->modified);
    Command(ID_UNDO);
    // A single undo brings both shapes back, from 1 to 3. The clipboard is untouched by it, so the
    // paste adds two more, numbered 4 and 5.
    EXPECT_EQ(canvas->model->shapes.size(), 3u);
    Command(ID_PASTE);
    ASSERT_EQ(canvas->model->shapes.size(), 5u);
    EXPECT_EQ(canvas->model->shapes.back()->number, 5);
}

TEST_F(EditCommandsTest, CopyingNothingKeepsTheClipboard)
{
    Shape* a = canvas->model->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->model->AddHexagon(wxPoint(500, 200));
    canvas->model->AddArrow(a, b, 1);
    SelectOnly(canvas, {a});
    Command(ID_COPY);
    ASSERT_EQ(VorlentCanvas::clipboard.Elements().size(), 1u);
    // Kept as a pointer so that the last check also notices the clipboard being refilled with an
    // equal copy.
    const Shape* held = VorlentCanvas::clipboard.Elements().front();
    // Nothing selected, or an arrow alone: nothing is copied, and nothing is lost.
    canvas->model->Unselect(nullptr);
    Command(ID_COPY);
    SelectOnly(canvas, {canvas->model->arrows.front()});
    Command(ID_COPY);
    ASSERT_EQ(VorlentCanvas::clipboard.Elements().size(), 1u);
    EXPECT_EQ(VorlentCanvas::clipboard.Elements().front(), held);
}

TEST_F(EditCommandsTest, ClosingAModelWithTextInTheEditorAsksFirst)
{
    Shape* hex = canvas->model->AddHexagon(wxPoint(300, 300));
    hex->text = "saved text";
    // With the mark cleared, the text still in the editor is the only reason to ask.
    canvas->model->modified = false;
    canvas->EditShapeText(hex);
    ASSERT_NE(canvas->textCtrl, nullptr);
    // ChangeValue sends no text event, unlike SetValue, so the new text is in the control alone
    // until something commits it.
    canvas->textCtrl->ChangeValue("typed, not yet committed");
    // The tab's close button; Cancel keeps the model with what was typed.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->notebook->GetId());
    close.SetSelection(0);
    close.SetEventObject(frame->notebook);
    wxTEST_DIALOG(frame->notebook->GetEventHandler()->ProcessEvent(close),
                  filetest::ExpectMessage(wxID_CANCEL));
    // Cancel vetoes the close, but the text had already been committed to the shape and the editor
    // closed.
    EXPECT_FALSE(close.IsAllowed());
    EXPECT_EQ(hex->text, "typed, not yet committed");
    EXPECT_EQ(canvas->textCtrl, nullptr);
    EXPECT_TRUE(canvas->model->modified);
}

// Aligning used to move shapes without an undo step or the modified mark: the moves vanished on
// close without a question.
TEST_F(EditCommandsTest, AlignmentIsOneUndoStepAndMarksTheModel)
{
    Model* m = canvas->model.get();
    Shape* a = m->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = m->AddRectangle(wxPoint(500, 420), 0);
    m->Select(a);
    m->Select(b);
    m->modified = false;
    // Copied by value, to compare with after the undo.
    const wxRect before = b->rect;

    testsupport::SendCommand(frame, ID_ALIGN_TOP);
    ASSERT_EQ(m->shapes.size(), 2u);
    EXPECT_EQ(m->shapes.back()->rect.y, a->rect.y);
    EXPECT_TRUE(m->modified);

    canvas->Undo();
    // The shape is looked up again in the model rather than through b, so the check does not
    // depend on the undo keeping the same objects.
    ASSERT_EQ(m->shapes.size(), 2u);
    EXPECT_EQ(m->shapes.back()->rect, before);
}
