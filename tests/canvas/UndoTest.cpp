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

#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/UndoSnapshot.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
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
        EXPECT_TRUE(SerializeModel(canvas, header, out));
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
        auto* c = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", r.GetPosition(), 2));
        c->rect = r;
        c->text = "group";
        for (Shape* m : members)
            canvas->MoveIntoCluster(m, c);
        canvas->AppendElement(c);
        return c;
    }

    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        auto* a = new Arrow(tail, head, style);
        a->canvas = canvas;
        for (Shape* end : {tail, head})
            if (std::find(end->arrows.begin(), end->arrows.end(), a) == end->arrows.end())
                end->arrows.push_back(a);
        canvas->arrows.push_back(a);
        return a;
    }

    std::vector<Shape*> AllElements()
    {
        std::vector<Shape*> all(canvas->shapes.begin(), canvas->shapes.end());
        for (Cluster* c : canvas->clusters) {
            all.push_back(c);
            all.insert(all.end(), c->members.begin(), c->members.end());
        }
        all.insert(all.end(), canvas->arrows.begin(), canvas->arrows.end());
        return all;
    }

    // Nothing the canvas points at may lie outside its model, and every arrow is known to both
    // of its ends.
    void ExpectConsistent()
    {
        const std::vector<Shape*> all = AllElements();
        auto inModel = [&](Shape* s) { return std::find(all.begin(), all.end(), s) != all.end(); };
        for (Shape* s : canvas->selection)
            EXPECT_TRUE(inModel(s));
        EXPECT_EQ(canvas->activeShape, nullptr);
        EXPECT_EQ(canvas->editedShape, nullptr);
        for (Arrow* a : canvas->arrows) {
            ASSERT_TRUE(inModel(a->tailShape));
            ASSERT_TRUE(inModel(a->headShape));
            for (Shape* end : {a->tailShape, a->headShape})
                EXPECT_NE(std::find(end->arrows.begin(), end->arrows.end(), a), end->arrows.end());
            EXPECT_EQ(a->canvas, canvas);
        }
        for (Shape* s : all)
            EXPECT_EQ(s->canvas, canvas);
        for (Cluster* c : canvas->clusters)
            for (Shape* m : c->members)
                EXPECT_EQ(m->cluster, c);
    }
};

Shape* Nth(const std::list<Shape*>& list, size_t i)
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
    ASSERT_EQ(canvas->shapes.size(), 3u);

    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(200, 200), wxPoint(230, 300));
    states.push_back(Xml());

    canvas->SetMode(ID_TOOL_STRAIGHT_ARROW);
    Drag(wxPoint(230, 300), wxPoint(650, 200));
    ASSERT_EQ(canvas->arrows.size(), 1u);
    states.push_back(Xml());
    canvas->SetMode(ID_TOOL_STAIRS_ARROW);
    Drag(wxPoint(400, 550), wxPoint(650, 200));
    ASSERT_EQ(canvas->arrows.size(), 2u);
    states.push_back(Xml());

    // The first cluster of the model, taking the third hexagon with its arrow along.
    canvas->SaveUndoState();
    Shape* third = canvas->FindShapeAt(wxPoint(400, 550));
    MakeCluster({third}, wxRect(third->rect).Inflate(30, 50));
    states.push_back(Xml());

    // Deleting the second hexagon takes both arrows with it.
    canvas->SetMode(ID_TOOL_DELETE);
    Click(wxPoint(650, 200));
    ASSERT_EQ(canvas->arrows.size(), 0u);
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
    ASSERT_EQ(canvas->shapes.size(), 1u);
    canvas->Undo();
    EXPECT_TRUE(canvas->shapes.empty());
    EXPECT_EQ(Xml(), empty);
    // Numbers are not given back.
    canvas->Redo();
    canvas->AddRectangle(wxPoint(700, 300), 0);
    EXPECT_EQ(canvas->shapes.back()->number, 2);
}

