// The File commands of the main window and closing without losing work.
#include "frame/VorlentFrame.h"

void VorlentFrame::OnSaveCommand() {}
void VorlentFrame::OnSaveAsCommand() {}
void VorlentFrame::OnOpenCommand() {}
void VorlentFrame::OnOpenTemplateCommand() {}
bool VorlentFrame::OpenModelFile(const wxString&) { return false; }
void VorlentFrame::OnCloseWindow(wxCloseEvent& event) { event.Skip(); }
