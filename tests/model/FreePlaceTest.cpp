// The free-place search: the row-by-row reference scan on small hand-made layouts, and the
// quick search checked against it on many generated ones.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "document/FreePlace.h"

namespace {

std::string Describe(const std::vector<wxRect>& rects, const wxSize& area, const wxSize& size)
{
    std::string s = "area " + std::to_string(area.x) + "x" + std::to_string(area.y) + ", size " +
                    std::to_string(size.x) + "x" + std::to_string(size.y) + ", rects";
    for (const wxRect& r : rects)
        s += " (" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
             std::to_string(r.width) + "," + std::to_string(r.height) + ")";
    return s;
}

} // namespace

TEST(FreePlace, RowByRowScanOnSmallLayouts)
{
    const wxSize area(500, 400);
    const struct Case {
        const char* what;
        std::vector<wxRect> rects;
        wxSize size;
        wxPoint expected;
    } cases[] = {
        {"nothing on the canvas", {}, {100, 80}, {0, 0}},
        {"just right of a rectangle", {{0, 0, 120, 50}}, {100, 80}, {120, 0}},
        {"touching edges do not overlap", {{100, 0, 50, 50}}, {100, 80}, {0, 0}},
        // The jump goes to the first overlapping rectangle's right edge, then the list is
        // tested again from its start.
        {"chain of jumps", {{0, 0, 60, 10}, {60, 0, 60, 10}, {150, 0, 10, 10}}, {50, 50}, {160, 0}},
        {"row full: first row below the obstacles",
         {{0, 0, 300, 30}, {300, 0, 200, 45}},
         {100, 80},
         {0, 30}},
        {"exactly as wide as the area", {}, {500, 10}, {0, 0}},
        {"wider than the area", {}, {501, 10}, {-1, -1}},
        {"higher than the area", {}, {10, 401}, {-1, -1}},
        {"the area is full", {{0, 0, 500, 400}}, {1, 1}, {-1, -1}},
        {"only the last column is free", {{0, 0, 499, 400}}, {1, 400}, {499, 0}},
        {"only the bottom-right corner is free",
         {{0, 0, 500, 399}, {0, 399, 499, 1}},
         {1, 1},
         {499, 399}},
        {"rectangles off the area still count", {{-50, -50, 100, 100}}, {10, 10}, {50, 0}},
        {"rectangles without area block nothing",
         {{0, 0, 0, 300}, {0, 0, 300, 0}},
         {10, 10},
         {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindFreePlaceScan(c.rects, area, c.size), c.expected) << c.what;
        EXPECT_EQ(FindFreePlaceIn(c.rects, area, c.size), c.expected) << c.what;
    }
}

// Random clutter, odd sizes included: overlapping, touching, empty and negative rectangles,
// rectangles reaching past the area, candidate sizes of zero and larger than the area.
TEST(FreePlace, QuickSearchAgreesWithTheScanOnRandomLayouts)
{
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int layout = 0; layout < 3000; ++layout) {
        const wxSize area(pick(1, 160), pick(1, 160));
        std::vector<wxRect> rects(pick(0, 25));
        for (wxRect& r : rects) {
            r = wxRect(pick(-40, area.x + 10), pick(-40, area.y + 10), pick(-5, 60), pick(-5, 60));
            // Many layouts get a grid-aligned rectangle so that edges line up exactly.
            if (pick(0, 2) == 0)
                r = wxRect(pick(0, 8) * 20, pick(0, 8) * 20, pick(1, 3) * 20, pick(1, 3) * 20);
        }
        for (int probe = 0; probe < 6; ++probe) {
            const wxSize size(pick(-2, area.x + 2), pick(-2, area.y + 2));
            ASSERT_EQ(FindFreePlaceIn(rects, area, size), FindFreePlaceScan(rects, area, size))
                << Describe(rects, area, size);
        }
    }
}

// The way imported shapes arrive: each one placed where the search says, until nothing fits.
// Every answer on the way must be the scan's.
TEST(FreePlace, QuickSearchAgreesWhileTheAreaFillsUp)
{
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 40; ++run) {
        const wxSize area(pick(100, 400), pick(100, 400));
        std::vector<wxRect> placed;
        for (int step = 0; step < 500; ++step) {
            const wxSize size(pick(5, 60), pick(5, 60));
            const wxPoint quick = FindFreePlaceIn(placed, area, size);
            ASSERT_EQ(quick, FindFreePlaceScan(placed, area, size))
                << "run " << run << " step " << step << ": " << Describe(placed, area, size);
            if (quick == wxPoint(-1, -1))
                break;
            // Sometimes shifted, as text import shifts its shapes off the place found.
            const wxPoint shift = pick(0, 3) == 0 ? wxPoint(pick(0, 30), pick(0, 20)) : wxPoint();
            placed.emplace_back(quick + shift, size);
        }
    }
}
