// The cluster commands of the main window: the "Cluster" button and its drop-down with their
// title prompt, and the four small push buttons of the cluster panel, which all end in the
// Selection tool.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include "DialogSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using testsupport::ExpectTitle;
using testsupport::Pump;
using testsupport::SendCommand;
using testsupport::WaitFor;

namespace {

// Records a message box and dismisses it.
class ExpectMessageText : public wxExpectModalBase<wxMessageDialog, ExpectMessageText> {
public:
    ExpectMessageText(const wxString& text, const wxString& title) : message(text), caption(title)
    {
    }

protected:
    // Runs in place of showing the box, and its result is what the caller receives from ShowModal.
    // The checks are EXPECT because ASSERT needs a function returning void.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), message);
        EXPECT_EQ(dlg->GetCaption(), caption);
        return wxID_OK;
    }

private:
    wxString message;
    wxString caption;
};

// A click on one of the cluster panel's push buttons, as the button reports it.
void PushButton(VorlentFrame* frame, int id)
{
    wxWindow* button = frame->FindWindow(id);
    // A missing window and one of another class both fail here, since the cast of null is null.
    // ASSERT leaves only this helper, so the calling test runs on.
    ASSERT_NE(dynamic_cast<wxBitmapButton*>(button), nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // The event is handled before this returns, so callers can check results at once. It needs no
    // pointer, which lets hidden buttons be pushed too. As a command event it climbs to the parent
    // windows if the button itself doesn't handle it.
    button->GetEventHandler()->ProcessEvent(event);
}

class ClusterCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base class must run first: the frame used on the next line comes from it.
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        ASSERT_NE(canvas, nullptr);
    }

    Shape* Rectangle(const wxRect& r) { return build::Rectangle(canvas->model.get(), r); }
    Cluster* MakeCluster(const std::vector<Shape*>& members, int style, const wxRect& r)
    {
        return build::MakeCluster(canvas->model.get(), members, style, r);
    }
    // The tool is held in the canvas, in the frame and in the ribbon's toggles, and all must
    // agree. The result only proves a change if the test chose the hexagon tool beforehand.
    bool SelectionToolIsBack()
    {
        return canvas->mode == ID_TOOL_SELECTION && frame->currentTool == ID_TOOL_SELECTION &&
               frame->IsRibbonButtonToggled(frame->actionsBar, ID_TOOL_SELECTION) &&
               !frame->IsRibbonButtonToggled(frame->shapesBar, ID_TOOL_HEXAGON);
    }

    VorlentCanvas* canvas = nullptr;
};

} // namespace

TEST_F(ClusterCommandsTest, ClusterCommandsMakeAClusterOfTheirShape)
{
    // The cases depend on their order. The first plain ID_CLUSTER takes this 4; the rectangle
    // command then makes 3 the default, which the second ID_CLUSTER must pick up.
    frame->defaults.clusterShape = 4;
    const struct Case {
        int id;
        int style; // of the cluster made, and the default afterwards
    } cases[] = {
        {ID_CLUSTER, 4},         {ID_CLUSTER_RECTANGLE, 3}, {ID_CLUSTER, 3},
        {ID_CLUSTER_ROUNDED, 2}, {ID_CLUSTER_ELLIPSE, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        Shape* s = Rectangle(wxRect(800, 800, 150, 150));
        canvas->model->Select(s);
        const wxString title = wxString::Format("Cluster %d", ++n);
        wxTEST_DIALOG(SendCommand(frame, c.id), ExpectTitle(title));
        // Stops the test before back() could be called on an empty list.
        ASSERT_EQ(canvas->model->clusters.size(), size_t(n)) << c.id;
        Cluster* made = canvas->model->clusters.back();
        EXPECT_EQ(made->style, c.style) << c.id;
        EXPECT_EQ(frame->defaults.clusterShape, c.style) << c.id;
        EXPECT_EQ(made->text, title);
        EXPECT_EQ(made->members, std::vector<Shape*>{s});
        // The 150 by 150 shape gains 100 in width and 140 in height, whatever the outline.
        EXPECT_EQ(made->rect.GetSize(), wxSize(250, 290));
        // A shape left selected would join the next round's cluster and break its members check.
        EXPECT_TRUE(canvas->model->selection.empty());
    }
    // Each new cluster went to a free place: none overlaps another.
    for (Cluster* a : canvas->model->clusters) {
        for (Cluster* b : canvas->model->clusters) {
            if (a != b) {
                EXPECT_FALSE(a->rect.Intersects(b->rect));
            }
        }
    }
}

TEST_F(ClusterCommandsTest, WithoutASelectionOnlyTheButtonAsksForOne)
{
    wxTEST_DIALOG(
        frame->OnClusterCommand(ID_CLUSTER),
        ExpectMessageText("You must select at least one shape to create a cluster", "Message"));
    // The drop-down still keeps the outline chosen; grouping then finds nothing to group.
    wxTEST_DIALOG(SendCommand(frame, ID_CLUSTER_RECTANGLE),
                  ExpectMessageText("No shapes selected !", "Information"));
    EXPECT_EQ(frame->defaults.clusterShape, 3);
    EXPECT_TRUE(canvas->model->clusters.empty());
}

TEST_F(ClusterCommandsTest, RealClickOnTheClusterButton)
{
    frame->defaults.clusterShape = 2;
    Shape* s = Rectangle(wxRect(600, 500, 200, 150));
    canvas->model->Select(s);
    // Runs the update handlers now, so that the button's enabled state reflects the new selection
    // before the click.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const wxRect r = frame->clusterBar->GetItemRect(ID_CLUSTER);
    ASSERT_FALSE(r.IsEmpty());
    wxUIActionSimulator sim;
    // The upper part of the button, away from its drop-down arrow.
    sim.MouseMove(frame->clusterBar->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + 8)));
    // Lets the bar handle the pointer's move before the click arrives.
    Pump(30);
    wxTEST_DIALOG(
        {
            sim.MouseClick();
            WaitFor([&] { return !canvas->model->clusters.empty(); }, 2000);
        },
        ExpectTitle("Clicked"));
    ASSERT_EQ(canvas->model->clusters.size(), 1u);
    EXPECT_EQ(canvas->model->clusters.front()->style, 2);
    EXPECT_EQ(canvas->model->clusters.front()->text, "Clicked");
}

