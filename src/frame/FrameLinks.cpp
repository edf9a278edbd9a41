// The link, note and properties commands of the main window: their dialogs and questions, then
// the edit on the model in front; and opening a linked model in a new tab.
#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stdpaths.h>

#include "canvas/CommandIds.h"
#include "canvas/ShapeProperties.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/NoteDlg.h"
#include "dialogs/PropertyDlg.h"
#include "frame/VorlentFrame.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"

namespace {

// Acts on the shape selected last and returns silently when nothing is selected or that shape is a
// cluster or a title. The dialog's choice picks the one field to write: 2 writes the web link into
// URL, any other value writes the file link into fileName.
void AskLink(VorlentCanvas& canvas)
{
    Model& model = *canvas.model;
    if (model.selection.empty())
        return;
    Shape* e = model.selection.back();
    if (e->Kind() == ElementKind::Cluster || e->Kind() == ElementKind::Title)
        return;
    LinkDlg dlg(&canvas);
    // A link the shape already has is put in the dialog, so the user edits it instead of typing it
    // again; without one the dialog keeps its own initial value.
    if (!e->fileName.empty())
        dlg.fileLink = e->fileName;
    if (!e->URL.empty())
        dlg.webLink = e->URL;
    canvas.PlaceLinkNoteDialog(dlg, e);
    // The other link stays: an element may hold a file link and a web link at once.
    if (dlg.ShowModal() == wxID_OK) {
        // The edit opens only after OK and spans the assignment, so a cancelled dialog starts
        // none.
        ModelEdit edit(model);
        (dlg.choice == 2 ? e->URL : e->fileName) = dlg.choice == 2 ? dlg.webLink : dlg.fileLink;
    }
    model.Unselect(nullptr);
    canvas.Refresh();
}

void AskBreakLink(VorlentCanvas& canvas)
{
    Model& model = *canvas.model;
    if (model.selection.empty())
        return;
    Shape* e = model.selection.back();
    // With neither link set there is nothing to delete, so no question is asked and the selection
    // stays as it is.
    if (e->fileName.empty() && e->URL.empty())
        return;
    const wxString shown = e->fileName.empty() ? e->URL : e->fileName;
    const int answer = wxMessageBox(
        wxString::Format(
            "Do you really want to delete the following link of the selected shape?\n\n %s", shown),
        "Delete Link", wxYES_NO | wxICON_QUESTION, &canvas);
    if (answer == wxYES) {
        ModelEdit edit(model);
        e->fileName.clear();
        e->URL.clear();
    }
    model.Unselect(e);
    canvas.Refresh();
}

void AskNote(VorlentCanvas& canvas)
{
    Model& model = *canvas.model;
    if (model.selection.empty())
        return;
    Shape* e = model.selection.back();
    if (e->Kind() == ElementKind::Title)
        return;
    NoteDlg dlg(&canvas);
    // The present note is the starting text, since OK replaces the whole note with the dialog's.
    if (!e->note.empty())
        dlg.note = e->note;
    canvas.PlaceLinkNoteDialog(dlg, e);
    if (dlg.ShowModal() == wxID_OK) {
        ModelEdit edit(model);
        e->note = dlg.note;
    }
    model.Unselect(nullptr);
    canvas.Refresh();
}

void AskDeleteNote(VorlentCanvas& canvas)
{
    Model& model = *canvas.model;
    if (model.selection.empty())
        return;
    Shape* e = model.selection.back();
    if (e->note.empty())
        return;
    const int answer = wxMessageBox(
        "Do you really want to delete the note or the commentary of the selected shape?\n\n",
        "Delete Note", wxYES_NO | wxICON_QUESTION, &canvas);
    if (answer == wxYES) {
        ModelEdit edit(model);
        e->note.clear();
    }
    model.Unselect(e);
    canvas.Refresh();
}

// Takes the first selected shape, where the link and note commands take the last. It opens no edit
// itself: the dialog's values are gathered in one ShapeProperties and handed on, and leaving
// without OK applies nothing.
void AskProperties(VorlentCanvas& canvas)
{
    if (canvas.model->selection.empty())
        return;
    Shape* e = canvas.model->selection.front();
    PropertyDlg dlg(&canvas, e);
    if (dlg.ShowModal() != wxID_OK)
        return;
    ShapeProperties p;
    p.shapeColour = dlg.shapeColour;
    p.textColour = dlg.textColour;
    p.idea = dlg.idea;
    p.link = dlg.link;
    p.note = dlg.note;
    // Both sizes are read from the control's text, which may hold something other than a number,
    // so they go through FontSizeFromText.
    p.fontSize = PropertyDlg::FontSizeFromText(dlg.fontSizeSpin->GetTextValue(), 0);
    p.numberFontSize = PropertyDlg::FontSizeFromText(dlg.numberSizeSpin->GetTextValue(), 0);
    p.colourToAll = dlg.applyColourBox->GetValue();
    p.fontSizeToAll = dlg.applyFontBox->GetValue();
    ApplyShapeProperties(canvas, e, p);
}

} // namespace

