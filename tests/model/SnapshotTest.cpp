// Snapshots of a model: a comparison that sees every edit and only edits, and copies that later
// edits do not reach.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "ModelBuilders.h"
#include "TestSupport.h"
#include "model/Model.h"
#include "model/UndoSnapshot.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace {

// The tests build a scene with these helpers, take a snapshot, edit the model, restore it and
// compare again. ExpectConsistent follows the pointers in the restored model itself, so that check
// does not rest on what Compare reports.
class Snapshot : public ModelTest {
protected:
    // The members have to be in the model already. The title text makes the cluster carry content
    // of its own besides its members.
    Cluster* MakeCluster(std::initializer_list<Shape*> members, const wxRect& r)
    {
        Cluster* c = build::MakeCluster(model, members, 2, r);
        c->text = "group";
        return c;
    }

    // Either end may be an arrow as well as a shape, which is why both parameters are plain Shape
    // pointers.
    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        return build::ConnectAtBothEnds(model, tail, head, style);
    }

    // Nothing the model points at lies outside it, and every arrow is known to both its ends.
    void ExpectConsistent()
    {
        // Cluster members are gathered from their clusters, since walking the shapes alone would
        // not reach them. Arrows go in too, because an arrow may end on another arrow. The list
        // must be complete before the first lookup, or a valid end would be reported as lying
        // outside.
        std::vector<Shape*> all(model->shapes.begin(), model->shapes.end());
        for (Cluster* c : model->clusters) {
            all.push_back(c);
            all.insert(all.end(), c->members.begin(), c->members.end());
        }
        all.insert(all.end(), model->arrows.begin(), model->arrows.end());
        auto inModel = [&](Shape* s) { return std::find(all.begin(), all.end(), s) != all.end(); };
        for (Shape* s : model->selection)
            EXPECT_TRUE(inModel(s));
        for (Arrow* a : model->arrows) {
            // A failed ASSERT leaves only this helper, not the test that called it, so the
            // caller's loop goes on to its next case.
            ASSERT_TRUE(inModel(a->tailShape));
            ASSERT_TRUE(inModel(a->headShape));
        }
        // A restored element that still pointed at no model, or at another one, would show up
        // here.
        for (Shape* s : all)
            EXPECT_EQ(s->model, model);
    }
};

// Steps through the list one by one, so it also serves containers without an index operator. There
// is no range check: i must be less than the size of the list.
template <typename List> Shape* Nth(const List& list, size_t i)
{
    return *std::next(list.begin(), i);
}

} // namespace

// The comparison decides what the history keeps: every kind of edit must count as one, and
// nothing else may.
TEST_F(Snapshot, SnapshotComparisonSeesEveryEditAndOnlyEdits)
{
    // The order of creation fixes the positions used by the cases below: 0 rectangle, 1 hexagon, 2
    // flat hexagon, 3 circle, 4 title, 5 line. The casts to Hex and Line depend on it, so a new
    // shape belongs after these.
    Shape* rect = model->AddRectangle(wxPoint(150, 150), 0);
    Shape* hex = model->AddHexagon(wxPoint(450, 150));
    model->AddFlatHexagon(wxPoint(750, 150));
    model->AddCircle(wxPoint(1050, 150));
    model->shapes.push_back(new Title("A title", wxPoint(100, 400), model));
    model->shapes.push_back(new Line(wxPoint(400, 400), wxPoint(600, 450), model));
    Shape* m1 = model->AddRectangle(wxPoint(300, 700), 0);
    Shape* m2 = model->AddCircle(wxPoint(600, 700));
    MakeCluster({m1, m2}, wxRect(150, 580, 650, 260));
    Shape* lone = model->AddRectangle(wxPoint(1050, 700), 0);
    // A second cluster is needed so that bringing the first to the front really changes their
    // order; with one cluster there would be nothing to reorder.
    MakeCluster({lone}, wxRect(lone->rect).Inflate(20, 40));
    Arrow* a1 = Connect(rect, hex, 1);
    Connect(hex, m1, 2);
    // This arrow ends on another arrow, so copying and restoring must resolve ends among the
    // arrows as well as among the shapes.
    Connect(rect, a1, 4);
    rect->text = "idea";
    // Gives the "note" case something to clear; clearing an empty note would be no edit.
    m1->note = "why";

    auto base = ModelSnapshot::Take(*model);
    ASSERT_EQ(base->Compare(*model), ModelMatch::Identical);

    // Elements are looked up by position at each call. A pointer kept from before RestoreInto
    // could belong to an element the restore has replaced.
    auto shape = [&](size_t i) { return Nth(model->shapes, i); };
    auto cluster = [&](size_t i) { return *std::next(model->clusters.begin(), i); };
    auto arrow = [&](size_t i) { return *std::next(model->arrows.begin(), i); };
    struct Case {
        const char* what;
        std::function<void()> apply;
        ModelMatch expected;
    };
    // Three results are told apart: Different for changed content, SameContent when only the
    // selection or the drawing order changed, and Identical when neither did. The order of members
    // within a cluster counts as content, while the order of the clusters themselves does not.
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
        {"arrow removed", [&] { model->DeleteArrow(arrow(2)); }, ModelMatch::Different},
        {"shape removed", [&] { model->DestroyElementWithoutUndo(shape(3)); },
         ModelMatch::Different},
        {"shape added", [&] { model->AddCircle(wxPoint(900, 450)); }, ModelMatch::Different},
        {"arrow turned round under another order",
         [&] {
             // The new order alone would give SameContent. Swapping the ends on top of it checks
             // that the arrow's ends are still matched to the right shapes when positions have
             // shifted.
             model->BringToFront(shape(0));
             std::swap(arrow(0)->tailShape, arrow(0)->headShape);
         },
         ModelMatch::Different},
        {"selected", [&] { model->Select(shape(2)); }, ModelMatch::SameContent},
        {"member and arrow selected",
         [&] {
             model->Select(cluster(0)->members[0]);
             model->Select(arrow(1));
         },
         ModelMatch::SameContent},
        {"brought to front", [&] { model->BringToFront(shape(0)); }, ModelMatch::SameContent},
        {"clusters reordered", [&] { model->BringToFront(cluster(0)); }, ModelMatch::SameContent},
        {"nothing", [] {}, ModelMatch::Identical},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(base->Compare(*model), c.expected) << c.what;
        base->RestoreInto(*model);
        // Identical is stricter than SameContent, so the restore must bring back selection and
        // order too. It is an ASSERT because the next case starts from this state, and a leftover
        // change would spoil its result.
        ASSERT_EQ(base->Compare(*model), ModelMatch::Identical) << "after " << c.what;
        ExpectConsistent();
    }
}

