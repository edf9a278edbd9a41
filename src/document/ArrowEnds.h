// Re-attaching arrows by position while a model is read. A model file stores an arrow by the
// centres of its two end elements; each centre is looked up among the elements read so far.
#pragma once

#include <cstdint>
#include <functional>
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
    Shape* First(const wxPoint& pt, const std::function<bool(Shape*)>& accept) const;
    size_t Size() const { return elements.size(); }

private:
    // Grids of growing cell sizes; an element goes into the finest one where it spans at most
    // a few cells, so that one huge element costs no more than a small one.
    static constexpr int kLevels = 5;
    std::vector<Shape*> elements;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells[kLevels];
};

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
