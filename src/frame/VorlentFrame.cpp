/*
 * Builds the main window and keeps its shared parts, the ribbon, tab captions, title and status
 * bar, in step with the canvas in front. The constructor works in a fixed order: window, stored
 * settings, ribbon, status bar, menu bar, notebook, first canvas. A failure before the notebook
 * returns early and leaves later pointers null, so many methods test them before use. Canvases
 * call back through their host pointer, which NewCanvas sets and the destructor clears before the
 * tabs go.
 */
#include "frame/VorlentFrame.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/Autosaver.h"
#include "res/Pictures.h"

namespace {

wxBitmap TabBitmap()
{
    return wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
}

} // namespace

VorlentFrame::VorlentFrame(FrameEnvironment* environment_) : environment(environment_)
{
    // The rest of the class uses the plain pointer, whoever owns the object; ownEnvironment only
    // keeps the window's own one alive.
    if (!environment) {
        ownEnvironment = std::make_unique<FrameEnvironment>();
        environment = ownEnvironment.get();
    }
    // Bound before Create, so a size event can arrive while there is no ribbon yet; OnSize tests
    // for that.
    Bind(wxEVT_SIZE, &VorlentFrame::OnSize, this);
    Bind(wxEVT_RIBBONBAR_HELP_CLICK, &VorlentFrame::OnRibbonHelp, this);
    for (int id : {ID_CLUSTER, ID_SAVE_PICTURE, ID_TOOL_LINE})
        Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &VorlentFrame::OnRibbonDropdown, this, id);

    if (!Create(nullptr, wxID_ANY, wxTheApp->GetAppName(), wxDefaultPosition, wxSize(1200, 900),
                wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "id")) {
        wxLogMessage("Failed building frame");
        return;
    }

    // Every identifier, the drop-down and context-menu items included, ends in the dispatcher.
    Bind(wxEVT_MENU, &VorlentFrame::HandleCommand, this);
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &VorlentFrame::HandleCommand, this);
    Bind(wxEVT_UPDATE_UI, &VorlentFrame::OnUpdateUI, this);
    Bind(wxEVT_CLOSE_WINDOW, &VorlentFrame::OnCloseWindow, this);
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        // After the activation, not inside it: a question shown here would take the focus
        // from the window being activated.
        if (event.GetActive())
            CallAfter(&VorlentFrame::CheckModelsOnDisk);
    });

    wxIconBundle icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        wxBitmap bmp = PictureBitmap("app-icon", wxSize(size, size));
        if (bmp.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(bmp);
            icons.AddIcon(icon);
        }
    }
    // Sizes whose picture did not load were skipped above; with none at all the window keeps the
    // toolkit's icon.
    if (!icons.IsEmpty())
        SetIcons(icons);

    // Must come before NewCanvas below, which hands defaults to the first canvas.
    ReadDefaults();
    // Menu items take consecutive identifiers from ID_RECENT_MODEL_1, so the third recent model
    // has that value plus 2.
    recentModels = std::make_unique<wxFileHistory>(kRecentModelCount, ID_RECENT_MODEL_1);
    ReadRecentModels();

    if (!BuildRibbon()) {
        wxLogMessage("Failed building ribbon");
        return;
    }
    if (!BuildStatusBar()) {
        wxLogMessage("Failed building statusbar");
        return;
    }
    // Lays out the ribbon, so it waits until the pages and their buttons have been added.
    ribbon->Realize();
    BuildMenuBar();

    notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(1200, 1000),
                          wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &VorlentFrame::OnPageChanged, this);
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &VorlentFrame::OnPageClose, this);
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, [this](wxAuiNotebookEvent& event) {
        // Closing the last tab sends no page change; the ribbon must still follow.
        if (notebook->GetPageCount() == 0) {
            currentCanvas = nullptr;
            if (ribbon && ribbon->GetPageCount() > 0)
                ribbon->GetPage(0)->Enable(false);
        }
        event.Skip();
    });

    VorlentCanvas* canvas = NewCanvas();
    if (canvas) {
        notebook->Freeze();
        AddCanvasPage(canvas);
        notebook->SetPageToolTip(0, "New Vorlent Model");
        notebook->Thaw();
    }

    sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ribbon, 0, wxEXPAND);
    LayOutCanvasArea();
    SetSizer(sizer);

    // Set directly rather than left to OnPageChanged, so it is right whether or not selecting the
    // first tab sends a page change; it is null when no canvas could be made.
    currentCanvas = canvas;
    if (canvas)
        notebook->SetSelection(0);
    // Changes only how the button looks: no click event is sent, so no command runs.
    if (iconsBar)
        iconsBar->ToggleButton(ID_SHOW_ICONS, true);
    ShowOverview(overviewShown);
    StartAutosave();
}

