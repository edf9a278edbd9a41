#include <wx/radiobut.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "frame/CommandIds.h"
#include "frame/VorlentFrame.h"
#include "res/Pictures.h"

bool VorlentFrame::BuildRibbon()
{
    ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                 wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                 wxRIBBON_BAR_SHOW_TOGGLE_BUTTON | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    auto* shapesPage = new wxRibbonPage(ribbon, wxID_ANY, "Shapes");
    auto* colours = new wxRibbonPanel(shapesPage, wxID_ANY, "Colours", wxNullBitmap,
                                      wxDefaultPosition, wxDefaultSize,
                                      wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, colours, "Fill Colour Style :");
    gradientRadio = new wxRadioButton(box->GetStaticBox(), wxID_ANY, "Gradiant Colour",
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    solidRadio = new wxRadioButton(box->GetStaticBox(), wxID_ANY, "Solid Colour");
    box->Add(gradientRadio);
    box->Add(solidRadio);
    colours->SetSizer(box);
    gradientRadio->Bind(wxEVT_RADIOBUTTON, &VorlentFrame::OnFillStyle, this);
    solidRadio->Bind(wxEVT_RADIOBUTTON, &VorlentFrame::OnFillStyle, this);

    auto* modelPage = new wxRibbonPage(ribbon, wxID_ANY, "Model");
    auto* iconsPanel = new wxRibbonPanel(modelPage, wxID_ANY, "Link and Note Icons",
                                         wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                         wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    iconsBar = new wxRibbonButtonBar(iconsPanel);
    const wxBitmap showIcons = PictureBitmap("ribbon-6060", wxSize(32, 32));
    const wxBitmap showNumbers = PictureBitmap("ribbon-6061", wxSize(32, 32));
    if (showIcons.IsOk() && showNumbers.IsOk()) {
        iconsBar->AddToggleButton(ID_SHOW_ICONS, "Show link and note Icons", showIcons);
        iconsBar->AddToggleButton(ID_SHOW_NUMBERS, "Show numbers", showNumbers);
    }
    new wxRibbonPage(ribbon, wxID_ANY, "Display");
    currentTool = ID_TOOL_SELECTION;
    return true;
}
