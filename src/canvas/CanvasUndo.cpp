#include "canvas/VorlentCanvas.h"

void VorlentCanvas::SaveUndoState() {}
void VorlentCanvas::Undo() {}
void VorlentCanvas::Redo() {}
