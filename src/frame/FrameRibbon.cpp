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
#include "frame/CommandTable.h"
#include "frame/SteadyLook.h"
#include "frame/TrackedButtonBar.h"
#include "frame/VorlentFrame.h"
#include "res/Pictures.h"

namespace {

// Design sizes in device-independent pixels: the ribbon's large and small buttons, the small
// picture buttons beside them, and the two colour-tool buttons.
constexpr int kLarge = 32;
constexpr int kSmall = 16;
constexpr int kColourTool = 24;

// A command's picture is looked up by its number: command 57 would ask for "ribbon-57".
// Renumbering a command therefore means renaming its picture as well.
wxString PictureName(int id)
{
    return wxString::Format("ribbon-%d", id);
}

// Pictures are rendered for the window's scale so that they stay sharp on a high-density
// screen; loaded turns false when one does not load.
wxBitmapBundle Bundle(int id, int size, bool& loaded)
{
    wxBitmapBundle bundle = PictureBundle(PictureName(id), wxSize(size, size));
    // The flag is only ever cleared here, so one variable can gather the result of many calls; the
    // caller has to start it at true.
    if (!bundle.IsOk())
        loaded = false;
    // A bundle that failed is still handed back, so the caller goes on to create its control and
    // the layout keeps its shape.
    return bundle;
}

// The style keeps wxWidgets from folding the panel into a single drop-down button when the window
// gets narrow. The page passed in becomes the parent and so owns the panel.
wxRibbonPanel* NewPanel(wxWindow* page, const wxString& label)
{
    return new SteadyLook<wxRibbonPanel>(page, wxID_ANY, label, wxNullBitmap, wxDefaultPosition,
                                         wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
}

// The casts in IsRibbonButtonToggled and IsRibbonButtonEnabled depend on bars being made here: a
// plain wxRibbonButtonBar would fail the cast and both would answer false.
wxRibbonButtonBar* NewBar(wxWindow* panel)
{
    return new TrackedButtonBar(panel);
}

} // namespace

// Answers false for a null bar and for one that is not a TrackedButtonBar, since the cast gives
// null in both cases.
bool VorlentFrame::IsRibbonButtonToggled(wxRibbonButtonBar* bar, int id) const
{
    auto* tracked = dynamic_cast<TrackedButtonBar*>(bar);
    return tracked && tracked->IsToggled(id);
}

// As with the toggled state, false can mean either a disabled button or a bar whose states are not
// tracked.
bool VorlentFrame::IsRibbonButtonEnabled(wxRibbonButtonBar* bar, int id) const
{
    auto* tracked = dynamic_cast<TrackedButtonBar*>(bar);
    return tracked && tracked->IsEnabled(id);
}

bool VorlentFrame::BuildRibbon()
{
    // The ribbon has to exist before the pages: they take it as their parent, and two of them read
    // colours or fonts from its art provider.
    ribbon = new SteadyLook<wxRibbonBar>(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
            wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON |
            wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // A picture that does not load fails the whole ribbon.
    bool allLoaded = BuildShapesPage();
    // The & does not short-circuit as && would, so the remaining pages are built, and their bar
    // members set, even after an earlier page has reported a missing picture.
    allLoaded &= BuildModelPage();
    allLoaded &= BuildDisplayPage();
    // Realize lays out the pages, panels and buttons, so it comes after the last of them has been
    // added.
    ribbon->Realize();
    currentTool = ID_TOOL_SELECTION;
    return allLoaded;
}

wxBitmapButton* VorlentFrame::AddPushButton(wxWindow* parent, int id, bool& loaded)
{
    // A push button carries its command to the dispatcher like any other control.
    auto* button = new wxBitmapButton(parent, id, Bundle(id, kSmall, loaded), wxDefaultPosition,
                                      wxDefaultSize, wxBU_EXACTFIT);
    // The identifier must have a row in the command table, because its tip is read straight from
    // that row.
    const wxString tip = FindCommand(id)->tip;
    if (!tip.empty())
        button->SetToolTip(tip);
    button->Bind(wxEVT_BUTTON, &VorlentFrame::HandleCommand, this);
    // Kept by identifier so that the button can be found from its command; adding a second button
    // with the same identifier would replace this entry.
    pushButtons[id] = button;
    return button;
}

// Builds the page to the end whatever loads, and returns false if any picture or table row was
// missing. Panels stand on the page in the order they are created here.
bool VorlentFrame::BuildShapesPage()
{
    bool allLoaded = true;
    const auto newPanel = NewPanel;
    const auto makeBar = NewBar;
    // Both helpers hold allLoaded by reference, so a picture that fails inside them clears the
    // value this method returns.
    auto bundle = [&allLoaded](int id, int size) { return Bundle(id, size, allLoaded); };
    auto pictureButton = [&](wxWindow* parent, int id) {
        return AddPushButton(parent, id, allLoaded);
    };

    // Page "Shapes".
    auto* shapesPage = new SteadyLook<wxRibbonPage>(ribbon, wxID_ANY, "Shapes");

    shapesBar = makeBar(newPanel(shapesPage, "Shapes"));
    allLoaded &= AddRibbonButtons(shapesBar, {ID_TOOL_HEXAGON, ID_TOOL_FLAT_HEXAGON,
                                              ID_TOOL_RECTANGLE, ID_TOOL_ROUNDED_RECTANGLE,
                                              ID_TOOL_CIRCLE, ID_TOOL_TITLE, ID_TOOL_LINE});

    actionsBar = makeBar(newPanel(shapesPage, "Actions"));
    allLoaded &=
        AddRibbonButtons(actionsBar, {ID_COPY, ID_PASTE, ID_UNDO, ID_REDO, ID_TOOL_SELECTION,
                                      ID_TOOL_DELETE, ID_TOOL_LINK, ID_TOOL_BREAK_LINK,
                                      ID_TOOL_ADD_NOTE, ID_TOOL_ERASE_NOTE, ID_PROPERTIES});
    // Undo and Redo are capped at medium size, a small picture with its label beside it, however
    // much room the bar has. The cap is set by identifier, so it has to follow the call that adds
    // the buttons.
    actionsBar->SetButtonMaxSizeClass(ID_UNDO, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
    actionsBar->SetButtonMaxSizeClass(ID_REDO, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);

    // "Colours": the two colour tools with their pickers, and the fill style.
    wxRibbonPanel* coloursPanel = newPanel(shapesPage, "Colours");
    // Ordinary controls sit on a plain panel inside the ribbon panel. It does not paint itself
    // with the ribbon's art, so it is given the page background colour to blend in.
    auto* colours = new wxPanel(coloursPanel);
    colours->SetBackgroundColour(
        ribbon->GetArtProvider()->GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR));
    // The grid fills row by row, and colourTool adds a button and then its picker, so each call
    // makes one row.
    auto* tools = new wxFlexGridSizer(2, 2, 2, 4);
    // Creates one tool button with its picker and stores the picker through the reference, which
    // is how the two picker members get their values. The 24-pixel picture in a button at least 32
    // wide leaves 4 pixels on either side.
    auto colourTool = [&](int id, const wxColour& start, wxColourPickerCtrl*& picker) {
        const wxString tip = FindCommand(id)->tip;
        auto* button = new wxBitmapToggleButton(colours, id, bundle(id, kColourTool));
        button->SetMinSize(FromDIP(wxSize(32, 32)));
        button->SetToolTip(tip);
        // A toggle button sends its own event type rather than wxEVT_BUTTON, but the command goes
        // to the same handler as that of the push buttons.
        button->Bind(wxEVT_TOGGLEBUTTON, &VorlentFrame::HandleCommand, this);
        picker = new wxColourPickerCtrl(colours, wxID_ANY, start);
        picker->SetToolTip(tip);
        tools->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        tools->Add(picker, 0, wxALIGN_CENTER_VERTICAL);
        return button;
    };
    // The pickers open on the frame's default colours, so the defaults must be filled in before
    // the ribbon is built.
    shapeColourButton = colourTool(ID_TOOL_SHAPE_COLOUR, defaults.shapeColour, shapeColourPicker);
    textColourButton = colourTool(ID_TOOL_TEXT_COLOUR, defaults.textColour, textColourPicker);
    shapeColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &VorlentFrame::OnShapeColourPicked, this);
    textColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &VorlentFrame::OnTextColourPicked, this);

