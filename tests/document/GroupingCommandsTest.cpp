// Grouping and clusters as the user meets them on a canvas: the messages of a selection that
// cannot be grouped, and the title asked of a new cluster.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include "DialogSupport.h"
#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/Grouping.h"
#include "document/GroupingLayouts.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

using filetest::ExpectMessage;
using filetest::MessageLog;
using testsupport::ExpectTitle;
using testsupport::SeenPrompt;
using Points = std::vector<wxPoint>;

namespace {

// Compared with the shown message as a whole string, so a change of wording or punctuation in the
// program has to be made here too. Mixed kinds, a selection of free titles and a circle among
// hexagons share this one text.
const wxString kSameShape = "Objects should have the same shape to allow grouping!";

} // namespace

namespace {

// A canvas on a window, and its model.
class CanvasAndModel : public CanvasOnHost {
protected:
    CanvasAndModel() : CanvasOnHost(wxSize(900, 700)) {}
    void SetUp() override
    {
        // The base SetUp comes first because the next line already goes through canvas. The model
        // pointer is borrowed with get(), so the canvas keeps the ownership and nothing here may
        // delete it.
        CanvasOnHost::SetUp();
        model = canvas->model.get();
    }
    Model* model = nullptr;
};

// Hexagon, Circle, Rectangle, SelectAll, MakeCluster and Offsets are called unqualified in the
// tests and come from the Builders layer, which is put on top of the fixture that holds canvas and
// model.
class GroupingCommands : public build::Builders<CanvasAndModel> {};

} // namespace

TEST_F(GroupingCommands, WhatCannotBeGroupedSaysWhyAndMovesNothing)
{
    Shape* hex = Hexagon(wxPoint(100, 100));
    Shape* circle = Circle(wxRect(600, 600, 180, 180));
    auto* t1 = new Title("first", wxPoint(50, 900), model);
    auto* t2 = new Title("second", wxPoint(400, 900), model);
    model->shapes.push_back(t1);
    model->shapes.push_back(t2);
    auto* l1 = new Line(wxPoint(10, 10), wxPoint(200, 10), model);
    auto* l2 = new Line(wxPoint(10, 400), wxPoint(200, 500), model);
    model->shapes.push_back(l1);
    model->shapes.push_back(l2);
    const wxRect circleBefore = circle->rect;

    const struct Case {
        const char* what;
        std::vector<Shape*> selected;
        wxString message; // empty: no message at all
        wxString caption;
    } cases[] = {
        {"nothing selected", {}, "No shapes selected !", "Information"},
        {"kinds differ", {hex, circle}, kSameShape, "Error"},
        {"only free titles", {t1, t2}, kSameShape, "Error"},
        {"lines have no arrangement", {l1, l2}, "", ""},
    };
    for (const Case& c : cases) {
        // Empties the selection left by the previous case. Without it the titles would join the
        // hexagon and the circle, and their case would no longer be about titles alone.
        model->Unselect(nullptr);
        SelectAll(c.selected);
        MessageLog log = filetest::NewMessageLog();
        // Starts as something other than an empty rectangle, so the comparison after the call
        // shows that GroupSelection really returned wxRect() and did not just leave the variable
        // alone.
        wxRect group(1, 1, 1, 1);
        // wxTEST_DIALOG fails when the expected dialog does not come up, so the silent case has to
        // call GroupSelection directly.
        if (c.message.empty()) {
            group = canvas->GroupSelection();
        } else {
            wxTEST_DIALOG(group = canvas->GroupSelection(), ExpectMessage(wxID_OK, log));
            // An ASSERT and not an EXPECT: front() on an empty log would be undefined, so the test
            // has to stop here if no message was recorded.
            ASSERT_EQ(log->size(), 1u) << c.what;
            EXPECT_EQ(log->front().message, c.message) << c.what;
            EXPECT_EQ(log->front().caption, c.caption) << c.what;
            EXPECT_TRUE(log->front().style & wxOK) << c.what;
        }
        EXPECT_EQ(group, wxRect()) << c.what;
    }
    EXPECT_EQ(circle->rect, circleBefore);
}

