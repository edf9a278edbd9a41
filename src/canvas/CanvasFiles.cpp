// Reading and writing the model a canvas shows as a model file, and the "Model has changed"
// prompt.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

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
    wxString reason;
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
    modelPath = target;
    model->modified = false;
    NotifySaved();
    return true;
}

bool VorlentCanvas::LoadModel(const wxString& path, bool showErrors)
{
    // Everything is read and checked before the canvas is touched: a file that is not a model
    // leaves the canvas as it was.
    wxXmlDocument doc;
    wxString reason;
    const ModelReadStatus status = ReadModelDocument(path, doc, reason);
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
    // The view's zoom first: the elements lay their texts out at it as they are read.
    view.zoom = ReadModelHeader(doc.GetRoot()).zoom;
    SetScale(view.zoom, view.zoom);
    ModelHeader header;
    LoadModelDocument(*model, doc, header);
    // The scroll position counts from the top-left of the area that covers the model, which
    // only now is known: a position deep in a large model, or in one reaching left of its zero,
    // means nothing in the bare area of an empty canvas.
    UpdateVirtualSize();
    SetScrollPos(wxVERTICAL, header.scrollV, true);
    SetScrollPos(wxHORIZONTAL, header.scrollH, true);
    Scroll(header.scrollH, header.scrollV);

    SetScale(view.zoom, view.zoom);
    modelPath = path;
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
