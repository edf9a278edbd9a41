#include "model/UndoSnapshot.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

// The elements of a model in one numbering: top-level shapes, clusters, the members cluster by
// cluster, then the arrows that belong to the model. Arrow ends are kept as numbers, so that two
// models can be compared and copied without looking pointers up again.
struct ModelNumbering {
    std::vector<Shape*> shapes;
    std::vector<Cluster*> clusters;
    std::vector<Arrow*> arrows;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
    size_t memberCount = 0;
    // Keys of the shapes and clusters (see ElementKey), worked out once when first needed: a
    // comparison that needs them and the snapshot taken next share them.
    mutable bool keyed = false;
    mutable std::vector<std::uint64_t> shapeKeys;
    mutable std::vector<std::uint64_t> clusterKeys;
    mutable std::uint64_t keySum = 0;
    void ComputeKeys() const;
};

namespace {

using Ends = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Kind names below are compared as wide literals (wxS): a narrow literal is converted on every
// comparison, which would cost more than all the rest of comparing an element.

constexpr std::uint32_t kNoNumber = 0xffffffffu;

// Element pointers to their numbers in one table of open addressing: built in one pass with a
// single allocation, since it is made again on every mouse release, for thousands of elements.
class NumberIndex {
public:
    explicit NumberIndex(size_t n)
    {
        size_t size = 16;
        while (size < 2 * n)
            size *= 2;
        mask = size - 1;
        slots.assign(size, Slot{nullptr, kNoNumber});
    }
    void Add(const Shape* s, std::uint32_t k)
    {
        size_t i = Hash(s);
        while (slots[i].element && slots[i].element != s)
            i = (i + 1) & mask;
        // An element listed twice keeps its first number.
        if (!slots[i].element)
            slots[i] = Slot{s, k};
    }
    std::uint32_t Find(const Shape* s) const
    {
        for (size_t i = Hash(s);; i = (i + 1) & mask) {
            if (slots[i].element == s)
                return slots[i].number;
            if (!slots[i].element)
                return kNoNumber;
        }
    }

private:
    struct Slot {
        const Shape* element;
        std::uint32_t number;
    };
    size_t Hash(const Shape* s) const
    {
        auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s));
        v *= 0x9e3779b97f4a7c15ull;
        return static_cast<size_t>(v >> 20) & mask;
    }
    size_t mask = 0;
    std::vector<Slot> slots;
};

ModelNumbering NumberModel(const Model& target)
{
    ModelNumbering model;
    model.shapes.assign(target.shapes.begin(), target.shapes.end());
    model.clusters.assign(target.clusters.begin(), target.clusters.end());
    for (Cluster* c : model.clusters)
        model.memberCount += c->members.size();

    const std::vector<Arrow*> all(target.arrows.begin(), target.arrows.end());
    const std::uint32_t arrowBase =
        static_cast<std::uint32_t>(model.shapes.size() + model.clusters.size() + model.memberCount);
    NumberIndex number(arrowBase + all.size());
    std::uint32_t n = 0;
    for (Shape* s : model.shapes)
        number.Add(s, n++);
    for (Cluster* c : model.clusters)
        number.Add(c, n++);
    for (Cluster* c : model.clusters)
        for (Shape* m : c->members)
            number.Add(m, n++);
    for (Arrow* a : all)
        number.Add(a, n++);

    // The number of each arrow end, or none when the end is not part of the model. An end that
    // is not is never looked at: it may be an element being destroyed.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> raw(all.size());
    auto numberOf = [&](const Shape* end) { return end ? number.Find(end) : kNoNumber; };
    for (size_t i = 0; i < all.size(); ++i)
        raw[i] = {numberOf(all[i]->tailShape), numberOf(all[i]->headShape)};

    // An arrow belongs to the model when both its ends do; an end may itself be an arrow, which
    // then has to belong too. Dropping one arrow can drop those that end on it, hence the rounds.
    std::vector<char> keep(all.size(), 1);
    auto belongs = [&](std::uint32_t k) {
        return k != kNoNumber && (k < arrowBase || keep[k - arrowBase]);
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < all.size(); ++i) {
            if (keep[i] && !(belongs(raw[i].first) && belongs(raw[i].second))) {
                keep[i] = 0;
                changed = true;
            }
        }
    }

    std::vector<std::uint32_t> renumbered(all.size(), 0);
    for (size_t i = 0; i < all.size(); ++i) {
        if (keep[i]) {
            renumbered[i] = arrowBase + static_cast<std::uint32_t>(model.arrows.size());
            model.arrows.push_back(all[i]);
        }
    }
    auto final = [&](std::uint32_t k) { return k < arrowBase ? k : renumbered[k - arrowBase]; };
    model.ends.reserve(model.arrows.size());
    for (size_t i = 0; i < all.size(); ++i)
        if (keep[i])
            model.ends.emplace_back(final(raw[i].first), final(raw[i].second));
    return model;
}

