// Free lines: the frame's defaults, hit tolerance, moving, cloning, the text layout, and what a
// line looks like: selection handles and text that is never upside down, on screen and printed.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Line.h"

namespace {

wxImage Render(const std::function<void(wxDC&, wxGraphicsContext*)>& draw,
               const wxSize& size = wxSize(400, 400))
{
    return testsupport::DrawOnWhite(draw, size);
}

bool IsBlack(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) < 40 && img.GetGreen(x, y) < 40 && img.GetBlue(x, y) < 40;
}

bool IsWhite(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
}

// Bounding box of the non-white pixels outside a band of the given half width around the line
// through p along the x or y axis: the ink of a line's text.
wxRect TextInk(const wxImage& img, bool horizontalLine, int linePos, int band)
{
    int x0 = img.GetWidth(), y0 = img.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const int off = horizontalLine ? y - linePos : x - linePos;
            if (std::abs(off) <= band || IsWhite(img, x, y))
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

// A real main window, whose defaults a canvas hands on to its lines.
class LineInFrame : public FrameTest {};

} // namespace

TEST(Line, DefaultsWithoutACanvas)
{
    Line l(wxPoint(10, 20), wxPoint(110, 20), nullptr);
    EXPECT_EQ(l.Kind(), ElementKind::Line);
    EXPECT_EQ(l.start, wxPoint(10, 20));
    EXPECT_EQ(l.end, wxPoint(110, 20));
    EXPECT_EQ(l.lineWidth, 2);
    EXPECT_EQ(l.fillColor, *wxBLACK);
    EXPECT_EQ(l.font.GetPointSize(), 12);
    EXPECT_TRUE(l.text.empty());
    EXPECT_TRUE(l.IsVisible);
    EXPECT_EQ(l.GetBoundingRect(), nullptr);
    EXPECT_FALSE(l.GetRegion().IsOk() && !l.GetRegion().IsEmpty());
}

TEST_F(LineInFrame, TakesTheWindowsWidthAndColour)
{
    frame->defaults.lineWidth = 5;
    frame->defaults.lineColour = *wxRED;
    frame->ShareLineDefaults();
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    Line l(wxPoint(0, 0), wxPoint(50, 50), canvas->model.get());
    EXPECT_EQ(l.lineWidth, 5);
    EXPECT_EQ(l.fillColor, *wxRED);
    EXPECT_EQ(l.model, canvas->model.get());
}

TEST(Line, HitToleranceIsFivePixels)
{
    Line flat(wxPoint(100, 100), wxPoint(300, 100), nullptr);
    Line diagonal(wxPoint(0, 0), wxPoint(100, 100), nullptr);
    Line dot(wxPoint(100, 100), wxPoint(100, 100), nullptr);
    struct Case {
        Line* line;
        wxPoint pt;
        bool hit;
    } cases[] = {
        {&flat, {200, 105}, true},
        {&flat, {200, 106}, false},
        {&flat, {200, 95}, true},
        {&flat, {200, 94}, false},
        {&flat, {95, 100}, true},
        {&flat, {94, 100}, false},
        {&flat, {303, 104}, true},
        {&flat, {304, 104}, false}, // beyond the end: distance 5.0
                                    // / 5.66
        {&diagonal, {53, 47}, true},
        {&diagonal, {54, 46}, false},
        {&dot, {100, 100}, false},
        {&dot, {101, 100}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line->HitTest(c.pt), c.hit) << c.pt.x << "," << c.pt.y;
}

TEST(Line, MoveByShiftsBothEndsOnly)
{
    Line l(wxPoint(10, 20), wxPoint(110, 70), nullptr);
    const wxRect rect = l.rect;
    l.MoveBy(wxPoint(10, 5));
    EXPECT_EQ(l.start, wxPoint(20, 25));
    EXPECT_EQ(l.end, wxPoint(120, 75));
    EXPECT_EQ(l.rect, rect);
}

TEST(Line, CloneCopiesEndsAndWidth)
{
    Line l(wxPoint(10, 20), wxPoint(110, 70), nullptr);
    l.lineWidth = 7;
    l.fillColor = *wxBLUE;
    l.text = "path";
    std::unique_ptr<Shape> copy(l.Clone());
    auto* lc = dynamic_cast<Line*>(copy.get());
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->start, l.start);
    EXPECT_EQ(lc->end, l.end);
    EXPECT_EQ(lc->lineWidth, 7);
    EXPECT_EQ(lc->fillColor, *wxBLUE);
    EXPECT_EQ(lc->text, "path");
    EXPECT_EQ(lc->Kind(), ElementKind::Line);
}

TEST(Line, TextBoxSitsCentredAboveTheMiddle)
{
    Line l(wxPoint(-101, 40), wxPoint(300, 240), nullptr);
    l.text = "along";
    l.LayoutText();
    const int mx = 99, my = 140; // 199 / 2 = 99.5 truncated
    EXPECT_EQ(l.textRect.GetBottom() + 1, my);
    EXPECT_LE(std::abs(l.textRect.x + l.textRect.width / 2 - mx), 1);
    EXPECT_GT(l.textRect.width, DipToPixels(200, nullptr));
}

