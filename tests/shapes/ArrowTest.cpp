// Arrows as connectors: routing between the outlines of their shapes, the stairs cases,
// hiding and reappearing as the shapes move, hit testing per look, text placement, and what
// they leave on screen and on paper.
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "TestSupport.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "shapes/Shape.h"

// Readable failure messages for the toolkit's geometry types.
void PrintTo(const wxPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
void PrintTo(const wxRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

// A plain rectangle with the given box; the routing only looks at rect and the outline.
std::unique_ptr<Shape> Box(int x, int y, int w, int h)
{
    auto s = std::make_unique<Shape>(wxPoint(0, 0), 0, nullptr);
    s->rect = wxRect(x, y, w, h);
    return s;
}

// Arrows in these tests are owned here; they must go before their shapes.
struct Connected {
    std::unique_ptr<Shape> tail, head;
    std::unique_ptr<Arrow> arrow;

    Connected(std::unique_ptr<Shape> t, std::unique_ptr<Shape> h, int style)
        : tail(std::move(t)), head(std::move(h)),
          arrow(std::make_unique<Arrow>(tail.get(), head.get(), style))
    {
    }
    ~Connected() { arrow.reset(); }
};

bool IsRed(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 180 && img.GetGreen(x, y) < 90 && img.GetBlue(x, y) < 90;
}

bool IsDark(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) < 120 && img.GetGreen(x, y) < 120 && img.GetBlue(x, y) < 120;
}

int CountIf(const wxImage& img, const wxRect& area, bool (*pred)(const wxImage&, int, int))
{
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (pred(img, x, y))
                ++n;
    return n;
}

int CountNonWhite(const wxImage& img)
{
    int n = 0;
    const unsigned char* p = img.GetData();
    for (int i = 0; i < img.GetWidth() * img.GetHeight(); ++i, p += 3)
        if (p[0] != 255 || p[1] != 255 || p[2] != 255)
            ++n;
    return n;
}

// What the arrow draws on a white screen of the given size.
wxImage DrawOnScreen(Arrow& arrow, const wxSize& size = wxSize(320, 200))
{
    return testsupport::DrawOnWhite([&](wxDC& dc, wxGraphicsContext* gc) { arrow.Draw(dc, gc); },
                                    size);
}

// What the arrow prints on white paper of the given size.
wxImage DrawOnPaper(Arrow& arrow, const wxSize& size = wxSize(320, 200))
{
    wxBitmap bmp(size, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        arrow.DrawOnDC(dc);
    }
    return bmp.ConvertToImage();
}

} // namespace

TEST(ArrowRouting, StraightArrowRunsBetweenFacingEdges)
{
    // Side by side at the same height: centres (200, 300) and (600, 300).
    Connected c(std::make_unique<Shape>(wxPoint(200, 300), 0, nullptr),
                std::make_unique<Shape>(wxPoint(600, 300), 0, nullptr), 1);
    Arrow& a = *c.arrow;
    EXPECT_EQ(a.Kind(), ElementKind::Arrow);
    EXPECT_EQ(a.style, 0);
    EXPECT_FALSE(a.hidden);
    EXPECT_EQ(a.tailPt, wxPoint(289, 300)); // tail's right edge, x + width - 1
    EXPECT_EQ(a.headPt, wxPoint(510, 300)); // head's left edge
    EXPECT_EQ(a.controlPts[0], a.tailPt);
    EXPECT_EQ(a.controlPts[1], wxPoint(399, 300));
    EXPECT_EQ(a.controlPts[2], wxPoint(399, 300));
    EXPECT_EQ(a.controlPts[3], a.headPt);
    ASSERT_NE(a.GetBoundingRect(), nullptr);
    EXPECT_EQ(*a.GetBoundingRect(), wxRect(289, 300, 222, 1));

    // Routing again does not attach twice.
    a.RouteStraight();
    EXPECT_EQ(c.tail->arrows, std::vector<Arrow*>{&a});
    EXPECT_EQ(c.head->arrows, std::vector<Arrow*>{&a});
}

