/*
 * Turns a shape count and the size of the first shape into integer offsets from that shape; entry
 * i belongs to shape Si. The functions share no state and move no shape themselves. Grids step by
 * whole widths and heights, while hexagons step by halves and three quarters so that neighbours
 * interlock.
 */
#include "document/GroupingLayouts.h"

#include <algorithm>

std::vector<wxPoint> GridLayout(size_t count, const wxSize& first)
{
    const int w = first.x, h = first.y;
    std::vector<wxPoint> at;
    at.reserve(count);
    if (count > 0)
        at.emplace_back(0, 0);
    if (count <= 4) {
        const wxPoint block[] = {{w, 0}, {0, h}, {w, h}};
        // S0 is already in the list, so block starts at S1: a count of 3 gives (0, 0), (w, 0), (0,
        // h). A count of 0 skips the loop and returns an empty list.
        for (size_t i = 1; i < count; ++i)
            at.push_back(block[i - 1]);
        return at;
    }
    for (int i = 1; i <= 3; ++i)
        at.emplace_back(i * w, 0);
    // The rows below leave the column under S0 empty.
    for (size_t i = 4; i < count; ++i) {
        // Counts from the first shape below the top row: S4 has k = 0 and lands at (w, h), S6 at
        // (3w, h), and S7 has k = 3 and starts the next row at (w, 2h).
        const int k = static_cast<int>(i - 4);
        at.emplace_back((k % 3 + 1) * w, (k / 3 + 1) * h);
    }
    return at;
}

namespace {

// One place of the hexagon patterns: row r (at y = r * q) and x = a * W + b * h.
struct HexPlace {
    // Signed, since row is -1 above S0 and b takes half widths off: with W = 100 and h = 50, {1,
    // 2, -1} lies at x = 150.
    signed char row, a, b;
};

// The patterns for 2 to 14 pointy hexagons, in the order the shapes fill them (reading order,
// the single place above row 0 first).
// clang-format off
const std::vector<HexPlace> kHexPatterns[] = {
    /*  2 */ {{0, 0, 0}, {0, 1, 0}},
    /*  3 */ {{0, 0, 0}, {-1, 0, 1}, {0, 0, 2}},
    /*  4 */ {{0, 0, 0}, {-1, 0, 1}, {0, 0, 2}, {1, 0, 1}},
    /*  5 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0},
              {1, 1, -1}, {1, 2, -1}},
    /*  6 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0},
              {1, 1, -1}, {1, 2, -1},
              {2, 2, -2}},
    /*  7 */ {{0, 0, 0}, {0, 1, 0},
              {1, 0, -1}, {1, 1, -1}, {1, 2, -1},
              {2, 1, -2}, {2, 2, -2}},
    /*  8 */ {{0, 0, 0}, {0, 1, 0},
              {1, 0, -1}, {1, 1, -1}, {1, 2, -1},
              {2, 1, -2}, {2, 2, -2},
              {3, 2, -3}},
    /*  9 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0},
              {1, 1, -1}, {1, 2, -1}, {1, 3, -1},
              {2, 2, -2}, {2, 3, -2}},
    /* 10 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0},
              {1, 1, -1}, {1, 2, -1}, {1, 3, -1},
              {2, 2, -2}, {2, 3, -2},
              {3, 3, -3}},
    /* 11 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0},
              {1, 1, -1}, {1, 2, -1}, {1, 3, -1},
              {2, 1, -2}, {2, 2, -2}, {2, 3, -2}, {2, 4, -2}},
    /* 12 */ {{0, 0, 0}, {0, 1, 0},
              {1, 0, -1}, {1, 1, -1}, {1, 2, -1},
              {2, 0, -2}, {2, 1, -2}, {2, 2, -2}, {2, 3, -2},
              {3, 1, -3}, {3, 2, -3}, {3, 3, -3}},
    /* 13 */ {{0, 0, 0}, {0, 1, 0}, {0, 2, 0},
              {1, 0, -1}, {1, 1, -1}, {1, 2, -1}, {1, 3, -1},
              {2, 1, -2}, {2, 2, -2}, {2, 3, -2},
              {3, 2, -3}, {3, 3, -3}, {3, 4, -3}},
    /* 14 */ {{0, 0, 0}, {0, 1, 0},
              {1, 0, -1}, {1, 1, -1}, {1, 2, -1},
              {2, 0, -2}, {2, 1, -2}, {2, 2, -2}, {2, 3, -2},
              {3, 1, -3}, {3, 2, -3}, {3, 3, -3},
              {4, 2, -4}, {4, 3, -4}},
};
// clang-format on

} // namespace

// A smaller pattern is not always the start of a larger one: S1 is at (w, 0) in a pair but at (h,
// -q) among three, so a changed count needs every position computed again.
std::vector<wxPoint> HexagonLayout(size_t count, const wxSize& first)
{
    const int w = first.x;
    // Both halves truncate, so with an odd width the rows drift by a pixel every second row.
    const int h = w / 2;
    const int q = (3 * first.y) / 4;
    std::vector<wxPoint> at;
    at.reserve(count);
    if (count == 1)
        at.emplace_back(0, 0);
    if (count >= 2 && count <= 14) {
        // The table starts at two shapes, hence the offset; the range test above keeps the index
        // within its 13 patterns.
        for (const HexPlace& p : kHexPatterns[count - 2])
            at.emplace_back(p.a * w + p.b * h, p.row * q);
        return at;
    }
    for (size_t i = 0; i < count; ++i) {
        const int k = static_cast<int>(i / 3);
        // Odd rows start half a width to the right: with w = 100 the rows begin at 0, 50, 0, 50.
        const int start = (k + 1) / 2 * w - k * h;
        at.emplace_back(start + static_cast<int>(i % 3) * w, k * q);
    }
    return at;
}

std::vector<wxPoint> FlatHexagonLayout(size_t count, const wxSize& first)
{
    const int w = first.x, h = first.y;
    // Neighbouring columns overlap by a quarter of the width, where the slanted sides meet.
    const int c = (3 * w) / 4;
    const int g = h / 2;
    const int half = w / 2;
    const wxPoint places[kFlatHexagonCapacity] = {
        {0, 0}, // S0
        {c, -g},
        {2 * c, 0},
        {c, g},
        {0, 2 * g},
        {2 * c, 2 * g},
        {c, 3 * g},
        {0, 4 * g},
        {c, 5 * g},
        {2 * c, 4 * g},
        {2 * c - w - half, 4 * g + h}, // S10, under S7
        {2 * c, 4 * g + h},
        {3 * c, 3 * g + h},
        {4 * c, 2 * g + h},
    };
    // Copies a prefix, so a shape keeps its place however many follow it.
    return std::vector<wxPoint>(places, places + std::min(count, kFlatHexagonCapacity));
}
