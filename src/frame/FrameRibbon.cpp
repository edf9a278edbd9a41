// The ribbon of the main window: three pages of panels whose buttons carry the command
// identifiers of the dispatcher, the drop-down menus of the split buttons, and the few plain
// controls (colour pickers, fill style, cluster, connection and alignment buttons).
#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/TrackedButtonBar.h"
#include "frame/VorlentFrame.h"
#include "res/Pictures.h"

namespace {

struct ButtonSpec {
    int id;
    const char* label;
    wxRibbonButtonKind kind;
    const char* help;
};

constexpr wxRibbonButtonKind Normal = wxRIBBON_BUTTON_NORMAL;
constexpr wxRibbonButtonKind Toggle = wxRIBBON_BUTTON_TOGGLE;
constexpr wxRibbonButtonKind Hybrid = wxRIBBON_BUTTON_HYBRID;

// Design sizes in device-independent pixels: the ribbon's large and small buttons, the small
// picture buttons beside them, and the two colour-tool buttons.
constexpr int kLarge = 32;
constexpr int kSmall = 16;
constexpr int kColourTool = 24;

wxString PictureName(int id)
{
    return wxString::Format("ribbon-%d", id);
}

} // namespace

bool VorlentFrame::IsRibbonButtonToggled(wxRibbonButtonBar* bar, int id) const
{
    auto* tracked = dynamic_cast<TrackedButtonBar*>(bar);
    return tracked && tracked->IsToggled(id);
}

bool VorlentFrame::IsRibbonButtonEnabled(wxRibbonButtonBar* bar, int id) const
{
    auto* tracked = dynamic_cast<TrackedButtonBar*>(bar);
    return tracked && tracked->IsEnabled(id);
}