TEST_F(GroupingCommands, NothingSelectedIsAnInformationMessage)
{
    MessageLog log = filetest::NewMessageLog();
    wxTEST_DIALOG(canvas->GroupSelection(), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    // The style is a set of bits, so the icon is tested with a mask and the button bits beside it
    // do not matter.
    EXPECT_TRUE(log->front().style & wxICON_INFORMATION);
}

TEST_F(GroupingCommands, SquareOf150MakesA250By290ClusterAtTheFirstFreePlacePlus20)
{
    // Something in the top-left corner, so that the first free place is (400, 0).
    Rectangle(wxRect(0, 0, 400, 100));
    // The square needs 150 + 2 x 50 = 250 in width and 150 + 2 x 70 = 290 in height. The cluster
    // first lands at (400, 20), which puts the square at (450, 90). A title then raises the top
    // from 20 to 0, while an empty or cancelled one leaves it at 20.
    const struct Case {
        const char* what;
        wxString answer;
        int button;
        wxString title;
        int top;
    } cases[] = {
        {"titled", "Plan", wxID_OK, "Plan", 0},
        {"title left empty", "", wxID_OK, "", 20},
        {"prompt cancelled", "typed then cancelled", wxID_CANCEL, "", 20},
    };
    for (const Case& c : cases) {
        Shape* square = Rectangle(wxRect(700, 600, 150, 150));
        model->Select(square);
        // Both flags are set to the opposite of what is expected at the end, so the checks below
        // prove that CreateCluster changed them.
        model->modified = false;
        model->shapesOnTop = true;
        auto seen = std::make_shared<SeenPrompt>();

        wxTEST_DIALOG(canvas->CreateCluster(3), ExpectTitle(c.answer, c.button, seen));

        ASSERT_EQ(model->clusters.size(), 1u) << c.what;
        Cluster* cluster = model->clusters.back();
        EXPECT_EQ(seen->caption, "Cluster Title");
        EXPECT_EQ(seen->message, "Enter a meaningfull title for your newly created cluster :");
        EXPECT_EQ(cluster->rect, wxRect(400, c.top, 250, 290)) << c.what;
        EXPECT_EQ(cluster->text, c.title) << c.what;
        // The members stay where the move put them, whatever the title did.
        EXPECT_EQ(square->rect, wxRect(450, 90, 150, 150)) << c.what;
        EXPECT_EQ(cluster->style, 3);
        EXPECT_EQ(cluster->fillColor, model->defaults.clusterColour);
        EXPECT_EQ(cluster->members, std::vector<Shape*>{square});
        EXPECT_TRUE(square->IsClustered);
        EXPECT_EQ(square->cluster, cluster);
        // The square has changed lists: it is now among the cluster's members and must be gone
        // from the top-level shapes, or two lists would hold it.
        EXPECT_EQ(std::count(model->shapes.begin(), model->shapes.end(), square), 0);
        EXPECT_TRUE(model->selection.empty());
        EXPECT_FALSE(square->selected);
        EXPECT_FALSE(model->shapesOnTop);
        EXPECT_TRUE(model->modified);
        EXPECT_EQ(canvas->activeShape, nullptr);
        // The next round expects exactly one cluster and the same free place at (400, 0), so this
        // one has to go first.
        model->DeleteCluster(cluster);
    }
}

TEST_F(GroupingCommands, ClusterOfGroupedHexagonsKeepsTheirArrangement)
{
    std::vector<Shape*> hexes;
    // The four start in one row, 250 apart, which is not the pattern for four. The offsets checked
    // below can therefore only come from the grouping inside CreateCluster.
    for (int i = 0; i < 4; ++i)
        hexes.push_back(Hexagon(wxPoint(300 + 250 * i, 900)));
    SelectAll(hexes);
    wxTEST_DIALOG(canvas->CreateCluster(4), ExpectTitle("Ideas"));
    ASSERT_EQ(model->clusters.size(), 1u);
    Cluster* cluster = model->clusters.front();
    EXPECT_EQ(cluster->members, hexes);
    EXPECT_EQ(Offsets(hexes), HexagonLayout(4, hexes[0]->rect.GetSize()));
    // The group plus 50 and 70 of margin, then placed at the first free place, then titled.
    wxRect group = hexes[0]->rect;
    for (Shape* h : hexes)
        group.Union(h->rect);
    // The union is taken after the move. With the cluster ending at (0, 0), the group starts at
    // (50, 90): 90 - 70 gives the untitled top of 20, and the title takes off the last 20.
    EXPECT_EQ(cluster->rect,
              wxRect(group.x - 50, group.y - 70 - 20, group.width + 100, group.height + 140));
    EXPECT_EQ(cluster->rect.GetPosition(), wxPoint(0, 0));
    EXPECT_TRUE(model->shapes.empty());
}

TEST_F(GroupingCommands, MembersOfAnotherClusterMoveToTheNewOne)
{
    Shape* a = Rectangle(wxRect(1000, 1000, 150, 150));
    Shape* b = Rectangle(wxRect(1200, 1000, 150, 150));
    Shape* c = Rectangle(wxRect(1000, 1200, 150, 150));
    Cluster* old = MakeCluster({a, b, c}, 3, wxRect(900, 900, 600, 500));
    // Picked inside the cluster, as a click on a member does.
    model->Select(a);
    model->Select(b);
    wxTEST_DIALOG(canvas->CreateCluster(2), ExpectTitle(""));
    ASSERT_EQ(model->clusters.size(), 2u);
    // The new cluster is expected at the end of the list, behind the old one made by MakeCluster.
    Cluster* made = model->clusters.back();
    EXPECT_EQ(made->members, (std::vector<Shape*>{a, b}));
    // A member belongs to one cluster at a time, so a and b must have left the old list as well as
    // entered the new one.
    EXPECT_EQ(old->members, std::vector<Shape*>{c});
    EXPECT_EQ(a->cluster, made);
    EXPECT_EQ(b->cluster, made);
}

TEST_F(GroupingCommands, CircleDroppedAmongHexagonsLeavesTheClusterAsItWas)
{
    Shape* h0 = Hexagon(wxPoint(200, 200));
    Shape* h1 = Hexagon(wxPoint(400, 200));
    Cluster* cluster = MakeCluster({h0, h1}, 2, wxRect(100, 100, 600, 400));
    Shape* circle = Circle(wxRect(300, 300, 180, 180));
    const wxRect before = cluster->rect;
    const wxRect h1Before = h1->rect;
    // Puts a third member of another kind behind the two hexagons, which is what makes the
    // grouping inside ReorganiseCluster fail.
    cluster->AddMember(circle);

    MessageLog log = filetest::NewMessageLog();
    wxTEST_DIALOG(canvas->ReorganiseCluster(cluster), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ(log->front().message, kSameShape);
    EXPECT_EQ(log->front().caption, "Error");
    EXPECT_EQ(cluster->rect, before);
    EXPECT_EQ(h1->rect, h1Before);
    EXPECT_EQ(cluster->members.size(), 3u);

    // Through the selection the failed group leaves the cluster in place as well, instead of
    // shrinking it to a margin around the origin.
    model->Select(cluster);
    wxTEST_DIALOG(canvas->ReorganiseCluster(nullptr), ExpectMessage(wxID_OK));
    EXPECT_EQ(cluster->rect, before);
}

TEST_F(GroupingCommands, UnclusterEndsWhatTheCanvasHadUnderWay)
{
    Shape* a = Rectangle(wxRect(100, 100, 150, 150));
    Shape* outside = Rectangle(wxRect(900, 900, 100, 100));
    Cluster* cluster = MakeCluster({a}, 3, wxRect(40, 40, 300, 300));
    model->Select(cluster);
    // The active shape is deliberately one that is not selected, so finding null afterwards shows
    // that it is cleared whatever it pointed to.
    canvas->activeShape = outside;

    canvas->UnclusterSelection();

    EXPECT_TRUE(model->clusters.empty());
    EXPECT_EQ(canvas->activeShape, nullptr);
    EXPECT_EQ(canvas->mode, ID_UNCLUSTER);
    EXPECT_TRUE(model->modified);
}
