// Undo and redo give back whole earlier models, arrows and clusters included: each state is
// compared as the saved file would hold it. Edits are made through the canvas's own mouse
// handlers (events sent straight to them) so that the snapshots are taken where the program
// takes them.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "model/UndoSnapshot.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace {

class UndoTest : public CanvasOnHost {
protected:
    UndoTest() : CanvasOnHost(wxSize(1300, 900)) {}
    void SetUp() override
    {
        CanvasOnHost::SetUp();
        canvas->SetSize(1200, 850);
        host->Show();
        testsupport::Pump(20);
    }

    // The model as the file would hold it. The shape counter is left out: numbers are never
    // given back, so it only grows while the history moves.
    std::string Xml()
    {
        ModelHeader header = CurrentModelHeader(canvas);
        header.lastNumber = 0;
        std::string out;
        EXPECT_TRUE(SerializeModel(canvas->model.get(), header, out));
        return out;
    }

    void Send(wxEventType type, const wxPoint& logical, bool leftDown, bool shift = false)
    {
        wxMouseEvent e(type);
        e.SetEventObject(canvas);
        e.SetPosition(canvas->ToDevice(logical));
        e.m_leftDown = leftDown;
        e.SetShiftDown(shift);
        canvas->GetEventHandler()->ProcessEvent(e);
    }
    void Click(const wxPoint& pt)
    {
        Send(wxEVT_LEFT_DOWN, pt, true);
        Send(wxEVT_LEFT_UP, pt, false);
    }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Send(wxEVT_LEFT_DOWN, from, true);
        for (int i = 1; i <= 4; ++i)
            Send(wxEVT_MOTION, from + wxPoint((to.x - from.x) * i / 4, (to.y - from.y) * i / 4),
                 true);
        Send(wxEVT_LEFT_UP, to, false);
    }

    Cluster* MakeCluster(std::initializer_list<Shape*> members, const wxRect& r)
    {
        Cluster* c = build::MakeCluster(canvas->model.get(), members, 2, r);
        c->text = "group";
        return c;
    }

    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        return build::ConnectAtBothEnds(canvas->model.get(), tail, head, style);
    }

    std::vector<Shape*> AllElements()
    {
        std::vector<Shape*> all(canvas->model->shapes.begin(), canvas->model->shapes.end());
        for (Cluster* c : canvas->model->clusters) {
            all.push_back(c);
            all.insert(all.end(), c->members.begin(), c->members.end());
        }
        all.insert(all.end(), canvas->model->arrows.begin(), canvas->model->arrows.end());
        return all;
    }

    // Nothing the canvas points at may lie outside its model, and every arrow is known to both
    // of its ends.
    void ExpectConsistent()
    {
        const std::vector<Shape*> all = AllElements();
        auto inModel = [&](Shape* s) { return std::find(all.begin(), all.end(), s) != all.end(); };
        for (Shape* s : canvas->model->selection)
            EXPECT_TRUE(inModel(s));
        EXPECT_EQ(canvas->activeShape, nullptr);
        EXPECT_EQ(canvas->editedShape, nullptr);
        for (Arrow* a : canvas->model->arrows) {
            ASSERT_TRUE(inModel(a->tailShape));
            ASSERT_TRUE(inModel(a->headShape));
            for (Shape* end : {a->tailShape, a->headShape})
                EXPECT_NE(std::find(end->arrows.begin(), end->arrows.end(), a), end->arrows.end());
            EXPECT_EQ(a->model, canvas->model.get());
        }
        for (Shape* s : all)
            EXPECT_EQ(s->model, canvas->model.get());
        for (Cluster* c : canvas->model->clusters)
            for (Shape* m : c->members)
                EXPECT_EQ(m->cluster, c);
    }
};

Shape* Nth(const ElementList<Shape*>& list, size_t i)
{
    auto it = list.begin();
    std::advance(it, i);
    return *it;
}

} // namespace

