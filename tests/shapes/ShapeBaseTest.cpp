// Geometry of the shape record: default placement, hit testing, outline intersection, the
// segment helpers, cloning and what deleting a shape does to its arrows.
#include <gtest/gtest.h>

#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

TEST(ShapeBase, DefaultRectangleIsCentredOnThePoint)
{
    Shape s(wxPoint(400, 300), 0, nullptr);
    // The size is 180 by 135, and halving the odd height drops the fraction: x = 400 - 90 = 310
    // and y = 300 - 67 = 233. GetCentre must round the same way to come back to 300.
    EXPECT_EQ(s.rect, wxRect(310, 233, 180, 135));
    EXPECT_EQ(s.anchor, wxPoint(310, 233));
    EXPECT_EQ(s.Kind(), ElementKind::Rectangle);
    EXPECT_EQ(s.fillColor, wxColour(0, 255, 255));
    EXPECT_EQ(s.textColor, *wxBLACK);
    EXPECT_EQ(s.fontsize, 12);
    EXPECT_EQ(s.penWidth, 1u);
    EXPECT_EQ(s.corners.size(), 4u);
    EXPECT_EQ(s.GetCentre(), wxPoint(400, 300));
}

TEST(ShapeBase, HitTestHonoursVisibilityAndExclusiveRightEdge)
{
    Shape s(wxPoint(400, 300), 0, nullptr);
    const wxRect r = s.rect;
    EXPECT_TRUE(s.HitTest(wxPoint(400, 300)));
    // The rectangle covers x from 310 to 489, so 489 is the last column that hits and 490 already
    // misses. Rows end the same way, at 367.
    EXPECT_TRUE(s.HitTest(wxPoint(r.x + r.width - 1, r.y)));
    EXPECT_FALSE(s.HitTest(wxPoint(r.x + r.width, r.y)));
    EXPECT_FALSE(s.HitTest(wxPoint(r.x, r.y + r.height)));
    s.IsVisible = false;
    EXPECT_FALSE(s.HitTest(wxPoint(400, 300)));
}

TEST(ShapeBase, OutlineIntersectionFindsTheEdgeInOrder)
{
    Shape s(wxPoint(400, 300), 0, nullptr); // (310, 233) .. (489, 367)
    wxPoint out(-1, -1);
    ASSERT_TRUE(s.IntersectOutline(Segment(wxPoint(400, 300), wxPoint(400, 100)), out));
    EXPECT_EQ(out, wxPoint(400, 233));
    ASSERT_TRUE(s.IntersectOutline(Segment(wxPoint(400, 300), wxPoint(700, 300)), out));
    // The right edge lies on the last covered column, 310 + 180 - 1 = 489, in line with the hit
    // test, and not on x + width. The bottom edge below is 367 for the same reason.
    EXPECT_EQ(out, wxPoint(489, 300));
    ASSERT_TRUE(s.IntersectOutline(Segment(wxPoint(400, 300), wxPoint(400, 600)), out));
    EXPECT_EQ(out, wxPoint(400, 367));
    ASSERT_TRUE(s.IntersectOutline(Segment(wxPoint(400, 300), wxPoint(100, 300)), out));
    EXPECT_EQ(out, wxPoint(310, 300));

    // Through the top-right corner exactly: the top edge is tried first and accepts it.
    Shape sq(wxPoint(0, 0), 0, nullptr);
    // A width of 101 puts the last column at 100, so the diagonal from (50, 50) meets the top and
    // right edges at the one point (100, 0). Only rect is changed here, so the outline has to
    // follow it.
    sq.rect = wxRect(0, 0, 101, 101);
    ASSERT_TRUE(sq.IntersectOutline(Segment(wxPoint(50, 50), wxPoint(150, -50)), out));
    EXPECT_EQ(out, wxPoint(100, 0));

    // A segment that stays inside leaves out untouched.
    out = wxPoint(7, 7);
    EXPECT_FALSE(s.IntersectOutline(Segment(wxPoint(390, 290), wxPoint(410, 310)), out));
    EXPECT_EQ(out, wxPoint(7, 7));
}

