// Selection and editing with the mouse.
#include "canvas/VorlentCanvas.h"

void VorlentCanvas::OnLeftDown(wxMouseEvent& event) { event.Skip(); }
void VorlentCanvas::OnLeftUp(wxMouseEvent& event) { event.Skip(); }
void VorlentCanvas::OnMotion(wxMouseEvent& event) { event.Skip(); }
void VorlentCanvas::OnLeaveWindow(wxMouseEvent& event) { event.Skip(); }
void VorlentCanvas::OnLeftDClick(wxMouseEvent& event) { event.Skip(); }
void VorlentCanvas::SelectInRect(const wxRect&) {}