bool VorlentFrame::BuildRibbon()
{
    ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                 wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                 wxRIBBON_BAR_SHOW_TOGGLE_BUTTON | wxRIBBON_BAR_SHOW_HELP_BUTTON);

    // Pictures are rendered for the window's scale so that they stay sharp on a high-density
    // screen; a picture that does not load fails the whole ribbon.
    const double scale = GetDPIScaleFactor();
    bool allLoaded = true;
    auto bitmap = [&](int id, int size) {
        wxBitmap bmp = PictureBitmap(PictureName(id), wxSize(size, size), scale);
        if (!bmp.IsOk())
            allLoaded = false;
        return bmp;
    };
    auto bundle = [&](int id, int size) {
        wxBitmapBundle b = PictureBundle(PictureName(id), wxSize(size, size));
        if (!b.IsOk())
            allLoaded = false;
        return b;
    };
    auto newPanel = [](wxWindow* page, const wxString& label) {
        return new wxRibbonPanel(page, wxID_ANY, label, wxNullBitmap, wxDefaultPosition,
                                 wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    };
    // Adds the buttons of a table to a bar, each only when its picture loads; the small size
    // is rendered from the same drawing rather than shrunk from the large bitmap.
    auto addButtons = [&](wxRibbonButtonBar* bar, std::initializer_list<ButtonSpec> specs) {
        for (const ButtonSpec& b : specs) {
            const wxBitmap large = bitmap(b.id, kLarge);
            const wxBitmap small = bitmap(b.id, kSmall);
            if (!large.IsOk() || !small.IsOk())
                continue;
            bar->AddButton(b.id, b.label, large, small, wxNullBitmap, wxNullBitmap, b.kind, b.help);
        }
    };
    auto makeBar = [](wxWindow* panel) { return new TrackedButtonBar(panel); };

    // Page "Shapes".
    auto* shapesPage = new wxRibbonPage(ribbon, wxID_ANY, "Shapes");

    shapesBar = makeBar(newPanel(shapesPage, "Shapes"));
    addButtons(shapesBar, {
                              {ID_TOOL_HEXAGON, "Hexagon", Toggle, ""},
                              {ID_TOOL_FLAT_HEXAGON, "Flat Hexagon", Toggle, ""},
                              {ID_TOOL_RECTANGLE, "Rectangle", Toggle, ""},
                              {ID_TOOL_ROUNDED_RECTANGLE, "Rounded Rect", Toggle, ""},
                              {ID_TOOL_CIRCLE, "Circle", Toggle, ""},
                              {ID_TOOL_TITLE, "Title", Toggle, ""},
                              {ID_TOOL_LINE, "Line", Hybrid, ""},
                          });

    actionsBar = makeBar(newPanel(shapesPage, "Actions"));
    addButtons(actionsBar, {
                               {ID_COPY, "Copy", Normal, ""},
                               {ID_PASTE, "Paste", Normal, ""},
                               {ID_UNDO, "Undo", Normal, ""},
                               {ID_REDO, "Redo", Normal, ""},
                               {ID_TOOL_SELECTION, "Selection", Toggle, ""},
                               {ID_TOOL_DELETE, "Delete", Toggle, ""},
                               {ID_TOOL_LINK, "Link", Toggle, ""},
                               {ID_TOOL_BREAK_LINK, "Break link", Toggle, ""},
                               {ID_TOOL_ADD_NOTE, "Add a note", Toggle, ""},
                               {ID_TOOL_ERASE_NOTE, "Delete a note", Toggle, ""},
                               {ID_PROPERTIES, "Shape properties", Normal, ""},
                           });
    actionsBar->SetButtonMaxSizeClass(ID_UNDO, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
    actionsBar->SetButtonMaxSizeClass(ID_REDO, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);

    // "Colours": the two colour tools with their pickers, and the fill style.
    wxRibbonPanel* coloursPanel = newPanel(shapesPage, "Colours");
    auto* colours = new wxPanel(coloursPanel);
    colours->SetBackgroundColour(
        ribbon->GetArtProvider()->GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR));
    auto* tools = new wxFlexGridSizer(2, 2, 2, 4);
    auto colourTool = [&](int id, const wxColour& start, const wxString& tip,
                          wxColourPickerCtrl*& picker) {
        auto* button = new wxBitmapToggleButton(colours, id, bundle(id, kColourTool));
        button->SetMinSize(FromDIP(wxSize(32, 32)));
        button->SetToolTip(tip);
        button->Bind(wxEVT_TOGGLEBUTTON, &VorlentFrame::HandleCommand, this);
        picker = new wxColourPickerCtrl(colours, wxID_ANY, start);
        picker->SetToolTip(tip);
        tools->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        tools->Add(picker, 0, wxALIGN_CENTER_VERTICAL);
        return button;
    };
    shapeColourButton = colourTool(ID_TOOL_SHAPE_COLOUR, defaults.shapeColour,
                                   "Change default shape colour", shapeColourPicker);
    textColourButton = colourTool(ID_TOOL_TEXT_COLOUR, defaults.textColour, "Change text colour",
                                  textColourPicker);
    shapeColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &VorlentFrame::OnShapeColourPicked, this);
    textColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &VorlentFrame::OnTextColourPicked, this);

    auto* styleBox = new wxStaticBoxSizer(wxVERTICAL, colours, "Fill Colour Style :");
    auto* radios = new wxPanel(styleBox->GetStaticBox());
    auto* radioColumn = new wxBoxSizer(wxVERTICAL);
    gradientRadio = new wxRadioButton(radios, wxID_ANY, "Gradiant Colour", wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    solidRadio = new wxRadioButton(radios, wxID_ANY, "Solid Colour");
    radioColumn->Add(gradientRadio, 0, wxBOTTOM, 2);
    radioColumn->Add(solidRadio, 0);
    radios->SetSizer(radioColumn);
    styleBox->Add(radios, 0, wxALL, 2);
    gradientRadio->Bind(wxEVT_RADIOBUTTON, &VorlentFrame::OnFillStyle, this);
    solidRadio->Bind(wxEVT_RADIOBUTTON, &VorlentFrame::OnFillStyle, this);

    auto* coloursRow = new wxBoxSizer(wxHORIZONTAL);
    coloursRow->Add(tools, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    coloursRow->Add(styleBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    colours->SetSizer(coloursRow);
    auto* coloursSizer = new wxBoxSizer(wxVERTICAL);
    coloursSizer->Add(colours, 1, wxEXPAND);
    coloursPanel->SetSizer(coloursSizer);

    // "Cluster": the split button and four small picture buttons, two of them kept hidden.
    wxRibbonPanel* clusterPanel = newPanel(shapesPage, "Cluster");
    clusterBar = makeBar(clusterPanel);
    addButtons(clusterBar, {{ID_CLUSTER, "Cluster", Hybrid, ""}});
    auto pictureButton = [&](wxWindow* parent, int id, int size, const wxString& tip) {
        auto* button = new wxBitmapButton(parent, id, bundle(id, size), wxDefaultPosition,
                                          wxDefaultSize, wxBU_EXACTFIT);
        if (!tip.empty())
            button->SetToolTip(tip);
        return button;
    };
    wxBitmapButton* group =
        pictureButton(clusterPanel, ID_GROUP, kSmall, "Group the selected shapes");
    wxBitmapButton* uncluster =
        pictureButton(clusterPanel, ID_UNCLUSTER, kSmall, "Uncluster the selected cluster");
    wxBitmapButton* ungroup =
        pictureButton(clusterPanel, ID_UNGROUP, kSmall, "Ungroup the selected group");
    wxBitmapButton* reorganise = pictureButton(clusterPanel, ID_REORGANISE, kSmall,
                                               "Reorganise the shapes inside the selected cluster");
    for (wxBitmapButton* button : {group, uncluster, ungroup, reorganise})
        button->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent& event) { OnClusterCommand(event.GetId()); });
    group->Hide();
    ungroup->Hide();
    auto* clusterRow = new wxBoxSizer(wxHORIZONTAL);
    clusterRow->Add(clusterBar, 2, wxEXPAND);
    auto* clusterColumn = new wxBoxSizer(wxVERTICAL);
    clusterColumn->Add(reorganise, 0, wxALL, 1);
    clusterColumn->Add(uncluster, 0, wxALL, 1);
    clusterRow->Add(clusterColumn, 0, wxALIGN_CENTER_VERTICAL);
    auto* hiddenColumn = new wxBoxSizer(wxVERTICAL);
    hiddenColumn->Add(group, 0, wxALL, 1);
    hiddenColumn->Add(ungroup, 0, wxALL, 1);
    clusterRow->Add(hiddenColumn, 0, wxALIGN_CENTER_VERTICAL);
    clusterPanel->SetSizer(clusterRow);

    // "Connection": the three arrow tools.
    wxRibbonPanel* connectionPanel = newPanel(shapesPage, "Connection");
    auto* arrows = new wxFlexGridSizer(2, 2, 2, 2);
    static const struct {
        int id;
        const char* tip;
    } arrowTools[] = {
        {ID_TOOL_STRAIGHT_ARROW, "Straight arrow"},
        {ID_TOOL_STAIRS_ARROW, "Stairs arrow"},
        {ID_TOOL_CURVED_ARROW, "Curved arrow"},
    };
    for (const auto& tool : arrowTools) {
        wxBitmapButton* button = pictureButton(connectionPanel, tool.id, kSmall, tool.tip);
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (VorlentCanvas* canvas = ActiveCanvas())
                canvas->SetMode(event.GetId());
        });
        arrows->Add(button, 0);
    }
    auto* connectionSizer = new wxBoxSizer(wxVERTICAL);
    connectionSizer->AddStretchSpacer();
    connectionSizer->Add(arrows, 0, wxALL, 2);
    connectionSizer->AddStretchSpacer();
    connectionPanel->SetSizer(connectionSizer);

    // Page "Model".
    auto* modelPage = new wxRibbonPage(ribbon, wxID_ANY, "Model");
    newBar = makeBar(newPanel(modelPage, "New"));
    addButtons(newBar, {
                           {ID_NEW, "New", Normal, "Create a new empty model"},
                           {ID_NEW_WITH_SHAPES, "New with shapes", Normal,
                            "Create a new model allready filled with shapes"},
                       });
    openBar = makeBar(newPanel(modelPage, "Open"));
    addButtons(
        openBar,
        {
            {ID_OPEN, "Open", Normal, "Open an existing model"},
            {ID_OPEN_TEMPLATE, "Open a template", Normal, "Open an existing template"},
            {ID_IMPORT_TEXT, "Import a text file", Normal, "Creates a model from a text file"},
        });
    saveBar = makeBar(newPanel(modelPage, "Save"));
    addButtons(
        saveBar,
        {
            {ID_SAVE, "Save", Normal, "Save the current model"},
            {ID_SAVE_AS, "Save as", Normal, "Save the current model under one other name"},
            {ID_SAVE_PICTURE, "Save as picture", Hybrid, "Save the current model as an image"},
            {ID_SAVE_TEXT, "Save as text", Normal, "Save the current model as a text file"},
        });
    magnetBar = makeBar(newPanel(modelPage, "Magnet"));
    addButtons(magnetBar,
               {{ID_SNAP, "Snap", Toggle, "Toggle the magnet or snap to hexagon function."}});
    {
        // A panel is as wide as its buttons, and "Snap" is shorter than the panel's own title.
        wxClientDC dc(magnetBar);
        dc.SetFont(ribbon->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
        const int title = dc.GetTextExtent("Magnet").x;
        magnetBar->SetButtonTextMinWidth(ID_SNAP, title, title);
    }
    printBar = makeBar(newPanel(modelPage, "Print"));
    addButtons(printBar,
               {
                   {ID_PRINT, "Print", Normal, "Print the current model"},
                   {ID_PRINT_PREVIEW, "Print preview", Normal, "Preview the current model"},
                   {ID_PAGE_SETUP, "Page set up", Normal, "Set up the page for printing"},
               });
    developBar = makeBar(newPanel(modelPage, "Develop/simplify"));
    addButtons(
        developBar,
        {
            {ID_COLLAPSE_ALL, "Collapse", Normal,
             "Will simplify the current model, hiding shapes inside cluster"},
            {ID_EXPAND_ALL, "Expand", Normal, "Will show every shapes inside their cluster"},
            {ID_DISTILL, "Distill", Normal,
             "Will create a new model where every cluster is represented by one shape"},
            {ID_BRAINSTORMING, "Brainstorming mode", Normal, "Begin a cession of Brainstorming"},
        });
    iconsBar = makeBar(newPanel(modelPage, "Link and Note Icons"));
    addButtons(iconsBar, {
                             {ID_SHOW_ICONS, "Show link and note Icons", Toggle, ""},
                             {ID_SHOW_NUMBERS, "Show numbers", Toggle, ""},
                         });
    wxRibbonButtonBar* parametersBar = makeBar(newPanel(modelPage, "Parameters"));
    addButtons(parametersBar,
               {{ID_PARAMETERS, "Parameters", Normal, "Change the default parameters of Vorlent"}});

    // Page "Display".
    auto* displayPage = new wxRibbonPage(ribbon, wxID_ANY, "Display");
    zoomBar = makeBar(newPanel(displayPage, "Zoom"));
    addButtons(zoomBar, {
                            {ID_FULL_SCREEN, "Full screen", Normal, ""},
                            {ID_ZOOM_IN, "Zoom in", Normal, ""},
                            {ID_ZOOM_OUT, "Zoom out", Normal, ""},
                            {ID_ZOOM_FIT, "Zoom to fit", Normal, ""},
                            {ID_TOOL_PANNING, "Panning", Normal, ""},
                        });

    wxRibbonPanel* alignRibbonPanel = newPanel(displayPage, "Alignment");
    alignPanel = new wxPanel(alignRibbonPanel);
    auto* alignGrid = new wxGridSizer(2, 3, 2, 2);
    for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_BOTTOM; ++id) {
        wxBitmapButton* button = pictureButton(alignPanel, id, kSmall, wxEmptyString);
        // Each button hugs its picture, with 4 pixels around it.
        const wxSize picture = FromDIP(wxSize(kSmall, kSmall));
        button->SetMinSize(picture + wxSize(8, 8));
        button->SetSize(picture + wxSize(8, 8));
        button->Bind(wxEVT_BUTTON, &VorlentFrame::HandleCommand, this);
        alignGrid->Add(button, 0);
    }
    alignPanel->SetSizer(alignGrid);
    auto* alignSizer = new wxBoxSizer(wxVERTICAL);
    alignSizer->AddStretchSpacer();
    alignSizer->Add(alignPanel, 0, wxALL, 2);
    alignSizer->AddStretchSpacer();
    alignRibbonPanel->SetSizer(alignSizer);

    ribbon->Realize();
    currentTool = ID_TOOL_SELECTION;
    return allLoaded;
}

