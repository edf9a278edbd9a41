// Grouping and clusters as operations on a model: the arrangement patterns with their exact
// numbers, grouping the selection, making and dissolving clusters, reorganising with its
// margins, and the free place of a model.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ModelBuilders.h"
#include "TestSupport.h"
#include "document/Grouping.h"
#include "document/GroupingLayouts.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

using Points = std::vector<wxPoint>;

// ---------------------------------------------------------------------------------------------
// The patterns, as plain geometry

TEST(GroupingLayouts, PointyHexagonsOf150By130)
{
    // h = 75 and q = 97 throughout.
    const struct {
        size_t count;
        Points at;
    } cases[] = {
        // clang-format off
        {2, {{0, 0}, {150, 0}}},
        {3, {{0, 0}, {75, -97}, {150, 0}}},
        {4, {{0, 0}, {75, -97}, {150, 0}, {75, 97}}},
        {5, {{0, 0}, {150, 0}, {300, 0}, {75, 97}, {225, 97}}},
        {6, {{0, 0}, {150, 0}, {300, 0}, {75, 97}, {225, 97}, {150, 194}}},
        {7, {{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194}}},
        {8, {{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194},
             {75, 291}}},
        {9, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
             {75, 97}, {225, 97}, {375, 97},
             {150, 194}, {300, 194}}},
        {10, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
              {75, 97}, {225, 97}, {375, 97},
              {150, 194}, {300, 194},
              {225, 291}}},
        {11, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194}, {450, 194}}},
        {12, {{0, 0}, {150, 0},
              {-75, 97}, {75, 97}, {225, 97},
              {-150, 194}, {0, 194}, {150, 194}, {300, 194},
              {-75, 291}, {75, 291}, {225, 291}}},
        {13, {{0, 0}, {150, 0}, {300, 0},
              {-75, 97}, {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291}}},
        {14, {{0, 0}, {150, 0},
              {-75, 97}, {75, 97}, {225, 97},
              {-150, 194}, {0, 194}, {150, 194}, {300, 194},
              {-75, 291}, {75, 291}, {225, 291},
              {0, 388}, {150, 388}}},
        {15, {{0, 0}, {150, 0}, {300, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291},
              {0, 388}, {150, 388}, {300, 388}}},
        {16, {{0, 0}, {150, 0}, {300, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291},
              {0, 388}, {150, 388}, {300, 388},
              {75, 485}}},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexagonLayout(c.count, wxSize(150, 130)), c.at) << c.count << " hexagons";
}

TEST(GroupingLayouts, EveryPointyPatternIsAHoneycombWithoutOverlaps)
{
    // With an even width every place is a whole number of half widths and quarter heights
    // apart: neighbours in a row are two halves apart, rows alternate by one half.
    for (size_t n = 2; n <= 40; ++n) {
        const Points at = HexagonLayout(n, wxSize(100, 80));
        ASSERT_EQ(at.size(), n);
        EXPECT_EQ(at[0], wxPoint(0, 0));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(at[i].y % 60, 0) << n << ": S" << i;
            const int row = at[i].y / 60;
            EXPECT_EQ(((at[i].x / 50) % 2 + 2) % 2, (row % 2 + 2) % 2) << n << ": S" << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(at[i], at[j]) << n << ": S" << i << " on S" << j;
        }
    }
}

TEST(GroupingLayouts, PointyRowsDriftAPixelPerPairOfRowsWithAnOddWidth)
{
    const Points at = HexagonLayout(15, wxSize(151, 130));
    EXPECT_EQ(at[3].x, 76);
    EXPECT_EQ(at[6].x, 1);
    EXPECT_EQ(at[9].x, 77);
    EXPECT_EQ(at[12].x, 2);
    EXPECT_EQ(at[14], wxPoint(2 + 2 * 151, 4 * 97));
}