    auto* styleBox = new wxStaticBoxSizer(wxVERTICAL, colours, "Fill Colour Style :");
    // wxWidgets wants controls inside a static box sizer to be children of the box itself, not of
    // the panel around it.
    auto* radios = new wxPanel(styleBox->GetStaticBox());
    auto* radioColumn = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts the group and the next radio button joins it by leaving the style out, so
    // their creation order matters.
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
    allLoaded &= AddRibbonButtons(clusterBar, {ID_CLUSTER});
    wxBitmapButton* group = pictureButton(clusterPanel, ID_GROUP);
    wxBitmapButton* uncluster = pictureButton(clusterPanel, ID_UNCLUSTER);
    wxBitmapButton* ungroup = pictureButton(clusterPanel, ID_UNGROUP);
    wxBitmapButton* reorganise = pictureButton(clusterPanel, ID_REORGANISE);
    // The hidden pair is still created, bound and entered in pushButtons. Hidden items take no
    // room in a sizer, so their column leaves no gap.
    group->Hide();
    ungroup->Hide();
    auto* clusterRow = new wxBoxSizer(wxHORIZONTAL);
    // The bar alone has a proportion, so it takes all the spare width while the picture buttons
    // keep their own size.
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
    // Three buttons in a grid of two by two: the first two share the top row, the third starts the
    // second row and the last cell stays empty.
    auto* arrows = new wxFlexGridSizer(2, 2, 2, 2);
    for (int id : {ID_TOOL_STRAIGHT_ARROW, ID_TOOL_STAIRS_ARROW, ID_TOOL_CURVED_ARROW})
        arrows->Add(pictureButton(connectionPanel, id), 0);
    auto* connectionSizer = new wxBoxSizer(wxVERTICAL);
    // Equal stretch above and below keeps the arrows centred vertically in the panel.
    connectionSizer->AddStretchSpacer();
    connectionSizer->Add(arrows, 0, wxALL, 2);
    connectionSizer->AddStretchSpacer();
    connectionPanel->SetSizer(connectionSizer);
    return allLoaded;
}

