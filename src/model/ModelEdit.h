// One user's edit of a model, as a scope. Opened before the model changes, it records the state
// Undo goes back to; closed after, it marks the model modified and has whoever shows it repaint,
// but only when the content changed: an edit that changed nothing leaves no undo step and no
// question on close. A command that edits a model opens one, so it cannot forget either half.
#pragma once

class Model;
class ModelSnapshot;

class ModelEdit {
public:
    // Without an undo step the edit always counts as a change: for what Undo does not keep
    // (the fill style) or what the user undoes by the opposite command (collapsing clusters).
    enum class UndoStep { Take, None };
    explicit ModelEdit(Model& model, UndoStep step = UndoStep::Take);
    ModelEdit(const ModelEdit&) = delete;
    ModelEdit& operator=(const ModelEdit&) = delete;
    // Commits, if not done already.
    ~ModelEdit();

    // Ends the edit now; whether the model's content changed.
    bool Commit();

private:
    Model& model;
    // The state recorded as the edit opened, when the history holds it; without one every edit
    // counts as a change.
    const ModelSnapshot* before = nullptr;
    bool open = true;
};
