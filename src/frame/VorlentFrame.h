// VorlentFrame: the single main window. It holds the ribbon, the notebook of model canvases,
// the menu bar and the status bar, keeps the default drawing parameters that new canvases take
// over, and dispatches every command.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "model/ModelDefaults.h"

class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxPanel;
class wxBitmapToggleButton;
class wxRadioButton;
class wxStatusBar;
class wxBoxSizer;
class wxConfigBase;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class VorlentCanvas;
class Autosaver;
struct RecoveryInfo;

class VorlentFrame : public wxFrame {
public:
    VorlentFrame();
    ~VorlentFrame() override;

    VorlentCanvas* ActiveCanvas() const;
    VorlentCanvas* NewCanvas();
    void OnNewCommand();
    void SetFillStyle(bool solid);

    // Model files: the File commands, opening a path, and closing without losing work.
    void OnSaveCommand();
    void OnSaveAsCommand();
    void OnOpenCommand();
    void OnOpenTemplateCommand();
    bool OpenModelFile(const wxString& path);
    // The model a link names, in a new tab; when it is not where the link says, the one of that
    // name in the models folder. False, with a message and no tab, when neither opens.
    bool OpenLinkedModel(const wxString& fileName);
    void OnCloseWindow(wxCloseEvent& event);

    // Releases every tool toggle of the two tool bars and presses the one of id.
    void PressToolButton(int id);

    // Command dispatch: the tool buttons, the update rules and the actions the frame does itself.
    void SelectTool();
    void OnUpdateUI(wxUpdateUIEvent& event);
    void AlignSelection(int id);
    void CollapseAllClusters();
    void ExpandAllClusters();
    void ToggleShowIcons();
    void ToggleShowNumbers();
    void ToggleSnap();
    void OnColourToolCommand(int id);
    void OnPageSetupCommand();
    void OnPreferencesCommand();
    // Whether a ribbon button is pressed or enabled (the ribbon itself cannot tell).
    bool IsRibbonButtonToggled(wxRibbonButtonBar* bar, int id) const;
    bool IsRibbonButtonEnabled(wxRibbonButtonBar* bar, int id) const;

    // Where the operations of the other subsystems plug into the dispatcher.
    void OnClusterCommand(int id);
    void OnCopyCommand();
    void OnCutCommand();
    void OnPasteCommand();
    void OnZoomCommand(int id);
    void OnLinkNoteCommand(int id);
    void OnPropertiesCommand();
    void OnDistillCommand();
    void OnBrainstormingCommand();
    void OnNewWithShapesCommand();
    void OnImportTextCommand();
    void OnSaveAsTextCommand();
    void OnSavePictureCommand();
    void OnPrintCommand();
    void OnPreviewCommand();
    void OpenHelpPage(const wxString& path);
    void ShowAbout();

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
    int pictureType = 17;
    wxAuiNotebook* notebook = nullptr;
    wxConfigBase* config = nullptr;
    unsigned int modelCounter = 1;
    // Seconds between recovery copies of modified models; 0 turns autosave off.
    int autosaveInterval = 60;
    Autosaver* autosaver = nullptr;

    wxColourPickerCtrl* shapeColourPicker = nullptr;
    wxColourPickerCtrl* textColourPicker = nullptr;

private:
    bool BuildRibbon();
    bool BuildStatusBar();
    void BuildMenuBar();
    // Adds a canvas as a new tab titled with the next model number.
    void AddCanvasPage(VorlentCanvas* canvas);

    void HandleCommand(wxCommandEvent& event);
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
