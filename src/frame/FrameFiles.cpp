// The File commands of the main window and closing without losing work.
#include <vector>

#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/BatchExport.h"
#include "document/ModelDocument.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"
#include "system/FileChoice.h"

namespace {

const char* const kModelFilter = "Vorlent Model (*.vmf)|*.vmf";

// Set while the close handler asks its questions: a second close request arriving meanwhile (a
// second signal, a second click on the close box) must not ask again from inside the first.
bool g_closing = false;

} // namespace

void VorlentFrame::OnSaveCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    if (canvas->modelPath.empty())
        OnSaveAsCommand();
    else
        canvas->SaveModel();
}

void VorlentFrame::OnSaveAsCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    // A model with a file is most likely saved again beside it.
    const wxString path =
        AskModelSavePath(this, canvas->modelPath.empty() ? environment->modelsDir
                                                         : wxFileName(canvas->modelPath).GetPath());
    if (!path.empty() && canvas->SaveModel(path))
        RememberRecentModel(canvas->modelPath);
}

void VorlentFrame::OnOpenCommand()
{
    wxFileDialog dlg(this, "Open a Vorlent Model", environment->modelsDir, wxEmptyString,
                     kModelFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const wxString path = ChosenPath(dlg);
    if (wxFileName::FileExists(path))
        OpenModelFile(path);
    else
        wxLogError("Fichier introuvable : %s", path);
}

namespace {

// Loads a file into a new canvas and shows it in a new, selected tab; a file that cannot be
// opened or read gets no tab, so that no tab ever takes it as the place to save to.
VorlentCanvas* OpenInNewTab(VorlentFrame* frame, const wxString& path, bool asTemplate)
{
    VorlentCanvas* canvas = frame->NewCanvas();
    if (!canvas)
        return nullptr;
    if ((!asTemplate && !frame->TakeModelLock(canvas, path)) || !canvas->LoadModel(path, true)) {
        if (frame->currentCanvas == canvas)
            frame->currentCanvas = frame->ActiveCanvas();
        canvas->Destroy();
        return nullptr;
    }
    canvas->modelPath = asTemplate ? wxString() : path;
    if (!asTemplate)
        frame->RememberRecentModel(path);
    const wxBitmap bitmap =
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
    frame->AddModelPage(canvas, wxFileName(path).GetName(), bitmap);
    frame->notebook->SetSelection(frame->notebook->GetPageIndex(canvas));
    return canvas;
}

} // namespace

bool VorlentFrame::TakeModelLock(VorlentCanvas* canvas, const wxString& path)
{
    if (canvas->fileLock.Acquire(path) != ModelFileLock::Result::HeldElsewhere)
        return true;
    wxMessageDialog dlg(this, wxString::Format("The model %s is open in another window.", path),
                        "Model already open", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    dlg.SetExtendedMessage("Open it here as well? Whichever window saves last replaces what the "
                           "other saved; each asks before saving over the other's changes.");
    return dlg.ShowModal() == wxID_YES;
}

void VorlentFrame::CheckModelsOnDisk()
{
    // One question at a time: closing it activates the window again.
    static bool checking = false;
    if (checking || g_closing || !notebook)
        return;
    checking = true;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(i));
        if (!canvas || canvas->modelPath.empty() || !canvas->fileIdentity.known)
            continue;
        const FileIdentity onDisk = IdentityOf(canvas->modelPath);
        if (!onDisk.known || onDisk == canvas->fileIdentity || onDisk == canvas->reportedChange)
            continue;
        canvas->reportedChange = onDisk;
        notebook->SetSelection(i);
        wxMessageDialog dlg(
            this,
            wxString::Format("%s has been changed on disk by another program.", canvas->modelPath),
            "Model changed on disk", wxYES_NO | wxICON_QUESTION);
        dlg.SetExtendedMessage(canvas->model->modified
                                   ? "Reload it? The changes made in this window since it was "
                                     "last saved would be lost."
                                   : "Reload it?");
        dlg.SetYesNoLabels("Reload", "Keep this version");
        if (dlg.ShowModal() == wxID_YES)
            ReloadModel(canvas);
    }
    checking = false;
}

