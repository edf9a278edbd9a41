// Links and notes of elements: adding and breaking links, adding and erasing notes, the note
// pop-up, and opening a link or a note from its icon.
//
// A link comes from the model file, and a model may come from anyone: opening it must never be
// a way to run a program. Web links open only as http or https; a file is opened by the desktop
// only when it cannot start a program, and otherwise after the user has seen its full path and
// agreed; the target always reaches the desktop's opener as one argument.
#include <algorithm>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "canvas/CanvasHost.h"
#include "canvas/CommandIds.h"
#include "canvas/NoteFrame.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"
#include "system/DesktopOpen.h"

namespace {

// The note icon as the pointer finds it, which is where the note icon is drawn.
wxRect NoteIconBox(const Shape* s)
{
    return wxRect(s->rect.x + s->rect.width / 2 - 20, s->rect.y + s->rect.height - 31, 32, 30);
}

bool NoteIconLive(const Shape* s)
{
    return s->IsVisible && s->iconsShown && !s->note.empty();
}

void ShowCannotOpen(wxWindow* parent, const wxString& path)
{
    wxMessageBox("Impossible d'ouvrir le fichier " + path, "Erreur", wxOK | wxICON_ERROR, parent);
}

void ShowRefusedLink(wxWindow* parent, const wxString& link, const wxString& why)
{
    wxMessageBox(wxString::Format("The link \"%s\" is not opened: %s.", link, why), "Error",
                 wxOK | wxICON_ERROR, parent);
}

// A web address typed without its scheme goes to the browser as http, as the toolkit's own
// browser launcher would send it.
wxString WithWebScheme(const wxString& url)
{
    const wxString trimmed = wxString(url).Trim(false).Trim(true);
    return UrlScheme(trimmed).empty() ? "http://" + trimmed : trimmed;
}

void OpenWebLink(wxWindow* parent, const wxString& url)
{
    const wxString target = WithWebScheme(url);
    wxString why;
    if (!IsWebUrlAllowed(target, &why)) {
        ShowRefusedLink(parent, url, why);
        return;
    }
    if (!LaunchDesktopOpener(target, &why))
        ShowCannotOpen(parent, url);
}

// Two letters or more before a colon: a web address stored as a file link (the properties
// dialog stores whatever is typed there as one), which takes the web link's rules.
bool LooksLikeWebAddress(const wxString& fileName)
{
    return UrlScheme(fileName).length() > 1;
}

void OpenFileLink(wxWindow* parent, const wxString& fileName)
{
    wxString why;
    // Checked before the path is made absolute, which would hide a leading "-".
    if (!IsSafeOpenerArgument(fileName, &why)) {
        ShowRefusedLink(parent, fileName, why);
        return;
    }
    wxFileName name(fileName);
    name.MakeAbsolute();
    const wxString path = name.GetFullPath();
    switch (CheckFileLink(path, &why)) {
    case FileLinkVerdict::Refuse:
        ShowCannotOpen(parent, path);
        return;
    case FileLinkVerdict::Ask: {
        wxMessageDialog ask(parent,
                            wxString::Format("This link names a file that can start a program "
                                             "(%s):\n\n%s\n\nDo you want to open it?",
                                             why, path),
                            "Message", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        if (ask.ShowModal() != wxID_YES)
            return;
        break;
    }
    case FileLinkVerdict::Open:
        break;
    }
    if (!LaunchDesktopOpener(path, &why))
        ShowCannotOpen(parent, path);
}

} // namespace

void VorlentCanvas::PlaceLinkNoteDialog(wxDialog& dlg, Shape* element)
{
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint inWindow = ScreenToClient(mouse);
    const wxSize client = GetClientSize();
    // A command from the menu or the ribbon leaves the pointer outside the canvas; the dialog
    // then comes up at the element.
    wxPoint where = mouse;
    if (inWindow.x < 0 || inWindow.x > client.x || inWindow.y < 0)
        where = ClientToScreen(ToDevice(element->anchor));
    // Wherever that is, the whole dialog stays on the screen.
    const int index = wxDisplay::GetFromPoint(where);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = dlg.GetSize();
    where.x = std::max(area.x, std::min(where.x, area.GetRight() + 1 - size.x));
    where.y = std::max(area.y, std::min(where.y, area.GetBottom() + 1 - size.y));
    dlg.Move(where);
}

bool VorlentCanvas::OpenLinkOrNoteAt(Shape* element, const wxPoint& pt)
{
    if (!element)
        return false;
    if (element->HitLinkIcon(pt)) {
        OpenLink(element);
        return true;
    }
    if (NoteIconLive(element) && NoteIconBox(element).Contains(pt)) {
        model->selection.push_back(element);
        if (host)
            host->RunElementTool(this, ID_TOOL_ADD_NOTE);
        return true;
    }
    return false;
}

void VorlentCanvas::OpenLink(Shape* element)
{
    // Copies: opening a model adds a tab and moves the focus, and nothing here should depend on
    // the element afterwards.
    const wxString url = element->URL;
    const wxString fileName = element->fileName;
    if (!url.empty()) {
        OpenWebLink(this, url);
    } else if (fileName.empty()) {
        return;
    } else if (LooksLikeWebAddress(fileName)) {
        OpenWebLink(this, fileName);
    } else if (wxFileName(fileName).GetExt().Lower() == "vmf") {
        if (host)
            host->OpenLinkedModel(fileName);
    } else {
        OpenFileLink(this, fileName);
    }
}

void VorlentCanvas::RunLinkNoteTool(Shape*)
{
    // The tools ask the user first: the window that holds the dialogs runs them.
    if (host && (mode == ID_TOOL_LINK || mode == ID_TOOL_BREAK_LINK || mode == ID_TOOL_ADD_NOTE ||
                 mode == ID_TOOL_ERASE_NOTE))
        host->RunElementTool(this, mode);
}

void VorlentCanvas::ShowNotePopup(Shape* element, const wxPoint& screenPt)
{
    // The pop-up learns of the element's end through this canvas; an element that would not
    // tell this canvas gets no pop-up rather than one that could outlive it.
    if (element->model != model.get())
        return;
    element->noteShown = true;
    auto* popup = new NoteFrame(this, element, screenPt);
    popup->Show();
}
