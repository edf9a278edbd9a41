#include "model/ModelEdit.h"

#include "model/Model.h"

ModelEdit::ModelEdit(Model& model_) : model(model_)
{
    model.SaveUndoState();
    // The history's current state is the model as it is now, unless the model's window held
    // the recording back (its text editor was open).
    const ModelSnapshot* current = model.undoHistory.current.get();
    if (current && current->Compare(model) != ModelMatch::Different)
        before = current;
}

ModelEdit::~ModelEdit()
{
    Commit();
}

bool ModelEdit::Commit()
{
    if (!open)
        return false;
    open = false;
    // Selection and drawing order are no content: moving them is no edit.
    const bool changed = !before || before->Compare(model) == ModelMatch::Different;
    if (changed) {
        model.modified = true;
        model.Changed();
    }
    return changed;
}