// Mixes the fields Compare looks at into a key: elements with equal content get equal keys.
class KeyMaker {
public:
    void Add(std::uint64_t v)
    {
        h ^= v;
        h *= 0x100000001b3ull;
    }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void Add(const wxPoint& p)
    {
        Add(p.x);
        Add(p.y);
    }
    void Add(const wxString& s)
    {
        const size_t n = s.length();
        const wxStringCharType* p = s.wx_str();
        Add(static_cast<std::uint64_t>(n));
        for (size_t i = 0; i < n; ++i)
            Add(static_cast<std::uint64_t>(p[i]));
    }
    std::uint64_t Value() const
    {
        // splitmix64's finaliser, so that a sum of keys stays well spread.
        std::uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h = 0xcbf29ce484222325ull;
};

std::uint64_t ElementKey(const Shape* s)
{
    KeyMaker k;
    k.Add(static_cast<int>(s->Kind()));
    k.Add(s->style);
    k.Add(s->rect.GetPosition());
    k.Add(wxPoint(s->rect.width, s->rect.height));
    k.Add(s->number);
    k.Add(s->text);
    if (s->Kind() == ElementKind::Line) {
        auto* line = static_cast<const Line*>(s);
        k.Add(line->start);
        k.Add(line->end);
    } else if (s->Kind() == ElementKind::Cluster) {
        for (const Shape* m : static_cast<const Cluster*>(s)->members)
            k.Add(ElementKey(m));
    }
    return k.Value();
}

bool SameLook(const Shape& a, const Shape& b)
{
    return a.selected == b.selected && a.penWidth == b.penWidth;
}

// Everything an element is, apart from its place in the lists, its arrows, its selection look
// and what is computed from the rest while drawing (textRect, corners, the font's point size).
bool SameOwnFields(const Shape& a, const Shape& b)
{
    if (!(a.Kind() == b.Kind() && a.style == b.style && a.rect == b.rect && a.anchor == b.anchor &&
          a.IsClustered == b.IsClustered && a.IsVisible == b.IsVisible &&
          a.iconsShown == b.iconsShown && a.number == b.number && a.fontsize == b.fontsize &&
          a.numberfontsize == b.numberfontsize && a.fillColor == b.fillColor &&
          a.penColor == b.penColor && a.textColor == b.textColor && a.text == b.text &&
          a.note == b.note && a.fileName == b.fileName && a.URL == b.URL))
        return false;
    if (a.IsHexagon())
        return static_cast<const Hex&>(a).vertices == static_cast<const Hex&>(b).vertices;
    if (a.Kind() == ElementKind::Line) {
        auto& x = static_cast<const Line&>(a);
        auto& y = static_cast<const Line&>(b);
        return x.start == y.start && x.end == y.end && x.lineWidth == y.lineWidth;
    }
    if (a.Kind() == ElementKind::Cluster) {
        auto& x = static_cast<const Cluster&>(a);
        auto& y = static_cast<const Cluster&>(b);
        return x.IsExpanded == y.IsExpanded;
    }
    if (a.Kind() == ElementKind::Arrow) {
        auto& x = static_cast<const Arrow&>(a);
        auto& y = static_cast<const Arrow&>(b);
        return x.arrowStyle == y.arrowStyle && x.tailPt == y.tailPt && x.headPt == y.headPt &&
               std::equal(std::begin(x.controlPts), std::end(x.controlPts),
                          std::begin(y.controlPts)) &&
               x.stairsKind == y.stairsKind && x.headLength == y.headLength &&
               x.headAngle == y.headAngle && x.hidden == y.hidden;
    }
    return true;
}

// An element with, for a cluster, its members in order. `look` turns false when the selection
// look differs anywhere.
bool SameElement(const Shape* a, const Shape* b, bool& look)
{
    if (!SameOwnFields(*a, *b))
        return false;
    if (!SameLook(*a, *b))
        look = false;
    if (a->Kind() != ElementKind::Cluster)
        return true;
    const auto& ma = static_cast<const Cluster*>(a)->members;
    const auto& mb = static_cast<const Cluster*>(b)->members;
    if (ma.size() != mb.size())
        return false;
    for (size_t i = 0; i < ma.size(); ++i)
        if (!SameElement(ma[i], mb[i], look))
            return false;
    return true;
}

// Where among count places the equal of the element at i stands, looked for where the elements
// before it have shown the way: at their shift, or one place more or less (one element brought
// to the front, deleted or added shifts those after it by one). `equal(at)` tells whether the
// one at `at` is; -1 when none of the three is.
template <typename Equal> int64_t NearPlace(size_t i, int64_t offset, size_t count, Equal equal)
{
    for (const int64_t shift : {offset, offset + 1, offset - 1}) {
        const int64_t at = static_cast<int64_t>(i) + shift;
        if (at >= 0 && at < static_cast<int64_t>(count) && equal(static_cast<size_t>(at)))
            return at;
    }
    return -1;
}

void AttachEnd(Arrow* arrow, Shape* end)
{
    if (std::find(end->arrows.begin(), end->arrows.end(), arrow) == end->arrows.end())
        end->arrows.push_back(arrow);
}

struct Copies {
    std::vector<Shape*> shapes;
    std::vector<Cluster*> clusters;
    std::vector<Arrow*> arrows;
};

Copies CopyElements(const std::vector<Shape*>& shapes, const std::vector<Cluster*>& clusters,
                    const std::vector<Arrow*>& arrows, const Ends& ends, Model* owner)
{
    Copies out;
    out.shapes.reserve(shapes.size());
    out.clusters.reserve(clusters.size());
    out.arrows.reserve(arrows.size());
    std::vector<Shape*> numbered;
    numbered.reserve(shapes.size() + clusters.size() * 2 + arrows.size());
    for (Shape* s : shapes) {
        Shape* copy = s->Clone();
        copy->Adopt(owner);
        out.shapes.push_back(copy);
        numbered.push_back(copy);
    }
    for (Cluster* c : clusters) {
        auto* copy = static_cast<Cluster*>(c->Clone());
        copy->Adopt(owner);
        out.clusters.push_back(copy);
        numbered.push_back(copy);
    }
    for (Cluster* c : out.clusters)
        numbered.insert(numbered.end(), c->members.begin(), c->members.end());
    // An arrow has no clone of its own (a clone made for the clipboard is a plain shape), so it
    // is copied whole and then given the copies of its ends.
    for (Arrow* a : arrows) {
        auto* copy = new Arrow(*a);
        copy->Adopt(owner);
        copy->tailShape = nullptr;
        copy->headShape = nullptr;
        out.arrows.push_back(copy);
        numbered.push_back(copy);
    }
    for (size_t i = 0; i < out.arrows.size(); ++i) {
        Arrow* copy = out.arrows[i];
        copy->tailShape = numbered[ends[i].first];
        copy->headShape = numbered[ends[i].second];
        AttachEnd(copy, copy->tailShape);
        AttachEnd(copy, copy->headShape);
    }
    return out;
}

// Destroys one copy of a snapshot. Copies are never attached to the arrows that end on them,
// so nothing but the arrow itself points anywhere.
void DestroyCopy(Shape* copy)
{
    copy->arrows.clear();
    if (copy->Kind() == ElementKind::Arrow) {
        auto* arrow = static_cast<Arrow*>(copy);
        arrow->tailShape = nullptr;
        arrow->headShape = nullptr;
    } else if (copy->Kind() == ElementKind::Cluster) {
        for (Shape* member : static_cast<Cluster*>(copy)->members)
            member->arrows.clear();
    }
    DestroyOwned(copy);
}

std::shared_ptr<Shape> Held(Shape* copy)
{
    return std::shared_ptr<Shape>(copy, DestroyCopy);
}

// An element of the model with the copy it may share: equal in every field, selection look
// included, so that giving either state back gives the same model.
bool Unchanged(const Shape* element, const Shape* copy)
{
    bool look = true;
    return SameElement(element, copy, look) && look;
}

} // namespace

