// Circles (fixed box, 32-sided outline, outline search, drawing) and free titles (box that
// follows the text, text only, no badge or icons).
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Title.h"

using testsupport::Pixel;

namespace {

wxImage Render(const std::function<void(wxDC&, wxGraphicsContext*)>& draw,
               const wxSize& size = wxSize(700, 500))
{
    return testsupport::DrawOnWhite(draw, size);
}

bool IsRed(const wxColour& c)
{
    return c.Red() > 200 && c.Green() < 60 && c.Blue() < 60;
}

int CountRed(const wxImage& img)
{
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            n += IsRed(Pixel(img, x, y));
    return n;
}

// The extent a bold title font of the given size gives a text, measured independently.
wxSize BoldExtent(const wxString& text, int pointSize)
{
    wxBitmap bmp(8, 8);
    wxMemoryDC dc(bmp);
    dc.SetFont(wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS).Bold()));
    wxCoord w = 0, h = 0;
    dc.GetMultiLineTextExtent(text, &w, &h);
    return wxSize(w, h);
}

double DistanceFrom(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class CircleTitleOnCanvas : public CanvasOnHost {};

} // namespace

TEST(Circle, FixedBoxBelowTheClickAndRoundOutline)
{
    Circle c(wxPoint(400, 300), nullptr);
    EXPECT_EQ(c.rect, wxRect(310, 233, 180, 180));
    EXPECT_EQ(c.anchor, wxPoint(310, 233));
    EXPECT_EQ(c.Kind(), ElementKind::Circle);
    EXPECT_EQ(c.style, 0);
    EXPECT_EQ(c.fillColor, wxColour(0, 255, 255));
    EXPECT_EQ(c.GetRadius(), 90);
    EXPECT_EQ(c.GetCentre(), wxPoint(400, 323));

    EXPECT_FALSE(c.HitTest(wxPoint(312, 235)));
    EXPECT_FALSE(c.HitTest(wxPoint(487, 410)));
    EXPECT_TRUE(c.HitTest(wxPoint(400, 323)));
    EXPECT_TRUE(c.HitTest(wxPoint(312, 323))); // near the left rim
    c.IsVisible = false;
    EXPECT_FALSE(c.HitTest(wxPoint(400, 323)));

    EXPECT_TRUE(c.Resize(100));
    EXPECT_EQ(c.rect, wxRect(310, 233, 120, 120));
}

TEST(Circle, OutlineSearchEndsOnTheRimNotTheBox)
{
    Circle c(wxPoint(400, 300), nullptr); // centre (400, 323), radius 90
    const wxPoint centre(400, 323);
    // Towards the corner of the box: the box would give (490, 233), the rim is 64 px along.
    const Segment rays[] = {Segment(400, 323, 600, 123), Segment(400, 323, 200, 523),
                            Segment(400, 323, 400, 0), Segment(400, 323, 800, 323)};
    const wxRegion outline = c.GetRegion();
    for (const Segment& seg : rays) {
        wxPoint out(-1, -1);
        ASSERT_TRUE(c.IntersectOutline(seg, out)) << seg.x2 << "," << seg.y2;
        // The search is exact to one fiftieth of the segment.
        const double step = std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1) / 50;
        EXPECT_NEAR(DistanceFrom(out, centre), 91 - step / 2, step / 2 + 1)
            << seg.x2 << "," << seg.y2;
        EXPECT_NE(outline.Contains(out), wxOutRegion) << seg.x2 << "," << seg.y2;
    }

    // A circle across the y axis: a rim point with x = 0 is a real answer.
    Circle onAxis(wxPoint(0, 300), nullptr); // centre (0, 323)
    wxPoint out(-1, -1);
    ASSERT_TRUE(onAxis.IntersectOutline(Segment(0, 323, 0, 0), out));
    EXPECT_EQ(out.x, 0);
    EXPECT_NEAR(out.y, 232, 7);

    // A segment that never enters the circle finds nothing and leaves out alone.
    out = wxPoint(7, 7);
    EXPECT_FALSE(c.IntersectOutline(Segment(700, 0, 900, 100), out));
    EXPECT_EQ(out, wxPoint(7, 7));
}

TEST(Circle, ArrowsAttachOnTheRimAndClonesDropThem)
{
    Circle a(wxPoint(300, 300), nullptr); // centre (300, 323)
    Circle b(wxPoint(900, 900), nullptr); // centre (900, 923): along the diagonal
    std::unique_ptr<Arrow> arrow(new Arrow(&a, &b, 1));
    const double step = std::hypot(600, 600) / 50;
    EXPECT_NEAR(DistanceFrom(arrow->tailPt, wxPoint(300, 323)), 91 - step / 2, step / 2 + 1);
    EXPECT_LT(arrow->tailPt.x, a.rect.GetRight() - 10); // not the box corner

    a.text = "idea";
    std::unique_ptr<Shape> copy(a.Clone());
    ASSERT_NE(dynamic_cast<Circle*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->arrows.empty());
    EXPECT_EQ(copy->rect, a.rect);
    EXPECT_EQ(copy->text, "idea");
    EXPECT_EQ(a.arrows.size(), 1u);
}

