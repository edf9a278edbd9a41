// The "Default parameters" dialog: its controls, its OK handling, and what confirming it changes
// in the main window, the open models and the configuration store.
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include "DialogSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"

using testsupport::LabelsOf;
using testsupport::SendCommand;

// Fills the dialog the way a user would, then answers with OK (through the dialog's own OK
// handler) or Cancel.
template <> class wxExpectModal<ParamDlg> : public testsupport::FilledDialog<ParamDlg> {
public:
    using FilledDialog::FilledDialog;
};

namespace {

} // namespace

// A store that does not exist is a normal case, as before the first write, so removal is tried
// only when the file is there.
static void RemoveStoredDefaults()
{
    if (wxFileName::FileExists(ConfigStoreFile()))
        wxRemoveFile(ConfigStoreFile());
}

// A main window that starts from the built-in defaults and leaves none of its own behind.
class ParamDlgTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp: the frame must find no store when it starts, or
        // values left by an earlier run would replace the built-in ones these tests compare with,
        // such as font size 12.
        RemoveStoredDefaults();
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first because the store is also written at exit; removing the file earlier
        // would let the closing frame put it back.
        FrameTest::TearDown();
        RemoveStoredDefaults();
    }
};

TEST_F(ParamDlgTest, ParametersDialogHasItsControlsAndLabels)
{
    // Built but never shown modally, so the controls are seen as the constructor leaves them.
    ParamDlg dlg(frame);
    EXPECT_EQ(dlg.GetTitle(), "Default parameters");
    EXPECT_EQ(dlg.GetName(), "dialog");
    const long style = dlg.GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxSYSTEM_MENU);
    EXPECT_TRUE(style & wxRESIZE_BORDER);
    EXPECT_FALSE(style & wxCLOSE_BOX);

    // A set holds a label once at most, so the counts below tell present from missing but would
    // not notice a label used twice.
    const std::set<wxString> texts = LabelsOf<wxStaticText>(&dlg);
    for (const char* label :
         {"Default shape colour :", "Default cluster colour :", "Default colour text :",
          "Default colour line :", "Shape : ", "Cluster : ", "Title : ", "Numbers : "})
        EXPECT_EQ(texts.count(label), 1u) << label;
    const std::set<wxString> boxes = LabelsOf<wxStaticBox>(&dlg);
    // Unlike the texts, the boxes are compared as a whole set, so an additional box with another
    // label fails too.
    EXPECT_EQ(boxes, (std::set<wxString>{"Default cluster shape :", "Default font size :"}));

    // The short labels are padded to the width of the long one.
    EXPECT_EQ(dlg.rectangleRadio->GetLabel(), "Rectangle        ");
    EXPECT_EQ(dlg.roundedRadio->GetLabel(), "Rounded rectangle");
    EXPECT_EQ(dlg.ellipseRadio->GetLabel(), "Ellipse          ");

    for (wxSpinCtrl* spin :
         {dlg.shapeSizeSpin, dlg.clusterSizeSpin, dlg.titleSizeSpin, dlg.numberSizeSpin}) {
        // Zero is inside the range, so the control itself does not keep it out; what happens to a
        // confirmed zero is checked in the last test.
        EXPECT_EQ(spin->GetMin(), 0);
        EXPECT_EQ(spin->GetMax(), 100);
        // The frame's sizes are not 0, so this also shows that constructing the dialog does not
        // fill in its values; ShowValues does that.
        EXPECT_EQ(spin->GetValue(), 0);
    }
    wxWindow* ok = dlg.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dlg.GetDefaultItem(), ok);
    EXPECT_NE(dlg.FindWindow(wxID_CANCEL), nullptr);
}

