// Settings commands of the main window: page set-up and the default parameters.
#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include "app/VorlentApp.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "frame/VorlentFrame.h"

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
    dialog.defaults = defaults;
    dialog.ShowValues();
    if (dialog.ShowModal() != wxID_OK)
        return;

    defaults = dialog.defaults;
    WriteDefaults();
    ShareLineDefaults();
    // The open model takes the new sizes for what it creates next; its number badges and its
    // colours stay as they are, and the other open models keep their own settings.
    if (VorlentCanvas* canvas = ActiveCanvas()) {
        ModelDefaults& own = canvas->model->defaults;
        own.shapeFontSize = defaults.shapeFontSize;
        own.clusterFontSize = defaults.clusterFontSize;
        own.titleFontSize = defaults.titleFontSize;
    }
}