// Fills snap with copies of the model's elements. An edit changes a few elements at a time, and
// a model of tens of thousands is copied on every mouse release: an element equal to its copy in
// the previous state shares that copy, which costs a comparison instead of a copy and keeps the
// history from growing by a whole model per step.
void ModelSnapshot::ShareOrCopy(const ModelNumbering& model, const ModelSnapshot* previous,
                                size_t unchanged, ModelSnapshot& snap)
{
    const size_t ns = model.shapes.size(), nc = model.clusters.size();
    snap.held.reserve(ns + nc + model.arrows.size());
    // The previous state's copies by key, made only when an element is not where it was.
    std::unordered_multimap<std::uint64_t, std::uint32_t> byKey;
    bool keyed = false;
    // Elements not where they were: a few are the edit itself, many mean the order changed.
    size_t misplaced = 0;
    // How far the elements have moved along the list: one brought to the front, deleted or
    // added shifts those after it by one place.
    int64_t offset = 0;
    auto find = [&](const Shape* element, size_t i, size_t base, size_t count,
                    const std::vector<std::uint64_t>& keys) -> int64_t {
        if (!previous)
            return -1;
        const int64_t at = NearPlace(i, offset, count, [&](size_t k) {
            return Unchanged(element, previous->held[base + k].get());
        });
        if (at >= 0) {
            offset = at - static_cast<int64_t>(i);
            return static_cast<int64_t>(base) + at;
        }
        // A changed element has no copy to share; looking for it among all the others is only
        // worth while once the order has changed.
        if (++misplaced <= 8)
            return -1;
        if (!keyed) {
            keyed = true;
            model.ComputeKeys();
            previous->ComputeKeys();
            for (std::uint32_t k = 0; k < previous->shapeKeys.size(); ++k)
                byKey.emplace(previous->shapeKeys[k], k);
            for (std::uint32_t k = 0; k < previous->clusterKeys.size(); ++k)
                byKey.emplace(previous->clusterKeys[k],
                              static_cast<std::uint32_t>(previous->shapes.size()) + k);
        }
        auto range = byKey.equal_range(keys[i]);
        for (auto it = range.first; it != range.second; ++it)
            if (Unchanged(element, previous->held[it->second].get()))
                return it->second;
        return -1;
    };
    // Numbered as the model numbers them, for the arrows' ends.
    std::vector<Shape*> numbered;
    numbered.reserve(ns + nc * 2 + model.arrows.size());
    const size_t prevShapes = previous ? previous->shapes.size() : 0;
    const size_t prevClusters = previous ? previous->clusters.size() : 0;
    // The keys of the new state, where the previous one has its own: a shared copy has the key
    // of the copy it shares, and only the elements the edit changed are keyed anew. The next
    // comparison then finds them ready instead of going over the whole model.
    const bool carryKeys = previous && previous->keyed && !model.keyed;
    std::uint64_t keySum = 0;
    auto keyOf = [&](const Shape* element, int64_t at) {
        if (!carryKeys)
            return;
        const auto k = static_cast<size_t>(at);
        const std::uint64_t key = at < 0 ? ElementKey(element)
                                         : (k < prevShapes ? previous->shapeKeys[k]
                                                           : previous->clusterKeys[k - prevShapes]);
        (element->Kind() == ElementKind::Cluster ? snap.clusterKeys : snap.shapeKeys)
            .push_back(key);
        keySum += key;
    };
    if (carryKeys) {
        snap.shapeKeys.reserve(ns);
        snap.clusterKeys.reserve(nc);
    }
    // The comparison that decided to record has been through these already.
    unchanged = std::min({unchanged, ns, prevShapes});
    for (size_t i = 0; i < ns; ++i) {
        const int64_t at = i < unchanged ? static_cast<int64_t>(i)
                                         : find(model.shapes[i], i, 0, prevShapes, model.shapeKeys);
        snap.held.push_back(at >= 0 ? previous->held[static_cast<size_t>(at)]
                                    : Held(model.shapes[i]->Clone()));
        snap.shapes.push_back(snap.held.back().get());
        numbered.push_back(snap.shapes.back());
        keyOf(model.shapes[i], at);
    }
    offset = 0;
    for (size_t i = 0; i < nc; ++i) {
        const int64_t at = find(model.clusters[i], i, prevShapes, prevClusters, model.clusterKeys);
        std::shared_ptr<Shape> copy =
            at >= 0 ? previous->held[static_cast<size_t>(at)] : Held(model.clusters[i]->Clone());
        snap.clusters.push_back(static_cast<Cluster*>(copy.get()));
        snap.held.push_back(std::move(copy));
        numbered.push_back(snap.clusters.back());
        keyOf(model.clusters[i], at);
    }
    if (carryKeys && !model.keyed) {
        snap.keyed = true;
        snap.orderFreeKey = keySum;
    }
    for (Cluster* c : snap.clusters)
        numbered.insert(numbered.end(), c->members.begin(), c->members.end());
    const size_t prevArrowBase = prevShapes + prevClusters;
    const size_t prevArrows = previous ? previous->arrows.size() : 0;
    const auto arrowBase = static_cast<std::uint32_t>(numbered.size());
    std::vector<size_t> fresh;
    for (size_t i = 0; i < model.arrows.size(); ++i) {
        const auto ends = model.ends[i];
        // An arrow is shared where it stands at the same place between the same copies; one
        // that ends on an arrow is always copied.
        if (i < prevArrows && ends.first < arrowBase && ends.second < arrowBase) {
            Arrow* mine = previous->arrows[i];
            if (mine->tailShape == numbered[ends.first] &&
                mine->headShape == numbered[ends.second] && Unchanged(model.arrows[i], mine)) {
                snap.held.push_back(previous->held[prevArrowBase + i]);
                snap.arrows.push_back(mine);
                numbered.push_back(mine);
                continue;
            }
        }
        // An arrow has no clone of its own (a clone made for the clipboard is a plain shape), so
        // it is copied whole and given the copies of its ends below.
        auto* copy = new Arrow(*model.arrows[i]);
        copy->Adopt(nullptr);
        copy->tailShape = nullptr;
        copy->headShape = nullptr;
        fresh.push_back(i);
        snap.held.push_back(Held(copy));
        snap.arrows.push_back(copy);
        numbered.push_back(copy);
    }
    for (size_t i : fresh) {
        snap.arrows[i]->tailShape = numbered[model.ends[i].first];
        snap.arrows[i]->headShape = numbered[model.ends[i].second];
    }
}

