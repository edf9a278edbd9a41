#include "document/OutlineLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "document/Outline.h"

namespace {

// The working values of the layout, for the outline's nodes and one more: a root above the
// top-level nodes, so that a forest is laid out as one tree.
class TidyTree {
public:
    TidyTree(const Outline& outline, const std::vector<wxSize>& sizes, int gap)
        : nodes(outline.nodes), roots(outline.roots), siblingGap(gap),
          count(outline.nodes.size() + 1), top(static_cast<int>(outline.nodes.size()))
    {
        breadth.assign(count, 0);
        for (size_t i = 0; i + 1 < count && i < sizes.size(); ++i)
            breadth[i] = sizes[i].y;
        prelim.assign(count, 0);
        mod.assign(count, 0);
        shift.assign(count, 0);
        change.assign(count, 0);
        midpoint.assign(count, 0);
        thread.assign(count, -1);
        ancestor.resize(count);
        number.assign(count, 0);
        for (size_t i = 0; i < count; ++i)
            ancestor[i] = static_cast<int>(i);
        for (int v = 0; v < top; ++v) {
            const std::vector<int>& kids = Children(v);
            for (size_t k = 0; k < kids.size(); ++k)
                number[static_cast<size_t>(kids[k])] = static_cast<int>(k);
        }
        for (size_t k = 0; k < roots.size(); ++k)
            number[static_cast<size_t>(roots[k])] = static_cast<int>(k);
    }

    // The centre of every node across the levels (the vertical axis of the picture).
    std::vector<double> Run(std::vector<int>& depth)
    {
        const std::vector<int> order = PreOrder(depth);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            FirstWalk(*it);
        std::vector<double> centre(count, 0), offset(count, 0);
        for (int v : order) {
            centre[Index(v)] = prelim[Index(v)] + offset[Index(v)];
            for (int w : Children(v))
                offset[Index(w)] = offset[Index(v)] + mod[Index(v)];
        }
        return centre;
    }

private:
    static size_t Index(int v) { return static_cast<size_t>(v); }
    const std::vector<int>& Children(int v) const
    {
        return v == top ? roots : nodes[Index(v)].children;
    }
    int Parent(int v) const
    {
        const int p = v == top ? -1 : nodes[Index(v)].parent;
        return p < 0 && v != top ? top : p;
    }
    int LeftSibling(int v) const
    {
        const int n = number[Index(v)];
        return n == 0 ? -1 : Children(Parent(v))[Index(n - 1)];
    }
    int NextLeft(int v) const
    {
        const std::vector<int>& kids = Children(v);
        return kids.empty() ? thread[Index(v)] : kids.front();
    }
    int NextRight(int v) const
    {
        const std::vector<int>& kids = Children(v);
        return kids.empty() ? thread[Index(v)] : kids.back();
    }
    double Separation(int a, int b) const
    {
        return (breadth[Index(a)] + breadth[Index(b)]) / 2.0 + siblingGap;
    }

