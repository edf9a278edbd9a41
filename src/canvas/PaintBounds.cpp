#include "canvas/PaintBounds.h"

#include <algorithm>
#include <cmath>

#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Segment.h"
#include "shapes/Shape.h"

namespace {

// Longest word and number of words of a text, in characters: what text layout can spill.
void MeasureWords(const wxString& text, size_t& longest, size_t& words)
{
    longest = 0;
    words = 0;
    size_t run = 0;
    for (const wchar_t* p = text.wc_str(); *p; ++p) {
        if (*p == L' ') {
            if (run) {
                longest = std::max(longest, run);
                ++words;
            }
            run = 0;
        } else {
            ++run;
        }
    }
    if (run) {
        longest = std::max(longest, run);
        ++words;
    }
}

wxRect Box(std::initializer_list<wxPoint> pts)
{
    return BoundingBox(pts.begin(), pts.size());
}

// No glyph of the fonts we draw is wider or taller than this many ems.
constexpr double kGlyphEms = 1.5;

} // namespace

wxRect DrawingBounds(Shape* s, double pixelsPerPoint)
{
    // Compared with wxString constants: comparing with a C string converts it on every call.
    static const wxString kArrow("ARROW"), kLine("LINE"), kCluster("CLUSTER");
    const int pointSize = std::max({s->fontsize, s->numberfontsize, 12});
    const int em = static_cast<int>(std::ceil(pointSize * pixelsPerPoint * kGlyphEms));

    if (s->ObjName == kArrow) {
        auto* a = static_cast<Arrow*>(s);
        wxRect box = Box({a->tailPt, a->headPt, a->controlPts[0], a->controlPts[1],
                          a->controlPts[2], a->controlPts[3]});
        if (a->arrowStyle == 3 || a->arrowStyle == 4) {
            // The control point of the curve bounds its bow; it lies 100 from the middle.
            box.Union(wxRect(box.x - 110, box.y - 110, box.width + 220, box.height + 220));
        }
        // Head, tail marker and pen, then the text: 20 beside the arrow and, along a curve,
        // possibly past its ends.
        const int margin = 30 + static_cast<int>(a->headLength) + em * (1 + s->text.length());
        return box.Inflate(margin, margin);
    }
    if (s->ObjName == kLine) {
        auto* l = static_cast<Line*>(s);
        const int margin = 30 + 2 * l->lineWidth + em * (1 + s->text.length());
        return Box({l->start, l->end}).Inflate(margin, margin);
    }
    // Closed shapes: the outline pen, and text centred on the shape that may be wider than it
    // (one long word) or taller (many words); titles and badges are covered by the same bound.
    size_t longest = 0, words = 0;
    MeasureWords(s->text, longest, words);
    wxRect box = s->rect;
    const int dx = em * static_cast<int>(longest) / 2 + em;
    const int dy = em * static_cast<int>(words + 1) / 2 + em;
    box.Inflate(dx + 4, dy + 4);
    // A cluster draws its members, which need not stay inside it.
    if (s->ObjName == kCluster)
        for (Shape* m : static_cast<Cluster*>(s)->members)
            box.Union(DrawingBounds(m, pixelsPerPoint));
    return box;
}

bool DrawingReaches(Shape* s, double pixelsPerPoint, const wxRect& area)
{
    static const wxString kArrow("ARROW"), kLine("LINE"), kCluster("CLUSTER");
    if (s->ObjName != kArrow && s->ObjName != kLine && s->ObjName != kCluster) {
        // No word is longer than the text, and there are no more words than half the text and
        // one: a box at least as large as the one DrawingBounds gives.
        const int pointSize = std::max({s->fontsize, s->numberfontsize, 12});
        const int em = static_cast<int>(std::ceil(pointSize * pixelsPerPoint * kGlyphEms));
        const int length = static_cast<int>(s->text.length());
        const int dx = em * length / 2 + em + 4;
        const int dy = em * ((length + 1) / 2 + 1) / 2 + em + 4;
        if (!wxRect(s->rect).Inflate(dx, dy).Intersects(area))
            return false;
    }
    return DrawingBounds(s, pixelsPerPoint).Intersects(area);
}