// Accepts a null canvas, so callers can pass ActiveCanvas() unchecked; a tool id other than these
// four does nothing.
void VorlentFrame::RunElementTool(VorlentCanvas* canvas, int tool)
{
    if (!canvas)
        return;
    switch (tool) {
    case ID_TOOL_LINK:
        AskLink(*canvas);
        break;
    case ID_TOOL_BREAK_LINK:
        AskBreakLink(*canvas);
        break;
    case ID_TOOL_ADD_NOTE:
        AskNote(*canvas);
        break;
    case ID_TOOL_ERASE_NOTE:
        AskDeleteNote(*canvas);
        break;
    default:
        break;
    }
}

void VorlentFrame::OnLinkNoteCommand(int id)
{
    if (id == ID_TOOL_LINK || id == ID_TOOL_BREAK_LINK) {
        SelectTool();
    } else {
        // The note tools leave the tool buttons alone.
        currentTool = id;
        if (VorlentCanvas* canvas = ActiveCanvas())
            canvas->SetMode(id);
    }
    RunElementTool(ActiveCanvas(), id);
}

void VorlentFrame::OnPropertiesCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        AskProperties(*canvas);
}

// Returns true only once the model is loaded, its lock taken and its tab selected. The canvas gets
// its page last, so a failed load or lock destroys it without a tab having appeared.
bool VorlentFrame::OpenLinkedModel(const wxString& fileName)
{
    if (!notebook)
        return false;
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return false;

    wxString modelsDir = environment->modelsDir;
    if (modelsDir.empty())
        modelsDir = wxStandardPaths::Get().GetDocumentsDir() + wxFileName::GetPathSeparator() +
                    "VorlentModels";
    // Only the file name of the link is kept: "/old/place/plan.x" with the models folder
    // "/home/models" gives "/home/models/plan.x".
    const wxString inModels =
        modelsDir + wxFileName::GetPathSeparator() + wxFileName(fileName).GetFullName();

    // Stays empty until a load succeeds, so it serves as the success flag as well as the path.
    wxString opened;
    {
        // The first place failing is no error as long as the second one works.
        wxLogNull quiet;
        // The link's own path comes first; the models folder is tried only when that one does not
        // load.
        for (const wxString& candidate : {fileName, inModels}) {
            if (canvas->LoadModel(candidate, false)) {
                opened = candidate;
                break;
            }
        }
    }
    if (opened.empty()) {
        // Cleared before Destroy so that currentCanvas never points at a dying canvas;
        // ActiveCanvas() then supplies the one to go on with.
        if (currentCanvas == canvas)
            currentCanvas = nullptr;
        canvas->Destroy();
        currentCanvas = ActiveCanvas();
        wxMessageBox("Impossible d'ouvrir le fichier " + fileName, "Erreur", wxOK | wxICON_ERROR,
                     this);
        return false;
    }
    wxFileName name(opened);
    // A relative link is resolved against the working directory, so the lock and modelPath hold
    // the same full path.
    name.MakeAbsolute();
    // A refused lock undoes the canvas just as a failed load does, but no message is shown here.
    if (!TakeModelLock(canvas, name.GetFullPath())) {
        if (currentCanvas == canvas)
            currentCanvas = nullptr;
        canvas->Destroy();
        currentCanvas = ActiveCanvas();
        return false;
    }
    canvas->modelPath = name.GetFullPath();
    const wxBitmap bitmap =
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, FromDIP(wxSize(16, 16)));
    // The tab title drops folder and extension: "/home/models/plan.x" shows as "plan".
    AddModelPage(canvas, name.GetName(), bitmap);
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    return true;
}
