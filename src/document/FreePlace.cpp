#include "document/FreePlace.h"

#include <algorithm>

wxPoint FindFreePlaceScan(const std::vector<wxRect>& occupied, const wxSize& area,
                          const wxSize& size)
{
    for (int y = 0; y + size.y <= area.y; ++y) {
        int x = 0;
        while (x + size.x <= area.x) {
            const wxRect candidate(x, y, size.x, size.y);
            bool blocked = false;
            for (const wxRect& r : occupied) {
                if (candidate.Intersects(r)) {
                    // The right edge of an overlapping rectangle always lies beyond x, so the
                    // row scan moves on.
                    x = r.x + r.width;
                    blocked = true;
                    break;
                }
            }
            if (!blocked)
                return wxPoint(x, y);
        }
    }
    return wxPoint(-1, -1);
}

namespace {

// The top-left positions at which a candidate would overlap one occupied rectangle, as
// inclusive ranges.
struct Blocked {
    long long x0, x1, y0, y1;
};

} // namespace

wxPoint FindFreePlaceIn(const std::vector<wxRect>& occupied, const wxSize& area, const wxSize& size)
{
    const long long w = size.x, h = size.y;
    if (h > area.y || w > area.x)
        return wxPoint(-1, -1);
    // A rectangle without area overlaps nothing, so the first position fits.
    if (w <= 0 || h <= 0)
        return wxPoint(0, 0);
    const long long maxX = area.x - w, maxY = area.y - h;

    // A candidate at (x, y) overlaps r exactly when r.x - w < x < r.x + r.width and
    // r.y - h < y < r.y + r.height; rectangles without area overlap nothing.
    std::vector<Blocked> blocks;
    std::vector<long long> rows{0};
    blocks.reserve(occupied.size());
    rows.reserve(occupied.size() + 1);
    for (const wxRect& r : occupied) {
        if (r.width <= 0 || r.height <= 0)
            continue;
        const Blocked b{r.x - w + 1, static_cast<long long>(r.x) + r.width - 1, r.y - h + 1,
                        static_cast<long long>(r.y) + r.height - 1};
        if (b.x1 < 0 || b.x0 > maxX || b.y1 < 0 || b.y0 > maxY)
            continue;
        blocks.push_back(b);
        // The first free row is row 0 or the row just below some rectangle: the row above it
        // was blocked at the same x, and only by a rectangle that ends there.
        if (b.y1 + 1 <= maxY)
            rows.push_back(b.y1 + 1);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(blocks.begin(), blocks.end(),
              [](const Blocked& a, const Blocked& b) { return a.y0 < b.y0; });

    // The blocks that reach the current row, kept in order of their left end so that one pass
    // finds the first gap.
    std::vector<Blocked> active;
    size_t next = 0;
    for (const long long y : rows) {
        for (; next < blocks.size() && blocks[next].y0 <= y; ++next) {
            const Blocked& b = blocks[next];
            auto at =
                std::upper_bound(active.begin(), active.end(), b.x0,
                                 [](long long x0, const Blocked& other) { return x0 < other.x0; });
            active.insert(at, b);
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Blocked& b) { return b.y1 < y; }),
                     active.end());
        // Likewise the first free x is 0 or the right edge of a rectangle.
        long long x = 0;
        for (const Blocked& b : active) {
            if (b.x0 > x || x > maxX)
                break;
            x = std::max(x, b.x1 + 1);
        }
        if (x <= maxX)
            return wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    return wxPoint(-1, -1);
}
