// Reading and writing a canvas's model as a model file.
#include "canvas/VorlentCanvas.h"

bool VorlentCanvas::SaveModel(const wxString&) { return false; }
bool VorlentCanvas::LoadModel(const wxString&, bool) { return false; }
void VorlentCanvas::ClearModel() {}
bool VorlentCanvas::AskSaveIfModified() { return true; }