void VorlentFrame::ReloadModel(VorlentCanvas* canvas)
{
    if (!canvas->LoadModel(canvas->modelPath, true))
        return;
    canvas->model->undoHistory.Clear();
    canvas->model->modified = false;
    DropRecoveryCopy(canvas, false);
    UpdateCaptions();
}

bool VorlentFrame::OpenModelFile(const wxString& path)
{
    if (!notebook)
        return false;
    // A relative path would follow the current folder; the model stays where it was opened.
    wxFileName name(path);
    name.MakeAbsolute();
    return OpenInNewTab(this, name.GetFullPath(), false) != nullptr;
}

void VorlentFrame::ReadRecentModels()
{
    wxConfigBase* c = Config();
    c->SetPath(kRecentModelsGroup);
    recentModels->Load(*c);
    c->SetPath("/");
}

void VorlentFrame::WriteRecentModels()
{
    wxConfigBase* c = Config();
    // Saving writes only the files there are: the group is emptied first so that a file taken
    // off the list does not come back from an old entry.
    c->DeleteGroup(kRecentModelsGroup);
    c->SetPath(kRecentModelsGroup);
    recentModels->Save(*c);
    c->SetPath("/");
    c->Flush();
}

void VorlentFrame::RememberRecentModel(const wxString& path)
{
    if (!recentModels || path.empty())
        return;
    recentModels->AddFileToHistory(path);
    WriteRecentModels();
}

void VorlentFrame::OnRecentModelCommand(int id)
{
    const size_t place = static_cast<size_t>(id - ID_RECENT_MODEL_1);
    if (!recentModels || place >= recentModels->GetCount())
        return;
    const wxString path = recentModels->GetHistoryFile(place);
    if (!wxFileName::FileExists(path)) {
        recentModels->RemoveFileFromHistory(place);
        WriteRecentModels();
        wxMessageBox(wxString::Format("The model %s is no longer there. It is taken off the list "
                                      "of recent models.",
                                      path),
                     "Recent models", wxOK | wxICON_WARNING, this);
        return;
    }
    OpenModelFile(path);
}

void VorlentFrame::OnOpenTemplateCommand()
{
    wxFileDialog dlg(this, "Open a Vorlent Template", environment->templatesDir, wxEmptyString,
                     "Vorlent Template(*.vmt)|*.vmt", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK || !notebook)
        return;
    OpenInNewTab(this, ChosenPath(dlg), true);
}

void VorlentFrame::OnCloseWindow(wxCloseEvent& event)
{
    // Quit, the close box, the end of the session and a termination signal all end here.
    if (g_closing) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (notebook) {
        g_closing = true;
        std::vector<VorlentCanvas*> answeredModels;
        for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
            auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(i));
            // Text still in an editor counts as a change.
            if (canvas)
                canvas->EndTextEdit();
            if (!canvas || !canvas->model->modified)
                continue;
            // Show the model the question is about.
            notebook->SetSelection(i);
            const bool answered = canvas->AskSaveIfModified();
            if (!answered && event.CanVeto()) {
                g_closing = false;
                event.Veto();
                return;
            }
            // A model the user could not answer for (the session ends) keeps its copy.
            if (answered)
                answeredModels.push_back(canvas);
        }
        g_closing = false;
        // Only now: a Cancel further on keeps every model open, and with it its copy.
        for (VorlentCanvas* canvas : answeredModels)
            DropRecoveryCopy(canvas, true);
    }
    event.Skip();
}

void VorlentFrame::OnExportModelCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas || (canvas->model->shapes.empty() && canvas->model->clusters.empty()))
        return;
    const wxString folder = canvas->modelPath.empty() ? environment->modelsDir
                                                      : wxFileName(canvas->modelPath).GetPath();
    // The type is the one the name's extension names; a name without one is a PNG picture.
    const wxString path = AskSavePath(this, "Export the whole model", folder,
                                      "PNG picture (*.png)|*.png|SVG drawing (*.svg)|*.svg|"
                                      "PDF document (*.pdf)|*.pdf",
                                      "png");
    if (path.empty())
        return;
    wxString reason;
    wxBusyCursor busy;
    if (!WritePictureOfModel(*canvas->model, path, canvas->view.zoom, reason))
        ShowFileError(this, wxString::Format("Error writing : %s", path), reason);
}
