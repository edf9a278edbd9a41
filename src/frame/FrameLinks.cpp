// The link, note and properties commands of the main window, and opening a linked model.
#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OnLinkNoteCommand(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    switch (id) {
    case ID_TOOL_LINK:
        canvas->AddLink();
        break;
    case ID_TOOL_BREAK_LINK:
        canvas->BreakLink();
        break;
    case ID_TOOL_ADD_NOTE:
        canvas->AddNote();
        break;
    case ID_TOOL_ERASE_NOTE:
        canvas->DeleteNote();
        break;
    default:
        break;
    }
}

void VorlentFrame::OnPropertiesCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->ShowProperties();
}

bool VorlentFrame::OpenLinkedModel(const wxString& fileName)
{
    if (!notebook)
        return false;
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return false;

    wxString modelsDir;
    if (VorlentApp* app = GetVorlentApp())
        modelsDir = app->modelsDir;
    if (modelsDir.empty())
        modelsDir = wxStandardPaths::Get().GetDocumentsDir() + wxFileName::GetPathSeparator() +
                    "VorlentModels";
    const wxString inModels =
        modelsDir + wxFileName::GetPathSeparator() + wxFileName(fileName).GetFullName();

    wxString opened;
    {
        // The first place failing is no error as long as the second one works.
        wxLogNull quiet;
        for (const wxString& candidate : {fileName, inModels}) {
            if (canvas->LoadModel(candidate, false)) {
                opened = candidate;
                break;
            }
        }
    }
    if (opened.empty()) {
        if (currentCanvas == canvas)
            currentCanvas = nullptr;
        canvas->Destroy();
        currentCanvas = ActiveCanvas();
        wxMessageBox("Impossible d'ouvrir le fichier " + fileName, "Erreur", wxOK | wxICON_ERROR,
                     this);
        return false;
    }
    wxFileName name(opened);
    name.MakeAbsolute();
    canvas->modelPath = name.GetFullPath();
    const wxBitmap bitmap =
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, FromDIP(wxSize(16, 16)));
    notebook->AddPage(canvas, name.GetFullName(), false, bitmap);
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    return true;
}