TEST(ArrowRouting, ArrowsEndOnRoundAndHexagonalOutlines)
{
    auto circle = std::make_unique<Circle>(wxPoint(200, 300), nullptr);
    auto hex = std::make_unique<Hex>(wxPoint(700, 300), 0, nullptr);
    const wxRect cr = circle->rect;
    const wxPoint cc(cr.x + cr.width / 2, cr.y + cr.height / 2);
    int left = hex->vertices[0].x;
    for (const wxPoint& v : hex->vertices)
        left = std::min(left, v.x);
    Connected c(std::move(circle), std::move(hex), 1);
    const Arrow& a = *c.arrow;
    EXPECT_FALSE(a.hidden);
    // On the rim of the circle, not on the corner of its box, and on the hexagon's left side.
    EXPECT_NEAR(std::hypot(a.tailPt.x - cc.x, a.tailPt.y - cc.y), cr.width / 2.0, 10);
    EXPECT_GT(a.tailPt.x, cc.x);
    EXPECT_EQ(a.headPt.x, left);
}

TEST(ArrowRouting, StairsCasesTable)
{
    struct Case {
        const char* name;
        wxRect tail, head;
        int kind;
        bool hidden;
        wxPoint cp[4];
        wxRect corridor;
    } cases[] = {
        {"5 vertical first",
         {200, 200, 60, 40},
         {100, 100, 60, 40},
         5,
         false,
         {{230, 200}, {230, 170}, {130, 170}, {130, 139}},
         {130, 139, 101, 62}},
        // Negative coordinates: the middle of the facing edges truncates toward zero.
        {"5 horizontal first",
         {-200, 130, 60, 40},
         {-300, 100, 60, 40},
         5,
         false,
         {{-200, 150}, {-220, 150}, {-220, 120}, {-241, 120}},
         {-241, 120, 42, 31}},
        // Centres differ by (100, -100) with a gap: up from the tail's top edge, across the
        // middle of the gap, up into the head's bottom edge.
        {"6 vertical first",
         {-30, -20, 60, 40},
         {70, -120, 60, 40},
         6,
         false,
         {{0, -20}, {0, -50}, {100, -50}, {100, -81}},
         {0, -81, 101, 62}},
        {"6 horizontal first",
         {0, 30, 60, 40},
         {100, 0, 60, 40},
         6,
         false,
         {{59, 50}, {80, 50}, {80, 20}, {100, 20}},
         {59, 20, 42, 31}},
        {"9 vertical first",
         {200, 0, 60, 40},
         {100, 100, 60, 40},
         9,
         false,
         {{230, 39}, {230, 70}, {130, 70}, {130, 100}},
         {130, 39, 101, 62}},
        {"9 horizontal first",
         {200, 0, 60, 40},
         {100, 30, 60, 40},
         9,
         false,
         {{200, 20}, {180, 20}, {180, 50}, {159, 50}},
         {159, 20, 42, 31}},
        // Overlapping edges: the middle rounds toward minus infinity, not toward zero. The
        // shapes overlap, so the route is kept but not shown.
        {"9 horizontal first, overlapping",
         {100, 0, 60, 40},
         {46, 30, 60, 40},
         9,
         true,
         {{130, 20}, {103, 20}, {103, 50}, {76, 50}},
         {100, 20, 6, 31}},
        {"10 vertical first",
         {0, 0, 60, 40},
         {100, 100, 60, 40},
         10,
         false,
         {{30, 39}, {30, 70}, {130, 70}, {130, 100}},
         {30, 39, 101, 62}},
        {"10 horizontal first",
         {0, 0, 60, 40},
         {100, 30, 60, 40},
         10,
         false,
         {{59, 20}, {80, 20}, {80, 50}, {100, 50}},
         {59, 20, 42, 31}},
        {"17 level, head left",
         {200, 0, 60, 40},
         {0, 10, 60, 40},
         17,
         false,
         {{200, 21}, {129, 24}, {129, 24}, {59, 28}},
         {59, 22, 142, 7}},
        {"18 level, head right",
         {0, 0, 60, 40},
         {200, -10, 60, 40},
         18,
         false,
         {{59, 18}, {129, 14}, {129, 14}, {200, 11}},
         {59, 18, 142, 5}},
        {"36 straight above",
         {0, 100, 60, 40},
         {10, 0, 60, 40},
         36,
         false,
         {{32, 100}, {35, 69}, {35, 69}, {38, 39}},
         {28, 39, 5, 62}},
        {"40 straight below",
         {0, 0, 60, 40},
         {-10, 100, 60, 40},
         40,
         false,
         {{28, 39}, {25, 69}, {25, 69}, {22, 100}},
         {22, 39, 7, 62}},
        // Small shapes that do not overlap: 20 pixels apart one way is enough to route.
        {"18 at exactly 20",
         {-5, -5, 10, 10},
         {15, -5, 10, 10},
         18,
         false,
         {{4, 0}, {9, 0}, {9, 0}, {15, 0}},
         {4, -2, 12, 5}},
        {"40 at exactly 20",
         {-5, -5, 10, 10},
         {-5, 15, 10, 10},
         40,
         false,
         {{0, 4}, {0, 9}, {0, 9}, {0, 15}},
         {-2, 4, 5, 12}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Connected c(Box(k.tail.x, k.tail.y, k.tail.width, k.tail.height),
                    Box(k.head.x, k.head.y, k.head.width, k.head.height), 2);
        Arrow& a = *c.arrow;
        EXPECT_EQ(a.stairsKind, k.kind);
        EXPECT_EQ(a.hidden, k.hidden);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.controlPts[i], k.cp[i]) << "control point " << i;
        EXPECT_EQ(a.tailPt, k.cp[0]);
        EXPECT_EQ(a.headPt, k.cp[3]);
        EXPECT_EQ(a.rect, k.corridor);
        EXPECT_EQ(c.tail->arrows, std::vector<Arrow*>{&a});
        EXPECT_EQ(c.head->arrows, std::vector<Arrow*>{&a});
    }
}