TEST(GroupingLayouts, FlatHexagonsS1ToS13)
{
    // W = 200, H = 174: c = 150, g = 87, h = 100.
    const Points expected = {{0, 0},     {150, -87}, {300, 0},   {150, 87},  {0, 174},
                             {300, 174}, {150, 261}, {0, 348},   {150, 435}, {300, 348},
                             {0, 522},   {300, 522}, {450, 435}, {600, 348}};
    EXPECT_EQ(FlatHexagonLayout(14, wxSize(200, 174)), expected);
    // A default flat hexagon, 201 x 173: c = 150, g = 86, h = 100; S10 lands one pixel left.
    EXPECT_EQ(FlatHexagonLayout(14, wxSize(201, 173))[10], wxPoint(-1, 4 * 86 + 173));
    // Past fourteen there are no more places.
    EXPECT_EQ(FlatHexagonLayout(20, wxSize(200, 174)), expected);
    EXPECT_EQ(FlatHexagonLayout(3, wxSize(200, 174)),
              Points(expected.begin(), expected.begin() + 3));
}

TEST(GroupingLayouts, GridOfRectanglesAndCircles)
{
    const wxSize s(180, 135);
    const struct {
        size_t count;
        Points at;
    } cases[] = {
        {1, {{0, 0}}},
        {2, {{0, 0}, {180, 0}}},
        {3, {{0, 0}, {180, 0}, {0, 135}}},
        {4, {{0, 0}, {180, 0}, {0, 135}, {180, 135}}},
        // A row of four, then rows of three that leave the column under S0 empty.
        {5, {{0, 0}, {180, 0}, {360, 0}, {540, 0}, {180, 135}}},
        {11,
         {{0, 0},
          {180, 0},
          {360, 0},
          {540, 0},
          {180, 135},
          {360, 135},
          {540, 135},
          {180, 270},
          {360, 270},
          {540, 270},
          {180, 405}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridLayout(c.count, s), c.at) << c.count << " shapes";
}

// ---------------------------------------------------------------------------------------------
// On a model

namespace {

class GroupingTest : public build::Builders<ModelTest> {};

} // namespace

TEST_F(GroupingTest, SevenPointyHexagonsOf150By130GatherAroundTheFirst)
{
    std::vector<Shape*> hexes;
    for (int i = 0; i < 7; ++i)
        hexes.push_back(HexagonBox(wxRect(900 - 110 * i, 50 + 70 * i, 150, 130)));
    const wxPoint first = hexes[0]->rect.GetPosition();
    SelectAll(hexes);

    const wxRect group = ArrangeSelection(*model).bounds;

    EXPECT_EQ(Offsets(hexes),
              Points({{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194}}));
    EXPECT_EQ(hexes[0]->rect.GetPosition(), first);
    for (Shape* h : hexes)
        EXPECT_EQ(h->rect.GetSize(), wxSize(150, 130));
    EXPECT_EQ(group, wxRect(first.x - 75, first.y, 450, 194 + 130));
    EXPECT_EQ(model->selection.size(), 7u);
}

TEST_F(GroupingTest, FifteenRealHexagonsFollowTheRowsOfThree)
{
    std::vector<Shape*> hexes;
    for (int i = 0; i < 15; ++i)
        hexes.push_back(Hexagon(wxPoint(40 * i, 1500 - 60 * i)));
    // An arrow from S2 to a shape outside the group must follow S2.
    Shape* outside = Rectangle(wxRect(1600, 1700, 180, 135));
    Arrow* arrow = Connect(hexes[2], outside);
    SelectAll(hexes);
    const wxSize s = hexes[0]->rect.GetSize();
    ArrangeSelection(*model).bounds;
    EXPECT_EQ(Offsets(hexes), HexagonLayout(15, s));
    // Moved with MoveBy: the outline and the arrow went along.
    const auto* hex2 = static_cast<Hex*>(hexes[2]);
    for (const wxPoint& v : hex2->vertices)
        EXPECT_TRUE(wxRect(hexes[2]->rect).Inflate(1).Contains(v));
    EXPECT_TRUE(wxRect(hexes[2]->rect).Inflate(2).Contains(arrow->tailPt));
    // Honeycomb rows: no two boxes overlap by more than the slanted corners.
    for (size_t i = 1; i < hexes.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const wxRect overlap = hexes[i]->rect.Intersect(hexes[j]->rect);
            EXPECT_LE(overlap.width * overlap.height, s.x * s.y / 4) << i << " on " << j;
        }
}

TEST_F(GroupingTest, GridGivesEveryShapeTheFirstOnesSize)
{
    // Two circles end side by side, the second resized to the first one's size.
    Shape* c0 = Circle(wxRect(100, 100, 180, 180));
    Shape* c1 = Circle(wxRect(700, 500, 80, 80));
    SelectAll({c0, c1});
    EXPECT_EQ(ArrangeSelection(*model).bounds, wxRect(100, 100, 360, 180));
    EXPECT_EQ(c1->rect, wxRect(280, 100, 180, 180));
    EXPECT_EQ(c1->GetRadius(), 90);
    model->Unselect(nullptr);

    // Five rectangles: a row of four and one under the second.
    std::vector<Shape*> rects;
    for (int i = 0; i < 5; ++i)
        rects.push_back(Rectangle(wxRect(50 + 30 * i, 600 + 40 * i, 100 + 10 * i, 60 + 5 * i)));
    Shape* outside = Rectangle(wxRect(1300, 1300, 100, 60));
    Arrow* arrow = Connect(outside, rects[4]);
    SelectAll(rects);
    EXPECT_EQ(ArrangeSelection(*model).bounds, wxRect(50, 600, 400, 120));
    EXPECT_EQ(Offsets(rects), Points({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {100, 60}}));
    for (Shape* r : rects)
        EXPECT_EQ(r->rect.GetSize(), wxSize(100, 60));
    // The arrow ends on S4 where it is now, not where it was.
    EXPECT_TRUE(wxRect(rects[4]->rect).Inflate(2).Contains(arrow->headPt));
}

TEST_F(GroupingTest, FlatHexagonGroupIsTallerBy50AboveAndBelow)
{
    std::vector<Shape*> hexes;
    for (int i = 0; i < 16; ++i)
        hexes.push_back(Hexagon(wxPoint(1700 - 90 * i, 100 + 100 * i), true));
    const wxPoint s14 = hexes[14]->rect.GetPosition();
    const wxPoint s15 = hexes[15]->rect.GetPosition();
    SelectAll(hexes);
    const wxSize size = hexes[0]->rect.GetSize();

    const wxRect group = ArrangeSelection(*model).bounds;

    const Points places = FlatHexagonLayout(16, size);
    ASSERT_EQ(places.size(), 14u);
    EXPECT_EQ(Offsets(hexes), [&] {
        Points at = places;
        at.push_back(s14 - hexes[0]->rect.GetPosition());
        at.push_back(s15 - hexes[0]->rect.GetPosition());
        return at;
    }());
    // Every hexagon counts, the two left where they were included.
    wxRect around = hexes[0]->rect;
    for (Shape* h : hexes)
        around.Union(h->rect);
    EXPECT_EQ(group, wxRect(around.x, around.y - 50, around.width, around.height + 100));

    // Two of them only: the pair, 50 more above and below.
    model->Unselect(nullptr);
    Shape* a = Hexagon(wxPoint(100, 1800), true);
    Shape* b = Hexagon(wxPoint(900, 1900), true);
    SelectAll({a, b});
    const wxRect pair = ArrangeSelection(*model).bounds;
    const int c = 3 * size.x / 4, g = size.y / 2;
    EXPECT_EQ(b->rect.GetPosition(), wxPoint(100 + c, 1800 - g));
    EXPECT_EQ(pair, wxRect(100, 1800 - g - 50, c + size.x, g + size.y + 100));
}

TEST_F(GroupingTest, FreeTitlesLeaveTheGroupAndALoneShapeStays)
{
    auto* t1 = new Title("first", wxPoint(50, 50), model);
    auto* t2 = new Title("second", wxPoint(400, 50), model);
    model->shapes.push_back(t1);
    model->shapes.push_back(t2);
    Shape* hex = Hexagon(wxPoint(600, 400));
    const wxRect before = hex->rect;
    const wxRect t1Before = t1->rect;
    SelectAll({t1, hex, t2});

    EXPECT_EQ(ArrangeSelection(*model).bounds, before);
    EXPECT_EQ(hex->rect, before);
    EXPECT_EQ(t1->rect, t1Before);
    EXPECT_EQ(model->selection, std::vector<Shape*>{hex});
    for (Shape* t : {static_cast<Shape*>(t1), static_cast<Shape*>(t2)}) {
        EXPECT_FALSE(t->selected);
        EXPECT_EQ(t->penWidth, 1u);
    }
}

TEST_F(GroupingTest, GroupsOf100OrLessMakeNoCluster)
{
    const struct Case {
        const char* what;
        wxRect box;
    } cases[] = {
        {"100 x 80", {500, 500, 100, 80}},
        {"exactly 100 wide", {500, 500, 100, 300}},
        {"exactly 100 high", {500, 500, 300, 100}},
    };
    for (const Case& c : cases) {
        Shape* small = Rectangle(c.box);
        model->Select(small);
        model->modified = false;
        // No title prompt either: any dialog would fail the test.
        ClusterSelection(*model, 2);
        EXPECT_TRUE(model->clusters.empty()) << c.what;
        EXPECT_FALSE(small->IsClustered) << c.what;
        EXPECT_EQ(small->rect, c.box) << c.what;
        // Nothing changed, so there is nothing to save.
        EXPECT_FALSE(model->modified) << c.what;
        model->Unselect(nullptr);
    }
}

TEST_F(GroupingTest, ClustersAndArrowsNeverBecomeMembers)
{
    Shape* a = Rectangle(wxRect(100, 100, 200, 200));
    Shape* b = Rectangle(wxRect(400, 100, 200, 200));
    Cluster* inner = MakeCluster({a}, 3, wxRect(40, 40, 320, 320));
    Arrow* arrow = Connect(inner, b);

    for (Shape* alone : {static_cast<Shape*>(inner), static_cast<Shape*>(arrow)}) {
        model->Unselect(nullptr);
        model->Select(alone);
        ClusterSelection(*model, 2);
        EXPECT_EQ(model->clusters, ElementList<Cluster*>{inner});
        EXPECT_FALSE(alone->IsClustered);
    }
    EXPECT_EQ(model->arrows, ElementList<Arrow*>{arrow});
    // Teardown deletes everything once; the sanitizer catches a second owner.
}

TEST_F(GroupingTest, UnclusterFreesTheMembersAndDropsTheClusterWithItsArrows)
{
    Shape* a = Rectangle(wxRect(100, 100, 150, 150));
    Shape* b = Rectangle(wxRect(300, 100, 150, 150));
    Shape* outside = Rectangle(wxRect(900, 900, 150, 150));
    Cluster* first = MakeCluster({a, b}, 2, wxRect(40, 40, 500, 300));
    Shape* c = Rectangle(wxRect(100, 600, 150, 150));
    Cluster* second = MakeCluster({c}, 4, wxRect(0, 500, 400, 400));
    Shape* untouched = Rectangle(wxRect(1200, 100, 150, 150));
    Cluster* kept = MakeCluster({untouched}, 3, wxRect(1100, 40, 400, 300));
    Arrow* toCluster = Connect(outside, first);
    Arrow* betweenMembers = Connect(a, b);
    // The second cluster was collapsed: its member is hidden.
    c->IsVisible = false;
    model->Select(first);
    model->Select(outside);
    model->Select(second);
    UnclusterSelection(*model);

    EXPECT_EQ(model->clusters, ElementList<Cluster*>{kept});
    for (Shape* m : {a, b, c}) {
        EXPECT_FALSE(m->IsClustered);
        EXPECT_EQ(m->cluster, nullptr);
        EXPECT_EQ(std::count(model->shapes.begin(), model->shapes.end(), m), 1);
        // Free again, it must show: nothing else would make it visible.
        EXPECT_TRUE(m->IsVisible);
    }
    EXPECT_EQ(a->rect, wxRect(100, 100, 150, 150));
    EXPECT_EQ(model->selection, std::vector<Shape*>{outside});
    EXPECT_EQ(std::count(model->arrows.begin(), model->arrows.end(), toCluster), 0);
    EXPECT_EQ(model->arrows, ElementList<Arrow*>{betweenMembers});
    EXPECT_EQ(outside->arrows.size(), 0u);
    EXPECT_TRUE(model->modified);
}

TEST_F(GroupingTest, ReorganiseLeaves100AroundAnEllipseAnd60AroundTheOthers)
{
    const struct Case {
        int style;
        int margin;
    } cases[] = {{4, 100}, {2, 60}, {3, 60}};
    int y = 100;
    for (const Case& c : cases) {
        Shape* m0 = Rectangle(wxRect(200, y, 180, 135));
        Shape* m1 = Rectangle(wxRect(900, y + 300, 100, 100));
        Cluster* cluster = MakeCluster({m0, m1}, c.style, wxRect(100, y - 50, 1000, 600));
        // Once for this cluster, untitled, and once with a title: raised by 20.
        ReorganiseClusters(*model, cluster);
        EXPECT_EQ(m1->rect, wxRect(380, y, 180, 135)) << c.style;
        const wxRect expected(200 - c.margin, y - c.margin, 360 + 2 * c.margin, 135 + 2 * c.margin);
        EXPECT_EQ(cluster->rect, expected) << c.style;
        cluster->text = "Title";
        ReorganiseClusters(*model, cluster);
        EXPECT_EQ(cluster->rect,
                  wxRect(expected.x, expected.y - 20, expected.width, expected.height))
            << c.style;
        // Through the selection there is no title adjustment.
        model->Unselect(nullptr);
        model->Select(cluster);
        ReorganiseClusters(*model, nullptr);
        EXPECT_EQ(cluster->rect, expected) << c.style;
        EXPECT_EQ(model->selection, std::vector<Shape*>{cluster}) << c.style;
        model->Unselect(nullptr);
        y += 700;
    }
}

TEST_F(GroupingTest, ReorganiseEverySelectedClusterAndRerouteTheArrows)
{
    Shape* a = Rectangle(wxRect(100, 100, 150, 150));
    Shape* b = Rectangle(wxRect(100, 500, 150, 150));
    Shape* c = Rectangle(wxRect(900, 100, 150, 150));
    Shape* d = Rectangle(wxRect(900, 700, 150, 150));
    Cluster* left = MakeCluster({a, b}, 3, wxRect(0, 0, 400, 800));
    Cluster* right = MakeCluster({c, d}, 4, wxRect(800, 0, 400, 900));
    Shape* outside = Rectangle(wxRect(1500, 1500, 150, 150));
    Arrow* arrow = Connect(outside, d);
    model->Select(left);
    model->Select(right);
    model->Select(outside);

    ReorganiseClusters(*model, nullptr);

    EXPECT_EQ(b->rect, wxRect(250, 100, 150, 150));
    EXPECT_EQ(d->rect, wxRect(1050, 100, 150, 150));
    EXPECT_EQ(left->rect, wxRect(40, 40, 420, 270));
    EXPECT_EQ(right->rect, wxRect(800, 0, 500, 350));
    EXPECT_TRUE(wxRect(d->rect).Inflate(2).Contains(arrow->headPt));
    // What was selected stays selected: no member is left selected without showing it.
    EXPECT_EQ(model->selection, (std::vector<Shape*>{left, right, outside}));
}

TEST_F(GroupingTest, EmptyClusterIsLeftAloneWithoutAMessage)
{
    Cluster* cluster = MakeCluster({}, 2, wxRect(300, 300, 400, 300));
    ReorganiseClusters(*model, cluster);
    model->Select(cluster);
    ReorganiseClusters(*model, nullptr);
    EXPECT_EQ(cluster->rect, wxRect(300, 300, 400, 300));
}

TEST_F(GroupingTest, FreePlaceSeesTopLevelShapesAndClustersOnly)
{
    EXPECT_EQ(FindFreePlace(*model, wxSize(200, 200), nullptr), wxPoint(0, 0));

    Shape* corner = Rectangle(wxRect(0, 0, 300, 100));
    EXPECT_EQ(FindFreePlace(*model, wxSize(200, 200), nullptr), wxPoint(300, 0));
    EXPECT_EQ(FindFreePlace(*model, wxSize(200, 200), corner), wxPoint(0, 0));

    // A cluster counts with its whole outline; its members are inside it and not asked.
    Shape* member = Rectangle(wxRect(350, 20, 100, 100));
    Cluster* cluster = MakeCluster({member}, 3, wxRect(300, 0, 400, 150));
    EXPECT_EQ(FindFreePlace(*model, wxSize(200, 200), nullptr), wxPoint(700, 0));
    EXPECT_EQ(FindFreePlace(*model, wxSize(200, 200), cluster), wxPoint(300, 0));

    // The area is the model's placement area (or its view's visible area where that is larger).
    const wxSize area = model->placementArea;
    EXPECT_EQ(FindFreePlace(*model, wxSize(area.x + 1, 10), nullptr), wxPoint(-1, -1));
    EXPECT_EQ(FindFreePlace(*model, wxSize(area.x, 10), nullptr), wxPoint(0, 150));
}