TEST_F(ParamDlgTest, ParametersDialogShowsTheClusterShapeAndReadsItBack)
{
    const struct {
        int style;
        // A pointer to member, since each case builds its own dialog and the button does not exist
        // yet when the table is made.
        wxRadioButton* ParamDlg::*radio;
    } cases[] = {
        {2, &ParamDlg::roundedRadio}, {3, &ParamDlg::rectangleRadio}, {4, &ParamDlg::ellipseRadio}};
    for (const auto& c : cases) {
        ParamDlg dlg(frame);
        dlg.defaults.shapeColour = *wxRED;
        dlg.defaults.clusterColour = *wxGREEN;
        dlg.defaults.textColour = *wxBLUE;
        dlg.defaults.lineColour = wxColour(1, 2, 3);
        dlg.defaults.clusterShape = c.style;
        // Carries the working copies set above into the controls; without this call the pickers
        // and radio buttons would not reflect them.
        dlg.ShowValues();
        EXPECT_TRUE((dlg.*c.radio)->GetValue()) << c.style;
        EXPECT_EQ(dlg.shapeColourPicker->GetColour(), *wxRED);
        EXPECT_EQ(dlg.clusterColourPicker->GetColour(), *wxGREEN);
        EXPECT_EQ(dlg.textColourPicker->GetColour(), *wxBLUE);
        EXPECT_EQ(dlg.lineColourPicker->GetColour(), wxColour(1, 2, 3));

        // Nothing changes the working copies until OK.
        dlg.lineColourPicker->SetColour(*wxWHITE);
        EXPECT_EQ(dlg.defaults.lineColour, wxColour(1, 2, 3));
        // 0 is none of the three styles, so finding c.style after OK proves it was read from the
        // radio button and not simply left over.
        dlg.defaults.clusterShape = 0;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // ProcessEvent runs the OK handler before it returns, so the results can be checked at
        // once without a modal loop.
        dlg.GetEventHandler()->ProcessEvent(ok);
        EXPECT_EQ(dlg.defaults.clusterShape, c.style);
        EXPECT_EQ(dlg.defaults.lineColour, *wxWHITE);
        // A picker nobody touched gives back the colour it was shown.
        EXPECT_EQ(dlg.defaults.shapeColour, *wxRED);
    }
}

