/*
 * Orders a model's elements as rows on a page and picks the next or nearest one from that order.
 * ReadingOrder gathers the elements outside any cluster, AppendInOrder splits them into rows, and
 * AppendWithMembers puts a cluster's members right behind it by calling AppendInOrder again.
 * NextInReadingOrder and NearestInDirection build the order afresh on every call, with the default
 * scope, so neither returns an arrow or a hidden member.
 */
#include "document/ModelNavigation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

// An element with its box worked out once, so that the sorts need not do it for every comparison.
struct Placed {
    Shape* element;
    wxRect box;
};

} // namespace

wxRect ElementBox(const Shape* element)
{
    if (element->Kind() == ElementKind::Arrow) {
        const auto* arrow = static_cast<const Arrow*>(element);
        return wxRect(arrow->tailPt, arrow->headPt);
    }
    return element->rect;
}

namespace {

// Looks at the direct cluster alone. That is enough for deeper nesting: a hidden inner cluster is
// not visited, so the walk never reaches its members.
bool Visited(const Shape* element, const ReadingOrderScope& scope)
{
    if (element->Kind() == ElementKind::Line)
        return false;
    if (element->Kind() == ElementKind::Arrow)
        return scope.arrows;
    const bool hidden = element->IsClustered && element->cluster && !element->cluster->IsExpanded;
    return !hidden || scope.hiddenMembers;
}

void AppendInOrder(std::vector<Placed> items, const ReadingOrderScope& scope,
                   std::vector<Shape*>& out);

// This and AppendInOrder call each other once per level of nesting, so a cluster must not contain
// itself, directly or through others.
void AppendWithMembers(Shape* element, const ReadingOrderScope& scope, std::vector<Shape*>& out)
{
    out.push_back(element);
    if (element->Kind() != ElementKind::Cluster)
        return;
    std::vector<Placed> members;
    for (Shape* m : static_cast<Cluster*>(element)->members)
        if (Visited(m, scope))
            members.push_back({m, ElementBox(m)});
    AppendInOrder(std::move(members), scope, out);
}

void AppendInOrder(std::vector<Placed> items, const ReadingOrderScope& scope,
                   std::vector<Shape*>& out)
{
    // Sorted by top; equal tops keep the model's order, so that the order never depends on the
    // sort's whims.
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b) { return a.box.y < b.box.y; });
    size_t rowStart = 0;
    while (rowStart < items.size()) {
        const wxRect& leader = items[rowStart].box;
        // With a leader at y 100 and 40 high, tops up to and including 120 join the row and 121
        // starts the next. This is worked out before the sort by x, which may put another element
        // where leader refers.
        const int rowBottom = leader.y + leader.height / 2;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < items.size() && items[rowEnd].box.y <= rowBottom)
            ++rowEnd;
        std::stable_sort(items.begin() + rowStart, items.begin() + rowEnd,
                         [](const Placed& a, const Placed& b) { return a.box.x < b.box.x; });
        for (size_t i = rowStart; i < rowEnd; ++i)
            AppendWithMembers(items[i].element, scope, out);
        rowStart = rowEnd;
    }
}

} // namespace

std::vector<Shape*> ReadingOrder(const Model& model, ReadingOrderScope scope)
{
    std::vector<Placed> top;
    top.reserve(model.shapes.size() + model.clusters.size() +
                (scope.arrows ? model.arrows.size() : 0));
    // Clustered shapes come in through their cluster. Listed here too they would appear twice, and
    // NextInReadingOrder, which finds the first place only, could go round in a loop.
    for (Shape* s : model.shapes)
        if (!s->IsClustered && Visited(s, scope))
            top.push_back({s, ElementBox(s)});
    for (Cluster* c : model.clusters)
        if (!c->IsClustered)
            top.push_back({c, ElementBox(c)});
    if (scope.arrows)
        for (Arrow* a : model.arrows)
            top.push_back({a, ElementBox(a)});
    std::vector<Shape*> out;
    out.reserve(top.size());
    AppendInOrder(std::move(top), scope, out);
    return out;
}

Shape* NextInReadingOrder(const Model& model, const Shape* from, bool backwards)
{
    const std::vector<Shape*> order = ReadingOrder(model);
    if (order.empty())
        return nullptr;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return backwards ? order.back() : order.front();
    const size_t i = static_cast<size_t>(at - order.begin());
    const size_t n = order.size();
    // Adding n first keeps the unsigned index from dropping below zero: of 3 elements, going back
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

Shape* NearestInDirection(const Model& model, const Shape* from, Direction direction)
{
    const std::vector<Shape*> order = ReadingOrder(model);
    if (!from)
        return order.empty() ? nullptr : order.front();
    const wxRect fromBox = ElementBox(from);
    const wxPoint origin(fromBox.x + fromBox.width / 2, fromBox.y + fromBox.height / 2);
    Shape* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (Shape* s : order) {
        if (s == from)
            continue;
        const wxRect box = ElementBox(s);
        const long dx = box.x + box.width / 2 - origin.x;
        const long dy = box.y + box.height / 2 - origin.y;
        long ahead = 0, aside = 0;
        switch (direction) {
        case Direction::Left:
            ahead = -dx, aside = dy;
            break;
        case Direction::Right:
            ahead = dx, aside = dy;
            break;
        case Direction::Up:
            ahead = -dy, aside = dx;
            break;
        case Direction::Down:
            ahead = dy, aside = dx;
            break;
        }
        if (ahead <= 0)
            continue;
        // An element 100 ahead and 0 aside scores 100 and beats one 60 ahead and 30 aside, which
        // scores 120. Equal scores keep the one earlier in reading order.
        const long score = ahead + 2 * std::labs(aside);
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}