TEST_F(UndoTest, GroupingIntoTheFirstClusterUndoesAsOneStep)
{
    Shape* a = canvas->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->AddRectangle(wxPoint(450, 200), 0);
    Connect(a, b);
    canvas->SaveUndoState();
    const std::string before = Xml();
    MakeCluster({a, b}, wxRect(50, 50, 700, 350));
    ASSERT_TRUE(canvas->shapes.empty());

    canvas->Undo();
    EXPECT_TRUE(canvas->clusters.empty());
    ASSERT_EQ(canvas->shapes.size(), 2u);
    EXPECT_NE(Nth(canvas->shapes, 0), Nth(canvas->shapes, 1));
    EXPECT_EQ(canvas->arrows.size(), 1u);
    EXPECT_EQ(Xml(), before);
    ExpectConsistent();
}

TEST_F(UndoTest, ArrowsComeBackWithTheShapesTheyJoin)
{
    Shape* a = canvas->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->AddCircle(wxPoint(600, 300));
    Shape* m = canvas->AddRectangle(wxPoint(400, 650), 0);
    MakeCluster({m}, wxRect(m->rect).Inflate(20, 40));
    Arrow* ab = Connect(a, b, 1);
    ab->text = "causes";
    Connect(b, m, 2);
    // Arrows may end on arrows.
    Connect(a, ab, 4);
    canvas->SaveUndoState();
    const std::string before = Xml();
    const size_t arrowCount = canvas->arrows.size();

    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(200, 200), wxPoint(200, 420));
    EXPECT_NE(Xml(), before);
    canvas->Undo();
    EXPECT_EQ(Xml(), before);
    ASSERT_EQ(canvas->arrows.size(), arrowCount);
    ExpectConsistent();
    auto it = canvas->arrows.begin();
    EXPECT_EQ((*it)->text, "causes");
    EXPECT_EQ((*std::next(it, 2))->headShape, *it);
    EXPECT_EQ((*std::next(it))->headShape, canvas->clusters.front()->members.front());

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
    EXPECT_EQ(canvas->undoHistory.undo.size(), UndoHistory::kDepth);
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
    const size_t depth = canvas->undoHistory.undo.size();

    // Selecting brings shapes to the front and paints them red: neither is an edit.
    canvas->SetMode(ID_TOOL_SELECTION);
    Click(wxPoint(200, 200));
    Click(wxPoint(600, 200));
    Click(wxPoint(200, 200));
    Click(wxPoint(900, 700));
    Drag(wxPoint(20, 20), wxPoint(1000, 600));
    ASSERT_EQ(canvas->selection.size(), 2u);
    for (int i = 0; i < 5; ++i)
        canvas->SaveUndoState();
    EXPECT_EQ(canvas->undoHistory.undo.size(), depth);

    // So the next Undo takes back the last real edit.
    canvas->Undo();
    EXPECT_EQ(Xml(), oneShape);
    // Redo gives back the model as it was left, with its selection.
    canvas->Redo();
    EXPECT_EQ(canvas->shapes.size(), 2u);
    EXPECT_EQ(canvas->selection.size(), 2u);
    ExpectConsistent();
}

TEST_F(UndoTest, AnEditAfterUndoEndsRedo)
{
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(200, 200));
    Click(wxPoint(600, 200));
    canvas->Undo();
    ASSERT_TRUE(canvas->undoHistory.CanRedo());
    Click(wxPoint(600, 500));
    EXPECT_FALSE(canvas->undoHistory.CanRedo());
    const std::string afterEdit = Xml();
    canvas->Redo();
    EXPECT_EQ(Xml(), afterEdit);

    // An edit that records only before it changes the model (deleting the selection) ends
    // redo just the same, and can itself be undone.
    canvas->Undo();
    ASSERT_TRUE(canvas->undoHistory.CanRedo());
    const std::string beforeDelete = Xml();
    canvas->Select(canvas->shapes.front());
    canvas->DeleteSelection();
    const std::string afterDelete = Xml();
    canvas->Redo();
    EXPECT_EQ(Xml(), afterDelete);
    canvas->Undo();
    EXPECT_EQ(canvas->shapes.size(), 1u);
    EXPECT_NE(Xml(), afterDelete);
    canvas->Redo();
    EXPECT_EQ(Xml(), afterDelete);
    EXPECT_NE(beforeDelete, afterDelete);
}

