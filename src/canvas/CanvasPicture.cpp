// "Save as picture" on a canvas: the questions and the messages around writing the picture.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "canvas/VorlentCanvas.h"
#include "document/PictureExport.h"
#include "frame/VorlentFrame.h"

void VorlentCanvas::ExportPicture(int type)
{
    wxWindow* parent = frame ? static_cast<wxWindow*>(frame) : wxGetTopLevelParent(this);
    wxFileDialog dlg(parent, "Save as a Picture", wxEmptyString, wxEmptyString, PictureFilter(type),
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK)
        return;
    // A dialog answered without being realised (scripted) has its path only in the base class.
    wxString path = dlg.GetPath();
    if (path.empty())
        path = dlg.wxFileDialogBase::GetPath();
    if (path.empty())
        return;
    // The GTK chooser keeps a name typed without extension as it is; a picture without one is
    // opened by nothing that looks at names.
    const wxString extension = PictureExtension(type);
    if (!extension.empty() && wxFileName(path).GetExt().empty()) {
        path += "." + extension;
        // The chooser asked about the name typed, not about this one.
        if (wxFileName::Exists(path) &&
            wxMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?",
                                          wxFileName(path).GetFullName()),
                         "Save as a Picture", wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return;
    }

    wxString reason;
    if (!WritePicture(PictureOfView(*this), path, type, reason)) {
        wxMessageDialog error(parent, wxString::Format("Error writing : %s", path), "Error",
                              wxOK | wxICON_ERROR);
        error.SetExtendedMessage(reason);
        error.ShowModal();
    }
}