VorlentFrame::~VorlentFrame()
{
    StopAutosave();
    WriteDefaults();
    config.reset();
    // The canvases would otherwise outlive this part of the object and call back into it while
    // the toolkit destroys the children.
    if (notebook) {
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(i)))
                canvas->host = nullptr;
        // Cleared before the pages are destroyed, so that nothing run during their deletion finds
        // a pointer to a freed canvas.
        currentCanvas = nullptr;
        notebook->DeleteAllPages();
    }
}

// Asks the notebook rather than currentCanvas, which is updated only by events. Null when there is
// no notebook, no selected tab, or a page that is not a canvas.
VorlentCanvas* VorlentFrame::ActiveCanvas() const
{
    if (!notebook)
        return nullptr;
    const int sel = notebook->GetSelection();
    if (sel == wxNOT_FOUND)
        return nullptr;
    return dynamic_cast<VorlentCanvas*>(notebook->GetPage(sel));
}

// The canvas is a child of the notebook but not yet a tab: the caller has to add it. Null, after a
// message to the user, when the native window could not be created.
VorlentCanvas* VorlentFrame::NewCanvas()
{
    auto* canvas = new VorlentCanvas(notebook, defaults);
    if (!canvas->GetHandle()) {
        delete canvas;
        wxMessageBox("Failed creating new Canvas", "Message", wxOK | wxCENTRE, this);
        return nullptr;
    }
    canvas->host = this;
    return canvas;
}

// The number goes up with each tab added here, and closing a tab does not give it back. Tabs added
// through AddModelPage directly use none.
void VorlentFrame::AddCanvasPage(VorlentCanvas* canvas)
{
    AddModelPage(canvas, wxString::Format("Vorlent Model % d", modelCounter++), TabBitmap());
}

void VorlentFrame::AddModelPage(VorlentCanvas* canvas, const wxString& name,
                                const wxBitmapBundle& bitmap)
{
    // Set before UpdateCaptions, which reads it through ModelName. The page is added without being
    // selected, so a caller that wants it in front selects it afterwards.
    canvas->untitledName = name;
    notebook->AddPage(canvas, name, false, bitmap);
    UpdateCaptions();
}

// Only the last extension is dropped: a path ending in plan.v2.xml gives "plan.v2".
wxString VorlentFrame::ModelName(const VorlentCanvas* canvas)
{
    return canvas->modelPath.empty() ? canvas->untitledName
                                     : wxFileName(canvas->modelPath).GetName();
}

// Can be called after any change, since a text is set only when it differs, which spares needless
// redrawing. For a modified model named plan the tab reads "*plan", while the title names it
// without the star.
void VorlentFrame::UpdateCaptions()
{
    if (!notebook)
        return;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        const auto* canvas = dynamic_cast<const VorlentCanvas*>(notebook->GetPage(i));
        if (!canvas)
            continue;
        const wxString caption = (canvas->model->modified ? "*" : "") + ModelName(canvas);
        if (notebook->GetPageText(i) != caption)
            notebook->SetPageText(i, caption);
    }
    const VorlentCanvas* canvas = ActiveCanvas();
    const wxString title =
        canvas ? ModelName(canvas) + wxString(L" \u2014 Vorlent") : wxString("Vorlent");
    if (GetTitle() != title)
        SetTitle(title);
}

void VorlentFrame::OnNewCommand()
{
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas) {
        wxLogMessage("Failed creating new Canvas");
        return;
    }
    AddCanvasPage(canvas);
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    // Comes after the selection because OnPageChanged applies the canvas's existing mode again;
    // this call has the last word.
    canvas->SetMode(ID_TOOL_SELECTION);
}

// Updates the window's own flag and the two radio buttons, not a model. SetValue sends no event,
// so showing a model's style here does not count as the user choosing one.
void VorlentFrame::SetFillStyle(bool solid)
{
    solidColour = solid;
    if (gradientRadio)
        gradientRadio->SetValue(!solid);
    if (solidRadio)
        solidRadio->SetValue(solid);
    if (ribbon)
        ribbon->Refresh();
}