TEST(ArrowRouting, StairsBetweenCentresCloserThanTwentyStayHidden)
{
    // The shapes do not overlap, yet there is no route: the arrow must not show stale points.
    for (const wxPoint& offset : {wxPoint(15, 15), wxPoint(19, -19), wxPoint(-19, 0)}) {
        SCOPED_TRACE(offset.x * 100 + offset.y);
        Connected c(Box(-5, -5, 10, 10), Box(offset.x - 5, offset.y - 5, 10, 10), 2);
        EXPECT_EQ(c.arrow->stairsKind, 0);
        EXPECT_TRUE(c.arrow->hidden);
        EXPECT_EQ(c.arrow->GetBoundingRect(), nullptr);
        EXPECT_FALSE(c.arrow->HitTest(wxPoint(0, 0)));

        // Moved to 20 pixels apart it is routed and shown.
        const wxPoint to20(offset.x == 0 ? 0 : (offset.x > 0 ? 20 : -20) - offset.x, 0);
        c.head->MoveBy(to20);
        EXPECT_NE(c.arrow->stairsKind, 0);
        EXPECT_FALSE(c.arrow->hidden);
        ASSERT_NE(c.arrow->GetBoundingRect(), nullptr);
    }
}

TEST(ArrowRouting, ArrowsFollowTheirShapesAndHideWhileTheyOverlap)
{
    for (int style : {1, 2, 4}) {
        SCOPED_TRACE(style);
        Connected c(Box(0, 0, 100, 60), Box(300, 200, 100, 60), style);
        Arrow& a = *c.arrow;
        ASSERT_FALSE(a.hidden);
        const wxPoint oldHead = a.headPt;

        // Drag the head onto the tail: the arrow disappears.
        c.head->MoveBy(wxPoint(-280, -190));
        EXPECT_TRUE(a.hidden);
        EXPECT_EQ(a.GetBoundingRect(), nullptr);
        EXPECT_FALSE(a.HitTest(a.tailPt));

        // Pull it away to the right: it comes back with new end points on the facing edges.
        c.head->MoveBy(wxPoint(480, -10));
        EXPECT_FALSE(a.hidden);
        EXPECT_NE(a.headPt, oldHead);
        EXPECT_EQ(a.tailPt.x, 99);
        EXPECT_EQ(a.headPt.x, 500);
        ASSERT_NE(a.GetBoundingRect(), nullptr);

        // Moving the tail re-routes too.
        c.tail->MoveBy(wxPoint(5, 0));
        EXPECT_FALSE(a.hidden);
        EXPECT_EQ(a.tailPt, wxPoint(104, 30));
    }
}

