// Reading and writing the model a canvas shows as a model file, and the "Model has changed"
// prompt.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/SafeFile.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "system/FileChoice.h"

namespace {

// The main window, or whatever window holds a canvas of none.
wxWindow* DialogParent(VorlentCanvas* canvas)
{
    return wxGetTopLevelParent(canvas);
}

enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };

ChangedFileAnswer AskAboutChangedFile(wxWindow* parent, const wxString& path)
{
    wxMessageDialog dlg(parent,
                        wxString::Format("%s has been changed by another program since it was "
                                         "opened or saved here.",
                                         path),
                        "Model changed on disk", wxYES_NO | wxCANCEL | wxICON_WARNING);
    dlg.SetExtendedMessage("Overwriting it loses the changes made by the other program. Save "
                           "this model under another name to keep both.");
    dlg.SetYesNoCancelLabels("Overwrite", "Save as...", "Cancel");
    switch (dlg.ShowModal()) {
    case wxID_YES:
        return ChangedFileAnswer::Overwrite;
    case wxID_NO:
        return ChangedFileAnswer::SaveAs;
    default:
        return ChangedFileAnswer::Cancel;
    }
}

// A file that can never be written (read-only, another's, no regular file): the user is told
// why and may save the model under another name instead.
bool OfferSaveAsInstead(wxWindow* parent, const wxString& path, const wxString& reason)
{
    wxMessageDialog dlg(parent, wxString::Format("Error writing : %s", path), "Error",
                        wxYES_NO | wxICON_ERROR);
    dlg.SetExtendedMessage(reason + ".\n\nSave the model under another name?");
    dlg.SetYesNoLabels("Save as...", "Cancel");
    return dlg.ShowModal() == wxID_YES;
}

} // namespace

ModelHeader CurrentModelHeader(VorlentCanvas* canvas)
{
    ModelHeader h = ModelHeaderOf(*canvas->model);
    const wxPoint scroll = canvas->ScrollPositionToSave();
    h.scrollH = scroll.x;
    h.scrollV = scroll.y;
    h.defaultClusterShape = canvas->DefaultClusterShape();
    return h;
}

bool VorlentCanvas::SaveModel(const wxString& path)
{
    const wxString target = path.empty() ? modelPath : path;
    if (!target.empty() && target == modelPath && fileIdentity.known) {
        const FileIdentity onDisk = IdentityOf(target);
        if (onDisk.known && onDisk != fileIdentity) {
            switch (AskAboutChangedFile(DialogParent(this), target)) {
            case ChangedFileAnswer::Overwrite:
                break;
            case ChangedFileAnswer::SaveAs: {
                const wxString other =
                    AskModelSavePath(DialogParent(this), wxFileName(target).GetPath());
                return !other.empty() && SaveModel(other);
            }
            case ChangedFileAnswer::Cancel:
                return false;
            }
        }
    }
    wxString reason;
    if (!target.empty() && !MayReplace(target, reason)) {
        if (!OfferSaveAsInstead(DialogParent(this), target, reason))
            return false;
        const wxString other = AskModelSavePath(DialogParent(this), wxFileName(target).GetPath());
        return !other.empty() && SaveModel(other);
    }
    bool ok = false;
    if (target.empty())
        reason = "the model has no file name";
    else
        ok = WriteModelFile(*model, CurrentModelHeader(this), target, reason);
    if (!ok) {
        // The file on disk is the previous version, so the model is still unsaved.
        ShowFileError(DialogParent(this), wxString::Format("Error writing : %s", target), reason);
        return false;
    }
    // A window showing the file from now on holds its lock; whoever holds it already is told
    // of this save when it saves itself.
    if (target != modelPath || !fileLock.Held())
        fileLock.Acquire(target);
    modelPath = target;
    fileIdentity = IdentityOf(target);
    reportedChange = FileIdentity();
    model->modified = false;
    NotifySaved();
    return true;
}

bool VorlentCanvas::LoadModel(const wxString& path, bool showErrors)
{
    // Everything is read and checked before the canvas is touched: a file that is not a model
    // leaves the canvas as it was.
    // The file is read into a model of its own, with this one's defaults and view.
    Model read(model->defaults);
    read.view = model->view;
    ModelHeader header;
    wxString reason;
    const ModelReadStatus status = ReadModelFile(path, read, header, reason);
    if (status == ModelReadStatus::OpenFailed) {
        if (showErrors)
            ShowFileError(DialogParent(this), wxString::Format("Error opening : %s", path), reason);
        return false;
    }
    if (status == ModelReadStatus::ReadFailed) {
        ShowFileError(DialogParent(this), wxString::Format("Error reading : %s", path), reason);
        return false;
    }

    ClearModel();
    view.zoom = header.zoom;
    SetScale(view.zoom, view.zoom);
    ApplyModelHeader(*model, header);
    model->TakeElementsFrom(read);
    // The scroll position counts from the top-left of the area that covers the model, which
    // only now is known: a position deep in a large model, or in one reaching left of its zero,
    // means nothing in the bare area of an empty canvas.
    UpdateVirtualSize();
    SetScrollPos(wxVERTICAL, header.scrollV, true);
    SetScrollPos(wxHORIZONTAL, header.scrollH, true);
    Scroll(header.scrollH, header.scrollV);

    SetScale(view.zoom, view.zoom);
    modelPath = path;
    fileIdentity = IdentityOf(path);
    reportedChange = FileIdentity();
    ShowModelSettings(header.defaultClusterShape);
    Refresh();
    return true;
}

void VorlentCanvas::ClearModel()
{
    zoomTimer.Stop();
    if (textCtrl) {
        textCtrl->Destroy();
        textCtrl = nullptr;
    }
    editing = false;
    editedShape = nullptr;
    activeShape = nullptr;
    model->DestroyAllElementsWithoutUndo();
    virtualPixels = wxSize(2000, 2000);
    SetVirtualSize(virtualPixels);
    model->placementArea = wxSize(2000, 2000);
    scrollArea = wxRect(model->placementArea);
    centring = wxPoint();
    fittedView = wxRect();
    SetScrollRate(kReadScrollUnit, kReadScrollUnit);
    if (dragging || panning) {
        dragging = false;
        panning = false;
        if (HasCapture())
            ReleaseMouse();
    }
    lineHandle = 0;
    view.zoom = 1.0;
    SetScale(1.0, 1.0);
    rubberBand = false;
    SetMode(ID_TOOL_SELECTION);
    Refresh();
}

bool VorlentCanvas::AskSaveIfModified()
{
    // Text still in the editor is part of what the user would lose.
    EndTextEdit();
    if (!model->modified)
        return true;
    const int answer = wxMessageBox("Do you want to save your modifications ?", "Model has changed",
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, DialogParent(this));
    if (answer == wxNO)
        return true;
    if (answer != wxYES)
        return false;
    if (!modelPath.empty())
        return SaveModel();
    const wxString path = AskModelSavePath(DialogParent(this), wxEmptyString);
    return !path.empty() && SaveModel(path);
}

wxString AskModelSavePath(wxWindow* parent, const wxString& folder)
{
    // A name without extension would not show in "Open", whose filter lists *.vmf only.
    return AskSavePath(parent, "Save the current model", folder, "Vorlent Model (*.vmf)|*.vmf",
                       "vmf");
}
