// Operations on a model that ask the user nothing: they are called with values and say how they
// went, so no dialog may open here (the test run fails on any).
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/Alignment.h"
#include "document/Grouping.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

// Runs a table of edges, one case each, against fresh shapes. The first shape in the list is the
// one that stays put, and the return value says whether anything moved, which is how a repeat call
// can be told from the first.
TEST(Alignment, EveryEdgeLinesUpOnTheFirstShape)
{
    // Expected results for a box of 11 by 5 moved to a reference at (100, 200) of 20 by 30. Right
    // gives 100 + 20 - 11 = 109 and Bottom 200 + 30 - 5 = 225. The centres drop the half pixel:
    // 100 + 9 / 2 = 104 and 200 + 25 / 2 = 212. The other coordinate keeps its old value.
    struct Case {
        AlignEdge edge;
        wxRect moved;
    } cases[] = {
        {AlignEdge::Left, wxRect(100, 9, 11, 5)},
        {AlignEdge::HorizontalCentre, wxRect(104, 9, 11, 5)},
        {AlignEdge::Right, wxRect(109, 9, 11, 5)},
        {AlignEdge::Top, wxRect(7, 200, 11, 5)},
        {AlignEdge::VerticalCentre, wxRect(7, 212, 11, 5)},
        {AlignEdge::Bottom, wxRect(7, 225, 11, 5)},
    };
    for (const Case& c : cases) {
        Shape reference(wxPoint(0, 0), 0, nullptr), other(wxPoint(0, 0), 0, nullptr);
        reference.rect = wxRect(100, 200, 20, 30);
        other.rect = wxRect(7, 9, 11, 5);
        // The reference is listed again at the end, so a shape that occurs twice must still not
        // move.
        EXPECT_TRUE(AlignShapes({&reference, &other, &reference}, c.edge));
        EXPECT_EQ(other.rect, c.moved) << static_cast<int>(c.edge);
        EXPECT_EQ(reference.rect, wxRect(100, 200, 20, 30));
        // Already in line: nothing moves a second time.
        EXPECT_FALSE(AlignShapes({&reference, &other}, c.edge));
    }
    // One shape has nothing to line up with, so the call reports that no change was made.
    Shape alone(wxPoint(0, 0), 0, nullptr);
    EXPECT_FALSE(AlignShapes({&alone}, AlignEdge::Left));
}

class Operations : public ModelTest {};

TEST_F(Operations, CollapsingAndExpandingEveryCluster)
{
    Shape* m = model->AddHexagon(wxPoint(300, 300));
    // The cluster is made, sized and filled before AppendElement puts it in the model.
    auto* c = static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, wxPoint(300, 300), 3));
    c->rect = wxRect(100, 100, 400, 400);
    model->MoveIntoCluster(m, c);
    model->AppendElement(c);

    EXPECT_TRUE(CollapseAllClusters(*model));
    EXPECT_FALSE(c->IsExpanded);
    EXPECT_FALSE(m->IsVisible);
    // Collapsing keeps the centre: 200 + 200 / 2 is 300 on both axes, the same as 100 + 400 / 2
    // before it. Expanding must bring back the exact old rectangle.
    EXPECT_EQ(c->rect, wxRect(200, 200, 200, 200));
    // Every cluster is collapsed by now, so a second call changes nothing and says so.
    EXPECT_FALSE(CollapseAllClusters(*model));
    EXPECT_TRUE(ExpandAllClusters(*model));
    EXPECT_TRUE(m->IsVisible);
    EXPECT_EQ(c->rect, wxRect(100, 100, 400, 400));
}

// While members are hidden, their arrows meet the collapsed cluster's outline; an arrow between
// two hidden members of one cluster is not drawn. Expanded, they meet the members again.
TEST_F(Operations, ArrowsOfHiddenMembersMeetTheCollapsedCluster)
{
    Shape* a = model->AddRectangle(wxPoint(200, 200), RectangleStyle::Square);
    Shape* b = model->AddRectangle(wxPoint(400, 400), RectangleStyle::Square);
    Shape* outside = model->AddRectangle(wxPoint(1000, 300), RectangleStyle::Square);
    auto* c = static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, wxPoint(300, 300), 3));
    c->rect = wxRect(50, 50, 500, 500);
    model->MoveIntoCluster(a, c);
    model->MoveIntoCluster(b, c);
    model->AppendElement(c);
    // One arrow enters the cluster, one leaves it and one runs between two members, because
    // collapsing moves a different end of the first two and hides the third.
    Arrow* in = model->AddArrow(outside, a, ArrowStyle::Straight);
    Arrow* out = model->AddArrow(b, outside, ArrowStyle::Stairs);
    Arrow* inner = model->AddArrow(a, b, ArrowStyle::Straight);
    ASSERT_FALSE(in->hidden);
    ASSERT_FALSE(inner->hidden);
    // True within about two pixels of the border on either side, which leaves room for rounding.
    // With a left edge at x = 50, a point halfway down that side passes for x from 48 to 51. The
    // rectangle is const, so Inflate and Deflate return changed copies.
    auto onOutline = [](const wxRect& r, const wxPoint& p) {
        return r.Inflate(2, 2).Contains(p) && !r.Deflate(2, 2).Contains(p);
    };
    EXPECT_TRUE(onOutline(a->rect, in->headPt));

    ASSERT_TRUE(CollapseAllClusters(*model));
    EXPECT_FALSE(in->hidden);
    EXPECT_FALSE(out->hidden);
    EXPECT_TRUE(inner->hidden);
    EXPECT_TRUE(onOutline(c->rect, in->headPt)) << in->headPt.x << "," << in->headPt.y;
    EXPECT_TRUE(onOutline(c->rect, out->tailPt)) << out->tailPt.x << "," << out->tailPt.y;
    // Only the end at the hidden member is moved; the end outside stays on its own shape.
    EXPECT_TRUE(onOutline(outside->rect, in->tailPt));
    // The arrows still belong to the members.
    EXPECT_EQ(in->headShape, a);
    EXPECT_EQ(out->tailShape, b);

    ASSERT_TRUE(ExpandAllClusters(*model));
    EXPECT_FALSE(inner->hidden);
    EXPECT_TRUE(onOutline(a->rect, in->headPt));
    EXPECT_TRUE(onOutline(b->rect, inner->headPt));
}