TEST(Line, SelectedLineShowsSquareHandlesSizedByWidth)
{
    struct Case {
        int width;
        int side;
    } cases[] = {{1, 6}, {2, 6}, {4, 8}, {6, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Line::HandleSize(c.width), c.side);
        Line l(wxPoint(100, 100), wxPoint(300, 100), nullptr);
        l.lineWidth = c.width;
        l.fillColor = *wxBLUE;
        l.selected = true;
        const wxImage img = Render([&](wxDC& dc, wxGraphicsContext* gc) { l.Draw(dc, gc); });
        // The handle's square (side s) is stroked 2 wide on its edges, so its black frame
        // covers s + 2 pixels and leaves s - 2 white pixels inside.
        for (const wxPoint& p : {l.start, l.end}) {
            const int left = p.x - c.side / 2 - 1, top = p.y - c.side / 2 - 1;
            const int outer = c.side + 2;
            EXPECT_TRUE(IsBlack(img, left, p.y)) << p.x;
            EXPECT_TRUE(IsBlack(img, left + outer - 1, p.y)) << p.x;
            EXPECT_TRUE(IsBlack(img, p.x, top)) << p.x;
            EXPECT_TRUE(IsBlack(img, p.x, top + outer - 1)) << p.x;
            EXPECT_TRUE(IsWhite(img, left - 1, p.y - c.side)) << p.x;
            EXPECT_FALSE(IsBlack(img, left - 1, p.y)) << p.x;
            EXPECT_FALSE(IsBlack(img, left + outer, p.y)) << p.x;
            EXPECT_TRUE(IsWhite(img, p.x, p.y)) << p.x; // the handle covers the red line
        }
        // The selected line itself is red, not the line colour.
        EXPECT_GT(img.GetRed(200, 100), 200);
        EXPECT_LT(img.GetBlue(200, 100), 60);
    }
    Line plain(wxPoint(100, 100), wxPoint(300, 100), nullptr);
    plain.fillColor = *wxBLUE;
    const wxImage img = Render([&](wxDC& dc, wxGraphicsContext* gc) { plain.Draw(dc, gc); });
    EXPECT_EQ(img.GetBlue(200, 100), 255);
    EXPECT_LT(img.GetRed(200, 100), 60);
    EXPECT_TRUE(IsWhite(img, 96, 100)); // no handle
}

TEST(Line, TextReadsUprightOnScreen)
{
    // Where the text lands tells how it was turned: 20 px above a horizontal line whichever
    // way it was drawn; right of a line drawn downwards (+90°), left of one drawn upwards.
    struct Case {
        wxPoint start, end;
        bool horizontal;
        int side; // sign of the text's offset from the line
    } cases[] = {
        {{50, 200}, {350, 200}, true, -1},
        {{350, 200}, {50, 200}, true, -1},
        {{200, 50}, {200, 350}, false, +1},
        {{200, 350}, {200, 50}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d,%d -> %d,%d", c.start.x, c.start.y, c.end.x, c.end.y)
                         .ToStdString());
        Line l(c.start, c.end, nullptr);
        l.text = "Mmmmmmmmmm";
        const wxImage img = Render([&](wxDC& dc, wxGraphicsContext* gc) { l.Draw(dc, gc); });
        const wxRect ink = TextInk(img, c.horizontal, 200, 3);
        ASSERT_FALSE(ink.IsEmpty());
        const int across =
            c.horizontal ? ink.y + ink.height / 2 - 200 : ink.x + ink.width / 2 - 200;
        const int along = c.horizontal ? ink.x + ink.width / 2 : ink.y + ink.height / 2;
        EXPECT_EQ(across > 0 ? 1 : -1, c.side);
        EXPECT_NEAR(std::abs(across), 20, 4);
        EXPECT_NEAR(along, 200, 4);
        if (c.horizontal)
            EXPECT_GT(ink.width, ink.height);
        else
            EXPECT_GT(ink.height, ink.width);
    }
}

TEST(Line, PrintedTextStandsBesideTheLine)
{
    struct Case {
        wxPoint start, end;
        bool horizontal;
    } cases[] = {
        {{50, 200}, {350, 200}, true},
        {{350, 200}, {50, 200}, true},
        {{200, 50}, {200, 350}, false},
        {{200, 350}, {200, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d,%d -> %d,%d", c.start.x, c.start.y, c.end.x, c.end.y)
                         .ToStdString());
        Line l(c.start, c.end, nullptr);
        l.fillColor = *wxBLUE;
        l.text = "Mmmmmmmmmm";
        const wxImage img = Render([&](wxDC& dc, wxGraphicsContext*) { l.DrawOnDC(dc); });
        const wxRect ink = TextInk(img, c.horizontal, 200, 3);
        ASSERT_FALSE(ink.IsEmpty());
        // Centred along the line, about 20 px off it, and never touching it.
        const int across =
            c.horizontal ? ink.y + ink.height / 2 - 200 : ink.x + ink.width / 2 - 200;
        const int along = c.horizontal ? ink.x + ink.width / 2 : ink.y + ink.height / 2;
        EXPECT_NEAR(std::abs(across), 20, 4);
        EXPECT_NEAR(along, 200, 4);
        const wxRect nearLine = c.horizontal ? wxRect(0, 192, 400, 17) : wxRect(192, 0, 17, 400);
        EXPECT_FALSE(ink.Intersects(nearLine));
        // Printed in the line's colour.
        const wxPoint mid = ink.GetPosition() + wxPoint(ink.width / 2, ink.height / 2);
        int blue = 0;
        for (int y = ink.y; y <= ink.GetBottom(); ++y)
            for (int x = ink.x; x <= ink.GetRight(); ++x)
                blue += img.GetBlue(x, y) > 150 && img.GetRed(x, y) < 100;
        EXPECT_GT(blue, 10) << mid.x << "," << mid.y;
    }
}