TEST(ArrowRouting, MissingOrDyingEndsHideTheArrow)
{
    auto s = Box(0, 0, 100, 60);
    {
        Arrow a(s.get(), nullptr, 1);
        EXPECT_TRUE(a.hidden);
        EXPECT_TRUE(s->arrows.empty()); // never routed, never attached
        EXPECT_EQ(a.GetBoundingRect(), nullptr);
    }
    {
        Connected c(Box(0, 0, 100, 60), Box(300, 0, 100, 60), 1);
        Arrow& a = *c.arrow;
        const wxPoint head = a.headPt;
        c.head->deleting = true;
        EXPECT_TRUE(a.UpdateHidden());
        // Without its head the arrow reports the point it last had, or the far corner of its
        // box when that point is the "no point" marker of old files.
        EXPECT_EQ(a.FindHeadPt(), head);
        a.headPt = wxPoint(65535, 10);
        a.rect = wxRect(10, 20, 30, 40);
        EXPECT_EQ(a.FindHeadPt(), wxPoint(39, 59));
        c.head->deleting = false;

        c.tail->deleting = true;
        EXPECT_TRUE(a.UpdateHidden());
        const wxPoint tail = a.tailPt;
        EXPECT_EQ(a.FindTailPt(), tail);
        a.tailPt = wxPoint(3, 65535);
        EXPECT_EQ(a.FindTailPt(), wxPoint(10, 20));
        c.tail->deleting = false;
    }
}

namespace {

std::vector<wxString> g_reported;

void RecordAssert(const wxString&, int, const wxString& func, const wxString&, const wxString& msg)
{
    g_reported.push_back(func + ": " + msg);
}

} // namespace

TEST(ArrowRouting, FarAttachmentPointsAreReportedButKept)
{
    g_reported.clear();
    wxAssertHandler_t previous = wxSetAssertHandler(RecordAssert);
    {
        Connected c(Box(11000, 0, 100, 60), Box(11000, 12000, 100, 60), 1);
        g_reported.clear();
        const wxPoint head = c.arrow->FindHeadPt();
        const wxPoint tail = c.arrow->FindTailPt();
        EXPECT_EQ(head, wxPoint(11050, 12000));
        EXPECT_EQ(tail, wxPoint(11050, 59));
    }
    wxSetAssertHandler(previous);
    const std::vector<wxString> expected = {
        "Arrow::FindHeadPt: headPt.x < 10000",
        "Arrow::FindHeadPt: headPt.y < 10000",
        "Arrow::FindTailPt: tailPt.x < 10000",
    };
    EXPECT_EQ(g_reported, expected);
}

TEST(ArrowGeometry, CurveBowsToTheLeftOfTravel)
{
    const wxRealPoint c = CurveControlPoint(wxPoint(0, 0), wxPoint(200, 0), 100);
    EXPECT_DOUBLE_EQ(c.x, 100);
    EXPECT_DOUBLE_EQ(c.y, -100);
    const wxRealPoint down = CurveControlPoint(wxPoint(0, 0), wxPoint(0, 200), 100);
    EXPECT_DOUBLE_EQ(down.x, 100);
    EXPECT_DOUBLE_EQ(down.y, 100);
    const wxRealPoint none = CurveControlPoint(wxPoint(7, 9), wxPoint(7, 9), 100);
    EXPECT_DOUBLE_EQ(none.x, 7);
    EXPECT_DOUBLE_EQ(none.y, 9);
    const wxRealPoint mid = CurvePoint(wxRealPoint(0, 0), c, wxRealPoint(200, 0), 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 100);
    EXPECT_DOUBLE_EQ(mid.y, -50);
}