TEST_F(ParamDlgTest, PreferencesChangeTheDefaultsAndOnlyTheActiveModelsFontSizes)
{
    // The model the frame starts with; ID_NEW then opens a second one in front of it.
    VorlentCanvas* other = frame->ActiveCanvas();
    SendCommand(frame, ID_NEW);
    VorlentCanvas* active = frame->ActiveCanvas();
    // Were both the same canvas, the checks that one model changes and the other does not would
    // contradict each other, so the test stops here.
    ASSERT_NE(active, other);
    // Kept from before the dialog, because the frame's own shape colour is about to change.
    const wxColour activeShapeColour = active->model->defaults.shapeColour;

    // The function runs while the dialog is open and OK is answered after it, so its checks see
    // the opening state and its settings are what gets confirmed.
    wxTEST_DIALOG(SendCommand(frame, ID_PREFERENCES), wxExpectModal<ParamDlg>([&](ParamDlg* dlg) {
                      // The dialog opens on the frame's current defaults.
                      EXPECT_EQ(dlg->shapeColourPicker->GetColour(), frame->defaults.shapeColour);
                      EXPECT_EQ(dlg->textColourPicker->GetColour(), frame->defaults.textColour);
                      EXPECT_EQ(dlg->shapeSizeSpin->GetValue(), frame->defaults.shapeFontSize);
                      EXPECT_EQ(dlg->numberSizeSpin->GetValue(), frame->defaults.numberFontSize);
                      // The rounded rectangle is the cluster shape in force when no store exists.
                      EXPECT_TRUE(dlg->roundedRadio->GetValue());

                      dlg->shapeColourPicker->SetColour(wxColour(10, 20, 30));
                      dlg->clusterColourPicker->SetColour(*wxRED);
                      dlg->textColourPicker->SetColour(*wxBLUE);
                      dlg->lineColourPicker->SetColour(*wxGREEN);
                      dlg->ellipseRadio->SetValue(true);
                      // Four different sizes, none equal to an old one, so a value landing in the
                      // wrong field shows up below.
                      dlg->shapeSizeSpin->SetValue(20);
                      dlg->clusterSizeSpin->SetValue(22);
                      dlg->titleSizeSpin->SetValue(24);
                      dlg->numberSizeSpin->SetValue(9);
                  }));

    EXPECT_EQ(frame->defaults.shapeColour, wxColour(10, 20, 30));
    EXPECT_EQ(frame->defaults.clusterColour, *wxRED);
    EXPECT_EQ(frame->defaults.textColour, *wxBLUE);
    EXPECT_EQ(frame->defaults.lineColour, *wxGREEN);
    // The ellipse button stands for style 4, as in the table of the test above.
    EXPECT_EQ(frame->defaults.clusterShape, 4);
    EXPECT_EQ(frame->defaults.shapeFontSize, 20);
    EXPECT_EQ(frame->defaults.clusterFontSize, 22);
    EXPECT_EQ(frame->defaults.titleFontSize, 24);
    EXPECT_EQ(frame->defaults.numberFontSize, 9);

    // The model in front takes three of the sizes; its badges and colours stay.
    EXPECT_EQ(active->model->defaults.shapeFontSize, 20);
    EXPECT_EQ(active->model->defaults.clusterFontSize, 22);
    EXPECT_EQ(active->model->defaults.titleFontSize, 24);
    // The dialog confirmed 9, which reached the frame's defaults, but this model still has the 12
    // it was created with.
    EXPECT_EQ(active->model->defaults.numberFontSize, 12);
    EXPECT_EQ(active->model->defaults.shapeColour, activeShapeColour);
    // The other open model keeps its own.
    EXPECT_EQ(other->model->defaults.shapeFontSize, 12);
    // Clusters start at 16 and titles at 18, so 22 or 24 here would mean the change had spread to
    // every open model.
    EXPECT_EQ(other->model->defaults.clusterFontSize, 16);
    EXPECT_EQ(other->model->defaults.titleFontSize, 18);
    // A model created afterwards starts with everything new.
    SendCommand(frame, ID_NEW);
    // The 9 that the open model did not take does reach a new one, since it starts from the
    // frame's defaults.
    EXPECT_EQ(frame->ActiveCanvas()->model->defaults.numberFontSize, 9);
    EXPECT_EQ(frame->ActiveCanvas()->model->defaults.shapeColour, wxColour(10, 20, 30));

    // Confirming wrote the store at once, not only at exit.
    wxFileConfig stored(wxEmptyString, wxEmptyString, ConfigStoreFile(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // Read through a separate config object on the file itself, so values held only in memory
    // would not pass. The fallback 0 makes a missing key fail as well.
    EXPECT_EQ(stored.ReadLong("clustershape", 0), 4);
    EXPECT_EQ(stored.ReadLong("shapefontsize", 0), 20);
    EXPECT_EQ(stored.ReadLong("numberfontsize", 0), 9);
    // The line colour is stored as text, and *wxGREEN comes out as its name.
    EXPECT_EQ(stored.Read("linecolor", ""), "green");
}

TEST_F(ParamDlgTest, CancelledPreferencesChangeNothing)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    const wxColour shape = frame->defaults.shapeColour;
    const int cluster = frame->defaults.clusterShape;
    // This command opens the same dialog as ID_PREFERENCES in the other tests.
    wxTEST_DIALOG(SendCommand(frame, ID_PARAMETERS),
                  wxExpectModal<ParamDlg>(
                      [](ParamDlg* dlg) {
                          // The controls really are changed before Cancel; otherwise the test
                          // would pass even if Cancel applied them.
                          dlg->shapeColourPicker->SetColour(*wxRED);
                          dlg->ellipseRadio->SetValue(true);
                          dlg->shapeSizeSpin->SetValue(40);
                      },
                      wxID_CANCEL));
    EXPECT_EQ(frame->defaults.shapeColour, shape);
    EXPECT_EQ(frame->defaults.clusterShape, cluster);
    EXPECT_EQ(frame->defaults.shapeFontSize, 12);
    // The model in front must be untouched too, since confirming would have passed the shape size
    // on to it.
    EXPECT_EQ(canvas->model->defaults.shapeFontSize, 12);
}

TEST_F(ParamDlgTest, AFontSizeOfNothingKeepsTheOldSize)
{
    // Zero, or text that is no number, would leave texts without a usable font.
    wxTEST_DIALOG(SendCommand(frame, ID_PREFERENCES), wxExpectModal<ParamDlg>([](ParamDlg* dlg) {
                      // One unusable and one good size are confirmed together, to show that each
                      // is judged by itself: the shape size stays 12 while the title size becomes
                      // 30.
                      dlg->shapeSizeSpin->SetValue(0);
                      dlg->titleSizeSpin->SetValue(30);
                  }));
    EXPECT_EQ(frame->defaults.shapeFontSize, 12);
    EXPECT_EQ(frame->defaults.titleFontSize, 30);
    // The zero must not reach the open model either, which takes its shape size from the same
    // confirmation.
    EXPECT_EQ(frame->ActiveCanvas()->model->defaults.shapeFontSize, 12);
}
