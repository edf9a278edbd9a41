/*
 * Runs the save dialog and the error box, both modal. AskSavePath is AskSavePathOfType with a list
 * of one extension; the answer passes through ChosenPath, may gain an extension, and is confirmed
 * again if the lengthened name exists. Callers see an empty string for a refusal at either prompt.
 */
#include "system/FileChoice.h"

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

wxString ChosenPath(const wxFileDialog& dlg)
{
    const wxString path = dlg.GetPath();
    return path.empty() ? dlg.wxFileDialogBase::GetPath() : path;
}

wxString AskSavePath(wxWindow* parent, const wxString& title, const wxString& folder,
                     const wxString& filter, const wxString& extension)
{
    return AskSavePathOfType(parent, title, folder, filter, {extension});
}

wxString AskSavePathOfType(wxWindow* parent, const wxString& title, const wxString& folder,
                           const wxString& filter, const std::vector<wxString>& extensions)
{
    wxFileDialog dlg(parent, title, folder, wxEmptyString, filter,
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK)
        return wxString();
    wxString path = ChosenPath(dlg);
    // A negative index is raised to 0, as the cast would otherwise make it huge. With {"vmf",
    // "png"}, index 1 gives "png" and index 5 falls back to "vmf"; an empty list adds nothing.
    const size_t type = static_cast<size_t>(std::max(0, dlg.GetFilterIndex()));
    const wxString extension = type < extensions.size() ? extensions[type]
                               : extensions.empty()     ? wxString()
                                                        : extensions.front();
    if (!path.empty() && !extension.empty() && wxFileName(path).GetExt().empty()) {
        path += "." + extension;
        // Answering no abandons the save instead of returning to the dialog.
        if (wxFileName::Exists(path) &&
            wxMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?",
                                          wxFileName(path).GetFullName()),
                         title, wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return wxString();
    }
    return path;
}

void ShowFileError(wxWindow* parent, const wxString& message, const wxString& detail)
{
    wxMessageDialog dlg(parent, message, "Error", wxOK | wxICON_ERROR);
    if (!detail.empty())
        dlg.SetExtendedMessage(detail);
    dlg.ShowModal();
}