namespace {

// The keys of the shapes and clusters, and their sum.
void KeysOf(const std::vector<Shape*>& shapes, const std::vector<Cluster*>& clusters,
            std::vector<std::uint64_t>& shapeKeys, std::vector<std::uint64_t>& clusterKeys,
            std::uint64_t& sum)
{
    shapeKeys.reserve(shapes.size());
    clusterKeys.reserve(clusters.size());
    for (const Shape* s : shapes) {
        shapeKeys.push_back(ElementKey(s));
        sum += shapeKeys.back();
    }
    for (const Cluster* c : clusters) {
        clusterKeys.push_back(ElementKey(c));
        sum += clusterKeys.back();
    }
}

} // namespace

void ModelSnapshot::ComputeKeys() const
{
    if (!keyed)
        KeysOf(shapes, clusters, shapeKeys, clusterKeys, orderFreeKey);
    keyed = true;
}

void ModelNumbering::ComputeKeys() const
{
    if (!keyed)
        KeysOf(shapes, clusters, shapeKeys, clusterKeys, keySum);
    keyed = true;
}

ModelSnapshot::~ModelSnapshot()
{
    // Arrows first: a copy's arrow points at the copies of its ends, never the other way round.
    for (size_t i = shapes.size() + clusters.size(); i < held.size(); ++i)
        held[i].reset();
    held.clear();
}

