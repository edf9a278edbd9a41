// Re-attaching arrows by position while a model is read. A model file stores an arrow by the
// centres of its two end elements; each centre is looked up among the elements read so far.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <wx/gdicmn.h>

class Shape;
class Cluster;

// Finds, among elements added in order, the first one a point test accepts, looking only at
// the elements whose box holds the point. Elements never hit outside their box (every closed
// shape tests its rectangle first; a line is boxed with its hit tolerance), so the answer is the
// one a scan of the whole list would give, without the scan.
class FirstHitIndex {
public:
    void Add(Shape* element);
    template <typename Accept> Shape* First(const wxPoint& pt, const Accept& accept) const;
    size_t Size() const { return elements.size(); }

private:
    // Grids of growing cell sizes; an element goes into the finest one where it spans at most
    // a few cells, so that one huge element costs no more than a small one.
    static constexpr int kLevels = 5;
    // A cell's elements are a chain through one array, in the order they were added: a model's
    // tens of thousands of cells then cost a few large allocations instead of one list each,
    // which made making and freeing the index a good part of reading a file.
    struct Entry {
        std::uint32_t order;
        std::int32_t next;
    };
    struct Cell {
        std::uint64_t key;
        std::int32_t first; // -1: the slot is free
        std::int32_t last;
    };
    // An open-addressing table of the cells of one level.
    struct Grid {
        std::vector<Cell> slots;
        size_t used = 0;
        const Cell* Find(std::uint64_t key) const;
        Cell& Insert(std::uint64_t key);
    };
    // The first entry of each level's cell that holds pt, or -1.
    void Chains(const wxPoint& pt, std::int32_t (&heads)[kLevels]) const;

    std::vector<Shape*> elements;
    std::vector<Entry> entries;
    Grid cells[kLevels];
};

template <typename Accept>
Shape* FirstHitIndex::First(const wxPoint& pt, const Accept& accept) const
{
    // Each chain lists its elements in the order they were added; walking the chains of all
    // levels merged keeps that order, so the first accepted element is the first of the list.
    std::int32_t at[kLevels];
    Chains(pt, at);
    for (;;) {
        int best = -1;
        for (int i = 0; i < kLevels; ++i)
            if (at[i] >= 0 && (best < 0 || entries[static_cast<size_t>(at[i])].order <
                                               entries[static_cast<size_t>(at[best])].order))
                best = i;
        if (best < 0)
            return nullptr;
        const Entry& entry = entries[static_cast<size_t>(at[best])];
        at[best] = entry.next;
        Shape* candidate = elements[entry.order];
        if (accept(candidate))
            return candidate;
    }
}

class ArrowEndResolver {
public:
    // Elements become candidates in the order they are added, as they are read.
    void AddCluster(Cluster* cluster);
    void AddShape(Shape* shape);

    // The element an arrow end stored at pt belongs to, or null:
    // 1. in the first cluster whose outline holds the point, a member holding it (visible
    //    members, and the hidden ones of a collapsed cluster) whose centre is the point; else the
    //    cluster itself when its centre is the point; else the first member holding the point;
    //    else the cluster;
    // 2. otherwise the first top-level shape that holds it;
    // 3. otherwise the first cluster member whose outline holds it, shown or not (a member of a
    //    collapsed cluster may lie outside the shrunk cluster).
    Shape* Resolve(const wxPoint& pt);

private:
    Shape* ResolveInCluster(Cluster* cluster, const wxPoint& pt);

    FirstHitIndex clusters;
    FirstHitIndex shapes;
    FirstHitIndex members;
    // Large clusters get an index of their own members on first use: where they can be hit,
    // and which are centred where.
    struct MemberIndex {
        FirstHitIndex hits;
        std::unordered_map<std::uint64_t, std::vector<Shape*>> byCentre;
    };
    std::unordered_map<Cluster*, MemberIndex> memberIndexes;
};
