// The Edit commands of the main window: copy, cut and paste through the program-wide clipboard.
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OnCopyCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->SaveUndoState();
        canvas->CopySelection(canvas->model->selection);
    }
}

void VorlentFrame::OnCutCommand()
{
    // Cutting is copying and deleting, one step for undo.
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->CutSelection();
}

void VorlentFrame::OnPasteCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->Paste();
}