TEST(SegmentHelpers, CrossIntersectAndDistance)
{
    struct Case {
        Segment a, b;
        bool cross;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 10, 10, 0}, true},  // an X
        {{0, 0, 10, 0}, {5, 0, 5, 10}, true},    // touching end point
        {{0, 0, 10, 0}, {0, 5, 10, 5}, false},   // parallel
        {{0, 0, 10, 0}, {20, -5, 20, 5}, false}, // beyond the end
        {{0, 0, 10, 0}, {0, 0, 10, 0}, false},   // collinear: same orientation sign 0
    };
    // A touching end point counts as crossing but identical segments do not, so false does not
    // mean that two segments share no point.
    for (const Case& c : cases)
        EXPECT_EQ(SegmentsCross(c.a, c.b), c.cross)
            << c.a.x1 << "," << c.a.y1 << " " << c.b.x1 << "," << c.b.y1;

    wxRealPoint p;
    EXPECT_TRUE(SegmentIntersection({0, 0, 10, 10}, {0, 10, 10, 0}, p));
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 5);
    EXPECT_FALSE(SegmentIntersection({0, 0, 10, 0}, {0, 5, 10, 5}, p));
    // The lines meet beyond the first segment: the point is written, the answer is false.
    EXPECT_FALSE(SegmentIntersection({0, 0, 1, 0}, {5, -5, 5, 5}, p));
    EXPECT_DOUBLE_EQ(p.x, 5);

    EXPECT_DOUBLE_EQ(DistanceToSegment({0, 0, 10, 0}, wxPoint(5, 3)), 3);
    // The point lies past the end at x = 10, so the distance runs to the end point (10, 0): legs 3
    // and 4 give 5, where the endless line would give 4.
    EXPECT_DOUBLE_EQ(DistanceToSegment({0, 0, 10, 0}, wxPoint(13, 4)), 5);
    // A segment of zero length has no direction to project on and must act as a point: from (2, 2)
    // to (5, 6) is again 3, 4, 5.
    EXPECT_DOUBLE_EQ(DistanceToSegment({2, 2, 2, 2}, wxPoint(5, 6)), 5);
}

TEST(ShapeBase, CloningAClusterCopiesItsMembersDeeply)
{
    Cluster c(wxPoint(300, 300), 2);
    Shape* members[3];
    for (int i = 0; i < 3; ++i) {
        // Each member gets its own centre, so the rect comparison below also catches members
        // copied in the wrong order.
        members[i] = new Shape(wxPoint(100 * i, 0), 0, nullptr);
        c.AddMember(members[i]);
    }
    c.IsExpanded = false;
    std::unique_ptr<Shape> copy(c.Clone());
    auto* cc = dynamic_cast<Cluster*>(copy.get());
    ASSERT_NE(cc, nullptr);
    // This has to stop the test on failure, because the loop below indexes members up to 2.
    ASSERT_EQ(cc->members.size(), 3u);
    EXPECT_FALSE(cc->IsExpanded);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(cc->members[i], members[i]);
        // Each copied member must point back to the copy, while the originals keep pointing to c.
        EXPECT_EQ(cc->members[i]->cluster, cc);
        EXPECT_TRUE(cc->members[i]->arrows.empty());
        EXPECT_EQ(cc->members[i]->rect, members[i]->rect);
        EXPECT_EQ(members[i]->cluster, &c);
    }
}

TEST(ShapeBase, CloningAnArrowGivesAPlainShape)
{
    Shape a(wxPoint(0, 0), 0, nullptr), b(wxPoint(500, 0), 0, nullptr);
    auto* arrow = new Arrow(&a, &b, 1);
    std::unique_ptr<Shape> copy(arrow->Clone());
    EXPECT_EQ(copy->Kind(), ElementKind::Arrow);
    // The clone reports the Arrow kind without being an Arrow object, so Kind() alone does not
    // justify a static cast to Arrow.
    EXPECT_EQ(dynamic_cast<Arrow*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->arrows.empty());
    // Deleting the arrow must take it out of the lists at both ends, or a and b would keep
    // dangling pointers. It happens while both shapes are still alive.
    delete arrow;
    EXPECT_TRUE(a.arrows.empty());
    EXPECT_TRUE(b.arrows.empty());
}
