// VorlentFrame: the single main window. It holds the ribbon, the notebook of model canvases,
// the menu bar and the status bar, keeps the default drawing parameters that new canvases take
// over, and dispatches every command.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>

#include <wx/aui/auibook.h>
#include <wx/bmpbndl.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/frame.h>

#include "canvas/CanvasHost.h"
#include "document/PictureType.h"
#include "frame/FrameEnvironment.h"
#include "model/ModelDefaults.h"

class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxPanel;
class wxBitmapButton;
class wxBitmapToggleButton;
class wxRadioButton;
class wxStatusBar;
class wxBoxSizer;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class VorlentCanvas;
class Autosaver;
class FindBar;
class OverviewPanel;
struct RecoveryInfo;

class VorlentFrame : public wxFrame, public CanvasHost {
public:
    // The window works with what environment holds (the program's); without one, with its own.
    explicit VorlentFrame(FrameEnvironment* environment = nullptr);
    ~VorlentFrame() override;

    // --- What the canvases ask of their window (CanvasHost). ---
    void ShowHint(const wxString& text) override;
    void ShowZoom(double zoom) override;
    void ToolChanged(int tool) override;
    void CanvasActivated(VorlentCanvas* canvas) override;
    void ModelSaved(VorlentCanvas* canvas) override;
    void ModelSettingsRead(bool solidColour, int clusterShape) override;
    int ClusterShape() const override;
    void RunElementTool(VorlentCanvas* canvas, int tool) override;

    VorlentCanvas* ActiveCanvas() const;
    // Adds a model's tab. name is what the tab shows while the model has no file.
    void AddModelPage(VorlentCanvas* canvas, const wxString& name,
                      const wxBitmapBundle& bitmap = wxBitmapBundle());
    // The model's name: its file's name without the extension, or the name its tab was given.
    static wxString ModelName(const VorlentCanvas* canvas);
    // The tabs show their model's name, with a leading "*" while it has unsaved changes, and
    // the window's title names the model in front.
    void UpdateCaptions();
    VorlentCanvas* NewCanvas();
    void OnNewCommand();
    void SetFillStyle(bool solid);

    // Model files: the File commands, opening a path, and closing without losing work.
    void OnSaveCommand();
    void OnSaveAsCommand();
    void OnOpenCommand();
    // Takes the lock of a model file for a canvas about to show it; when another program holds
    // it, asks whether to open the model here as well (false: not).
    bool TakeModelLock(VorlentCanvas* canvas, const wxString& path);
    // Tells the user of each model file changed on disk by another program since its window read
    // or wrote it, once per change, and offers to read it again. Run when the window is
    // activated.
    void CheckModelsOnDisk();
    // Reads the model's file again, dropping the changes made in the window.
    void ReloadModel(VorlentCanvas* canvas);
    void OnOpenTemplateCommand();
    bool OpenModelFile(const wxString& path);
    // Puts a model file at the top of the File menu's recent models, and keeps the list in the
    // configuration store.
    void RememberRecentModel(const wxString& path);
    // Opens the recent model of that menu item; one that is gone leaves the list, with a message.
    void OnRecentModelCommand(int id);
    void ReadRecentModels();
    void WriteRecentModels();
    // The model a link names, in a new tab; when it is not where the link says, the one of that
    // name in the models folder. False, with a message and no tab, when neither opens.
    bool OpenLinkedModel(const wxString& fileName) override;
    void OnCloseWindow(wxCloseEvent& event);

    // Releases every tool toggle of the two tool bars and presses the one of id.
    void PressToolButton(int id);

    // The commands, each a row of the command table (CommandTable.cpp) whose handler calls one
    // of these (FrameCommands.cpp unless said otherwise).
    void SelectTool();
    void SetCanvasTool(int id);
    void SetLineWidth(int id);
    void DeleteSelection(int id);
    void AlignSelection(int id);
    void CollapseAllClusters();
    void ExpandAllClusters();
    void ToggleShowIcons();
    void ToggleShowNumbers();
    void ToggleSnap();
    void OnColourToolCommand(int id);
    void OnPageSetupCommand();
    void OnPreferencesCommand();
    void OnClusterCommand(int id);
    void OnCopyCommand();
    void OnCutCommand();
    void OnZoomCommand(int id);
    void OnLinkNoteCommand(int id); // FrameLinks.cpp
    void OnPropertiesCommand();     // FrameLinks.cpp
    void OnDistillCommand();        // FrameIdeas.cpp
    void OnBrainstormingCommand();
    void OnNewWithShapesCommand();
    void OnImportTextCommand();
    void OnSaveAsTextCommand();
    void OnSavePictureCommand();
    void SavePictureOfType(int id);
    void OnExportModelCommand();   // FrameFiles.cpp
    void OnImportOutlineCommand(); // FrameOutlines.cpp
    void OnExportOutlineCommand();
    // The find bar under the canvases and the overview beside them (FrameFind.cpp).
    void OnFindCommand();
    void ToggleOverview();
    void ShowOverview(bool shown);
    void OnPrintCommand(); // FramePrint.cpp
    void OnPreviewCommand();
    void OpenHelpPage(const wxString& path);
    void ShowAbout();
    void CheckForUpdates();

