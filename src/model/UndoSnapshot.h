// The undo history of a model: whole copies of its model (snapshots) and the linear history
// they form. A snapshot holds copies of the shapes, of the clusters with their members and of
// the arrows, each arrow attached to the copies of its two ends, so that giving a snapshot back
// restores the model exactly as it was. Snapshot copies belong to no model: they are never
// drawn, hit-tested or seen by the model's bookkeeping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Shape;
class Cluster;
class Arrow;
class Model;
struct ModelNumbering;

// How a model compares with a snapshot.
enum class ModelMatch {
    // Some element, text, colour, position, membership or arrow differs.
    Different,
    // The same elements, but top-level shapes or clusters in another drawing order, or other
    // elements selected. Clicking on a shape selects it and brings it to the front: that is no
    // edit, and must not take a place in the history.
    SameContent,
    // Equal in every field the snapshot keeps, order and selection included.
    Identical,
};

class ModelSnapshot {
public:
    ModelSnapshot() = default;
    ModelSnapshot(const ModelSnapshot&) = delete;
    ModelSnapshot& operator=(const ModelSnapshot&) = delete;
    ~ModelSnapshot();

    // Copies the model. An arrow whose ends are not both part of the model (a transient
    // state while an element is being destroyed) is not part of it.
    static std::unique_ptr<ModelSnapshot> Take(const Model& target);

    // Destroys the model's elements and fills its lists with copies of this snapshot, which
    // stays as it is. Elements come back with their selection look; the model's selection is
    // rebuilt from it.
    void RestoreInto(Model& target) const;

    ModelMatch Compare(const Model& target) const;

    size_t ElementCount() const;

    // The copies, read-only. Those of an undo state may be shared with neighbouring states.
    std::vector<Shape*> shapes;
    std::vector<Cluster*> clusters;
    std::vector<Arrow*> arrows;

private:
    friend class UndoHistory;
    // Copies the model; an element equal in every field to its copy in previous (when given)
    // shares that copy instead of being copied again. The first `unchanged` shapes are known to
    // be equal to those of previous, in the same places, selection look included.
    static std::unique_ptr<ModelSnapshot> TakeNumbered(const ModelNumbering& model,
                                                       const ModelSnapshot* previous = nullptr,
                                                       size_t unchanged = 0);
    // How the model compares with this state; `unchanged`, when given, is told how many of the
    // model's first shapes the comparison found equal to this state's, in place and look.
    ModelMatch CompareNumbered(const ModelNumbering& model, size_t* unchanged = nullptr) const;
    static void ShareOrCopy(const ModelNumbering& model, const ModelSnapshot* previous,
                            size_t unchanged, ModelSnapshot& snap);
    // Parts of a comparison out of order: pairing each shape and cluster of the model with an
    // equal one of this state by their keys, and comparing the arrows through the pairs.
    bool MatchByKeys(const ModelNumbering& model, std::vector<std::uint32_t>& shapePairs,
                     std::vector<std::uint32_t>& clusterPairs) const;
    ModelMatch SameArrowsOnPairs(const ModelNumbering& model,
                                 const std::vector<std::uint32_t>& shapePairs,
                                 const std::vector<std::uint32_t>& clusterPairs) const;
    bool SameArrows(const ModelNumbering& model,
                    const std::function<std::uint32_t(std::uint32_t)>& place, bool& look) const;

    // Per element of shapes and clusters, a key over the fields Compare looks at, and their sum,
    // which does not depend on the order.
    // Worked out when first needed: most states are never compared out of order.
    mutable bool keyed = false;
    mutable std::vector<std::uint64_t> shapeKeys;
    mutable std::vector<std::uint64_t> clusterKeys;
    mutable std::uint64_t orderFreeKey = 0;
    void ComputeKeys() const;
    // The ends of each arrow as positions in the order shapes, clusters, members cluster by
    // cluster, arrows.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> arrowEnds;
    // What keeps the copies alive, in the order shapes, clusters, arrows: a copy goes with the
    // last state that holds it.
    std::vector<std::shared_ptr<Shape>> held;
};

// The history itself. `current` is the state last recorded or given back; `undo` holds the
// states before it, oldest first, `redo` the states undone, the next one last. Neighbours along
// undo, current and redo always differ, so every Undo and Redo visibly changes the model.
class UndoHistory {
public:
    // How many states before the current one are kept.
    static constexpr size_t kDepth = 10;

    // Records the model as the current state unless it has the content of the current
    // state already. A new state empties the redo list. Returns whether it recorded.
    bool Record(const Model& target);
    // Gives back the state before the current one (after recording the model as it is now).
    // Returns false, changing nothing, when there is none.
    bool Undo(Model& target);
    bool Redo(Model& target);
    void Clear();

    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }

    std::deque<std::unique_ptr<ModelSnapshot>> undo;
    std::unique_ptr<ModelSnapshot> current;
    std::vector<std::unique_ptr<ModelSnapshot>> redo;

private:
    void PushUndo(std::unique_ptr<ModelSnapshot> snapshot);
    // Records the model when its content differs from the current state (answering Different)
    // and otherwise says how it compares.
    ModelMatch Sync(const ModelNumbering& model);
    // The state the model is in now, to be kept while another one is given back.
    std::unique_ptr<ModelSnapshot> TakeLeavingState(const ModelNumbering& model, ModelMatch match);
};