TEST_F(Snapshot, ASnapshotIsNotChangedByLaterEdits)
{
    Shape* s = model->AddRectangle(wxPoint(300, 300), 0);
    s->text = "first";
    auto snap = ModelSnapshot::Take(*model);
    s->text = "second";
    s->MoveBy(wxPoint(40, 0));
    EXPECT_EQ(snap->Compare(*model), ModelMatch::Different);
    snap->RestoreInto(*model);
    ASSERT_EQ(model->shapes.size(), 1u);
    EXPECT_EQ(model->shapes.front()->text, "first");
    // The rectangle was placed around x = 300 with its left edge at 210. The move by 40 took that
    // edge to 250, so 210 shows the position came back and not just the text.
    EXPECT_EQ(model->shapes.front()->rect.x, 210);
    // Checked after the restore on purpose: the snapshot's own copy must still belong to no model.
    EXPECT_EQ(snap->shapes.front()->model, nullptr);
}

// Every click brings a shape to the front, and clicks are no edits: the comparison follows a new
// order of any number of them, spread over the model or in a run, and still tells an edit of a
// shape that moved in the order, or of one that did not, from a new order alone.
TEST_F(Snapshot, ShapesBroughtToTheFrontInAnyNumberAreNoEditButAnEditAmongThemIs)
{
    auto shape = [&](size_t i) { return Nth(model->shapes, i); };
    for (int i = 0; i < 60; ++i) {
        // Ten columns and six rows: shape 23 lands at (600, 320). With equal texts, as in 3, 23
        // and 43, only the position tells such shapes apart.
        Shape* s = build::Rectangle(model, wxRect(200 * (i % 10), 160 * (i / 10), 150, 100));
        s->text = wxString::Format("idea %d", i % 20); // equal texts: equal keys
    }
    // Runs before the cluster is made, while positions 0 to 59 all exist. The last arrow goes from
    // 51 to 58, so one arrow ends on a later cluster member.
    for (int i = 0; i + 7 < 60; i += 3)
        Connect(shape(i), shape(i + 7));
    // Leaves 58 loose shapes at positions 0 to 57. A shape brought to the front goes to the end of
    // the list, so 57 is the one brought last.
    MakeCluster({shape(58), shape(59)}, wxRect(1600, 750, 400, 200));
    auto base = ModelSnapshot::Take(*model);
    ASSERT_EQ(base->Compare(*model), ModelMatch::Identical);

    struct Case {
        const char* what;
        // Each click shifts the positions after it. For {3, 30, 50} the shapes taken are those
        // that began at 3, 31 and 52; forty clicks at 9 take 9 to 48 in turn.
        std::vector<size_t> broughtToFront; // positions at the time of each click
        std::function<void()> edit;
        ModelMatch expected;
    };
    const Case cases[] = {
        {"one shape", {17}, nullptr, ModelMatch::SameContent},
        {"the front one", {0}, nullptr, ModelMatch::SameContent},
        {"the one before the last", {56}, nullptr, ModelMatch::SameContent},
        {"three spread out", {3, 30, 50}, nullptr, ModelMatch::SameContent},
        {"a run of forty from the front", std::vector<size_t>(40, 0), nullptr,
         ModelMatch::SameContent},
        {"forty spread out", std::vector<size_t>(40, 9), nullptr, ModelMatch::SameContent},
        {"one, then its text edited",
         {17},
         [&] { shape(57)->text = "edited"; },
         ModelMatch::Different},
        {"three, then one that stayed moved",
         {3, 30, 50},
         [&] { shape(10)->MoveBy(wxPoint(2, 0)); },
         ModelMatch::Different},
        {"forty, then the last brought moved", std::vector<size_t>(40, 9),
         [&] { shape(57)->MoveBy(wxPoint(0, 1)); }, ModelMatch::Different},
        {"two, then an arrow turned round",
         {5, 6},
         [&] {
             // The clicks at 5 and 6 bring forward the shapes that began at 5 and 7, and 7 is the
             // head of the first arrow made.
             Arrow* a = model->arrows.front();
             std::swap(a->tailShape, a->headShape);
         },
         ModelMatch::Different},
    };
    for (const Case& c : cases) {
        for (size_t at : c.broughtToFront)
            model->BringToFront(shape(at));
        // Cases made of clicks alone hold an empty function, and calling one would throw.
        if (c.edit)
            c.edit();
        EXPECT_EQ(base->Compare(*model), c.expected) << c.what;
        base->RestoreInto(*model);
        ASSERT_EQ(base->Compare(*model), ModelMatch::Identical) << "after " << c.what;
        ExpectConsistent();
    }
}
