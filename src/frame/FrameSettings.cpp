// Settings commands of the main window: page set-up and the default parameters.
#include <wx/cmndata.h>
#include <wx/printdlg.h>
#include <wx/spinctrl.h>

#include "app/VorlentApp.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "frame/VorlentFrame.h"

namespace {

// A font size typed into the dialog: the spin control's text as a decimal number, or its value
// when the text is not one. A size of 0 would make every text of the model unreadable and the
// toolkit refuses it, so that and anything outside the control's range keeps the old size.
int FontSizeFrom(const wxSpinCtrl* spin, int current)
{
    long value = 0;
    if (!spin->GetTextValue().ToLong(&value, 10))
        value = spin->GetValue();
    if (value < 1 || value > 100)
        return current;
    return static_cast<int>(value);
}

} // namespace

void VorlentFrame::OnPageSetupCommand()
{
    VorlentApp* app = GetVorlentApp();
    if (!app)
        return;
    if (!app->pageSetupData) {
        if (app->printData) {
            app->pageSetupData = new wxPageSetupDialogData(*app->printData);
            app->pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
            app->pageSetupData->SetMarginBottomRight(wxPoint(15, 15));
        } else {
            app->CreatePrintSettings();
        }
    }
    wxPageSetupDialog dialog(this, app->pageSetupData);
    if (dialog.ShowModal() == wxID_OK)
        *app->pageSetupData = dialog.GetPageSetupDialogData();
    if (!app->printData)
        app->printData = new wxPrintData;
    *app->printData = app->pageSetupData->GetPrintData();
}

void VorlentFrame::OnPreferencesCommand()
{
    ParamDlg dialog(this);
    dialog.shapeColour = shapeColour;
    dialog.clusterColour = clusterColour;
    dialog.textColour = textColour;
    dialog.lineColour = lineColour;
    dialog.defaultClusterShape = defaultClusterShape;
    dialog.shapeSizeSpin->SetValue(shapeFontSize);
    dialog.clusterSizeSpin->SetValue(clusterFontSize);
    dialog.titleSizeSpin->SetValue(titleFontSize);
    dialog.numberSizeSpin->SetValue(numberFontSize);
    dialog.ShowValues();
    if (dialog.ShowModal() != wxID_OK)
        return;

    shapeColour = dialog.shapeColour;
    clusterColour = dialog.clusterColour;
    textColour = dialog.textColour;
    lineColour = dialog.lineColour;
    defaultClusterShape = dialog.defaultClusterShape;
    shapeFontSize = FontSizeFrom(dialog.shapeSizeSpin, shapeFontSize);
    clusterFontSize = FontSizeFrom(dialog.clusterSizeSpin, clusterFontSize);
    titleFontSize = FontSizeFrom(dialog.titleSizeSpin, titleFontSize);
    numberFontSize = FontSizeFrom(dialog.numberSizeSpin, numberFontSize);
    WriteDefaults();
    // The open model takes the new sizes for what it creates next; its number badges and its
    // colours stay as they are, and the other open models keep their own settings.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        canvas->shapeFontSize = shapeFontSize;
        canvas->clusterFontSize = clusterFontSize;
        canvas->titleFontSize = titleFontSize;
    }
}