TEST_F(UndoTest, EveryEditUndoesAndRedoesToTheExactModel)
{
    std::vector<std::string> states{Xml()};
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(200, 200));
    states.push_back(Xml());
    Click(wxPoint(650, 200));
    states.push_back(Xml());
    Click(wxPoint(400, 550));
    states.push_back(Xml());
    ASSERT_EQ(canvas->model->shapes.size(), 3u);

    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(200, 200), wxPoint(230, 300));
    states.push_back(Xml());

    canvas->SetMode(ID_TOOL_STRAIGHT_ARROW);
    Drag(wxPoint(230, 300), wxPoint(650, 200));
    ASSERT_EQ(canvas->model->arrows.size(), 1u);
    states.push_back(Xml());
    canvas->SetMode(ID_TOOL_STAIRS_ARROW);
    Drag(wxPoint(400, 550), wxPoint(650, 200));
    ASSERT_EQ(canvas->model->arrows.size(), 2u);
    states.push_back(Xml());

    // The first cluster of the model, taking the third hexagon with its arrow along.
    canvas->SaveUndoState();
    Shape* third = canvas->FindShapeAt(wxPoint(400, 550));
    MakeCluster({third}, wxRect(third->rect).Inflate(30, 50));
    states.push_back(Xml());

    // Deleting the second hexagon takes both arrows with it.
    canvas->SetMode(ID_TOOL_DELETE);
    Click(wxPoint(650, 200));
    ASSERT_EQ(canvas->model->arrows.size(), 0u);
    states.push_back(Xml());

    for (size_t i = states.size() - 1; i > 0; --i) {
        canvas->Undo();
        EXPECT_EQ(Xml(), states[i - 1]) << "undo to state " << i - 1;
        ExpectConsistent();
    }
    canvas->Undo();
    EXPECT_EQ(Xml(), states[0]);
    for (size_t i = 1; i < states.size(); ++i) {
        canvas->Redo();
        EXPECT_EQ(Xml(), states[i]) << "redo to state " << i;
        ExpectConsistent();
    }
    canvas->Redo();
    EXPECT_EQ(Xml(), states.back());
}

TEST_F(UndoTest, TheFirstShapeOfAModelCanBeUndone)
{
    const std::string empty = Xml();
    canvas->SetMode(ID_TOOL_CIRCLE);
    Click(wxPoint(300, 300));
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    canvas->Undo();
    EXPECT_TRUE(canvas->model->shapes.empty());
    EXPECT_EQ(Xml(), empty);
    // Numbers are not given back.
    canvas->Redo();
    canvas->model->AddRectangle(wxPoint(700, 300), 0);
    EXPECT_EQ(canvas->model->shapes.back()->number, 2);
}

TEST_F(UndoTest, GroupingIntoTheFirstClusterUndoesAsOneStep)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(450, 200), 0);
    Connect(a, b);
    canvas->SaveUndoState();
    const std::string before = Xml();
    MakeCluster({a, b}, wxRect(50, 50, 700, 350));
    ASSERT_TRUE(canvas->model->shapes.empty());

    canvas->Undo();
    EXPECT_TRUE(canvas->model->clusters.empty());
    ASSERT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_NE(Nth(canvas->model->shapes, 0), Nth(canvas->model->shapes, 1));
    EXPECT_EQ(canvas->model->arrows.size(), 1u);
    EXPECT_EQ(Xml(), before);
    ExpectConsistent();
}

TEST_F(UndoTest, ArrowsComeBackWithTheShapesTheyJoin)
{
    Shape* a = canvas->model->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->model->AddCircle(wxPoint(600, 300));
    Shape* m = canvas->model->AddRectangle(wxPoint(400, 650), 0);
    MakeCluster({m}, wxRect(m->rect).Inflate(20, 40));
    Arrow* ab = Connect(a, b, 1);
    ab->text = "causes";
    Connect(b, m, 2);
    // Arrows may end on arrows.
    Connect(a, ab, 4);
    canvas->SaveUndoState();
    const std::string before = Xml();
    const size_t arrowCount = canvas->model->arrows.size();

    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(200, 200), wxPoint(200, 420));
    EXPECT_NE(Xml(), before);
    canvas->Undo();
    EXPECT_EQ(Xml(), before);
    ASSERT_EQ(canvas->model->arrows.size(), arrowCount);
    ExpectConsistent();
    auto it = canvas->model->arrows.begin();
    EXPECT_EQ((*it)->text, "causes");
    EXPECT_EQ((*std::next(it, 2))->headShape, *it);
    EXPECT_EQ((*std::next(it))->headShape, canvas->model->clusters.front()->members.front());

    // The copies behave like the originals: moving an end moves the arrow along.
    Shape* tail = (*it)->tailShape;
    const wxPoint oldTail = (*it)->tailPt;
    tail->MoveBy(wxPoint(0, 100));
    EXPECT_NE((*it)->tailPt, oldTail);
}

TEST_F(UndoTest, ElevenEditsKeepTheLatestTen)
{
    canvas->SetMode(ID_TOOL_RECTANGLE);
    std::vector<std::string> states{Xml()};
    for (int i = 0; i < 11; ++i) {
        Click(wxPoint(120 + (i % 5) * 200, 120 + (i / 5) * 200));
        states.push_back(Xml());
    }
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), UndoHistory::kDepth);
    for (int i = 10; i >= 1; --i) {
        canvas->Undo();
        EXPECT_EQ(Xml(), states[i]) << i;
    }
    // The empty model was the oldest state and is gone; the first shape stays.
    canvas->Undo();
    EXPECT_EQ(Xml(), states[1]);
    for (int i = 2; i <= 11; ++i) {
        canvas->Redo();
        EXPECT_EQ(Xml(), states[i]) << i;
    }
}