TEST(ArrowGeometry, TextAngleIsNeverUpsideDown)
{
    struct Case {
        double dx, dy;
    } cases[] = {{200, 0},  {-200, 0}, {-200, 1},  {-200, -1}, {0, 100},
                 {0, -100}, {-50, 80}, {-50, -80}, {50, -80}};
    for (const Case& k : cases) {
        const double a = UprightTextAngle(k.dx, k.dy);
        // The text's baseline runs along the arrow, and its "up" never points down the screen.
        EXPECT_NEAR(std::sin(a) * k.dx - std::cos(a) * k.dy, 0, 1e-9) << k.dx << "," << k.dy;
        EXPECT_GE(std::cos(a), -1e-12) << k.dx << "," << k.dy;
    }
    EXPECT_NEAR(std::cos(UprightTextAngle(-200, 0)), 1, 1e-12);
}

TEST(ArrowGeometry, TextFollowsTheArrowItIsDrawnAlong)
{
    // A straight arrow drawn from right to left keeps its text upright.
    {
        Connected c(Box(300, 0, 100, 60), Box(0, 0, 100, 60), 1);
        const double a = c.arrow->TextAngle(c.arrow->tailPt, c.arrow->headPt);
        EXPECT_NEAR(std::cos(a), 1, 1e-12);
        EXPECT_NEAR(std::sin(a), 0, 1e-12);
    }
    // Stairs text lies along the middle stretch; a level or aligned route has none, and its
    // text follows the single run instead of lying across it.
    struct Case {
        const char* name;
        wxRect tail, head;
        double cos, sin;
    } cases[] = {
        {"across the gap", {-30, -20, 60, 40}, {70, -120, 60, 40}, 1, 0},
        {"up between the edges", {0, 30, 60, 40}, {100, 0, 60, 40}, 0, -1},
        {"aligned below", {0, 0, 60, 40}, {0, 100, 60, 40}, 0, 1},
        {"level", {0, 0, 60, 40}, {200, 0, 60, 40}, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Connected c(Box(k.tail.x, k.tail.y, k.tail.width, k.tail.height),
                    Box(k.head.x, k.head.y, k.head.width, k.head.height), 2);
        const double a = c.arrow->TextAngle(c.arrow->controlPts[1], c.arrow->controlPts[2]);
        EXPECT_NEAR(std::cos(a), k.cos, 1e-9);
        EXPECT_NEAR(std::sin(a), k.sin, 1e-9);
    }
}

TEST(ArrowGeometry, BoundingRectFollowsTheLook)
{
    Connected straight(Box(0, 0, 100, 60), Box(300, 200, 100, 60), 1);
    ASSERT_NE(straight.arrow->GetBoundingRect(), nullptr);
    const wxPoint t = straight.arrow->tailPt, h = straight.arrow->headPt;
    EXPECT_EQ(*straight.arrow->GetBoundingRect(), wxRect(t.x, t.y, h.x - t.x + 1, h.y - t.y + 1));

    // A curve's box holds its control points, not its bow.
    Connected curved(Box(0, 0, 100, 60), Box(300, 0, 100, 60), 4);
    ASSERT_NE(curved.arrow->GetBoundingRect(), nullptr);
    EXPECT_EQ(*curved.arrow->GetBoundingRect(), wxRect(99, 30, 202, 1));

    // Unknown looks keep whatever box they had.
    curved.arrow->arrowStyle = 7;
    curved.arrow->rect = wxRect(1, 2, 3, 4);
    EXPECT_EQ(*curved.arrow->GetBoundingRect(), wxRect(1, 2, 3, 4));
}

TEST(ArrowGeometry, HitTestPerLook)
{
    Connected c(Box(-500, -500, 10, 10), Box(500, 500, 10, 10), 1);
    Arrow& a = *c.arrow;
    a.tailPt = wxPoint(0, 0);
    a.headPt = wxPoint(200, 0);
    a.controlPts[0] = wxPoint(0, 0);
    a.controlPts[1] = wxPoint(0, 100);
    a.controlPts[2] = wxPoint(200, 100);
    a.controlPts[3] = wxPoint(200, 0);
    struct Case {
        int style;
        wxPoint pt;
        bool hit;
    } cases[] = {
        {1, {100, 3}, true},    {1, {100, 4}, false}, {1, {203, 0}, true},   {1, {100, 50}, false},
        {2, {3, 50}, true},     {2, {4, 50}, false},  {2, {100, 97}, true},  {2, {100, 96}, false},
        {2, {197, 50}, true},   {2, {100, 0}, false}, {4, {100, -50}, true}, {4, {100, -45}, true},
        {4, {100, -44}, false}, {4, {100, 0}, false}, {4, {0, 0}, true},     {4, {200, 0}, true},
        {3, {100, -50}, true},  {3, {100, 0}, false}, {5, {100, 0}, true},
    };
    for (const Case& k : cases) {
        a.arrowStyle = k.style;
        EXPECT_EQ(a.HitTest(k.pt), k.hit)
            << "style " << k.style << " at " << k.pt.x << "," << k.pt.y;
    }
    a.arrowStyle = 1;
    a.IsVisible = false;
    EXPECT_FALSE(a.HitTest(wxPoint(100, 0)));
    a.IsVisible = true;
    a.hidden = true;
    EXPECT_FALSE(a.HitTest(wxPoint(100, 0)));
}

TEST(ArrowGeometry, TextBoxSitsOnTheArrowsMiddle)
{
    Connected c(Box(-500, -500, 10, 10), Box(500, 500, 10, 10), 1);
    Arrow& a = *c.arrow;
    a.text = "Cause";
    a.tailPt = wxPoint(0, 0);
    a.headPt = wxPoint(200, 0);
    a.controlPts[1] = wxPoint(40, 60);
    a.controlPts[2] = wxPoint(40, 160);
    const wxPoint middles[] = {{0, 0}, {100, 0}, {40, 110}, {100, -50}, {100, -50}};
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        a.arrowStyle = style;
        a.textRect = wxRect();
        a.LayoutText();
        const wxRect& r = a.textRect;
        EXPECT_GT(r.width, 200);
        EXPECT_GT(r.height, 0);
        EXPECT_EQ(r.y + r.height, middles[style].y); // bottom edge on the middle
        EXPECT_NEAR(r.x + r.width / 2.0, middles[style].x, 1);
    }
    a.arrowStyle = 9;
    a.textRect = wxRect(1, 2, 3, 4);
    a.LayoutText();
    EXPECT_EQ(a.textRect, wxRect(1, 2, 3, 4));
}