void VorlentFrame::OnRibbonDropdown(wxRibbonButtonBarEvent& event)
{
    wxMenu menu;
    switch (event.GetId()) {
    case ID_CLUSTER:
        menu.Append(ID_CLUSTER_RECTANGLE, "Rectangle");
        menu.Append(ID_CLUSTER_ROUNDED, "Rounded rectangle");
        menu.Append(ID_CLUSTER_ELLIPSE, "Ellipse");
        break;
    case ID_SAVE_PICTURE:
        menu.Append(ID_SAVE_BMP, "Save as BMP picture");
        menu.Append(ID_SAVE_GIF, "Save as GIF picture");
        menu.Append(ID_SAVE_JPEG, "Save as JPEG picture");
        menu.Append(ID_SAVE_XPM, "Save as XPM picture");
        menu.Append(ID_SAVE_TIFF, "Save as TIFF picture");
        break;
    case ID_TOOL_LINE:
        menu.Append(ID_LINE_1PX, "1px");
        menu.Append(ID_LINE_2PX, "2px");
        menu.Append(ID_LINE_5PX, "5px");
        menu.Append(ID_LINE_10PX, "10px");
        break;
    default:
        return;
    }
    // The chosen item comes back to the dispatcher as a menu command.
    event.PopupMenu(&menu);
}

void VorlentFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    OpenHelpPage("/usingVorlent.html");
}
