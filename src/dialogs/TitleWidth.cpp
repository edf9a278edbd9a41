#include "dialogs/TitleWidth.h"

#include <wx/toplevel.h>

void WidenToTitle(wxTopLevelWindow* window)
{
    // Title bars draw their text larger and bolder than the window's own font, and a window
    // manager centres it between its buttons; the margins stand for both.
    wxFont font = window->GetFont().Bold();
    font.SetFractionalPointSize(font.GetFractionalPointSize() * 1.2);
    int textWidth = 0;
    int textHeight = 0;
    window->GetTextExtent(window->GetTitle(), &textWidth, &textHeight, nullptr, nullptr, &font);
    const int wanted = textWidth + window->FromDIP(2 * 48);
    const wxSize size = window->GetSize();
    if (size.x >= wanted)
        return;
    window->SetMinSize(wxSize(wanted, window->GetMinSize().y));
    window->SetSize(wxSize(wanted, size.y));
}
