// Undo and redo of a canvas. Every edit records the model before it changes it (and every mouse
// release records again); Undo and Redo give whole earlier models back, arrows included.
#include "canvas/VorlentCanvas.h"

namespace {

// What was under way refers to elements that are about to be replaced.
void EndInteraction(VorlentCanvas* canvas)
{
    if (canvas->HasCapture())
        canvas->ReleaseMouse();
    canvas->dragging = false;
    canvas->rubberBand = false;
    canvas->panning = false;
    canvas->lineHandle = 0;
}

} // namespace

void VorlentCanvas::SaveUndoState()
{
    // Whatever records a state ends a run of arrow-key moves.
    keyMoveRun = false;
    // While the editor holds an element's text the element holds none. Recording that would
    // make Undo after the commit give back an empty text instead of the old one; the state
    // before editing was recorded as the editor opened.
    if (textCtrl && editing && editedShape)
        return;
    undoHistory.Record(*this);
}

void VorlentCanvas::Undo()
{
    if (editing || textCtrl)
        EndTextEdit();
    keyMoveRun = false;
    EndInteraction(this);
    // The elements are replaced by copies: the old ones are destroyed, and with them every
    // pointer the canvas kept to them (selection, activeShape, editedShape, see ForgetElement).
    // The model differs from what was saved, so closing must offer to save it.
    if (undoHistory.Undo(*this))
        modified = true;
    Refresh();
}

void VorlentCanvas::Redo()
{
    if (editing || textCtrl)
        EndTextEdit();
    keyMoveRun = false;
    EndInteraction(this);
    if (undoHistory.Redo(*this))
        modified = true;
    Refresh();
}
