// Undo and redo as a window meets them. Every edit records the model before it changes it (and
// every mouse release records again); Undo and Redo give whole earlier models back, arrows
// included.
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

bool VorlentCanvas::BeforeUndoRecord()
{
    // Whatever records a state ends a run of arrow-key moves.
    keyMoveRun = false;
    // While the editor holds an element's text the element holds none. Recording that would
    // make Undo after the commit give back an empty text instead of the old one; the state
    // before editing was recorded as the editor opened.
    return !(textCtrl && editing && editedShape);
}

void VorlentCanvas::Undo()
{
    if (editing || textCtrl)
        EndTextEdit();
    keyMoveRun = false;
    EndInteraction(this);
    model->Undo();
}

void VorlentCanvas::Redo()
{
    if (editing || textCtrl)
        EndTextEdit();
    keyMoveRun = false;
    EndInteraction(this);
    model->Redo();
}