TEST(ArrowGeometry, TextAlongACurveIsCentredAndCutAtTheEnd)
{
    const wxRealPoint p0(0, 0), p2(200, 0);
    const wxRealPoint c = CurveControlPoint(wxPoint(0, 0), wxPoint(200, 0), 100);

    // A short text is centred on the curve and reads in order along it.
    {
        const std::vector<double> widths(4, 10.0);
        const auto g = LayoutAlongCurve(p0, c, p2, widths, 200, 199, true);
        ASSERT_EQ(g.size(), 4u);
        for (size_t i = 0; i < g.size(); ++i)
            EXPECT_EQ(g[i].index, i);
        EXPECT_NEAR((g[1].pos.x + g[2].pos.x) / 2, 100, 0.5);
        EXPECT_NEAR(g[1].pos.y, -50, 1);
        EXPECT_LT(g[0].pos.x, g[3].pos.x);
        EXPECT_NEAR(g[1].angle, -g[2].angle, 0.05); // symmetric about the top of the bow
    }
    // A text longer than the curve starts before it, extrapolated along the first piece, and
    // stops at its end.
    {
        const std::vector<double> widths(40, 10.0);
        const auto g = LayoutAlongCurve(p0, c, p2, widths, 200, 199, true);
        ASSERT_FALSE(g.empty());
        EXPECT_LT(g.size(), widths.size());
        EXPECT_LT(g.front().pos.x, 0);
        EXPECT_GT(g.front().pos.y, 0); // the first piece climbs, so backwards it goes down
        const wxRealPoint& last = g.back().pos;
        EXPECT_LE(std::hypot(last.x - p2.x, last.y - p2.y), 15);
    }
    // Running leftwards, the text is laid from its end and turned, so it reads left to right.
    {
        const wxRealPoint cr = CurveControlPoint(wxPoint(200, 0), wxPoint(0, 0), 100);
        const std::vector<double> widths(4, 10.0);
        const auto g = LayoutAlongCurve(p2, cr, p0, widths, 200, 199, true);
        ASSERT_EQ(g.size(), 4u);
        EXPECT_EQ(g[0].index, 3u);
        EXPECT_EQ(g[3].index, 0u);
        EXPECT_GT(g[0].pos.x, g[3].pos.x); // the last character sits on the right
        for (const CurveGlyph& x : g)
            EXPECT_GT(std::cos(x.angle), 0.5);
    }
}