std::unique_ptr<ModelSnapshot> ModelSnapshot::Take(const Model& target)
{
    return TakeNumbered(NumberModel(target));
}

std::unique_ptr<ModelSnapshot> ModelSnapshot::TakeNumbered(const ModelNumbering& model,
                                                           const ModelSnapshot* previous,
                                                           size_t unchanged)
{
    auto snap = std::make_unique<ModelSnapshot>();
    ShareOrCopy(model, previous, previous ? unchanged : 0, *snap);
    snap->arrowEnds = model.ends;
    // The copies have the content of the originals, hence their keys, when known already.
    if (model.keyed) {
        snap->keyed = true;
        snap->shapeKeys = model.shapeKeys;
        snap->clusterKeys = model.clusterKeys;
        snap->orderFreeKey = model.keySum;
    }
    return snap;
}

void ModelSnapshot::RestoreInto(Model& target) const
{
    target.DestroyAllElementsWithoutUndo();
    Copies copies = CopyElements(shapes, clusters, arrows, arrowEnds, &target);
    target.shapes.assign(copies.shapes.begin(), copies.shapes.end());
    target.clusters.assign(copies.clusters.begin(), copies.clusters.end());
    target.arrows.assign(copies.arrows.begin(), copies.arrows.end());
    // Elements come back looking as they did; the selection follows what looks selected, so
    // that what is red is what the next command works on.
    auto reselect = [&](Shape* s) {
        if (s->selected)
            target.selection.push_back(s);
    };
    std::for_each(copies.shapes.begin(), copies.shapes.end(), reselect);
    for (Cluster* c : copies.clusters) {
        reselect(c);
        std::for_each(c->members.begin(), c->members.end(), reselect);
    }
    std::for_each(copies.arrows.begin(), copies.arrows.end(), reselect);
}

