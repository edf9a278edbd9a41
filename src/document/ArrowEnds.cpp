#include "document/ArrowEnds.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace {

constexpr int kFirstShift = 8; // 256-pixel cells: a default shape covers at most four
constexpr int kShiftStep = 4;  // each level's cells are 16 times wider
constexpr int kMaxSpan = 4;    // cells per axis an element may cover on its level
// A line is hit within 5 pixels of it; the box keeps a little more.
constexpr int kLineTolerance = 8;

std::uint64_t Key(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

// Neighbouring cells differ in the low bits of either half of the key; the multiplication
// spreads both over the high bits, which pick the slot.
size_t SlotOf(std::uint64_t key, size_t mask)
{
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Where the element can be hit; false when nowhere.
bool HitBox(Shape* s, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1)
{
    if (s->Kind() == ElementKind::Line) {
        auto* line = static_cast<Line*>(s);
        x0 = std::min(line->start.x, line->end.x) - std::int64_t(kLineTolerance);
        y0 = std::min(line->start.y, line->end.y) - std::int64_t(kLineTolerance);
        x1 = std::max(line->start.x, line->end.x) + std::int64_t(kLineTolerance);
        y1 = std::max(line->start.y, line->end.y) + std::int64_t(kLineTolerance);
        return true;
    }
    const wxRect& r = s->rect;
    if (r.width <= 0 || r.height <= 0)
        return false;
    x0 = r.x;
    y0 = r.y;
    x1 = std::int64_t(r.x) + r.width - 1;
    y1 = std::int64_t(r.y) + r.height - 1;
    return true;
}

wxPoint StoredCentre(const Shape* s)
{
    return wxPoint(s->rect.x + s->rect.width / 2, s->rect.y + s->rect.height / 2);
}

// Whether pt lies at least two pixels inside a convex polygon, so that any rasterised region of
// it holds the point.
bool DeepInsideConvex(const std::vector<wxPoint>& pts, const wxPoint& pt)
{
    const size_t n = pts.size();
    if (n < 3)
        return false;
    int side = 0;
    double turn = 0;
    for (size_t i = 0; i < n; ++i) {
        const wxPoint& a = pts[i];
        const wxPoint& b = pts[(i + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double len = std::hypot(ex, ey);
        if (len == 0)
            return false;
        const double cross = (ex * (pt.y - a.y) - ey * (pt.x - a.x)) / len;
        const int s = cross > 0 ? 1 : -1;
        if (std::abs(cross) < 2 || (side && s != side))
            return false;
        side = s;
        turn += std::atan2(double(a.x - pt.x) * (b.y - pt.y) - double(a.y - pt.y) * (b.x - pt.x),
                           double(a.x - pt.x) * (b.x - pt.x) + double(a.y - pt.y) * (b.y - pt.y));
    }
    // Going round once: a star drawn through the same corners winds twice, and the odd-even
    // rule leaves its middle out.
    return std::abs(std::abs(turn) - 2 * M_PI) < 1e-6;
}

// Whether kind is the type record of class T itself, compared by address: the library's own
// comparison falls back on comparing names, which cost more than the rest of a hit test. A class
// whose record another library holds a copy of only misses the short ways below.
template <typename T> bool Is(const std::type_info& kind)
{
    return &kind == &typeid(T);
}

// The outcome of HitTest for the point at the centre of an element, known without building the
// element's outline region (which rasterises a polygon and costs far more than the rest of the
// load): for a point in the rectangle, shapes whose region is their rectangle always hold it,
// and an ellipse of reasonable size or a convex hexagon holds its own centre. Anything less
// certain is left to HitTest.
bool CertainlyInside(Shape* s, const wxPoint& pt)
{
    const std::type_info& kind = typeid(*s);
    const bool roundish =
        Is<Circle>(kind) ||
        (Is<Cluster>(kind) && static_cast<Cluster*>(s)->Outline() == ClusterOutline::Ellipse);
    if (Is<Shape>(kind) || Is<Title>(kind) || (Is<Cluster>(kind) && !roundish))
        return true;
    if (roundish)
        return pt == StoredCentre(s) && s->rect.width >= 8 && s->rect.height >= 8;
    if (Is<Hex>(kind)) {
        // The outline region is made of the first six vertices only.
        const std::vector<wxPoint>& vertices = static_cast<Hex*>(s)->vertices;
        return vertices.size() == 6 && DeepInsideConvex(vertices, pt);
    }
    return false;
}

// HitTest, with the region left out where its answer is certain. Only the classes whose hit
// test is the base one (visible, in the rectangle, in the region) take the short way.
bool Hits(Shape* s, const wxPoint& pt, bool ignoreVisibility = false)
{
    const std::type_info& kind = typeid(*s);
    const bool baseTest = Is<Shape>(kind) || Is<Title>(kind) || Is<Circle>(kind) || Is<Hex>(kind) ||
                          Is<Cluster>(kind);
    if (baseTest) {
        if ((!s->IsVisible && !ignoreVisibility) || !s->rect.Contains(pt))
            return false;
        if (CertainlyInside(s, pt))
            return true;
    }
    if (!ignoreVisibility || s->IsVisible)
        return s->HitTest(pt);
    s->IsVisible = true;
    const bool hit = s->HitTest(pt);
    s->IsVisible = false;
    return hit;
}

} // namespace

const FirstHitIndex::Cell* FirstHitIndex::Grid::Find(std::uint64_t key) const
{
    if (slots.empty())
        return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        const Cell& cell = slots[i];
        if (cell.first < 0)
            return nullptr;
        if (cell.key == key)
            return &cell;
    }
}

FirstHitIndex::Cell& FirstHitIndex::Grid::Insert(std::uint64_t key)
{
    // At most half full, so that a search ends soon on a free slot.
    if (2 * (used + 1) > slots.size()) {
        std::vector<Cell> old(std::max<size_t>(64, 2 * slots.size()), Cell{0, -1, -1});
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (const Cell& cell : old) {
            if (cell.first < 0)
                continue;
            size_t i = SlotOf(cell.key, mask);
            while (slots[i].first >= 0)
                i = (i + 1) & mask;
            slots[i] = cell;
        }
    }
    const size_t mask = slots.size() - 1;
    size_t i = SlotOf(key, mask);
    for (; slots[i].first >= 0; i = (i + 1) & mask)
        if (slots[i].key == key)
            return slots[i];
    ++used;
    slots[i].key = key;
    return slots[i];
}

void FirstHitIndex::Add(Shape* element)
{
    const auto order = static_cast<std::uint32_t>(elements.size());
    elements.push_back(element);
    std::int64_t x0, y0, x1, y1;
    if (!HitBox(element, x0, y0, x1, y1))
        return;
    int level = 0;
    int shift = kFirstShift;
    while (level + 1 < kLevels && ((x1 >> shift) - (x0 >> shift) >= kMaxSpan ||
                                   (y1 >> shift) - (y0 >> shift) >= kMaxSpan)) {
        ++level;
        shift += kShiftStep;
    }
    for (std::int64_t cx = x0 >> shift; cx <= x1 >> shift; ++cx)
        for (std::int64_t cy = y0 >> shift; cy <= y1 >> shift; ++cy) {
            const auto at = static_cast<std::int32_t>(entries.size());
            entries.push_back({order, -1});
            Cell& cell = cells[level].Insert(Key(cx, cy));
            if (cell.first < 0)
                cell.first = at;
            else
                entries[static_cast<size_t>(cell.last)].next = at;
            cell.last = at;
        }
}

void FirstHitIndex::Chains(const wxPoint& pt, std::int32_t (&heads)[kLevels]) const
{
    int shift = kFirstShift;
    for (int level = 0; level < kLevels; ++level, shift += kShiftStep) {
        const Cell* cell =
            cells[level].Find(Key(std::int64_t(pt.x) >> shift, std::int64_t(pt.y) >> shift));
        heads[level] = cell ? cell->first : -1;
    }
}

void ArrowEndResolver::AddCluster(Cluster* cluster)
{
    clusters.Add(cluster);
    for (Shape* member : cluster->members)
        members.Add(member);
}

void ArrowEndResolver::AddShape(Shape* shape)
{
    shapes.Add(shape);
}

Shape* ArrowEndResolver::Resolve(const wxPoint& pt)
{
    auto hit = [&pt](Shape* s) { return Hits(s, pt); };
    if (Shape* cluster = clusters.First(pt, hit))
        return ResolveInCluster(static_cast<Cluster*>(cluster), pt);
    if (Shape* shape = shapes.First(pt, hit))
        return shape;
    return members.First(pt, [&pt](Shape* s) { return Hits(s, pt, true); });
}

Shape* ArrowEndResolver::ResolveInCluster(Cluster* cluster, const wxPoint& pt)
{
    // An arrow to a member and an arrow to the cluster store different centres; when the
    // point is exactly one element's centre, that element is the one the arrow was attached to.
    auto held = [&](Shape* m) {
        return m->IsVisible ? Hits(m, pt) : !cluster->IsExpanded && Hits(m, pt, true);
    };
    if (cluster->members.size() <= 16) {
        Shape* firstHit = nullptr;
        for (Shape* m : cluster->members) {
            if (!held(m))
                continue;
            if (StoredCentre(m) == pt)
                return m;
            if (!firstHit)
                firstHit = m;
        }
        if (StoredCentre(cluster) == pt)
            return cluster;
        return firstHit ? firstHit : cluster;
    }
    // Members stacked on one another all hold a point inside them: looking for the one centred
    // there among those that hold it went through every one of them for each arrow. The
    // members centred at the point are looked up by their centre instead.
    MemberIndex& index = memberIndexes[cluster];
    if (index.hits.Size() == 0)
        for (Shape* m : cluster->members) {
            index.hits.Add(m);
            const wxPoint c = StoredCentre(m);
            index.byCentre[Key(c.x, c.y)].push_back(m);
        }
    auto centred = index.byCentre.find(Key(pt.x, pt.y));
    if (centred != index.byCentre.end())
        for (Shape* m : centred->second)
            if (held(m))
                return m;
    if (StoredCentre(cluster) == pt)
        return cluster;
    Shape* firstHit = index.hits.First(pt, held);
    return firstHit ? firstHit : cluster;
}