TEST_F(CircleTitleOnCanvas, CircleDrawsAnEllipseInItsBox)
{
    canvas->model->defaults.shapeColour = wxColour(200, 100, 0);
    Circle c(wxPoint(400, 300), canvas->model.get()); // box (310, 233) .. (489, 412)
    canvas->model->solidColour = true;
    wxImage img = Render([&](wxDC& dc, wxGraphicsContext* gc) { c.Draw(dc, gc); });
    EXPECT_EQ(Pixel(img, 400, 323), wxColour(200, 100, 0));
    EXPECT_EQ(Pixel(img, 315, 238), *wxWHITE); // box corner
    EXPECT_EQ(Pixel(img, 400, 240), wxColour(200, 100, 0));

    c.selected = true;
    img = Render([&](wxDC& dc, wxGraphicsContext* gc) { c.Draw(dc, gc); });
    EXPECT_TRUE(IsRed(Pixel(img, 310, 322)));
    EXPECT_TRUE(IsRed(Pixel(img, 400, 233)));

    img = Render([&](wxDC& dc, wxGraphicsContext*) { c.DrawOnDC(dc); });
    EXPECT_EQ(CountRed(img), 0);
    EXPECT_EQ(Pixel(img, 400, 323), wxColour(200, 100, 0));
    EXPECT_EQ(Pixel(img, 315, 238), *wxWHITE);
}