TEST_F(Operations, GroupingSaysWhyItCouldNotWithoutAsking)
{
    EXPECT_EQ(ArrangeSelection(*model).outcome, GroupOutcome::NothingSelected);
    Shape* hex = model->AddHexagon(wxPoint(200, 200));
    Shape* circle = model->AddCircle(wxPoint(600, 200));
    model->Select(hex);
    model->Select(circle);
    EXPECT_EQ(ArrangeSelection(*model).outcome, GroupOutcome::MixedKinds);
    // Starts at a value other than the expected one, so the check below passes only if the call
    // writes the outcome.
    GroupOutcome outcome = GroupOutcome::Arranged;
    EXPECT_EQ(ClusterSelection(*model, 2, &outcome), nullptr);
    EXPECT_EQ(outcome, GroupOutcome::MixedKinds);
    // A refused call must leave no half-made cluster in the model.
    EXPECT_TRUE(model->clusters.empty());
}

TEST_F(Operations, AClusterIsMadeWithoutAskingItsTitle)
{
    Shape* a = model->AddHexagon(wxPoint(200, 200));
    Shape* b = model->AddHexagon(wxPoint(600, 200));
    model->Select(a);
    model->Select(b);
    Cluster* c = ClusterSelection(*model, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->model, model);
    EXPECT_EQ(c->fillColor, model->defaults.clusterColour);
    // Members keep the order in which they were selected, and they leave the model's own list of
    // shapes when the cluster takes them.
    EXPECT_EQ(c->members, (std::vector<Shape*>{a, b}));
    EXPECT_TRUE(model->shapes.empty());
    // A copy, because TitleCluster changes the rectangle in place: an empty title leaves it alone,
    // while a real one moves the top up by 20.
    const wxRect before = c->rect;
    TitleCluster(*model, c, "");
    EXPECT_EQ(c->rect, before);
    TitleCluster(*model, c, "Plan");
    EXPECT_EQ(c->text, "Plan");
    EXPECT_EQ(c->rect.y, before.y - 20);
}

TEST_F(Operations, DeletingAClusterIsOneUndoStep)
{
    Shape* a = model->AddHexagon(wxPoint(200, 200));
    Shape* b = model->AddHexagon(wxPoint(600, 200));
    Shape* outside = model->AddCircle(wxPoint(900, 700));
    model->Select(a);
    model->Select(b);
    Cluster* c = ClusterSelection(*model, 3);
    ASSERT_NE(c, nullptr);
    model->AddArrow(outside, c, 1);
    // This arrow runs from a member to its own cluster, so deletion has to cope with both of its
    // ends going at once.
    model->AddArrow(a, c, 1);
    // The caller saves the state while the cluster and both arrows exist. Deletion must leave the
    // history at this depth, or a single Undo would not bring them back.
    model->SaveUndoState();
    const size_t undoDepth = model->undoHistory.undo.size();

    model->DeleteCluster(c);
    EXPECT_TRUE(model->clusters.empty());
    EXPECT_TRUE(model->arrows.empty());
    EXPECT_EQ(model->undoHistory.undo.size(), undoDepth);
    // One step back gives the whole cluster back, members and arrows with it.
    model->Undo();
    // The cluster is looked up in the model again, as the pointer from before the deletion may no
    // longer be used.
    ASSERT_EQ(model->clusters.size(), 1u);
    EXPECT_EQ(model->clusters.front()->members.size(), 2u);
    EXPECT_EQ(model->arrows.size(), 2u);
}

TEST_F(Operations, MembershipHasOneOwner)
{
    Shape* s = model->AddHexagon(wxPoint(200, 200));
    auto* first =
        static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, wxPoint(200, 200), 3));
    auto* second =
        static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, wxPoint(200, 200), 3));
    model->AppendElement(first);
    model->AppendElement(second);
    model->MoveIntoCluster(s, first);
    // Moved straight from one cluster to the other, with no TakeOutOfCluster between, so the move
    // itself must drop the shape from its former owner.
    model->MoveIntoCluster(s, second);
    EXPECT_TRUE(first->members.empty());
    EXPECT_EQ(second->members, std::vector<Shape*>{s});
    EXPECT_EQ(s->cluster, second);
    EXPECT_TRUE(model->shapes.empty());
    // A cluster or an arrow never becomes a member.
    model->MoveIntoCluster(first, second);
    EXPECT_EQ(second->members.size(), 1u);

    // Stands for a member hidden by a collapsed cluster. Taking it out must show it again, since
    // no cluster is left whose expansion would do so.
    s->IsVisible = false;
    model->TakeOutOfCluster(s);
    EXPECT_TRUE(second->members.empty());
    EXPECT_FALSE(s->IsClustered);
    EXPECT_EQ(s->cluster, nullptr);
    EXPECT_TRUE(s->IsVisible);
    // The shape returns at the end of the model's list.
    EXPECT_EQ(model->shapes.back(), s);
}