TEST_F(ClusterCommandsTest, SmallButtonsDoTheirWorkAndEndInTheSelectionTool)
{
    // Group (hidden on the ribbon): two rectangles side by side.
    SendCommand(frame, ID_TOOL_HEXAGON);
    Shape* a = Rectangle(wxRect(100, 100, 180, 135));
    // Far from the first, so that grouping has to move it: to x = 100 + 180 = 280, flush with the
    // right edge of a, at the same top of 100.
    Shape* b = Rectangle(wxRect(900, 900, 180, 135));
    canvas->model->Select(a);
    canvas->model->Select(b);
    PushButton(frame, ID_GROUP);
    EXPECT_EQ(b->rect, wxRect(280, 100, 180, 135));
    EXPECT_TRUE(SelectionToolIsBack());

    // Ungroup (hidden as well) changes nothing.
    SendCommand(frame, ID_TOOL_HEXAGON);
    // Moved apart again by hand, so that any regrouping by the next command would show.
    b->rect = wxRect(900, 900, 180, 135);
    PushButton(frame, ID_UNGROUP);
    EXPECT_EQ(b->rect, wxRect(900, 900, 180, 135));
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, b}));
    EXPECT_TRUE(SelectionToolIsBack());

    // Reorganise the selected cluster.
    canvas->model->Unselect(nullptr);
    Cluster* cluster = MakeCluster({a, b}, 3, wxRect(0, 0, 1200, 1200));
    canvas->model->Select(cluster);
    SendCommand(frame, ID_TOOL_HEXAGON);
    PushButton(frame, ID_REORGANISE);
    EXPECT_EQ(b->rect, wxRect(280, 100, 180, 135));
    // The members now span (100, 100, 360, 135). A margin of 60 on each side gives x and y 40,
    // width 360 + 120 = 480 and height 135 + 120 = 255.
    EXPECT_EQ(cluster->rect, wxRect(40, 40, 480, 255));
    EXPECT_TRUE(SelectionToolIsBack());

    // Uncluster it.
    SendCommand(frame, ID_TOOL_HEXAGON);
    // Acts on the cluster selected before the reorganising, which must therefore still be
    // selected.
    PushButton(frame, ID_UNCLUSTER);
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_FALSE(a->IsClustered);
    // Exactly one entry: the member was neither lost nor listed twice when its cluster went.
    EXPECT_EQ(std::count(canvas->model->shapes.begin(), canvas->model->shapes.end(), b), 1);
    EXPECT_TRUE(SelectionToolIsBack());
}

TEST_F(ClusterCommandsTest, UnclusterFromTheMenuAndAClickOnReorganise)
{
    Shape* a = Rectangle(wxRect(100, 100, 180, 135));
    Shape* b = Rectangle(wxRect(700, 700, 180, 135));
    Cluster* cluster = MakeCluster({a, b}, 4, wxRect(0, 0, 1000, 1000));
    canvas->model->Select(cluster);
    SendCommand(frame, ID_TOOL_HEXAGON);

    // The visible push button, clicked for real.
    wxWindow* button = frame->FindWindow(ID_REORGANISE);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect r = button->GetScreenRect();
    sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    Pump(30);
    sim.MouseClick();
    // A simulated click arrives through the event loop, so the result has to be waited for, unlike
    // with PushButton.
    ASSERT_TRUE(WaitFor([&] { return b->rect.GetPosition() == wxPoint(280, 100); }));
    // Style 4 takes a wider margin than style 3: 100 on each side of the members' (100, 100, 360,
    // 135), hence 560 by 335 from the origin.
    EXPECT_EQ(cluster->rect, wxRect(0, 0, 560, 335));
    EXPECT_TRUE(SelectionToolIsBack());

    // The menu's Uncluster does what the button does.
    SendCommand(frame, ID_TOOL_HEXAGON);
    SendCommand(frame, ID_UNCLUSTER);
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_EQ(std::count(canvas->model->shapes.begin(), canvas->model->shapes.end(), a), 1);
    EXPECT_TRUE(SelectionToolIsBack());
}
