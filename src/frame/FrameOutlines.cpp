// The commands that exchange outlines with other tools: importing an outline as a new model and
// exporting the model in front as an outline or a diagram. Each asks the user what it needs,
// then hands over to its operation.
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ChooseShapeDlg.h"
#include "document/Outline.h"
#include "document/OutlineExport.h"
#include "document/OutlineImport.h"
#include "document/TextImport.h"
#include "frame/VorlentFrame.h"
#include "system/FileChoice.h"

namespace {

const char* const kOutlineFilter =
    "Outlines (*.opml;*.mm;*.md;*.txt)|*.opml;*.mm;*.md;*.markdown;*.txt|"
    "OPML outlines (*.opml)|*.opml|Mind maps (*.mm)|*.mm|Markdown (*.md)|*.md;*.markdown|"
    "Indented text (*.txt)|*.txt";

const char* const kExportFilter = "OPML outline (*.opml)|*.opml|Mind map (*.mm)|*.mm|"
                                  "Markdown (*.md)|*.md|Mermaid flowchart (*.mmd)|*.mmd|"
                                  "Graphviz graph (*.dot)|*.dot";

} // namespace

void VorlentFrame::OnImportOutlineCommand()
{
    wxFileDialog dlg(this, "Import an outline", wxEmptyString, wxEmptyString, kOutlineFilter,
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK || !notebook)
        return;
    const wxString path = ChosenPath(dlg);
    const wxString name = wxFileName(path).GetFullName();

    // The file is read and judged before any tab exists, so that a refusal leaves nothing
    // behind.
    Outline outline;
    wxString reason;
    const std::optional<OutlineFormat> format = OutlineFormatOf(path);
    bool read = false;
    if (!format) {
        reason = "it is not an outline (.opml, .mm, .md or .txt)";
    } else {
        wxBusyCursor busy;
        wxLogNull quiet;
        read = ReadOutlineFile(path, *format, outline, reason);
    }
    if (!read) {
        wxMessageBox(
            wxString::Format("\"%s\" cannot be imported: %s. Nothing was imported.", name, reason),
            "Import an outline", wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }

    ChooseShapeDlg choose(this, "Choose a shapes :");
    const int choice = choose.ShowModal() == wxID_OK ? choose.shapeChoice : ChoicePointyHexagon;
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return;
    AddModelPage(canvas, wxFileName(path).GetName(),
                 wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    {
        wxBusyCursor busy;
        BuildOutlineModel(canvas->model.get(), outline, choice);
    }
    canvas->SetMode(ID_TOOL_SELECTION);
    canvas->Refresh();
}

void VorlentFrame::OnExportOutlineCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    if (canvas->model->shapes.empty() && canvas->model->clusters.empty()) {
        wxMessageBox("Nothing to write", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    const wxString folder = canvas->modelPath.empty() ? environment->modelsDir
                                                      : wxFileName(canvas->modelPath).GetPath();
    // The format is the one the name's extension names, else the type chosen in the dialog.
    const wxString path = AskSavePathOfType(this, "Export as outline", folder, kExportFilter,
                                            {"opml", "mm", "md", "mmd", "dot"});
    if (path.empty())
        return;
    wxString reason;
    wxBusyCursor busy;
    if (!WriteOutlineOrDiagram(*canvas->model, path, ModelName(canvas), reason))
        ShowFileError(this, wxString::Format("Error writing : %s", path), reason);
}