bool VorlentFrame::BuildModelPage()
{
    bool allLoaded = true;
    const auto newPanel = NewPanel;
    const auto makeBar = NewBar;

    // Page "Model".
    auto* modelPage = new SteadyLook<wxRibbonPage>(ribbon, wxID_ANY, "Model");
    newBar = makeBar(newPanel(modelPage, "New"));
    allLoaded &= AddRibbonButtons(newBar, {ID_NEW, ID_NEW_WITH_SHAPES});
    openBar = makeBar(newPanel(modelPage, "Open"));
    allLoaded &=
        AddRibbonButtons(openBar, {ID_OPEN, ID_OPEN_TEMPLATE, ID_IMPORT_TEXT, ID_IMPORT_OUTLINE});
    saveBar = makeBar(newPanel(modelPage, "Save"));
    allLoaded &= AddRibbonButtons(saveBar, {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT});
    magnetBar = makeBar(newPanel(modelPage, "Magnet"));
    allLoaded &= AddRibbonButtons(magnetBar, {ID_SNAP});
    {
        // A panel is as wide as its buttons, and "Snap" is shorter than the panel's own title.
        wxClientDC dc(magnetBar);
        dc.SetFont(ribbon->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
        const int title = dc.GetTextExtent("Magnet").x;
        // The two widths are the minimum for the medium and the large form of the button. If the
        // title measured 45 pixels, the label would get at least 45 in either form.
        magnetBar->SetButtonTextMinWidth(ID_SNAP, title, title);
    }
    printBar = makeBar(newPanel(modelPage, "Print"));
    allLoaded &= AddRibbonButtons(printBar, {ID_PRINT, ID_PRINT_PREVIEW, ID_PAGE_SETUP});
    developBar = makeBar(newPanel(modelPage, "Develop/simplify"));
    allLoaded &= AddRibbonButtons(developBar,
                                  {ID_COLLAPSE_ALL, ID_EXPAND_ALL, ID_DISTILL, ID_BRAINSTORMING});
    iconsBar = makeBar(newPanel(modelPage, "Link and Note Icons"));
    allLoaded &= AddRibbonButtons(iconsBar, {ID_SHOW_ICONS, ID_SHOW_NUMBERS});
    // No member keeps this bar; AddRibbonButtons still records it in ribbonButtons under
    // ID_PARAMETERS.
    wxRibbonButtonBar* parametersBar = makeBar(newPanel(modelPage, "Parameters"));
    allLoaded &= AddRibbonButtons(parametersBar, {ID_PARAMETERS});
    return allLoaded;
}

bool VorlentFrame::BuildDisplayPage()
{
    bool allLoaded = true;
    const auto newPanel = NewPanel;
    const auto makeBar = NewBar;
    auto pictureButton = [&](wxWindow* parent, int id) {
        return AddPushButton(parent, id, allLoaded);
    };

    // Page "Display".
    auto* displayPage = new SteadyLook<wxRibbonPage>(ribbon, wxID_ANY, "Display");
    zoomBar = makeBar(newPanel(displayPage, "Zoom"));
    allLoaded &= AddRibbonButtons(
        zoomBar, {ID_FULL_SCREEN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT, ID_TOOL_PANNING});

    wxRibbonPanel* alignRibbonPanel = newPanel(displayPage, "Alignment");
    // ApplyUpdateRules enables or disables all children of this panel together by the size of the
    // selection, so only alignment buttons belong on it.
    alignPanel = new wxPanel(alignRibbonPanel);
    auto* alignGrid = new wxGridSizer(2, 3, 2, 2);
    // The loop relies on the alignment identifiers being consecutive, and their numeric order is
    // the order in the grid, left to right and then down.
    for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_BOTTOM; ++id) {
        wxBitmapButton* button = pictureButton(alignPanel, id);
        // Each button hugs its picture, with 4 pixels around it.
        const wxSize picture = FromDIP(wxSize(kSmall, kSmall));
        // The margin is added after scaling: a picture of 16 pixels gives a button of 24, one
        // scaled to 32 gives 40.
        button->SetMinSize(picture + wxSize(8, 8));
        button->SetSize(picture + wxSize(8, 8));
        alignGrid->Add(button, 0);
    }
    alignPanel->SetSizer(alignGrid);
    auto* alignSizer = new wxBoxSizer(wxVERTICAL);
    alignSizer->AddStretchSpacer();
    alignSizer->Add(alignPanel, 0, wxALL, 2);
    alignSizer->AddStretchSpacer();
    alignRibbonPanel->SetSizer(alignSizer);
    return allLoaded;
}