ModelMatch ModelSnapshot::Compare(const Model& target) const
{
    return CompareNumbered(NumberModel(target));
}

// Arrows never change places in their list, so they are compared in order in any case; their ends
// through `place`, the position in this snapshot of a model element.
bool ModelSnapshot::SameArrows(const ModelNumbering& model,
                               const std::function<std::uint32_t(std::uint32_t)>& place,
                               bool& look) const
{
    for (size_t i = 0; i < arrows.size(); ++i) {
        if (!SameElement(model.arrows[i], arrows[i], look))
            return false;
        if (place(model.ends[i].first) != arrowEnds[i].first ||
            place(model.ends[i].second) != arrowEnds[i].second)
            return false;
    }
    return true;
}

ModelMatch ModelSnapshot::CompareNumbered(const ModelNumbering& model, size_t* unchanged) const
{
    if (unchanged)
        *unchanged = 0;
    size_t memberCount = 0;
    for (const Cluster* c : clusters)
        memberCount += c->members.size();
    if (model.shapes.size() != shapes.size() || model.clusters.size() != clusters.size() ||
        model.memberCount != memberCount || model.arrows.size() != arrows.size())
        return ModelMatch::Different;

    // The common case first: everything in the same order.
    bool look = true;
    bool inOrder = true;
    const Shape* first = nullptr; // the first element that is not where its equal was
    size_t shapesInOrder = 0, clustersInOrder = 0;
    for (size_t i = 0; inOrder && i < shapes.size(); ++i) {
        if (!(inOrder = SameElement(model.shapes[i], shapes[i], look))) {
            first = model.shapes[i];
        } else {
            shapesInOrder = i + 1;
            if (unchanged && look)
                *unchanged = i + 1;
        }
    }
    for (size_t i = 0; inOrder && i < clusters.size(); ++i) {
        if (!(inOrder = SameElement(model.clusters[i], clusters[i], look)))
            first = model.clusters[i];
        else
            clustersInOrder = i + 1;
    }
    if (inOrder) {
        if (!SameArrows(
                model, [](std::uint32_t k) { return k; }, look))
            return ModelMatch::Different;
        return look ? ModelMatch::Identical : ModelMatch::SameContent;
    }

    // Otherwise the same elements may stand in another drawing order. An element whose content
    // is nowhere in this state settles it without keying the whole model: that is what an edit
    // of one element looks like, and keying every element cost more than the rest of a record.
    ComputeKeys();
    if (first && !model.keyed) {
        const std::uint64_t key = ElementKey(first);
        const std::vector<std::uint64_t>& mine =
            first->Kind() == ElementKind::Cluster ? clusterKeys : shapeKeys;
        if (std::find(mine.begin(), mine.end(), key) == mine.end())
            return ModelMatch::Different;
    }
    // A click brings one element to the front: the others stand one place nearer the front than
    // before. Pairs every element of the model with an equal one of this state where the
    // elements before it have shown the way: at the same shift, or one place more or less. An
    // element found nowhere near is looked for by key, and the elements after it are looked for
    // from where it was found, so that a run of clicks, each bringing another element to the
    // front, costs a search for each of them and no more. The first `start` stand where they
    // were. False when too many are far from where they were, which keying the whole model
    // settles, or an element has no equal.
    auto nearMatch = [&](const auto& live, const auto& mine,
                         const std::vector<std::uint64_t>& myKeys, size_t start,
                         std::vector<std::uint32_t>& pairs) {
        constexpr size_t kFarAway = 32;
        std::vector<char> used(mine.size(), 0);
        pairs.resize(live.size());
        size_t away = 0;
        int64_t offset = 0;
        bool ignored = true;
        for (size_t i = 0; i < live.size(); ++i) {
            int64_t found = NearPlace(i, offset, mine.size(), [&](size_t at) {
                return !used[at] && (i < start || SameElement(live[i], mine[at], ignored));
            });
            if (found < 0) {
                if (++away > kFarAway)
                    return false;
                const std::uint64_t key = ElementKey(live[i]);
                for (size_t at = 0; at < myKeys.size() && found < 0; ++at)
                    if (myKeys[at] == key && !used[at] && SameElement(live[i], mine[at], ignored))
                        found = static_cast<int64_t>(at);
                if (found < 0)
                    return false;
            }
            used[static_cast<size_t>(found)] = 1;
            pairs[i] = static_cast<std::uint32_t>(found);
            offset = found - static_cast<int64_t>(i);
        }
        return true;
    };
    std::vector<std::uint32_t> shapePairs, clusterPairs;
    const bool near =
        nearMatch(model.shapes, shapes, shapeKeys, shapesInOrder, shapePairs) &&
        nearMatch(model.clusters, clusters, clusterKeys, clustersInOrder, clusterPairs);
    if (!near && !MatchByKeys(model, shapePairs, clusterPairs))
        return ModelMatch::Different;
    return SameArrowsOnPairs(model, shapePairs, clusterPairs);
}

