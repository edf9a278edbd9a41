// Hexagons: the vertex table, the box and region derived from it, outline intersection, moving
// with attached arrows, layout, cloning, drawing, and hexagons with a damaged vertex list.
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Hex.h"

using testsupport::Pixel;

namespace {

// The default canvas size covers the hexagons drawn in this file, which are centred on (300, 300)
// and reach at most 400 in x and y, and the white ground lets a test tell untouched pixels from
// painted ones.
wxImage Render(const std::function<void(wxDC&, wxGraphicsContext*)>& draw,
               const wxSize& size = wxSize(600, 500))
{
    return testsupport::DrawOnWhite(draw, size);
}

// The tests that need a model use this fixture. It needs a name other than Hex, since googletest
// does not allow TEST and TEST_F to share one suite name.
class HexOnCanvas : public CanvasOnHost {};

} // namespace

// The offsets are whole pixels, so the expected points are exact: the pointy form reaches 86
// sideways and 100 up and down, the flat form 100 sideways and 86 up and down.
TEST(Hex, VerticesAndBoxFollowTheTable)
{
    struct Case {
        int style;
        ElementKind kind;
        wxPoint vertices[6];
        wxRect rect;
    } cases[] = {
        {0,
         ElementKind::Hexagon,
         {{214, 251}, {300, 200}, {386, 251}, {386, 349}, {300, 400}, {214, 349}},
         wxRect(214, 200, 173, 201)},
        {1,
         ElementKind::FlatHexagon,
         {{200, 300}, {250, 214}, {350, 214}, {400, 300}, {350, 386}, {250, 386}},
         wxRect(200, 214, 201, 173)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Hex h(wxPoint(300, 300), c.style, nullptr);
        // A fatal check, because the loop below indexes six vertices and must not run on a shorter
        // list.
        ASSERT_EQ(h.vertices.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(h.vertices[i], c.vertices[i]) << "vertex " << i;
        // The box counts both of its end pixels: x from 214 to 386 gives a width of 386 - 214 + 1
        // = 173, and y from 200 to 400 a height of 201.
        EXPECT_EQ(h.rect, c.rect);
        // The result is the address of the hexagon's own rect, not of a copy, so it is valid only
        // as long as the hexagon is.
        EXPECT_EQ(h.GetBoundingRect(), &h.rect);
        EXPECT_EQ(h.anchor, wxPoint(300, 300));
        EXPECT_EQ(h.style, c.style);
        EXPECT_EQ(h.Kind(), c.kind);
        EXPECT_EQ(h.fillColor, wxColour(0, 255, 255));
        EXPECT_EQ(h.GetCentre(), wxPoint(300, 300));
    }
}

TEST(Hex, CentreAndRadiusAwayFromTheOrigin)
{
    Hex pointy(wxPoint(-300, 50), 0, nullptr);
    EXPECT_EQ(pointy.GetCentre(), wxPoint(-300, 50));
    // The length is rounded to the nearest pixel; truncation would give 98.
    EXPECT_EQ(pointy.GetRadius(), 99); // |(-86, -49)| = 98.98
    Hex flat(wxPoint(-7, -7), 1, nullptr);
    EXPECT_EQ(flat.GetCentre(), wxPoint(-7, -7));
    // The flat form's first vertex lies at (-100, 0) from the centre, so here the length is
    // exactly 100.
    EXPECT_EQ(flat.GetRadius(), 100);
}

TEST(Hex, HitTestFollowsTheOutlineNotTheBox)
{
    Hex h(wxPoint(300, 300), 0, nullptr); // box (214, 200) .. (386, 400)
    EXPECT_TRUE(h.HitTest(wxPoint(300, 300)));
    // Five pixels below the top vertex the outline is already some 8 pixels wide on each side, so
    // the tip itself can be hit.
    EXPECT_TRUE(h.HitTest(wxPoint(300, 205)));
    // At x = 216 the upper left edge runs at about y = 250, far below this point.
    EXPECT_FALSE(h.HitTest(wxPoint(216, 202))); // inside the box, outside the hexagon
    EXPECT_FALSE(h.HitTest(wxPoint(384, 398)));
    EXPECT_FALSE(h.HitTest(wxPoint(500, 300)));

    Hex flat(wxPoint(300, 300), 1, nullptr); // box (200, 214) .. (400, 386)
    EXPECT_TRUE(flat.HitTest(wxPoint(395, 300)));
    EXPECT_FALSE(flat.HitTest(wxPoint(202, 216)));
}

TEST(Hex, OutlineIntersectionWalksTheEdgesInOrder)
{
    Hex pointy(wxPoint(300, 300), 0, nullptr);
    Hex flat(wxPoint(300, 300), 1, nullptr);
    struct Case {
        Hex* hex;
        Segment seg;
        wxPoint expected;
    } cases[] = {
        {&pointy, Segment(300, 300, 300, 100), wxPoint(300, 200)}, // through the top vertex
        {&pointy, Segment(300, 300, 600, 300), wxPoint(386, 300)},
        {&pointy, Segment(300, 300, 500, 250), wxPoint(386, 278)}, // 278.5 truncated
        {&flat, Segment(300, 300, 600, 300), wxPoint(400, 300)},
        {&flat, Segment(300, 300, 300, 500), wxPoint(300, 386)},
    };
    for (const Case& c : cases) {
        // No expected point has these coordinates, so a call that returned true without writing
        // its result would still fail.
        wxPoint out(-1, -1);
        EXPECT_TRUE(c.hex->IntersectOutline(c.seg, out)) << c.seg.x2 << "," << c.seg.y2;
        EXPECT_EQ(out, c.expected) << c.seg.x2 << "," << c.seg.y2;
    }
    wxPoint out(7, 7);
    // Both ends lie inside the hexagon, so the segment crosses no edge. The call must then return
    // false and leave out as it was.
    EXPECT_FALSE(pointy.IntersectOutline(Segment(290, 290, 310, 310), out));
    EXPECT_EQ(out, wxPoint(7, 7));
}

TEST(Hex, MoveByKeepsTheAnchorAndReroutesArrows)
{
    Hex a(wxPoint(300, 300), 0, nullptr);
    Hex b(wxPoint(800, 300), 0, nullptr);
    std::unique_ptr<Arrow> arrow(new Arrow(&a, &b, 1)); // destroyed before the shapes
    ASSERT_EQ(a.arrows.size(), 1u);
    EXPECT_EQ(arrow->tailPt, wxPoint(386, 300));

    // Copies are taken because MoveBy changes the vertices and the box in place.
    const std::vector<wxPoint> before = a.vertices;
    const wxRect rectBefore = a.rect;
    a.MoveBy(wxPoint(10, 0));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.vertices[i], before[i] + wxPoint(10, 0));
    EXPECT_EQ(a.rect, wxRect(rectBefore.x + 10, rectBefore.y, rectBefore.width, rectBefore.height));
    // The anchor stays at the point the hexagon was built on, while the centre follows the
    // vertices; code that needs the current position has to use GetCentre.
    EXPECT_EQ(a.anchor, wxPoint(300, 300));
    EXPECT_EQ(a.GetCentre(), wxPoint(310, 300));
    EXPECT_EQ(arrow->tailPt, wxPoint(396, 300));
    // The other hexagon did not move, so the head stays on its left edge at 800 - 86 = 714.
    EXPECT_EQ(arrow->headPt, wxPoint(714, 300));
}

TEST(Hex, CloneOwnsItsVerticesAndNoArrows)
{
    Hex a(wxPoint(300, 300), 1, nullptr);
    Hex b(wxPoint(800, 300), 0, nullptr);
    std::unique_ptr<Arrow> arrow(new Arrow(&a, &b, 1));
    a.text = "idea";
    std::unique_ptr<Shape> copy(a.Clone());
    // Clone returns a Shape pointer, so the cast proves that the copy is still a hexagon and gives
    // access to its vertices.
    auto* hc = dynamic_cast<Hex*>(copy.get());
    ASSERT_NE(hc, nullptr);
    EXPECT_TRUE(hc->arrows.empty());
    EXPECT_EQ(hc->vertices, a.vertices);
    EXPECT_EQ(hc->Kind(), ElementKind::FlatHexagon);
    EXPECT_EQ(hc->text, "idea");
    // Moving the copy would shift the original's first vertex to (200, 350) if the two shared one
    // list.
    hc->MoveBy(wxPoint(0, 50));
    EXPECT_EQ(a.vertices[0], wxPoint(200, 300));
    EXPECT_EQ(a.arrows.size(), 1u);
}

TEST(Hex, DamagedVertexListsStayWithinSixVertices)
{
    // An unknown style builds no outline at all and keeps the base defaults.
    Hex odd(wxPoint(300, 300), 5, nullptr);
    EXPECT_TRUE(odd.vertices.empty());
    EXPECT_EQ(odd.GetBoundingRect(), nullptr);
    EXPECT_EQ(odd.Kind(), ElementKind::Rectangle);
    EXPECT_FALSE(odd.Resize(150));

    // Fewer than six: no box; everything else falls back to the rectangle without reading
    // past the end of the list (the sanitizers watch).
    Hex h(wxPoint(300, 300), 0, nullptr);
    // The list is cut after construction, so rect still holds the full box (214, 200, 173, 201)
    // that the fallbacks below work from.
    h.vertices.resize(3);
    h.text = "x";
    EXPECT_EQ(h.GetBoundingRect(), nullptr);
    EXPECT_EQ(h.GetCentre(), wxPoint(h.rect.x + h.rect.width / 2, h.rect.y + h.rect.height / 2));
    EXPECT_EQ(h.GetRadius(), 0);
    // The intact hexagon rejects this same point; it counts as a hit here because the whole box is
    // tested.
    EXPECT_TRUE(h.HitTest(wxPoint(216, 202)));
    wxPoint out;
    EXPECT_TRUE(h.IntersectOutline(Segment(300, 300, 300, 0), out));
    EXPECT_EQ(out, wxPoint(300, 200));
    h.MoveBy(wxPoint(1, 1));
    Render([&](wxDC& dc, wxGraphicsContext* gc) {
        h.Draw(dc, gc);
        h.DrawOnDC(dc);
    });

    // More than six: the extra points are not part of the outline.
    Hex big(wxPoint(300, 300), 0, nullptr);
    big.vertices.push_back(wxPoint(5000, 5000));
    ASSERT_NE(big.GetBoundingRect(), nullptr);
    // A seventh point at (5000, 5000) would stretch the box far to the right and down if it were
    // counted.
    EXPECT_EQ(big.rect, wxRect(214, 200, 173, 201));
    EXPECT_EQ(big.GetCentre(), wxPoint(300, 300));
    EXPECT_FALSE(big.HitTest(wxPoint(1000, 1000)));
}

TEST_F(HexOnCanvas, TakesTheCanvasDefaultsAndIgnoresZoomInLayout)
{
    canvas->model->defaults.shapeColour = wxColour(200, 100, 0);
    canvas->model->defaults.textColour = *wxBLUE;
    canvas->model->defaults.shapeFontSize = 20;
    canvas->model->defaults.numberFontSize = 9;
    // The colours and font sizes are copied while the hexagon is built, so the defaults have to be
    // set before this line.
    Hex h(wxPoint(300, 300), 1, canvas->model.get());
    EXPECT_EQ(h.fillColor, wxColour(200, 100, 0));
    EXPECT_EQ(h.textColor, *wxBLUE);
    EXPECT_EQ(h.fontsize, 20);
    EXPECT_EQ(h.numberfontsize, 9);

    // A plain rectangle serves as the control: its text box grows with the zoom, which shows that
    // the zoom does reach the layout that the hexagon's text ignores.
    Shape r(wxPoint(300, 300), 0, canvas->model.get());
    h.text = r.text = "one idea";
    h.LayoutText();
    r.LayoutText();
    const wxRect hexAtOne = h.textRect;
    const wxRect rectAtOne = r.textRect;
    EXPECT_EQ(hexAtOne.x, h.rect.x + DipToPixels(5, canvas->model.get()));
    // The margin is taken off once, on the left, so the text box ends at the right side of the
    // hexagon's box.
    EXPECT_EQ(hexAtOne.width, h.rect.width - DipToPixels(5, canvas->model.get()));

    canvas->view.zoom = 2.0;
    h.LayoutText();
    r.LayoutText();
    EXPECT_EQ(h.textRect, hexAtOne);
    EXPECT_GT(r.textRect.height, rectAtOne.height);
}

TEST_F(HexOnCanvas, DrawsAFilledOutlineInBothFillModes)
{
    canvas->model->defaults.shapeColour = wxColour(200, 100, 0);
    Hex h(wxPoint(300, 300), 0, canvas->model.get()); // box (214, 200) .. (386, 400)

    canvas->model->solidColour = true;
    wxImage img = Render([&](wxDC& dc, wxGraphicsContext* gc) { h.Draw(dc, gc); });
    EXPECT_EQ(Pixel(img, 300, 300), wxColour(200, 100, 0));
    EXPECT_EQ(Pixel(img, 216, 202), *wxWHITE); // box corner, outside the hexagon
    EXPECT_EQ(Pixel(img, 386, 300), *wxBLACK); // the right edge: a 1-pixel outline
    // Together with the next check this pins the outline to one pixel: fill begins at 385 and
    // background at 387.
    EXPECT_EQ(Pixel(img, 385, 300), wxColour(200, 100, 0));
    EXPECT_EQ(Pixel(img, 387, 300), *wxWHITE);

    // Gradient: white at the top-left of the box towards (180, 90, 0) at the bottom-right,
    // outlined in that dark colour.
    canvas->model->solidColour = false;
    img = Render([&](wxDC& dc, wxGraphicsContext* gc) { h.Draw(dc, gc); });
    EXPECT_EQ(Pixel(img, 386, 300), wxColour(180, 90, 0));
    const wxRect& b = h.rect;
    // The pixel is projected onto the box's diagonal, so t runs from 0 at the top left to 1 at the
    // bottom right. At the centre (300, 300) it is 34792 / 69584 = 0.5, which gives the colour
    // (217, 172, 127).
    auto expected = [&](int x, int y) {
        const double dx = b.width - 1, dy = b.height - 1;
        const double t = ((x - b.x) * dx + (y - b.y) * dy) / (dx * dx + dy * dy);
        return wxColour(255 + (180 - 255) * t, 255 + (90 - 255) * t, 255 * (1 - t));
    };
    // The three points lie inside the outline near the start, middle and end of the gradient, and
    // a tolerance of 4 per channel absorbs rounding in the renderer.
    for (const wxPoint& p : {wxPoint(220, 255), wxPoint(300, 300), wxPoint(370, 355)}) {
        const wxColour got = Pixel(img, p.x, p.y), want = expected(p.x, p.y);
        EXPECT_NEAR(got.Red(), want.Red(), 4) << p.x << "," << p.y;
        EXPECT_NEAR(got.Green(), want.Green(), 4) << p.x << "," << p.y;
        EXPECT_NEAR(got.Blue(), want.Blue(), 4) << p.x << "," << p.y;
    }

    h.selected = true;
    img = Render([&](wxDC& dc, wxGraphicsContext* gc) { h.Draw(dc, gc); });
    EXPECT_EQ(Pixel(img, 386, 300), *wxRED); // 2 pixels wide when selected
    EXPECT_EQ(Pixel(img, 385, 300), *wxRED);

    // Printing: solid fill and a black frame whatever the selection.
    img = Render([&](wxDC& dc, wxGraphicsContext*) { h.DrawOnDC(dc); });
    // The model is still in gradient mode here, which would give about (217, 172, 127) at the
    // centre, so the plain colour shows that printing does not follow that setting.
    EXPECT_EQ(Pixel(img, 300, 300), wxColour(200, 100, 0));
    EXPECT_EQ(Pixel(img, 216, 202), *wxWHITE);
}