    void OnUpdateUI(wxUpdateUIEvent& event);
    // Whether a ribbon button is pressed or enabled (the ribbon itself cannot tell).
    bool IsRibbonButtonToggled(wxRibbonButtonBar* bar, int id) const;
    bool IsRibbonButtonEnabled(wxRibbonButtonBar* bar, int id) const;

    // Autosave and recovery after a crash (FrameRecovery.cpp). DropRecoveryCopy: the model was
    // saved, or closed on purpose (closing), so its recovery copy goes.
    void StartAutosave();
    void StopAutosave();
    void DropRecoveryCopy(VorlentCanvas* canvas, bool closing);
    void OfferRecovery();
    VorlentCanvas* OpenRecoveredModel(const RecoveryInfo& info);

    void ReadDefaults();
    void WriteDefaults();
    // Gives every open model the line colour and width of defaults.
    void ShareLineDefaults();
    wxConfigBase* Config();

    // The program's folders, version, print settings and update check.
    FrameEnvironment* environment = nullptr;

    wxRibbonButtonBar* shapesBar = nullptr;
    wxRibbonButtonBar* actionsBar = nullptr;
    wxRibbonButtonBar* newBar = nullptr;
    wxRibbonButtonBar* openBar = nullptr;
    wxRibbonButtonBar* zoomBar = nullptr;
    wxRibbonButtonBar* iconsBar = nullptr;
    wxRibbonButtonBar* clusterBar = nullptr;
    wxRibbonButtonBar* developBar = nullptr;
    wxRibbonButtonBar* saveBar = nullptr;
    wxRibbonButtonBar* printBar = nullptr;
    wxRibbonButtonBar* magnetBar = nullptr;
    wxPanel* alignPanel = nullptr;
    wxBitmapToggleButton* shapeColourButton = nullptr;
    wxBitmapToggleButton* textColourButton = nullptr;
    wxRadioButton* gradientRadio = nullptr;
    wxRadioButton* solidRadio = nullptr;
    wxStatusBar* statusBar = nullptr;
    wxRibbonBar* ribbon = nullptr;
    wxBoxSizer* sizer = nullptr;
    int currentTool = 0;
    int lastCommand = 0;
    bool solidColour = false;
    VorlentCanvas* currentCanvas = nullptr;
    // What new models start with; the configuration store keeps them between sessions.
    ModelDefaults defaults;
    PictureType pictureType = PictureType::Jpeg;
    wxAuiNotebook* notebook = nullptr;
    std::unique_ptr<wxConfigBase> config;
    // The models opened last, shown in the File menu's submenu.
    std::unique_ptr<wxFileHistory> recentModels;
    unsigned int modelCounter = 1;
    // Seconds between recovery copies of modified models; 0 turns autosave off.
    int autosaveInterval = 60;
    std::unique_ptr<Autosaver> autosaver;

    FindBar* findBar = nullptr;
    OverviewPanel* overview = nullptr;
    // The overview is shown; the configuration store keeps it between sessions.
    bool overviewShown = false;

    wxColourPickerCtrl* shapeColourPicker = nullptr;
    wxColourPickerCtrl* textColourPicker = nullptr;

private:
    bool BuildRibbon();
    // The three pages of the ribbon; false when a picture does not load.
    bool BuildShapesPage();
    bool BuildModelPage();
    bool BuildDisplayPage();
    wxBitmapButton* AddPushButton(wxWindow* parent, int id, bool& loaded);
    bool BuildStatusBar();
    // The notebook with the overview beside it and the find bar below, in the window's sizer.
    void LayOutCanvasArea();
    void BuildMenuBar();
    // Adds a canvas as a new tab titled with the next model number.
    void AddCanvasPage(VorlentCanvas* canvas);

    void HandleCommand(wxCommandEvent& event);
    // The ribbon button bar that carries each command's button, for the update rules.
    std::map<int, wxRibbonButtonBar*> ribbonButtons;
    // The small picture buttons of the ribbon's panels, by command.
    std::map<int, wxWindow*> pushButtons;
    // Adds the buttons of the commands ids to bar, as the command table describes them.
    // False when a picture does not load.
    bool AddRibbonButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids);
    std::unique_ptr<FrameEnvironment> ownEnvironment;
    void OnSize(wxSizeEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnFillStyle(wxCommandEvent& event);
    void OnShapeColourPicked(wxColourPickerEvent& event);
    void OnTextColourPicked(wxColourPickerEvent& event);
    void OnRibbonDropdown(wxRibbonButtonBarEvent& event);
    void OnRibbonHelp(wxRibbonBarEvent& event);
    // Brings the ribbon buttons and menu items in line with the active canvas.
    void ApplyUpdateRules();
};