    // The root first, each node before its children; depth -1 for the added root.
    std::vector<int> PreOrder(std::vector<int>& depth) const
    {
        std::vector<int> order;
        order.reserve(count);
        depth.assign(count, 0);
        depth[Index(top)] = -1;
        std::vector<int> stack{top};
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            order.push_back(v);
            const std::vector<int>& kids = Children(v);
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                depth[Index(*it)] = depth[Index(v)] + 1;
                stack.push_back(*it);
            }
        }
        return order;
    }

    // Runs once every child's subtree is laid out: places the children one after the other
    // against their left neighbours, then centres the node on them. Where the node itself goes
    // against its own left sibling is its parent's business.
    void FirstWalk(int v)
    {
        const std::vector<int>& kids = Children(v);
        if (kids.empty())
            return;
        int defaultAncestor = kids.front();
        for (int w : kids) {
            Place(w);
            defaultAncestor = Apportion(w, defaultAncestor);
        }
        ExecuteShifts(v);
        midpoint[Index(v)] = (prelim[Index(kids.front())] + prelim[Index(kids.back())]) / 2;
    }

    void Place(int w)
    {
        const int left = LeftSibling(w);
        if (left < 0) {
            prelim[Index(w)] = midpoint[Index(w)];
            return;
        }
        prelim[Index(w)] = prelim[Index(left)] + Separation(left, w);
        if (!Children(w).empty())
            mod[Index(w)] = prelim[Index(w)] - midpoint[Index(w)];
    }

    // Pushes the subtree of v away from the subtrees of its left siblings until no level of
    // their contours is closer than the separation.
    int Apportion(int v, int defaultAncestor)
    {
        const int w = LeftSibling(v);
        if (w < 0)
            return defaultAncestor;
        int vip = v, vop = v, vim = w;
        int vom = Children(Parent(v)).front();
        double sip = mod[Index(vip)], sop = mod[Index(vop)];
        double sim = mod[Index(vim)], som = mod[Index(vom)];
        while (NextRight(vim) >= 0 && NextLeft(vip) >= 0) {
            vim = NextRight(vim);
            vip = NextLeft(vip);
            vom = NextLeft(vom);
            vop = NextRight(vop);
            ancestor[Index(vop)] = v;
            const double push =
                (prelim[Index(vim)] + sim) - (prelim[Index(vip)] + sip) + Separation(vim, vip);
            if (push > 0) {
                const int a = ancestor[Index(vim)];
                MoveSubtree(Parent(a) == Parent(v) ? a : defaultAncestor, v, push);
                sip += push;
                sop += push;
            }
            sim += mod[Index(vim)];
            sip += mod[Index(vip)];
            som += mod[Index(vom)];
            sop += mod[Index(vop)];
        }
        if (NextRight(vim) >= 0 && NextRight(vop) < 0) {
            thread[Index(vop)] = NextRight(vim);
            mod[Index(vop)] += sim - sop;
        }
        if (NextLeft(vip) >= 0 && NextLeft(vom) < 0) {
            thread[Index(vom)] = NextLeft(vip);
            mod[Index(vom)] += sip - som;
            defaultAncestor = v;
        }
        return defaultAncestor;
    }

    // Moves the subtree of wp by amount and spreads the move over the siblings between wm and
    // wp, so that the subtrees between stay evenly spaced.
    void MoveSubtree(int wm, int wp, double amount)
    {
        const int subtrees = std::max(1, number[Index(wp)] - number[Index(wm)]);
        change[Index(wp)] -= amount / subtrees;
        shift[Index(wp)] += amount;
        change[Index(wm)] += amount / subtrees;
        prelim[Index(wp)] += amount;
        mod[Index(wp)] += amount;
    }

    void ExecuteShifts(int v)
    {
        double moved = 0, rate = 0;
        const std::vector<int>& kids = Children(v);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const size_t w = Index(*it);
            prelim[w] += moved;
            mod[w] += moved;
            rate += change[w];
            moved += shift[w] + rate;
        }
    }

    const std::vector<OutlineNode>& nodes;
    const std::vector<int>& roots;
    const int siblingGap;
    const size_t count;
    const int top;
    std::vector<int> breadth;
    std::vector<double> prelim, mod, shift, change, midpoint;
    std::vector<int> thread, ancestor, number;
};

// Sets a tree taller than the spacing allows in columns side by side. Every subtree short
// enough is a block as the tidy layout drew it; a node whose subtree is too tall stacks its
// children's blocks in columns from top to bottom and left to right in their order, each column
// no taller than allowed, and sits left of the first column, centred on its children there. The
// top-level subtrees are the children of a root without a box, so they fill bands the same way.
class BandedTree {
public:
    BandedTree(const Outline& outline, const std::vector<wxRect>& tidy, const TreeSpacing& gaps)
        : nodes(outline.nodes), roots(outline.roots), boxes(tidy), spacing(gaps),
          top(static_cast<int>(outline.nodes.size())), count(outline.nodes.size() + 1)
    {
        upper.assign(count, INT_MAX);
        lower.assign(count, INT_MIN);
        right.assign(count, INT_MIN);
        fits.assign(count, false);
        size.assign(count, wxSize());
        self.assign(count, wxPoint());
        offset.assign(count, wxPoint());
    }

    std::vector<wxRect> Run(const wxPoint& origin)
    {
        const std::vector<int> order = PreOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            Measure(*it);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!fits[Index(*it)])
                Wrap(*it);
        return Place(order, origin);
    }

