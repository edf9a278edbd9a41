// Undo states share the copies of the elements an edit left alone. Sharing must save the copies
// and nothing else: every state given back is exactly the model it recorded, whichever states
// hold a copy and whichever of them the history has let go of.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelBuilders.h"
#include "document/ModelDocument.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

std::string Xml(Model& model)
{
    ModelHeader header = ModelHeaderOf(model);
    header.lastNumber = 0;
    std::string out;
    EXPECT_TRUE(SerializeModel(&model, header, out));
    return out;
}

Shape* Nth(Model& model, size_t i)
{
    auto it = model.shapes.begin();
    std::advance(it, i);
    return *it;
}

// How many of the copies of the current state are the very copies of the state before it.
size_t SharedWithPrevious(const Model& model)
{
    const ModelSnapshot& now = *model.undoHistory.current;
    const ModelSnapshot& before = *model.undoHistory.undo.back();
    size_t shared = 0;
    for (Shape* s : now.shapes)
        shared += std::count(before.shapes.begin(), before.shapes.end(), s);
    for (Cluster* c : now.clusters)
        shared += std::count(before.clusters.begin(), before.clusters.end(), c);
    for (Arrow* a : now.arrows)
        shared += std::count(before.arrows.begin(), before.arrows.end(), a);
    return shared;
}

} // namespace

TEST(UndoSharing, StatesShareWhatEditsLeftAloneAndEachComesBackExactly)
{
    Model model;
    std::vector<Shape*> boxes;
    for (int i = 0; i < 30; ++i)
        boxes.push_back(build::Rectangle(&model, wxRect(220 * (i % 6), 200 * (i / 6), 180, 135)));
    Cluster* cluster = build::ClusterAround(&model, {boxes[0], boxes[1], boxes[2]});
    for (int i = 3; i + 1 < 30; i += 2)
        build::ConnectAtBothEnds(&model, boxes[i], boxes[i + 1]);
    build::ConnectAtBothEnds(&model, boxes[0], boxes[29]);
    const size_t elements = model.shapes.size() + 1 + model.arrows.size();

    std::vector<std::string> states;
    auto record = [&] {
        model.SaveUndoState();
        states.push_back(Xml(model));
    };
    record();

    // One shape moved: every other copy is shared, the arrows that follow it are not.
    Nth(model, 10)->MoveBy(wxPoint(7, 3));
    record();
    EXPECT_GE(SharedWithPrevious(model), elements - 3);
    EXPECT_LT(SharedWithPrevious(model), elements);

    // A member's text: the cluster is copied with its members, and so is the arrow from one of
    // them; the rest is shared.
    cluster->members[1]->text = "changed inside";
    record();
    EXPECT_EQ(SharedWithPrevious(model), elements - 2);

    // Brought to the front and then changed: the order differs from the state before, and the
    // untouched copies are still found and shared.
    model.BringToFront(Nth(model, 4));
    model.shapes.back()->text = "in front";
    record();
    EXPECT_GE(SharedWithPrevious(model), elements - 3);

    // An arrow deleted, a shape added, a cluster taken apart: enough edits that the oldest
    // states go while later ones still share their copies.
    model.DeleteArrow(model.arrows.front());
    record();
    for (int i = 0; i < 8; ++i) {
        build::Rectangle(&model, wxRect(100 * i, 1400, 80, 60));
        record();
    }
    model.TakeOutOfCluster(cluster->members[0]);
    record();
    ASSERT_EQ(model.undoHistory.undo.size(), UndoHistory::kDepth);

    // Every state the history still holds comes back to the byte, both ways.
    const size_t kept = UndoHistory::kDepth;
    for (size_t k = 1; k <= kept; ++k) {
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(Xml(model), states[states.size() - 1 - k]) << "undo " << k;
    }
    EXPECT_FALSE(model.Undo());
    for (size_t k = kept; k >= 1; --k) {
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(Xml(model), states[states.size() - k]) << "redo " << k;
    }
    EXPECT_FALSE(model.Redo());
}

