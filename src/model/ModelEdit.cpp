#include "model/ModelEdit.h"

#include "model/Model.h"

ModelEdit::ModelEdit(Model& model_, UndoStep step) : model(model_)
{
    // Once recorded, the history's current state has the model's content.
    if (step == UndoStep::Take && model.SaveUndoState())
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
    // Selection and drawing order are no content: moving them is no edit. When the history has
    // moved on meanwhile (an edit within this one recorded, or Undo ran), the state recorded at
    // the start may be gone: the model counts as changed, and the history is left as the one
    // who moved it left it.
    const bool historyMoved = before && before != model.undoHistory.current.get();
    const bool changed = !before || historyMoved || before->Compare(model) == ModelMatch::Different;
    if (changed) {
        // What was undone cannot come back over this edit.
        if (!historyMoved)
            model.undoHistory.redo.clear();
        model.modified = true;
        model.Changed();
    }
    return changed;
}