TEST(ArrowDrawing, HiddenOrInvisibleArrowsDrawNothing)
{
    Connected c(Box(10, 70, 60, 60), Box(250, 70, 60, 60), 1);
    Arrow& a = *c.arrow;
    a.text = "label";
    ASSERT_GT(CountNonWhite(DrawOnScreen(a)), 0);

    a.hidden = true;
    EXPECT_EQ(CountNonWhite(DrawOnScreen(a)), 0);
    EXPECT_EQ(CountNonWhite(DrawOnPaper(a)), 0);
    a.hidden = false;
    a.IsVisible = false;
    EXPECT_EQ(CountNonWhite(DrawOnScreen(a)), 0);
    a.IsVisible = true;

    // Without a graphics context there is nothing to draw with.
    wxBitmap bmp(50, 50, 24);
    wxMemoryDC dc(bmp);
    a.Draw(dc, nullptr);
}

TEST(ArrowDrawing, SelectedArrowsAreRedOnScreenAndBlackOnPaper)
{
    for (int style : {1, 2, 4}) {
        SCOPED_TRACE(style);
        Connected c(Box(10, 120, 60, 60), Box(250, 20, 60, 60), style);
        Arrow& a = *c.arrow;
        ASSERT_FALSE(a.hidden);
        const wxRect tailArea(a.tailPt.x - 6, a.tailPt.y - 6, 13, 13);
        const wxRect headArea(a.headPt.x - 12, a.headPt.y - 12, 25, 25);

        wxImage plain = DrawOnScreen(a);
        EXPECT_EQ(CountIf(plain, wxRect(0, 0, 320, 200), IsRed), 0);
        EXPECT_GT(CountIf(plain, tailArea, IsDark), 10);

        a.selected = true;
        wxImage screen = DrawOnScreen(a);
        EXPECT_GT(CountIf(screen, tailArea, IsRed), 10); // the tail circle
        EXPECT_GT(CountIf(screen, headArea, IsRed), 10); // the head
        // The tail circle is white inside.
        const wxColour inside(screen.GetRed(a.tailPt.x, a.tailPt.y),
                              screen.GetGreen(a.tailPt.x, a.tailPt.y),
                              screen.GetBlue(a.tailPt.x, a.tailPt.y));
        EXPECT_EQ(inside, *wxWHITE);

        wxImage paper = DrawOnPaper(a);
        EXPECT_EQ(CountIf(paper, wxRect(0, 0, 320, 200), IsRed), 0);
        EXPECT_GT(CountIf(paper, tailArea, IsDark), 10);
        EXPECT_GT(CountIf(paper, headArea, IsDark), 10);
    }
}