private:
    static size_t Index(int v) { return static_cast<size_t>(v); }
    const std::vector<int>& Children(int v) const
    {
        return v == top ? roots : nodes[Index(v)].children;
    }

    std::vector<int> PreOrder() const
    {
        std::vector<int> order;
        order.reserve(count);
        std::vector<int> stack{top};
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            order.push_back(v);
            const std::vector<int>& kids = Children(v);
            stack.insert(stack.end(), kids.rbegin(), kids.rend());
        }
        return order;
    }

    // The extent of the subtree of v as the tidy layout drew it, and whether that is short
    // enough to keep; the root without a box never is, or there would be nothing to band.
    void Measure(int v)
    {
        const size_t i = Index(v);
        if (v != top) {
            upper[i] = std::min(upper[i], boxes[i].y);
            lower[i] = std::max(lower[i], boxes[i].GetBottom() + 1);
            right[i] = std::max(right[i], boxes[i].GetRight() + 1);
        }
        for (int w : Children(v)) {
            upper[i] = std::min(upper[i], upper[Index(w)]);
            lower[i] = std::max(lower[i], lower[Index(w)]);
            right[i] = std::max(right[i], right[Index(w)]);
        }
        fits[i] = v != top && lower[i] - upper[i] <= spacing.maxHeight;
        if (fits[i]) {
            size[i] = wxSize(right[i] - boxes[i].x, lower[i] - upper[i]);
            self[i] = wxPoint(0, boxes[i].y - upper[i]);
        }
    }

    void Wrap(int v)
    {
        const size_t i = Index(v);
        const wxSize own = v == top ? wxSize() : boxes[i].GetSize();
        const int start = v == top ? 0 : own.x + spacing.levelGap;
        int x = start, y = 0, width = 0, height = own.y;
        double firstCentre = 0, lastCentre = 0;
        bool firstColumn = true;
        for (int w : Children(v)) {
            const size_t k = Index(w);
            if (y > 0 && y + size[k].y > spacing.maxHeight) {
                x += width + spacing.levelGap;
                y = width = 0;
                firstColumn = false;
            }
            offset[k] = wxPoint(x, y);
            const double centre = y + self[k].y + boxes[k].height / 2.0;
            if (firstColumn) {
                firstCentre = y == 0 ? centre : firstCentre;
                lastCentre = centre;
            }
            height = std::max(height, y + size[k].y);
            width = std::max(width, size[k].x);
            y += size[k].y + spacing.siblingGap;
        }
        const double wanted = (firstCentre + lastCentre - own.y) / 2;
        self[i] = wxPoint(0, std::clamp(static_cast<int>(std::lround(wanted)), 0, height - own.y));
        size[i] = wxSize(std::max(x + width, own.x), height);
    }

    // Every box where its blocks put it: a block's place is its parent block's plus its offset,
    // and a node inside a kept subtree keeps its place in the tidy layout relative to the
    // subtree's root.
    std::vector<wxRect> Place(const std::vector<int>& order, const wxPoint& origin)
    {
        std::vector<wxRect> placed(count - 1);
        std::vector<wxPoint> corner(count, origin);
        std::vector<int> block(count, top);
        for (int v : order) {
            const size_t i = Index(v);
            if (v == top)
                continue;
            const int parent = nodes[i].parent < 0 ? top : nodes[i].parent;
            const size_t p = Index(parent);
            if (fits[p]) {
                const size_t b = Index(block[p]);
                block[i] = block[p];
                placed[i] = boxes[i];
                placed[i].Offset(corner[b].x - boxes[b].x, corner[b].y - upper[b]);
                continue;
            }
            block[i] = v;
            corner[i] = corner[p] + offset[i];
            placed[i] = wxRect(corner[i] + self[i], boxes[i].GetSize());
        }
        return placed;
    }

    const std::vector<OutlineNode>& nodes;
    const std::vector<int>& roots;
    const std::vector<wxRect>& boxes;
    const TreeSpacing spacing;
    const int top;
    const size_t count;
    // The tidy extent of every subtree, and every block's size, its root's place in it and the
    // block's place in its parent's.
    std::vector<int> upper, lower, right;
    std::vector<bool> fits;
    std::vector<wxSize> size;
    std::vector<wxPoint> self, offset;
};

} // namespace

std::vector<wxRect> LayOutTree(const Outline& outline, const std::vector<wxSize>& sizes,
                               const wxPoint& origin, const TreeSpacing& spacing)
{
    const size_t n = outline.nodes.size();
    std::vector<wxRect> boxes(n);
    if (n == 0 || sizes.size() < n)
        return boxes;
    std::vector<int> depth;
    const std::vector<double> centre = TidyTree(outline, sizes, spacing.siblingGap).Run(depth);

    int levels = 0;
    for (size_t i = 0; i < n; ++i)
        levels = std::max(levels, depth[i] + 1);
    std::vector<int> columnWidth(static_cast<size_t>(levels), 0);
    for (size_t i = 0; i < n; ++i) {
        int& width = columnWidth[static_cast<size_t>(depth[i])];
        width = std::max(width, sizes[i].x);
    }
    std::vector<int> columnX(static_cast<size_t>(levels), origin.x);
    for (size_t d = 1; d < columnX.size(); ++d)
        columnX[d] = columnX[d - 1] + columnWidth[d - 1] + spacing.levelGap;

    double highest = INFINITY;
    for (size_t i = 0; i < n; ++i)
        highest = std::min(highest, centre[i] - sizes[i].y / 2.0);
    int lowest = origin.y;
    for (size_t i = 0; i < n; ++i) {
        const size_t d = static_cast<size_t>(depth[i]);
        const wxSize& size = sizes[i];
        const int y = origin.y + static_cast<int>(std::lround(centre[i] - size.y / 2.0 - highest));
        boxes[i] = wxRect(columnX[d] + (columnWidth[d] - size.x) / 2, y, size.x, size.y);
        lowest = std::max(lowest, boxes[i].GetBottom() + 1);
    }
    if (lowest - origin.y <= spacing.maxHeight)
        return boxes;
    return BandedTree(outline, boxes, spacing).Run(origin);
}
