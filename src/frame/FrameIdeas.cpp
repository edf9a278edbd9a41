// The commands that make models from text and ideas: importing a text file, saving a model as
// text, brainstorming, a new model filled with shapes, and distilling a model. Each asks the user
// what it needs, then hands over to its operation.
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/AddShapesDlg.h"
#include "dialogs/BrainstormingDlg.h"
#include "dialogs/ChooseShapeDlg.h"
#include "document/Distill.h"
#include "document/ModelDocument.h"
#include "document/NewWithShapes.h"
#include "document/SafeFile.h"
#include "document/TextImport.h"
#include "frame/VorlentFrame.h"
#include "system/FileChoice.h"

namespace {

const char* const kTextFilter = "Text files (*.txt)|*.txt";

enum class ReadResult { Ok, Failed, Declined };

// Reads a whole file, asking first when it is far larger than any list of ideas; a file larger
// than an import takes is refused before asking, with the reason. A pipe or a device is refused
// rather than read, which could hang.
ReadResult ReadTextFile(wxWindow* parent, const wxString& path, std::string& bytes, bool& asked,
                        wxString& reason)
{
    asked = false;
    // The messages below say what went wrong; the toolkit's log would say it a second time.
    wxLogNull quiet;
    const wxULongLong length = wxFileName::GetSize(path);
    if (length != wxInvalidSize && !TextImportFits(length.GetValue(), 0, reason))
        return ReadResult::Failed;
    if (length != wxInvalidSize && length > kLargeImportBytes) {
        asked = true;
        const wxString question = wxString::Format(
            "\"%s\" is %s large, far more than a list of ideas.\nImport it anyway, one shape "
            "per line?",
            wxFileName(path).GetFullName(), wxFileName::GetHumanReadableSize(length));
        if (wxMessageBox(question, "Import a text file", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                         parent) != wxYES)
            return ReadResult::Declined;
    }
    if (ReadModelBytes(path, bytes, reason) != ModelReadStatus::Ok)
        return ReadResult::Failed;
    // The file may have grown since it was measured.
    return TextImportFits(bytes.size(), 0, reason) ? ReadResult::Ok : ReadResult::Failed;
}

// "Failed opening file", with the file and the reason below it.
void ShowImportFailure(wxWindow* parent, const wxString& name, const wxString& reason)
{
    wxMessageDialog dlg(parent, "Failed opening file", "Message", wxOK | wxCENTRE);
    dlg.SetExtendedMessage(wxString::Format("\"%s\": %s. Nothing was imported.", name, reason));
    dlg.ShowModal();
}

} // namespace