void VorlentFrame::PressToolButton(int id)
{
    // Every tool that shows as a pressed button; a bar ignores the identifiers it does not carry.
    // Releasing them all, in both bars, keeps a single tool pressed whatever was down before.
    static const int tools[] = {
        ID_TOOL_SELECTION,  ID_TOOL_CIRCLE,       ID_TOOL_RECTANGLE,
        ID_TOOL_HEXAGON,    ID_TOOL_FLAT_HEXAGON, ID_TOOL_ROUNDED_RECTANGLE,
        ID_TOOL_TITLE,      ID_TOOL_LINE,         ID_TOOL_DELETE,
        ID_TOOL_LINK,       ID_TOOL_BREAK_LINK,   ID_TOOL_ADD_NOTE,
        ID_TOOL_ERASE_NOTE,
    };
    for (wxRibbonButtonBar* bar : {shapesBar, actionsBar}) {
        if (!bar)
            continue;
        // The button of id itself is passed over, so a tool already down is not released and
        // pressed again.
        for (int tool : tools)
            if (tool != id && bar->GetItemById(tool))
                bar->ToggleButton(tool, false);
        if (bar->GetItemById(id))
            bar->ToggleButton(id, true);
    }
    // The two colour tools are separate toggle buttons, outside the list above. Choosing one
    // releases the listed tools in both bars; choosing another tool releases both of these.
    if (shapeColourButton)
        shapeColourButton->SetValue(id == ID_TOOL_SHAPE_COLOUR);
    if (textColourButton)
        textColourButton->SetValue(id == ID_TOOL_TEXT_COLOUR);
}

bool VorlentFrame::BuildStatusBar()
{
    statusBar = CreateStatusBar(3, wxSTB_DEFAULT_STYLE, wxID_ANY, "ID_STATUSBAR");
    if (!statusBar)
        return false;
    // The first field takes what the two fixed ones leave: about 800 of 1200 pixels. ShowHint
    // writes field 0 and ShowZoom field 2.
    const int widths[] = {-1, 200, 200};
    statusBar->SetStatusWidths(3, widths);
    statusBar->SetStatusText("Ready", 0);
    statusBar->SetStatusText("State : OK", 1);
    statusBar->SetStatusText("Zoom level : 100%", 2);
    return true;
}

void VorlentFrame::OnSize(wxSizeEvent& event)
{
    // Hidden at 199 pixels, shown at 200. This precedes the Skip that lets the frame lay out its
    // sizer, which gives a hidden ribbon no room.
    if (ribbon)
        ribbon->Show(event.GetSize().x >= 200);
    event.Skip();
}

void VorlentFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    const int n = event.GetSelection();
    if (n == wxNOT_FOUND) {
        if (ribbon && ribbon->GetPageCount() > 0)
            ribbon->GetPage(0)->Enable(false);
        return;
    }
    if (ribbon && ribbon->GetPageCount() > 0)
        ribbon->GetPage(0)->Enable(true);
    auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(n));
    if (!canvas)
        return;
    currentCanvas = canvas;
    // Not redundant: each canvas has its own mode, zoom and fill style, while the ribbon and
    // status bar serve all tabs, so the three are applied again for the canvas coming to the
    // front.
    canvas->SetMode(canvas->mode);
    canvas->ShowZoomLevel();
    SetFillStyle(canvas->model->solidColour);
}

void VorlentFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(event.GetSelection()));
    // Cancel, a cancelled file dialog or a failed save keeps the tab and its model.
    if (canvas && !canvas->AskSaveIfModified()) {
        event.Veto();
        return;
    }
    DropRecoveryCopy(canvas, true);
    // The canvas is about to be destroyed, so the pointer must not outlast it.
    if (canvas && canvas == currentCanvas)
        currentCanvas = nullptr;
    event.Skip();
}

void VorlentFrame::ShowHint(const wxString& text)
{
    if (GetStatusBar())
        SetStatusText(text, 0);
}

void VorlentFrame::ShowZoom(double zoom)
{
    // The zoom is a factor, shown as a rounded percentage: 1.25 reads 125%, and two thirds reads
    // 67%.
    if (GetStatusBar())
        SetStatusText(wxString::Format("Zoom level : %.0f%%", zoom * 100), 2);
}

// Records and shows a choice the canvas has already made. It does not call SetMode, which would
// send the request back to the canvas.
void VorlentFrame::ToolChanged(int tool)
{
    currentTool = tool;
    PressToolButton(tool);
}

// Follows the model's fill style only; unlike OnPageChanged it leaves the mode and zoom display
// alone.
void VorlentFrame::CanvasActivated(VorlentCanvas* canvas)
{
    currentCanvas = canvas;
    SetFillStyle(canvas->model->solidColour);
}

// The canvas must have updated its path and modified flag before calling, since the captions are
// worked out from them. The false says the model stays open.
void VorlentFrame::ModelSaved(VorlentCanvas* canvas)
{
    DropRecoveryCopy(canvas, false);
    UpdateCaptions();
}

void VorlentFrame::ModelSettingsRead(bool solid, int clusterShape)
{
    SetFillStyle(solid);
    // Kept for the whole window, not per canvas: ClusterShape returns it to whichever canvas asks,
    // and canvases made later start with it.
    defaults.clusterShape = clusterShape;
}

int VorlentFrame::ClusterShape() const
{
    return defaults.clusterShape;
}