void VorlentFrame::OnRibbonDropdown(wxRibbonButtonBarEvent& event)
{
    // Built afresh for each event. It can live on the stack because PopupMenu returns only when
    // the menu has been dismissed.
    wxMenu menu;
    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        // Rows naming the clicked button as their owner become its items, in table order; a button
        // without such rows opens nothing.
        if (row.dropDownOf == event.GetId())
            menu.Append(row.id, row.ribbonLabel);
    }
    // The chosen item comes back to the dispatcher as a menu command.
    if (menu.GetMenuItemCount() > 0)
        event.PopupMenu(&menu);
}

// Adds the buttons in the order of the list and records the bar of each. A failing identifier is
// skipped and the rest are still added, so false means at least one is absent.
bool VorlentFrame::AddRibbonButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids)
{
    // Each button only when its picture loads; the small size is rendered from the same
    // drawing rather than shrunk from the large bitmap.
    const double scale = GetDPIScaleFactor();
    bool allLoaded = true;
    for (int id : ids) {
        const CommandRow* row = FindCommand(id);
        const wxBitmap large = PictureBitmap(PictureName(id), wxSize(kLarge, kLarge), scale);
        const wxBitmap small = PictureBitmap(PictureName(id), wxSize(kSmall, kSmall), scale);
        // A command without a table row is treated like one without a picture, and the test must
        // come before the row is read below.
        if (!row || !large.IsOk() || !small.IsOk()) {
            allLoaded = false;
            continue;
        }
        // A hybrid button has a main part and an arrow, and the arrow raises the drop-down event.
        // Any other kind in the table falls back to a normal button.
        const wxRibbonButtonKind kind =
            row->ribbonKind == RibbonKind::Toggle   ? wxRIBBON_BUTTON_TOGGLE
            : row->ribbonKind == RibbonKind::Hybrid ? wxRIBBON_BUTTON_HYBRID
                                                    : wxRIBBON_BUTTON_NORMAL;
        // With null bitmaps for the disabled state, wxWidgets derives greyed pictures from the
        // normal ones.
        bar->AddButton(id, row->ribbonLabel, large, small, wxNullBitmap, wxNullBitmap, kind,
                       row->tip);
        // Reached only for buttons really added, so an identifier skipped above gets no entry from
        // this call.
        ribbonButtons[id] = bar;
    }
    return allLoaded;
}

void VorlentFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    OpenHelpPage("/usingVorlent.html");
}