// A state takes the keys of the copies it shares from the state before it and keys only what
// an edit changed: generation after generation, a new drawing order of the same content is
// still no new state, and an edit of one element, alone or after a new order, still is one.
TEST(UndoSharing, KeysTakenFromStateToStateTellANewOrderFromAnEdit)
{
    Model model;
    for (int i = 0; i < 40; ++i)
        build::Rectangle(&model, wxRect(220 * (i % 8), 200 * (i / 8), 180, 135));
    build::ClusterAround(&model, {Nth(model, 0), Nth(model, 1)});
    model.SaveUndoState();
    // Three rounds of three states stay within the history's depth.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        size_t states = model.undoHistory.undo.size();
        Nth(model, 5 + round)->MoveBy(wxPoint(3, 0));
        model.SaveUndoState();
        EXPECT_EQ(model.undoHistory.undo.size(), ++states) << "a shape moved";

        model.BringToFront(Nth(model, 20 + round));
        model.SaveUndoState();
        EXPECT_EQ(model.undoHistory.undo.size(), states) << "the same shapes in a new order";

        Nth(model, 30)->text = wxString::Format("edited %d", round);
        model.SaveUndoState();
        EXPECT_EQ(model.undoHistory.undo.size(), ++states) << "a text changed after a new order";

        Nth(model, 12 + round)->text = wxString::Format("again %d", round);
        model.SaveUndoState();
        EXPECT_EQ(model.undoHistory.undo.size(), ++states) << "a text changed in place";
    }
    // Each state still comes back as it was recorded.
    const std::string last = Xml(model);
    ASSERT_TRUE(model.Undo());
    EXPECT_NE(Xml(model), last);
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(Xml(model), last);
}

// A long run of clicks and edits in random order, with the state recorded after each: a click
// (shapes brought to the front, selected) is never an undo step, however the order has been
// shuffled by the clicks before it, and an edit always is; undoing then gives back each state
// the edits left, newest first.
TEST(UndoSharing, ClicksInAnyOrderAreNeverAStepAndEditsAlwaysAre)
{
    Model model;
    for (int i = 0; i < 50; ++i) {
        Shape* s = build::Rectangle(&model, wxRect(220 * (i % 10), 200 * (i / 10), 180, 135));
        s->text = wxString::Format("idea %d", i % 7); // many equal texts
    }
    for (int i = 0; i + 11 < 50; i += 4)
        build::ConnectAtBothEnds(&model, Nth(model, i), Nth(model, i + 11));
    build::ClusterAround(&model, {Nth(model, 48), Nth(model, 49)});
    ASSERT_TRUE(model.undoHistory.Record(model));

    std::mt19937 random(20270102);
    auto any = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<std::string> edited; // the model after each edit, oldest first
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const size_t shapes = model.shapes.size();
        switch (any(5)) {
        case 0:
        case 1: // a click on one shape
            model.BringToFront(Nth(model, any(shapes)));
            ASSERT_FALSE(model.undoHistory.Record(model)) << "a shape brought to the front";
            break;
        case 2: // a run of clicks, one selecting
            for (int k = 0; k < 5; ++k)
                model.BringToFront(Nth(model, any(shapes / 3)));
            model.Select(Nth(model, any(shapes)));
            ASSERT_FALSE(model.undoHistory.Record(model)) << "shapes brought to the front";
            break;
        case 3: // a shape dragged
            Nth(model, any(shapes))->MoveBy(wxPoint(1 + static_cast<int>(any(3)), 0));
            ASSERT_TRUE(model.undoHistory.Record(model)) << "a shape moved";
            edited.push_back(Xml(model));
            break;
        default: // a text typed
            Nth(model, any(shapes))->text = wxString::Format("typed %d", step);
            ASSERT_TRUE(model.undoHistory.Record(model)) << "a text changed";
            edited.push_back(Xml(model));
            break;
        }
    }
    // The history keeps the latest states; each comes back as the edit left it.
    ASSERT_GE(edited.size(), UndoHistory::kDepth + 1);
    for (size_t back = 1; back <= UndoHistory::kDepth; ++back) {
        ASSERT_TRUE(model.Undo()) << back;
        EXPECT_EQ(Xml(model), edited[edited.size() - 1 - back]) << back;
    }
}