TEST_F(UndoTest, ClicksThatChangeNothingTakeNoPlaceInTheHistory)
{
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(200, 200));
    const std::string oneShape = Xml();
    Click(wxPoint(600, 200));
    // An edit records the state before it; what it made is recorded when the next one starts.
    canvas->SaveUndoState();
    const size_t depth = canvas->model->undoHistory.undo.size();

    // Selecting brings shapes to the front and paints them red: neither is an edit.
    canvas->SetMode(ID_TOOL_SELECTION);
    Click(wxPoint(200, 200));
    Click(wxPoint(600, 200));
    Click(wxPoint(200, 200));
    Click(wxPoint(900, 700));
    Drag(wxPoint(20, 20), wxPoint(1000, 600));
    ASSERT_EQ(canvas->model->selection.size(), 2u);
    for (int i = 0; i < 5; ++i)
        canvas->SaveUndoState();
    EXPECT_EQ(canvas->model->undoHistory.undo.size(), depth);

    // So the next Undo takes back the last real edit.
    canvas->Undo();
    EXPECT_EQ(Xml(), oneShape);
    // Redo gives back the model as it was left, with its selection.
    canvas->Redo();
    EXPECT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_EQ(canvas->model->selection.size(), 2u);
    ExpectConsistent();
}

TEST_F(UndoTest, AnEditAfterUndoEndsRedo)
{
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(200, 200));
    Click(wxPoint(600, 200));
    canvas->Undo();
    ASSERT_TRUE(canvas->model->undoHistory.CanRedo());
    Click(wxPoint(600, 500));
    EXPECT_FALSE(canvas->model->undoHistory.CanRedo());
    const std::string afterEdit = Xml();
    canvas->Redo();
    EXPECT_EQ(Xml(), afterEdit);

    // An edit that records only before it changes the model (deleting the selection) ends
    // redo just the same, and can itself be undone.
    canvas->Undo();
    ASSERT_TRUE(canvas->model->undoHistory.CanRedo());
    const std::string beforeDelete = Xml();
    canvas->model->Select(canvas->model->shapes.front());
    canvas->model->DeleteSelection();
    const std::string afterDelete = Xml();
    canvas->Redo();
    EXPECT_EQ(Xml(), afterDelete);
    canvas->Undo();
    EXPECT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_NE(Xml(), afterDelete);
    canvas->Redo();
    EXPECT_EQ(Xml(), afterDelete);
    EXPECT_NE(beforeDelete, afterDelete);
}

TEST_F(UndoTest, NoPointerToAReplacedElementSurvives)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(600, 200), 0);
    Arrow* ab = Connect(a, b);
    canvas->SaveUndoState();
    a->MoveBy(wxPoint(0, 50));
    canvas->model->Select(a);
    canvas->model->Select(ab);
    canvas->activeShape = b;
    canvas->editedShape = a;

    canvas->Undo();
    ExpectConsistent();
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_TRUE(canvas->model->modified);

    // The handlers keep working on the new elements.
    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(600, 200), wxPoint(650, 260));
    ExpectConsistent();
}

TEST_F(UndoTest, UndoWithNothingToUndoChangesNothing)
{
    canvas->Undo();
    canvas->Redo();
    canvas->SaveUndoState();
    canvas->Undo();
    canvas->Redo();
    EXPECT_TRUE(canvas->model->shapes.empty());
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_FALSE(canvas->model->undoHistory.CanUndo());
    EXPECT_FALSE(canvas->model->undoHistory.CanRedo());
}

TEST_F(UndoTest, DeletingAClusterWithArrowsUndoesWhole)
{
    Shape* m1 = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    Shape* m2 = canvas->model->AddRectangle(wxPoint(300, 500), 0);
    Shape* outside = canvas->model->AddCircle(wxPoint(800, 400));
    MakeCluster({m1, m2}, wxRect(150, 180, 300, 440));
    Connect(outside, m1);
    Connect(m2, outside, 2);
    canvas->SaveUndoState();
    const std::string before = Xml();

    canvas->SetMode(ID_TOOL_DELETE);
    Click(wxPoint(170, 200));
    ASSERT_TRUE(canvas->model->clusters.empty());
    ASSERT_TRUE(canvas->model->arrows.empty());
    canvas->Undo();
    EXPECT_EQ(Xml(), before);
    ExpectConsistent();
}
