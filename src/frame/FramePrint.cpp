// Print and Print preview of the active model: one page, through the toolkit's printing
// framework and the program's print settings.
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/print.h>

#include "canvas/VorlentCanvas.h"
#include "frame/MyPrintout.h"
#include "frame/VorlentFrame.h"

namespace {

// The page as the preview first shows it: the paper, turned as set, at the preview's zoom on
// this screen. Empty when the paper is unknown.
wxSize PagePixels(wxPrintPreview& preview, wxPrintDialogData& data)
{
    const wxPrintData& print = data.GetPrintData();
    wxSize tenthsOfMm =
        wxThePrintPaperDatabase ? wxThePrintPaperDatabase->GetSize(print.GetPaperId()) : wxSize();
    if (print.GetOrientation() == wxLANDSCAPE)
        tenthsOfMm = wxSize(tenthsOfMm.y, tenthsOfMm.x);
    const wxSize ppi = wxGetDisplayPPI();
    const double zoom = preview.GetZoom() / 100.0;
    return wxSize(static_cast<int>(tenthsOfMm.x / 254.0 * ppi.x * zoom),
                  static_cast<int>(tenthsOfMm.y / 254.0 * ppi.y * zoom));
}

wxSize ScreenArea(wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea().GetSize();
}

bool HasSomethingToPrint(const VorlentCanvas* canvas)
{
    return !canvas->model->shapes.empty() || !canvas->model->clusters.empty();
}

} // namespace

PrintSettings::PrintSettings()
{
    printData.SetPaperId(wxPAPER_A4);
    printData.SetOrientation(wxLANDSCAPE);
    printData.SetQuality(wxPRINT_QUALITY_HIGH);
    pageSetup = wxPageSetupDialogData(printData);
    pageSetup.SetMarginTopLeft(wxPoint(15, 15));
    pageSetup.SetMarginBottomRight(wxPoint(15, 15));
}

void VorlentFrame::OnPrintCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas) {
        wxMessageBox("No model to print", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    if (!HasSomethingToPrint(canvas)) {
        wxMessageBox("Nothing to print !", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    // The choices made in the print dialog stay with this print job.
    wxPrintDialogData data = PrintDialogDataFor(&environment->Print().printData);
    MyPrintout printout("Vorlent Model Print");
    printout.canvas = canvas;
    wxPrinter printer(&data);
    if (!printer.Print(this, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox("Erreur d'impression", "Erreur", wxOK | wxICON_ERROR, this);
}

void VorlentFrame::OnPreviewCommand()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas) {
        wxMessageBox("No canvas to preview", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    if (!HasSomethingToPrint(canvas)) {
        wxMessageBox("Nothing to preview !", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    wxPrintDialogData data = PrintDialogDataFor(&environment->Print().printData);
    // The preview owns both printouts: one to show, one for printing from the preview.
    auto* shown = new MyPrintout("print preview");
    shown->canvas = canvas;
    auto* forPrinting = new MyPrintout("Printing Vorlent model");
    forPrinting->canvas = canvas;
    auto* preview = new wxPrintPreview(shown, forPrinting, &data);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox("Failed to create print preview\nPerhaps your current printer is not set "
                     "correctly?",
                     "Error", wxOK | wxICON_ERROR, this);
        return;
    }

    const wxSize size =
        PreviewWindowSize(canvas->GetClientSize(), PagePixels(*preview, data), ScreenArea(this));
    auto* previewFrame =
        new wxPreviewFrame(preview, this, "Print Preview", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    // Initialising lays the window out around its controls and sets its own minimum size, so
    // the size rule comes after it or it would be undone.
    previewFrame->Initialize();
    previewFrame->SetSize(size);
    previewFrame->SetMinSize(size);
    previewFrame->SetClientSize(size);
    previewFrame->Layout();
    previewFrame->Centre(wxBOTH);
    previewFrame->Show();
}