bool ModelSnapshot::MatchByKeys(const ModelNumbering& model, std::vector<std::uint32_t>& shapePairs,
                                std::vector<std::uint32_t>& clusterPairs) const
{
    // The sum of the keys tells most other edits apart at once.
    model.ComputeKeys();
    if (model.keySum != orderFreeKey)
        return false;
    const std::vector<std::uint64_t>& liveShapeKeys = model.shapeKeys;
    const std::vector<std::uint64_t>& liveClusterKeys = model.clusterKeys;

    // Pairs every element of the model with an equal, unused one of the snapshot.
    auto match = [&](const auto& live, const std::vector<std::uint64_t>& liveKeys, const auto& mine,
                     const std::vector<std::uint64_t>& myKeys, std::vector<std::uint32_t>& pairs) {
        std::unordered_multimap<std::uint64_t, std::uint32_t> byKey;
        byKey.reserve(myKeys.size());
        for (std::uint32_t i = 0; i < myKeys.size(); ++i)
            byKey.emplace(myKeys[i], i);
        std::vector<char> used(mine.size(), 0);
        pairs.resize(live.size());
        for (size_t i = 0; i < live.size(); ++i) {
            bool found = false;
            auto range = byKey.equal_range(liveKeys[i]);
            for (auto it = range.first; it != range.second && !found; ++it) {
                bool ignored = true;
                if (!used[it->second] && SameElement(live[i], mine[it->second], ignored)) {
                    used[it->second] = 1;
                    pairs[i] = it->second;
                    found = true;
                }
            }
            if (!found)
                return false;
        }
        return true;
    };
    return match(model.shapes, liveShapeKeys, shapes, shapeKeys, shapePairs) &&
           match(model.clusters, liveClusterKeys, clusters, clusterKeys, clusterPairs);
}