TEST_F(UndoTest, NoPointerToAReplacedElementSurvives)
{
    Shape* a = canvas->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->AddRectangle(wxPoint(600, 200), 0);
    Arrow* ab = Connect(a, b);
    canvas->SaveUndoState();
    a->MoveBy(wxPoint(0, 50));
    canvas->Select(a);
    canvas->Select(ab);
    canvas->activeShape = b;
    canvas->editedShape = a;

    canvas->Undo();
    ExpectConsistent();
    EXPECT_TRUE(canvas->selection.empty());
    EXPECT_TRUE(canvas->modified);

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
    EXPECT_TRUE(canvas->shapes.empty());
    EXPECT_FALSE(canvas->modified);
    EXPECT_FALSE(canvas->undoHistory.CanUndo());
    EXPECT_FALSE(canvas->undoHistory.CanRedo());
}

TEST_F(UndoTest, DeletingAClusterWithArrowsUndoesWhole)
{
    Shape* m1 = canvas->AddRectangle(wxPoint(300, 300), 0);
    Shape* m2 = canvas->AddRectangle(wxPoint(300, 500), 0);
    Shape* outside = canvas->AddCircle(wxPoint(800, 400));
    MakeCluster({m1, m2}, wxRect(150, 180, 300, 440));
    Connect(outside, m1);
    Connect(m2, outside, 2);
    canvas->SaveUndoState();
    const std::string before = Xml();

    canvas->SetMode(ID_TOOL_DELETE);
    Click(wxPoint(170, 200));
    ASSERT_TRUE(canvas->clusters.empty());
    ASSERT_TRUE(canvas->arrows.empty());
    canvas->Undo();
    EXPECT_EQ(Xml(), before);
    ExpectConsistent();
}

