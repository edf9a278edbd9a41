#include "model/ModelEdit.h"

#include "model/Model.h"

ModelEdit::ModelEdit(Model& model_) : model(model_)
{
    // Once recorded, the history's current state has the model's content.
    if (model.SaveUndoState())
        before = model.undoHistory.current.get();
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