ModelMatch ModelSnapshot::SameArrowsOnPairs(const ModelNumbering& model,
                                            const std::vector<std::uint32_t>& shapePairs,
                                            const std::vector<std::uint32_t>& clusterPairs) const
{
    size_t memberCount = 0;
    for (const Cluster* c : clusters)
        memberCount += c->members.size();
    // Members keep their place within their cluster, wherever the cluster stands.
    const std::uint32_t s = static_cast<std::uint32_t>(shapes.size());
    const std::uint32_t c = static_cast<std::uint32_t>(clusters.size());
    const std::uint32_t m = static_cast<std::uint32_t>(memberCount);
    std::vector<std::uint32_t> myMemberStart(clusters.size());
    for (std::uint32_t i = 0, at = 0; i < c; ++i) {
        myMemberStart[i] = at;
        at += static_cast<std::uint32_t>(clusters[i]->members.size());
    }
    std::vector<std::uint32_t> memberPairs;
    memberPairs.reserve(memberCount);
    for (std::uint32_t i = 0; i < c; ++i)
        for (std::uint32_t k = 0; k < model.clusters[i]->members.size(); ++k)
            memberPairs.push_back(myMemberStart[clusterPairs[i]] + k);
    auto place = [&](std::uint32_t k) -> std::uint32_t {
        if (k < s)
            return shapePairs[k];
        if (k < s + c)
            return s + clusterPairs[k - s];
        if (k < s + c + m)
            return s + c + memberPairs[k - s - c];
        return k;
    };
    bool ignored = true;
    return SameArrows(model, place, ignored) ? ModelMatch::SameContent : ModelMatch::Different;
}

size_t ModelSnapshot::ElementCount() const
{
    size_t n = shapes.size() + clusters.size() + arrows.size();
    for (const Cluster* c : clusters)
        n += c->members.size();
    return n;
}

void UndoHistory::PushUndo(std::unique_ptr<ModelSnapshot> snapshot)
{
    undo.push_back(std::move(snapshot));
    // The oldest state goes: the latest ones are those worth undoing.
    while (undo.size() > kDepth)
        undo.pop_front();
}

ModelMatch UndoHistory::Sync(const ModelNumbering& model)
{
    size_t unchanged = 0;
    const ModelMatch match =
        current ? current->CompareNumbered(model, &unchanged) : ModelMatch::Different;
    if (match != ModelMatch::Different)
        return match;
    auto snap = ModelSnapshot::TakeNumbered(model, current.get(), unchanged);
    if (current)
        PushUndo(std::move(current));
    current = std::move(snap);
    redo.clear();
    return ModelMatch::Different;
}

bool UndoHistory::Record(const Model& target)
{
    return Sync(NumberModel(target)) == ModelMatch::Different;
}

std::unique_ptr<ModelSnapshot> UndoHistory::TakeLeavingState(const ModelNumbering& model,
                                                             ModelMatch match)
{
    // A state just recorded, or identical to the current one, is the current snapshot itself.
    if (match != ModelMatch::SameContent)
        return std::move(current);
    // Otherwise the model differs only in its order or selection: keep it as it looks now, so
    // that Redo gives back exactly what Undo left.
    return ModelSnapshot::TakeNumbered(model, current.get());
}

bool UndoHistory::Undo(Model& target)
{
    // An edit made since the last record (an operation records only before it edits) becomes
    // the current state first, so that this Undo takes it back rather than an older one.
    const ModelNumbering model = NumberModel(target);
    const ModelMatch match = Sync(model);
    if (undo.empty())
        return false;
    redo.push_back(TakeLeavingState(model, match));
    current = std::move(undo.back());
    undo.pop_back();
    current->RestoreInto(target);
    return true;
}

bool UndoHistory::Redo(Model& target)
{
    // An edit since the last record ends the states that were undone.
    const ModelNumbering model = NumberModel(target);
    const ModelMatch match = Sync(model);
    if (match == ModelMatch::Different || redo.empty())
        return false;
    PushUndo(TakeLeavingState(model, match));
    current = std::move(redo.back());
    redo.pop_back();
    current->RestoreInto(target);
    return true;
}

void UndoHistory::Clear()
{
    undo.clear();
    current.reset();
    redo.clear();
}
