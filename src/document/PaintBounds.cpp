#include "document/PaintBounds.h"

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

// The widest glyph of the element's largest font, in model pixels.
int Em(const Shape* s, double pixelsPerPoint)
{
    const int pointSize = std::max({s->fontsize, s->numberfontsize, 12});
    return static_cast<int>(std::ceil(pointSize * pixelsPerPoint * kGlyphEms));
}

// A closed shape with the outline pen, and text centred on it that may be wider than it (one
// long word) or taller (many words); titles and badges are covered by the same bound.
wxRect ClosedShapeBounds(const Shape* s, int em, size_t longest, size_t words)
{
    const int dx = em * static_cast<int>(longest) / 2 + em;
    const int dy = em * static_cast<int>(words + 1) / 2 + em;
    return wxRect(s->rect).Inflate(dx + 4, dy + 4);
}

} // namespace

wxRect DrawingBounds(Shape* s, double pixelsPerPoint)
{
    const int em = Em(s, pixelsPerPoint);
    if (s->Kind() == ElementKind::Arrow) {
        auto* a = static_cast<Arrow*>(s);
        wxRect box = Box({a->tailPt, a->headPt, a->controlPts[0], a->controlPts[1],
                          a->controlPts[2], a->controlPts[3]});
        if (IsCurved(a->Style())) {
            // The control point of the curve bounds its bow; it lies 100 from the middle.
            box.Union(wxRect(box.x - 110, box.y - 110, box.width + 220, box.height + 220));
        }
        // Head, tail marker and pen, then the text: 20 beside the arrow and, along a curve,
        // possibly past its ends.
        const int margin = 30 + static_cast<int>(a->headLength) + em * (1 + s->text.length());
        return box.Inflate(margin, margin);
    }
    if (s->Kind() == ElementKind::Line) {
        auto* l = static_cast<Line*>(s);
        const int margin = 30 + 2 * l->lineWidth + em * (1 + s->text.length());
        return Box({l->start, l->end}).Inflate(margin, margin);
    }
    size_t longest = 0, words = 0;
    MeasureWords(s->text, longest, words);
    wxRect box = ClosedShapeBounds(s, em, longest, words);
    // A cluster draws its members, which need not stay inside it.
    if (s->Kind() == ElementKind::Cluster)
        for (Shape* m : static_cast<Cluster*>(s)->members)
            box.Union(DrawingBounds(m, pixelsPerPoint));
    return box;
}

bool DrawingReaches(Shape* s, double pixelsPerPoint, const wxRect& area)
{
    const ElementKind kind = s->Kind();
    if (kind != ElementKind::Arrow && kind != ElementKind::Line && kind != ElementKind::Cluster) {
        // No word is longer than the text, and there are no more words than half the text and
        // one: bounds at least as large as the counted ones.
        const size_t length = s->text.length();
        if (!ClosedShapeBounds(s, Em(s, pixelsPerPoint), length, (length + 1) / 2).Intersects(area))
            return false;
    }
    return DrawingBounds(s, pixelsPerPoint).Intersects(area);
}