// The comparison decides what the history keeps: every kind of edit must count as one, and
// nothing else may.
TEST_F(UndoTest, SnapshotComparisonSeesEveryEditAndOnlyEdits)
{
    Shape* rect = canvas->AddRectangle(wxPoint(150, 150), 0);
    Shape* hex = canvas->AddHexagon(wxPoint(450, 150));
    canvas->AddFlatHexagon(wxPoint(750, 150));
    canvas->AddCircle(wxPoint(1050, 150));
    canvas->shapes.push_back(new Title("A title", wxPoint(100, 400), canvas));
    canvas->shapes.push_back(new Line(wxPoint(400, 400), wxPoint(600, 450), canvas));
    Shape* m1 = canvas->AddRectangle(wxPoint(300, 700), 0);
    Shape* m2 = canvas->AddCircle(wxPoint(600, 700));
    MakeCluster({m1, m2}, wxRect(150, 580, 650, 260));
    Shape* lone = canvas->AddRectangle(wxPoint(1050, 700), 0);
    MakeCluster({lone}, wxRect(lone->rect).Inflate(20, 40));
    Arrow* a1 = Connect(rect, hex, 1);
    Connect(hex, m1, 2);
    Connect(rect, a1, 4);
    rect->text = "idea";
    m1->note = "why";

    auto base = ModelSnapshot::Take(*canvas);
    ASSERT_EQ(base->Compare(*canvas), ModelMatch::Identical);

    auto shape = [&](size_t i) { return Nth(canvas->shapes, i); };
    auto cluster = [&](size_t i) { return *std::next(canvas->clusters.begin(), i); };
    auto arrow = [&](size_t i) { return *std::next(canvas->arrows.begin(), i); };
    struct Case {
        const char* what;
        std::function<void()> apply;
        ModelMatch expected;
    };
    const Case cases[] = {
        {"text", [&] { shape(0)->text = "idea!"; }, ModelMatch::Different},
        {"note", [&] { cluster(0)->members[0]->note.clear(); }, ModelMatch::Different},
        {"file link", [&] { shape(2)->fileName = "/tmp/x"; }, ModelMatch::Different},
        {"web link", [&] { shape(3)->URL = "https://example.org"; }, ModelMatch::Different},
        {"fill colour", [&] { shape(1)->fillColor = *wxRED; }, ModelMatch::Different},
        {"text colour", [&] { shape(4)->textColor = *wxBLUE; }, ModelMatch::Different},
        {"font size", [&] { shape(0)->fontsize = 30; }, ModelMatch::Different},
        {"number", [&] { shape(3)->number = 99; }, ModelMatch::Different},
        {"hidden", [&] { shape(2)->IsVisible = false; }, ModelMatch::Different},
        {"icons", [&] { shape(2)->iconsShown = false; }, ModelMatch::Different},
        {"moved", [&] { shape(0)->MoveBy(wxPoint(1, 0)); }, ModelMatch::Different},
        {"hexagon vertex", [&] { static_cast<Hex*>(shape(1))->vertices[2].x += 1; },
         ModelMatch::Different},
        {"line end", [&] { static_cast<Line*>(shape(5))->end.y += 3; }, ModelMatch::Different},
        {"line width", [&] { static_cast<Line*>(shape(5))->lineWidth = 7; }, ModelMatch::Different},
        {"cluster collapsed", [&] { cluster(0)->IsExpanded = false; }, ModelMatch::Different},
        {"member order", [&] { std::swap(cluster(0)->members[0], cluster(0)->members[1]); },
         ModelMatch::Different},
        {"member moved", [&] { cluster(0)->members[1]->MoveBy(wxPoint(0, 5)); },
         ModelMatch::Different},
        {"arrow style", [&] { arrow(0)->arrowStyle = 4; }, ModelMatch::Different},
        {"arrow text", [&] { arrow(1)->text = "leads to"; }, ModelMatch::Different},
        {"arrow removed", [&] { canvas->DeleteArrow(arrow(2)); }, ModelMatch::Different},
        {"shape removed", [&] { canvas->DeleteShape(shape(3)); }, ModelMatch::Different},
        {"shape added", [&] { canvas->AddCircle(wxPoint(900, 450)); }, ModelMatch::Different},
        {"arrow turned round under another order",
         [&] {
             canvas->BringToFront(shape(0));
             std::swap(arrow(0)->tailShape, arrow(0)->headShape);
         },
         ModelMatch::Different},
        {"selected", [&] { canvas->Select(shape(2)); }, ModelMatch::SameContent},
        {"member and arrow selected",
         [&] {
             canvas->Select(cluster(0)->members[0]);
             canvas->Select(arrow(1));
         },
         ModelMatch::SameContent},
        {"brought to front", [&] { canvas->BringToFront(shape(0)); }, ModelMatch::SameContent},
        {"clusters reordered", [&] { canvas->BringToFront(cluster(0)); }, ModelMatch::SameContent},
        {"nothing", [] {}, ModelMatch::Identical},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(base->Compare(*canvas), c.expected) << c.what;
        base->RestoreInto(*canvas);
        ASSERT_EQ(base->Compare(*canvas), ModelMatch::Identical) << "after " << c.what;
        ExpectConsistent();
    }
}

TEST_F(UndoTest, ASnapshotIsNotChangedByLaterEdits)
{
    Shape* s = canvas->AddRectangle(wxPoint(300, 300), 0);
    s->text = "first";
    auto snap = ModelSnapshot::Take(*canvas);
    s->text = "second";
    s->MoveBy(wxPoint(40, 0));
    EXPECT_EQ(snap->Compare(*canvas), ModelMatch::Different);
    snap->RestoreInto(*canvas);
    ASSERT_EQ(canvas->shapes.size(), 1u);
    EXPECT_EQ(canvas->shapes.front()->text, "first");
    EXPECT_EQ(canvas->shapes.front()->rect.x, 210);
    EXPECT_EQ(snap->shapes.front()->canvas, nullptr);
}