void VorlentFrame::OnImportTextCommand()
{
    wxFileDialog dlg(this, "Open a text file", wxEmptyString, wxEmptyString, kTextFilter,
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK || !notebook)
        return;
    const wxString path = ChosenPath(dlg);
    const wxString name = wxFileName(path).GetFullName();

    // The file is read and judged before any tab exists, so that a refusal leaves nothing
    // behind.
    std::string bytes;
    bool asked = false;
    wxString reason;
    switch (ReadTextFile(this, path, bytes, asked, reason)) {
    case ReadResult::Failed:
        ShowImportFailure(this, name, reason);
        return;
    case ReadResult::Declined:
        return;
    case ReadResult::Ok:
        break;
    }
    std::vector<wxString> lines;
    if (DecodeTextLines(bytes, lines) != TextReadStatus::Ok) {
        wxMessageBox(wxString::Format("\"%s\" is not a text file: it holds bytes that no text "
                                      "encoding allows. Nothing was imported.",
                                      name),
                     "Message", wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    const size_t ideas = CountIdeaLines(lines);
    if (!TextImportFits(bytes.size(), ideas, reason)) {
        ShowImportFailure(this, name, reason);
        return;
    }
    if (ideas == 0) {
        wxMessageBox(wxString::Format("\"%s\" holds no text. Nothing was imported.", name),
                     "Message", wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    if (ideas > kLargeImportLines && !asked &&
        wxMessageBox(wxString::Format("\"%s\" holds %zu lines, far more than a list of "
                                      "ideas.\nImport them all, one shape per line?",
                                      name, ideas),
                     "Import a text file", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                     this) != wxYES)
        return;

    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return;
    AddModelPage(canvas, wxFileName(path).GetName(),
                 wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    notebook->SetSelection(notebook->GetPageIndex(canvas));

    ChooseShapeDlg choose(this, "Choose a shapes :");
    const int choice = choose.ShowModal() == wxID_OK ? choose.shapeChoice : ChoicePointyHexagon;
    AddShapesFromLines(canvas->model.get(), lines, choice, false);
    canvas->Refresh();
}

void VorlentFrame::OnSaveAsTextCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    if (canvas->model->shapes.empty() && canvas->model->clusters.empty()) {
        wxMessageBox("Nothing to write", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    // A text keeps the name it is given, with or without an extension; it starts beside the
    // model's own file when there is one.
    const wxString start =
        canvas->modelPath.empty() ? wxString() : wxFileName(canvas->modelPath).GetPath();
    const wxString path = AskSavePath(this, "Save the current model as a text file", start,
                                      kTextFilter, wxEmptyString);
    if (path.empty())
        return;

    // The new text is written beside the old file and replaces it only once complete: a full
    // disk or a lost network folder leaves the old file as it was.
    wxString reason;
    if (WriteFileAtomically(path, ModelAsText(canvas->model.get()), reason))
        return;
    const wxString folder = wxFileName(path).GetPath();
    const bool couldCreate = wxFileName::DirExists(folder) && wxFileName::IsDirWritable(folder);
    ShowFileError(
        this, couldCreate ? "Failed to write to the text file" : "Failed to create the text file",
        path + ": " + reason);
}

void VorlentFrame::OnBrainstormingCommand()
{
    VorlentCanvas* target = ActiveCanvas();
    if (!target || !target->model->shapes.empty() || !target->model->clusters.empty()) {
        OnNewCommand();
        target = ActiveCanvas();
        // No new tab could be made: the ideas must not land in a model that has its own.
        if (!target || !target->model->shapes.empty() || !target->model->clusters.empty())
            return;
    }
    BrainstormingDlg dlg(this, target);
    dlg.clusterShape = defaults.clusterShape;
    dlg.ShowModal();
    target->SetMode(ID_TOOL_SELECTION);
}

void VorlentFrame::OnNewWithShapesCommand()
{
    AddShapesDlg dlg(this);
    if (dlg.ShowModal() != wxID_OK || !notebook)
        return;
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return;
    AddCanvasPage(canvas);
    FillWithShapes(canvas->model.get(), dlg.Counts());
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    canvas->SetMode(ID_TOOL_SELECTION);
}

void VorlentFrame::OnDistillCommand()
{
    VorlentCanvas* source = ActiveCanvas();
    if (!source)
        return;
    switch (CheckDistill(source->model.get())) {
    case DistillCheck::NoCluster:
        wxMessageBox("Nothing to distill !", "Distill", wxOK | wxICON_ERROR, this);
        return;
    case DistillCheck::NoTitledCluster:
        wxMessageBox("Cluster  has no text !\nNothing to distill.", "Distill", wxOK | wxICON_ERROR,
                     this);
        return;
    case DistillCheck::Ok:
        break;
    }
    if (!source->host || !notebook)
        return;
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return;
    // The new tab opens in the same notebook as the source, at the same width: its row of
    // hexagons wraps there so that a model with many clusters stays in view.
    DistillInto(source->model.get(), source->modelPath, canvas->model.get(),
                source->GetClientSize().x);
    AddModelPage(canvas, DistillCaption(source->modelPath));
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    canvas->SetMode(ID_TOOL_SELECTION);
}