TEST(Title, BoxStartsAtTheClickAndFitsTheBoldText)
{
    Title t("Roadmap", wxPoint(100, 100), nullptr);
    const int m = DipToPixels(5, nullptr);
    // A title of no model takes the built-in title size.
    const wxSize ext = BoldExtent("Roadmap", 18);
    EXPECT_EQ(t.Kind(), ElementKind::Title);
    EXPECT_EQ(t.fontsize, 18);
    EXPECT_EQ(t.font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(t.anchor, wxPoint(100, 100));
    EXPECT_EQ(t.rect, wxRect(100, 100, ext.x + 2 * m, ext.y + m));
    EXPECT_EQ(t.textRect, t.rect);
    EXPECT_EQ(t.fillColor, *wxWHITE);
    EXPECT_EQ(t.penColor, *wxWHITE);
    EXPECT_EQ(t.penWidth, 0u);
    EXPECT_EQ(t.textColor, *wxBLACK);
    ASSERT_EQ(t.corners.size(), 4u);
    EXPECT_EQ(t.corners[0], wxPoint(100, 100));
    EXPECT_EQ(t.corners[2], wxPoint(t.rect.GetRight(), t.rect.GetBottom()));

    // Laying the text out keeps the corner and adds one more margin below.
    t.LayoutText();
    EXPECT_EQ(t.rect, wxRect(100, 100, ext.x + 2 * m, ext.y + 2 * m));
    EXPECT_EQ(t.textRect, t.rect);
    EXPECT_EQ(t.corners[2], wxPoint(t.rect.GetRight(), t.rect.GetBottom()));
}

TEST(Title, LongTitleIsMeasuredOnOneLine)
{
    // Far wider than a default box: the box must cover the one line that is drawn at once,
    // not a wrapped guess that only catches up over several repaints.
    const wxString text = "A rather long free title that spans the page";
    Title t(text, wxPoint(20, 20), nullptr);
    const wxSize ext = BoldExtent(text, 18);
    const int m = DipToPixels(5, nullptr);
    EXPECT_EQ(t.rect.width, ext.x + 2 * m);
    t.LayoutText();
    const wxRect once = t.rect;
    EXPECT_EQ(once.height, ext.y + 2 * m);
    t.LayoutText();
    EXPECT_EQ(t.rect, once);
}

TEST(Title, CloneDropsArrows)
{
    Title t("Plan", wxPoint(10, 10), nullptr);
    Shape other(wxPoint(600, 600), 0, nullptr);
    std::unique_ptr<Arrow> arrow(new Arrow(&t, &other, 1));
    std::unique_ptr<Shape> copy(t.Clone());
    ASSERT_NE(dynamic_cast<Title*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->arrows.empty());
    EXPECT_EQ(copy->text, "Plan");
    EXPECT_EQ(copy->rect, t.rect);
    EXPECT_EQ(t.arrows.size(), 1u);
}

TEST_F(CircleTitleOnCanvas, TitleGrowsToTheRightAsTextIsAdded)
{
    canvas->model->defaults.titleFontSize = 22;
    Title t("Goal", wxPoint(100, 100), canvas->model.get());
    EXPECT_EQ(t.fontsize, 22);
    Render([&](wxDC& dc, wxGraphicsContext* gc) { t.Draw(dc, gc); });
    const wxRect before = t.rect;
    t.text = "Goal for the next quarter";
    Render([&](wxDC& dc, wxGraphicsContext* gc) { t.Draw(dc, gc); });
    EXPECT_EQ(t.rect.GetTopLeft(), before.GetTopLeft());
    EXPECT_GT(t.rect.width, before.width);
    EXPECT_EQ(t.rect.height, before.height);
    EXPECT_EQ(t.textRect, t.rect);
}

TEST_F(CircleTitleOnCanvas, TitleIsTextOnlyWithoutBadgeOrIcons)
{
    canvas->view.showNumbers = true;
    canvas->view.showIcons = true;
    canvas->model->solidColour = true;
    Title t("Vision", wxPoint(100, 100), canvas->model.get());
    auto draw = [&] { return Render([&](wxDC& dc, wxGraphicsContext* gc) { t.Draw(dc, gc); }); };

    const wxImage plain = draw();
    t.number = 7;
    t.URL = "https://example.org";
    t.note = "why";
    const wxImage decorated = draw();
    ASSERT_EQ(plain.GetSize(), decorated.GetSize());
    EXPECT_EQ(
        0, memcmp(plain.GetData(), decorated.GetData(), plain.GetWidth() * plain.GetHeight() * 3))
        << "a title drew a badge or an icon";
    EXPECT_EQ(CountRed(plain), 0);
    // No fill: the box's corner stays background.
    EXPECT_EQ(Pixel(plain, t.rect.x + 1, t.rect.y + 1), *wxWHITE);

    t.selected = true;
    t.penWidth = 4;
    const wxImage selected = draw();
    EXPECT_TRUE(IsRed(Pixel(selected, t.rect.x, t.rect.y + t.rect.height / 2)));
    EXPECT_TRUE(IsRed(Pixel(selected, t.rect.x + t.rect.width / 2, t.rect.y)));
    EXPECT_EQ(t.penWidth, 4u);
    t.selected = false;
    draw();
    EXPECT_EQ(t.penWidth, 0u);

    // Printing frames the title in black.
    const wxImage printed = Render([&](wxDC& dc, wxGraphicsContext*) { t.DrawOnDC(dc); });
    EXPECT_EQ(Pixel(printed, t.rect.x, t.rect.y + t.rect.height / 2), *wxBLACK);
}

// The hit test works out most pixels from the outline polygon itself, and asks the outline
// region only near the edges: for every pixel in and around circles and ellipses of many sizes
// it must answer as the region does.
TEST(CircleOutline, TheHitTestAnswersAsTheOutlineRegionForEveryPixel)
{
    const wxSize sizes[] = {{16, 16},   {17, 23},  {40, 40},  {61, 33},
                            {180, 180}, {255, 97}, {301, 300}};
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(wxString::Format("%dx%d", size.x, size.y).utf8_string());
        Circle circle(wxPoint(0, 0), nullptr);
        circle.rect = wxRect(wxPoint(-37, 11), size);
        const wxRegion region = circle.GetRegion();
        ASSERT_TRUE(region.IsOk());
        int differences = 0;
        const wxRect around = wxRect(circle.rect).Inflate(3);
        for (int y = around.y; y < around.GetBottom(); ++y)
            for (int x = around.x; x < around.GetRight(); ++x) {
                const wxPoint p(x, y);
                const bool expected = circle.rect.Contains(p) && region.Contains(p) != wxOutRegion;
                differences += circle.HitTest(p) != expected;
            }
        EXPECT_EQ(differences, 0);
    }
    // Far larger than any mask, and than any surface cairo makes: the region's answer, whatever
    // it is, and no crash.
    for (const wxSize& size : {wxSize(3000, 2500), wxSize(1000000, 180)}) {
        Circle circle(wxPoint(0, 0), nullptr);
        circle.rect = wxRect(wxPoint(10, 20), size);
        const wxRegion region = circle.GetRegion();
        for (const wxPoint& p : {circle.GetCentre(), wxPoint(11, 21), wxPoint(10 + size.x / 2, 22)})
            EXPECT_EQ(circle.HitTest(p), region.Contains(p) != wxOutRegion) << size.x;
    }
}