// Far out an arrow is its shaft alone, filled as the band its pen covers: dark (red when
// selected) along every stretch and nothing beyond the band, no head and no tail marker. A curved
// arrow is stroked along its curve as ever.
TEST(ArrowDrawing, FarOutAnArrowIsTheBandItsPenCovers)
{
    struct PlainScope {
        bool previous = Shape::PlainFills();
        PlainScope() { Shape::SetPlainFills(true); }
        ~PlainScope() { Shape::SetPlainFills(previous); }
    } plain;
    // How far the centre of pixel (x, y) is from the nearest stretch of the shaft.
    auto distance = [](const std::vector<wxPoint>& shaft, int x, int y) {
        double best = 1e9;
        for (size_t i = 0; i + 1 < shaft.size(); ++i) {
            const double ax = shaft[i].x, ay = shaft[i].y;
            const double dx = shaft[i + 1].x - ax, dy = shaft[i + 1].y - ay;
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(px - t * dx, py - t * dy));
        }
        return best;
    };
    for (int style : {1, 2}) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "style " << style << (selected ? " selected" : ""));
            Connected c(Box(10, 120, 60, 60), Box(250, 20, 60, 60), style);
            Arrow& a = *c.arrow;
            ASSERT_FALSE(a.hidden);
            a.selected = selected;
            const std::vector<wxPoint> shaft =
                style == 1 ? std::vector<wxPoint>{a.tailPt, a.headPt}
                           : std::vector<wxPoint>(a.controlPts, a.controlPts + 4);
            const wxImage img = DrawOnScreen(a);
            int stray = 0;
            for (int y = 0; y < img.GetHeight(); ++y)
                for (int x = 0; x < img.GetWidth(); ++x)
                    if (img.GetRed(x, y) != 255 || img.GetGreen(x, y) != 255 ||
                        img.GetBlue(x, y) != 255)
                        stray += distance(shaft, x, y) > 2.0;
            EXPECT_EQ(stray, 0);
            for (size_t i = 0; i + 1 < shaft.size(); ++i) {
                const wxPoint mid((shaft[i].x + shaft[i + 1].x) / 2,
                                  (shaft[i].y + shaft[i + 1].y) / 2);
                const wxRect around(mid.x - 1, mid.y - 1, 3, 3);
                EXPECT_GT(CountIf(img, around, selected ? IsRed : IsDark), 0) << "stretch " << i;
            }
        }
    }
    Connected curved(Box(10, 120, 60, 60), Box(250, 20, 60, 60), 4);
    EXPECT_GT(CountNonWhite(DrawOnScreen(*curved.arrow)), 100);
}

TEST(ArrowDrawing, TextOfALeftwardArrowStandsUprightAboveIt)
{
    // Tail on the right, head on the left: a horizontal arrow at y = 150 running leftwards.
    Connected c(Box(250, 120, 60, 60), Box(10, 120, 60, 60), 1);
    Arrow& a = *c.arrow;
    ASSERT_EQ(a.tailPt.y, 150);
    ASSERT_EQ(a.headPt.y, 150);
    a.text = "Effect";
    const wxRect above(100, 110, 120, 36);
    const wxRect below(100, 154, 120, 40);
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "screen");
        const wxImage img = paper ? DrawOnPaper(a) : DrawOnScreen(a);
        EXPECT_GT(CountIf(img, above, IsDark), 20);
        EXPECT_EQ(CountIf(img, below, IsDark), 0);
    }
}

TEST(ArrowDrawing, ArrowWithCoincidingEndsHasNoHead)
{
    Connected c(Box(10, 10, 60, 60), Box(250, 20, 60, 60), 1);
    Arrow& a = *c.arrow;
    a.tailPt = a.headPt = wxPoint(160, 100);
    const wxImage img = DrawOnScreen(a);
    // Only the tail circle, 10 across, remains.
    EXPECT_EQ(CountIf(img, wxRect(0, 0, 320, 92), IsDark), 0);
    EXPECT_EQ(CountIf(img, wxRect(0, 109, 320, 91), IsDark), 0);
    EXPECT_GT(CountIf(img, wxRect(150, 92, 20, 17), IsDark), 10);
}
