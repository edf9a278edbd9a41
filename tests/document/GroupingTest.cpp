// Grouping and clusters: the arrangement patterns with their exact numbers, grouping on a canvas
// and its messages, making a cluster with its title, unclustering, reorganising with its margins,
// and the free place asked of a canvas.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/GroupingLayouts.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

using filetest::ExpectMessage;
using filetest::MessageLog;
using Points = std::vector<wxPoint>;

namespace {

// What the title prompt showed.
struct SeenPrompt {
    wxString caption;
    // Collected from the labels in the dialog, one after the other and with no separator, so a
    // message spread over several labels reads as one run of text.
    wxString message;
};

// Answers the cluster title prompt with a text, as if typed, and OK or Cancel.
class ExpectTitle : public wxExpectModalBase<wxTextEntryDialog, ExpectTitle> {
public:
    // The defaults suit a test that just needs the prompt answered: OK is pressed and, with a null
    // prompt, nothing is recorded.
    explicit ExpectTitle(const wxString& typed, int button = wxID_OK,
                         std::shared_ptr<SeenPrompt> prompt = nullptr)
        : answer(typed), id(button), seen(prompt)
    {
    }

protected:
    // OnInvoked is const, so it cannot store what it saw in the object itself. It writes through
    // the shared pointer into a record that the test still holds once the dialog is over.
    int OnInvoked(wxTextEntryDialog* dlg) const override
    {
        if (seen) {
            seen->caption = dlg->GetTitle();
            // The message is not read from the dialog as such but from its static text children.
            // The cast gives null for the other children, such as the text field, and they are
            // skipped.
            for (wxWindow* w : dlg->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(w))
                    seen->message += label->GetLabel();
        }
        // The text is set even when the answer is Cancel. That way a cancelled prompt does hold a
        // text, and the test can show that the text is ignored.
        dlg->SetValue(answer);
        return id;
    }

private:
    wxString answer;
    int id;
    std::shared_ptr<SeenPrompt> seen;
};

// Matched as a whole string against the message box, for mixed kinds as well as for a selection
// that holds nothing but free titles.
const wxString kSameShape = "Objects should have the same shape to allow grouping!";

} // namespace

// ---------------------------------------------------------------------------------------------
// The patterns, as plain geometry

TEST(GroupingLayouts, PointyHexagonsOf150By130)
{
    // h = 75 and q = 97 throughout.
    const struct {
        size_t count;
        // Offsets of the top-left corners from the first hexagon, in selection order, with y
        // growing downwards: {75, -97} sits above and between the first two. The step q is 130 x 3
        // / 4 = 97.5 cut to 97 before it is multiplied, so the third row is at 194 and not at 195.
        Points at;
    } cases[] = {
        // clang-format off
        {2, {{0, 0}, {150, 0}}},
        {3, {{0, 0}, {75, -97}, {150, 0}}},
        {4, {{0, 0}, {75, -97}, {150, 0}, {75, 97}}},
        {5, {{0, 0}, {150, 0}, {300, 0}, {75, 97}, {225, 97}}},
        {6, {{0, 0}, {150, 0}, {300, 0}, {75, 97}, {225, 97}, {150, 194}}},
        {7, {{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194}}},
        {8, {{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194},
             {75, 291}}},
        {9, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
             {75, 97}, {225, 97}, {375, 97},
             {150, 194}, {300, 194}}},
        {10, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
              {75, 97}, {225, 97}, {375, 97},
              {150, 194}, {300, 194},
              {225, 291}}},
        {11, {{0, 0}, {150, 0}, {300, 0}, {450, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194}, {450, 194}}},
        {12, {{0, 0}, {150, 0},
              {-75, 97}, {75, 97}, {225, 97},
              {-150, 194}, {0, 194}, {150, 194}, {300, 194},
              {-75, 291}, {75, 291}, {225, 291}}},
        {13, {{0, 0}, {150, 0}, {300, 0},
              {-75, 97}, {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291}}},
        {14, {{0, 0}, {150, 0},
              {-75, 97}, {75, 97}, {225, 97},
              {-150, 194}, {0, 194}, {150, 194}, {300, 194},
              {-75, 291}, {75, 291}, {225, 291},
              {0, 388}, {150, 388}}},
        {15, {{0, 0}, {150, 0}, {300, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291},
              {0, 388}, {150, 388}, {300, 388}}},
        {16, {{0, 0}, {150, 0}, {300, 0},
              {75, 97}, {225, 97}, {375, 97},
              {0, 194}, {150, 194}, {300, 194},
              {75, 291}, {225, 291}, {375, 291},
              {0, 388}, {150, 388}, {300, 388},
              {75, 485}}},
        // clang-format on
    };
    // The whole list is compared, so the order counts too: the same places handed to other
    // hexagons would fail.
    for (const auto& c : cases)
        EXPECT_EQ(HexagonLayout(c.count, wxSize(150, 130)), c.at) << c.count << " hexagons";
}

TEST(GroupingLayouts, EveryPointyPatternIsAHoneycombWithoutOverlaps)
{
    // With an even width every place is a whole number of half widths and quarter heights
    // apart: neighbours in a row are two halves apart, rows alternate by one half.
    for (size_t n = 2; n <= 40; ++n) {
        // The numbers divide without remainder: half the width is 50 and three quarters of the
        // height is 60. These are the 50 and 60 used in the checks below.
        const Points at = HexagonLayout(n, wxSize(100, 80));
        ASSERT_EQ(at.size(), n);
        EXPECT_EQ(at[0], wxPoint(0, 0));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(at[i].y % 60, 0) << n << ": S" << i;
            const int row = at[i].y / 60;
            // In C++ the remainder of a negative number is negative, so 2 is added and the
            // remainder taken again. A place at (50, -60) gives column 1 and row -1, and both come
            // out as 1; without the correction 1 would be compared with -1.
            EXPECT_EQ(((at[i].x / 50) % 2 + 2) % 2, (row % 2 + 2) % 2) << n << ": S" << i;
            // Looks at the earlier places alone, which covers each pair once and keeps a place
            // from being compared with itself.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(at[i], at[j]) << n << ": S" << i << " on S" << j;
        }
    }
}

TEST(GroupingLayouts, PointyRowsDriftAPixelPerPairOfRowsWithAnOddWidth)
{
    // 151 splits into halves of 75 and 76. The rows start at 0, 76, 1, 77 and 2: a step right is
    // 76 and a step back is 75, which leaves one pixel over after two rows.
    const Points at = HexagonLayout(15, wxSize(151, 130));
    EXPECT_EQ(at[3].x, 76);
    EXPECT_EQ(at[6].x, 1);
    EXPECT_EQ(at[9].x, 77);
    EXPECT_EQ(at[12].x, 2);
    // The last of the fifteen is the third in the fifth row: two full widths right of that row's
    // start at 2, and four steps of 97 down, which is (304, 388).
    EXPECT_EQ(at[14], wxPoint(2 + 2 * 151, 4 * 97));
}

TEST(GroupingLayouts, FlatHexagonsS1ToS13)
{
    // W = 200, H = 174: c = 150, g = 87, h = 100.
    const Points expected = {{0, 0},     {150, -87}, {300, 0},   {150, 87},  {0, 174},
                             {300, 174}, {150, 261}, {0, 348},   {150, 435}, {300, 348},
                             {0, 522},   {300, 522}, {450, 435}, {600, 348}};
    // The columns are 150 apart and the places within a column a multiple of 174 apart, with the
    // odd columns shifted by 87. For example 435 is 5 x 87, and 522 is 6 x 87.
    EXPECT_EQ(FlatHexagonLayout(14, wxSize(200, 174)), expected);
    // A default flat hexagon, 201 x 173: c = 150, g = 86, h = 100; S10 lands one pixel left.
    EXPECT_EQ(FlatHexagonLayout(14, wxSize(201, 173))[10], wxPoint(-1, 4 * 86 + 173));
    // Past fourteen there are no more places.
    EXPECT_EQ(FlatHexagonLayout(20, wxSize(200, 174)), expected);
    // A smaller count takes the beginning of the same list, so one more flat hexagon does not
    // rearrange the earlier ones. The pointy patterns differ here: the second hexagon is at (75,
    // -97) among four but at (150, 0) among five.
    EXPECT_EQ(FlatHexagonLayout(3, wxSize(200, 174)),
              Points(expected.begin(), expected.begin() + 3));
}

TEST(GroupingLayouts, GridOfRectanglesAndCircles)
{
    // Width and height differ on purpose, so that a layout which mixed them up would give other
    // numbers.
    const wxSize s(180, 135);
    const struct {
        // Up to four shapes go in rows of two, and the fifth changes the whole pattern to four
        // columns. With eleven, the first row takes four, the next two take three each, and the
        // last shape starts a fourth row at 3 x 135 = 405, under the second column.
        size_t count;
        Points at;
    } cases[] = {
        {1, {{0, 0}}},
        {2, {{0, 0}, {180, 0}}},
        {3, {{0, 0}, {180, 0}, {0, 135}}},
        {4, {{0, 0}, {180, 0}, {0, 135}, {180, 135}}},
        // A row of four, then rows of three that leave the column under S0 empty.
        {5, {{0, 0}, {180, 0}, {360, 0}, {540, 0}, {180, 135}}},
        {11,
         {{0, 0},
          {180, 0},
          {360, 0},
          {540, 0},
          {180, 135},
          {360, 135},
          {540, 135},
          {180, 270},
          {360, 270},
          {540, 270},
          {180, 405}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridLayout(c.count, s), c.at) << c.count << " shapes";
}

// ---------------------------------------------------------------------------------------------
// On a canvas

namespace {

class GroupingTest : public CanvasOnHost {
protected:
    GroupingTest() : CanvasOnHost(wxSize(900, 700)) {}

    // The shape is created through the canvas and then given its box directly. That is enough for
    // a new shape without arrows; one that already has them should be moved with MoveBy so that
    // they follow.
    Shape* Rectangle(const wxRect& r, int style = 0)
    {
        Shape* s = canvas->AddRectangle(wxPoint(0, 0), style);
        s->rect = r;
        return s;
    }
    Shape* Circle(const wxRect& r)
    {
        Shape* s = canvas->AddCircle(wxPoint(0, 0));
        s->rect = r;
        return s;
    }
    // A real hexagon moved so that its box starts at pos.
    Shape* Hexagon(const wxPoint& pos, bool flat = false)
    {
        // The hexagon is created at a fixed point and then shifted by the difference, so the
        // corner of its box reaches pos whatever size the canvas gives it. MoveBy takes the
        // vertices along.
        Shape* s = flat ? canvas->AddFlatHexagon(wxPoint(300, 300))
                        : canvas->AddHexagon(wxPoint(300, 300));
        s->MoveBy(pos - s->rect.GetPosition());
        return s;
    }
    // A hexagon whose box is given directly, as a model file may hold it.
    Shape* HexagonBox(const wxRect& r)
    {
        // Just the box is assigned here. A test that looks at the vertices needs Hexagon, where
        // the outline is moved together with the box.
        Shape* s = canvas->AddHexagon(wxPoint(300, 300));
        s->rect = r;
        return s;
    }
    Arrow* Connect(Shape* tail, Shape* head)
    {
        // Built by hand, so the canvas pointer and the entry in the canvas's list have to be set
        // here. The first argument is the end that follows tailPt, the second the one that follows
        // headPt.
        auto* a = new Arrow(tail, head, 1);
        a->canvas = canvas;
        canvas->arrows.push_back(a);
        return a;
    }
    Cluster* MakeCluster(const std::vector<Shape*>& members, int style, const wxRect& r)
    {
        // The cast is unchecked and relies on the name "CLUSTER" yielding a Cluster.
        auto* c = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", r.GetPosition(), style));
        c->rect = r;
        // The box has been set just before and is kept as given, not fitted to the members, so a
        // test can start from a cluster that is far too large. The members go in first and the
        // finished cluster is then added to the canvas.
        for (Shape* m : members)
            canvas->MoveIntoCluster(m, c);
        canvas->AppendElement(c);
        return c;
    }
    void SelectAll(const std::vector<Shape*>& shapes)
    {
        // The order matters: the first shape selected is the one the others are arranged around,
        // and the rest take their places in this order.
        for (Shape* s : shapes)
            canvas->Select(s);
    }
    static std::vector<wxPoint> Offsets(const std::vector<Shape*>& shapes)
    {
        // Measured from the first shape, so the result starts with (0, 0) and can be compared
        // directly with a layout. An empty list gives an empty result, since front() is reached
        // inside the loop alone.
        std::vector<wxPoint> out;
        for (Shape* s : shapes)
            out.push_back(s->rect.GetPosition() - shapes.front()->rect.GetPosition());
        return out;
    }
};

} // namespace

TEST_F(GroupingTest, SevenPointyHexagonsOf150By130GatherAroundTheFirst)
{
    std::vector<Shape*> hexes;
    // The hexagons run from right to left, from (900, 50) to (240, 470), and overlap. Places
    // handed out by position instead of selection order would therefore give a different result.
    for (int i = 0; i < 7; ++i)
        hexes.push_back(HexagonBox(wxRect(900 - 110 * i, 50 + 70 * i, 150, 130)));
    const wxPoint first = hexes[0]->rect.GetPosition();
    SelectAll(hexes);

    const wxRect group = canvas->GroupSelection();

    EXPECT_EQ(Offsets(hexes),
              Points({{0, 0}, {150, 0}, {-75, 97}, {75, 97}, {225, 97}, {0, 194}, {150, 194}}));
    EXPECT_EQ(hexes[0]->rect.GetPosition(), first);
    for (Shape* h : hexes)
        EXPECT_EQ(h->rect.GetSize(), wxSize(150, 130));
    // The leftmost box starts at -75 and the rightmost ends at 225 + 150 = 375, hence a width of
    // 450. The third row starts at 194 and adds its own height of 130.
    EXPECT_EQ(group, wxRect(first.x - 75, first.y, 450, 194 + 130));
    EXPECT_EQ(canvas->selection.size(), 7u);
}

TEST_F(GroupingTest, FifteenRealHexagonsFollowTheRowsOfThree)
{
    std::vector<Shape*> hexes;
    for (int i = 0; i < 15; ++i)
        hexes.push_back(Hexagon(wxPoint(40 * i, 1500 - 60 * i)));
    // An arrow from S2 to a shape outside the group must follow S2.
    Shape* outside = Rectangle(wxRect(1600, 1700, 180, 135));
    // Connected before the grouping, so the tail has to be brought along by the move instead of
    // being computed for the final place.
    Arrow* arrow = Connect(hexes[2], outside);
    SelectAll(hexes);
    // The size is read from the shape because a real hexagon's box is decided by the canvas; the
    // expected layout is then built from the same numbers.
    const wxSize s = hexes[0]->rect.GetSize();
    canvas->GroupSelection();
    EXPECT_EQ(Offsets(hexes), HexagonLayout(15, s));
    // Moved with MoveBy: the outline and the arrow went along.
    const auto* hex2 = static_cast<Hex*>(hexes[2]);
    // wxRect::Contains leaves out the right and bottom edges, so the box is widened by a pixel to
    // admit vertices that lie exactly on them.
    for (const wxPoint& v : hex2->vertices)
        EXPECT_TRUE(wxRect(hexes[2]->rect).Inflate(1).Contains(v));
    EXPECT_TRUE(wxRect(hexes[2]->rect).Inflate(2).Contains(arrow->tailPt));
    // Honeycomb rows: no two boxes overlap by more than the slanted corners.
    for (size_t i = 1; i < hexes.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            // Neighbours in adjoining rows share about half a width by a quarter of a height, an
            // eighth of the box. The limit of a quarter leaves room for rounding yet catches two
            // hexagons stacked on each other. Boxes that do not meet give an area of 0.
            const wxRect overlap = hexes[i]->rect.Intersect(hexes[j]->rect);
            EXPECT_LE(overlap.width * overlap.height, s.x * s.y / 4) << i << " on " << j;
        }
}

TEST_F(GroupingTest, GridGivesEveryShapeTheFirstOnesSize)
{
    // Two circles end side by side, the second resized to the first one's size.
    Shape* c0 = Circle(wxRect(100, 100, 180, 180));
    Shape* c1 = Circle(wxRect(700, 500, 80, 80));
    SelectAll({c0, c1});
    // The first circle stays at (100, 100) and the second takes its size of 180, so the pair is
    // 360 wide.
    EXPECT_EQ(canvas->GroupSelection(), wxRect(100, 100, 360, 180));
    EXPECT_EQ(c1->rect, wxRect(280, 100, 180, 180));
    // The radius has to follow the new box: it was 40 for the box of 80 and must now be half of
    // 180.
    EXPECT_EQ(c1->GetRadius(), 90);
    // Without this the two circles would still be selected with the rectangles below, and the
    // mixed kinds would bring up the message instead of a grid.
    canvas->Unselect(nullptr);

    // Five rectangles: a row of four and one under the second.
    std::vector<Shape*> rects;
    // Sizes grow from 100 x 60 to 140 x 80, so equal sizes afterwards show that the first one was
    // copied to the rest. The group is then 4 x 100 wide and 2 x 60 high.
    for (int i = 0; i < 5; ++i)
        rects.push_back(Rectangle(wxRect(50 + 30 * i, 600 + 40 * i, 100 + 10 * i, 60 + 5 * i)));
    Shape* outside = Rectangle(wxRect(1300, 1300, 100, 60));
    Arrow* arrow = Connect(outside, rects[4]);
    SelectAll(rects);
    EXPECT_EQ(canvas->GroupSelection(), wxRect(50, 600, 400, 120));
    EXPECT_EQ(Offsets(rects), Points({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {100, 60}}));
    for (Shape* r : rects)
        EXPECT_EQ(r->rect.GetSize(), wxSize(100, 60));
    // The arrow ends on S4 where it is now, not where it was.
    EXPECT_TRUE(wxRect(rects[4]->rect).Inflate(2).Contains(arrow->headPt));
}

TEST_F(GroupingTest, FlatHexagonGroupIsTallerBy50AboveAndBelow)
{
    std::vector<Shape*> hexes;
    // Two more than the fourteen places of the flat pattern, to see what becomes of the surplus.
    for (int i = 0; i < 16; ++i)
        hexes.push_back(Hexagon(wxPoint(1700 - 90 * i, 100 + 100 * i), true));
    // Taken before the grouping, because the last two get no place and are expected exactly where
    // they stood.
    const wxPoint s14 = hexes[14]->rect.GetPosition();
    const wxPoint s15 = hexes[15]->rect.GetPosition();
    SelectAll(hexes);
    const wxSize size = hexes[0]->rect.GetSize();

    const wxRect group = canvas->GroupSelection();

    const Points places = FlatHexagonLayout(16, size);
    ASSERT_EQ(places.size(), 14u);
    // The expected list is built on the spot: the fourteen places, followed by the old positions
    // of the last two, turned into offsets from the first hexagon, which does not move.
    EXPECT_EQ(Offsets(hexes), [&] {
        Points at = places;
        at.push_back(s14 - hexes[0]->rect.GetPosition());
        at.push_back(s15 - hexes[0]->rect.GetPosition());
        return at;
    }());
    // Every hexagon counts, the two left where they were included.
    wxRect around = hexes[0]->rect;
    for (Shape* h : hexes)
        around.Union(h->rect);
    // The top goes up by 50 and the height grows by 100, which leaves 50 below as well. The width
    // gets no such addition.
    EXPECT_EQ(group, wxRect(around.x, around.y - 50, around.width, around.height + 100));

    // Two of them only: the pair, 50 more above and below.
    canvas->Unselect(nullptr);
    Shape* a = Hexagon(wxPoint(100, 1800), true);
    Shape* b = Hexagon(wxPoint(900, 1900), true);
    SelectAll({a, b});
    const wxRect pair = canvas->GroupSelection();
    // The same steps as in the flat pattern: three quarters of the width to the right and half the
    // height up. The second hexagon thus becomes the top of the pair, and the extra 50 is taken
    // from its edge.
    const int c = 3 * size.x / 4, g = size.y / 2;
    EXPECT_EQ(b->rect.GetPosition(), wxPoint(100 + c, 1800 - g));
    EXPECT_EQ(pair, wxRect(100, 1800 - g - 50, c + size.x, g + size.y + 100));
}

TEST_F(GroupingTest, FreeTitlesLeaveTheGroupAndALoneShapeStays)
{
    auto* t1 = new Title("first", wxPoint(50, 50), canvas);
    auto* t2 = new Title("second", wxPoint(400, 50), canvas);
    canvas->shapes.push_back(t1);
    canvas->shapes.push_back(t2);
    Shape* hex = Hexagon(wxPoint(600, 400));
    const wxRect before = hex->rect;
    const wxRect t1Before = t1->rect;
    // A title comes first in the selection on purpose: it must be dropped before the first shape
    // is chosen, or the hexagon would be compared with a title and refused.
    SelectAll({t1, hex, t2});

    EXPECT_EQ(canvas->GroupSelection(), before);
    EXPECT_EQ(hex->rect, before);
    EXPECT_EQ(t1->rect, t1Before);
    // GroupSelection changes the selection itself: the titles are out of it afterwards, and the
    // checks below make sure that they were also reset one by one, flag and pen width alike.
    EXPECT_EQ(canvas->selection, std::vector<Shape*>{hex});
    for (Shape* t : {static_cast<Shape*>(t1), static_cast<Shape*>(t2)}) {
        EXPECT_FALSE(t->selected);
        EXPECT_EQ(t->penWidth, 1u);
    }
}

TEST_F(GroupingTest, WhatCannotBeGroupedSaysWhyAndMovesNothing)
{
    Shape* hex = Hexagon(wxPoint(100, 100));
    Shape* circle = Circle(wxRect(600, 600, 180, 180));
    auto* t1 = new Title("first", wxPoint(50, 900), canvas);
    auto* t2 = new Title("second", wxPoint(400, 900), canvas);
    canvas->shapes.push_back(t1);
    canvas->shapes.push_back(t2);
    auto* l1 = new Line(wxPoint(10, 10), wxPoint(200, 10), canvas);
    auto* l2 = new Line(wxPoint(10, 400), wxPoint(200, 500), canvas);
    canvas->shapes.push_back(l1);
    canvas->shapes.push_back(l2);
    // The circle is second in the mixed selection, so it is the one that would have moved had the
    // shapes been arranged before the kinds were compared.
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
        canvas->Unselect(nullptr);
        SelectAll(c.selected);
        MessageLog log = filetest::NewMessageLog();
        // A value that the call has to overwrite. Left at wxRect(), the final check would pass
        // even if nothing were returned.
        wxRect group(1, 1, 1, 1);
        if (c.message.empty()) {
            group = canvas->GroupSelection();
        } else {
            wxTEST_DIALOG(group = canvas->GroupSelection(), ExpectMessage(wxID_OK, log));
            // Stops the test when no message was recorded, because the lines below read the first
            // entry of the log.
            ASSERT_EQ(log->size(), 1u) << c.what;
            EXPECT_EQ(log->front().message, c.message) << c.what;
            EXPECT_EQ(log->front().caption, c.caption) << c.what;
            EXPECT_TRUE(log->front().style & wxOK) << c.what;
        }
        EXPECT_EQ(group, wxRect()) << c.what;
    }
    EXPECT_EQ(circle->rect, circleBefore);
}

TEST_F(GroupingTest, NothingSelectedIsAnInformationMessage)
{
    MessageLog log = filetest::NewMessageLog();
    wxTEST_DIALOG(canvas->GroupSelection(), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_TRUE(log->front().style & wxICON_INFORMATION);
}

// ---------------------------------------------------------------------------------------------
// Making a cluster

TEST_F(GroupingTest, SquareOf150MakesA250By290ClusterAtTheFirstFreePlacePlus20)
{
    // Something in the top-left corner, so that the first free place is (400, 0).
    Rectangle(wxRect(0, 0, 400, 100));
    // The group of 150 x 150 gets 50 at the sides and 70 above and below, so 250 x 290. Placed at
    // (400, 20), it has the square at (450, 90). The title moves the top edge to 0 without moving
    // the square or changing the height.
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
        canvas->Select(square);
        // Set against the expected outcome, like shapesOnTop below, so that values left from an
        // earlier round cannot satisfy the checks.
        canvas->modified = false;
        canvas->shapesOnTop = true;
        // A new record for each round: the message is appended to, so a reused one would hold the
        // text twice in the second round.
        auto seen = std::make_shared<SeenPrompt>();

        wxTEST_DIALOG(canvas->CreateCluster(3), ExpectTitle(c.answer, c.button, seen));

        ASSERT_EQ(canvas->clusters.size(), 1u) << c.what;
        Cluster* cluster = canvas->clusters.back();
        EXPECT_EQ(seen->caption, "Cluster Title");
        EXPECT_EQ(seen->message, "Enter a meaningfull title for your newly created cluster :");
        EXPECT_EQ(cluster->rect, wxRect(400, c.top, 250, 290)) << c.what;
        EXPECT_EQ(cluster->text, c.title) << c.what;
        // The members stay where the move put them, whatever the title did.
        EXPECT_EQ(square->rect, wxRect(450, 90, 150, 150)) << c.what;
        EXPECT_EQ(cluster->style, 3);
        EXPECT_EQ(cluster->fillColor, canvas->clusterColour);
        EXPECT_EQ(cluster->members, std::vector<Shape*>{square});
        EXPECT_TRUE(square->IsClustered);
        EXPECT_EQ(square->cluster, cluster);
        EXPECT_EQ(std::count(canvas->shapes.begin(), canvas->shapes.end(), square), 0);
        EXPECT_TRUE(canvas->selection.empty());
        EXPECT_FALSE(square->selected);
        EXPECT_FALSE(canvas->shapesOnTop);
        EXPECT_TRUE(canvas->modified);
        EXPECT_EQ(canvas->activeShape, nullptr);
        // Clears the way for the next round, which counts one cluster again and needs the place at
        // (400, 0) free.
        canvas->DeleteCluster(cluster);
    }
}

TEST_F(GroupingTest, GroupsOf100OrLessMakeNoCluster)
{
    // The limit holds for width and height separately, and exactly 100 is still too small: a box
    // of 100 x 300 fails on its width alone, one of 300 x 100 on its height alone.
    const struct Case {
        const char* what;
        wxRect box;
    } cases[] = {
        {"100 x 80", {500, 500, 100, 80}},
        {"exactly 100 wide", {500, 500, 100, 300}},
        {"exactly 100 high", {500, 500, 300, 100}},
    };
    for (const Case& c : cases) {
        Shape* small = Rectangle(c.box);
        canvas->Select(small);
        canvas->modified = false;
        // No title prompt either: any dialog would fail the test.
        canvas->CreateCluster(2);
        EXPECT_TRUE(canvas->clusters.empty()) << c.what;
        EXPECT_FALSE(small->IsClustered) << c.what;
        EXPECT_EQ(small->rect, c.box) << c.what;
        // The canvas counts as modified even though no cluster came of it and the shape kept its
        // box.
        EXPECT_TRUE(canvas->modified) << c.what;
        // Leaves the next box alone in the selection; together with this one it would form a
        // larger group that could pass the limit.
        canvas->Unselect(nullptr);
    }
}

TEST_F(GroupingTest, ClusterOfGroupedHexagonsKeepsTheirArrangement)
{
    std::vector<Shape*> hexes;
    for (int i = 0; i < 4; ++i)
        hexes.push_back(Hexagon(wxPoint(300 + 250 * i, 900)));
    SelectAll(hexes);
    wxTEST_DIALOG(canvas->CreateCluster(4), ExpectTitle("Ideas"));
    ASSERT_EQ(canvas->clusters.size(), 1u);
    Cluster* cluster = canvas->clusters.front();
    EXPECT_EQ(cluster->members, hexes);
    EXPECT_EQ(Offsets(hexes), HexagonLayout(4, hexes[0]->rect.GetSize()));
    // The group plus 50 and 70 of margin, then placed at the first free place, then titled.
    wxRect group = hexes[0]->rect;
    for (Shape* h : hexes)
        group.Union(h->rect);
    // The group is measured where it ended up. The cluster's corner at (0, 0) means the group
    // starts at (50, 90), with 70 of that height being margin and 20 the room that the title took
    // over.
    EXPECT_EQ(cluster->rect,
              wxRect(group.x - 50, group.y - 70 - 20, group.width + 100, group.height + 140));
    EXPECT_EQ(cluster->rect.GetPosition(), wxPoint(0, 0));
    EXPECT_TRUE(canvas->shapes.empty());
}

TEST_F(GroupingTest, ClustersAndArrowsNeverBecomeMembers)
{
    Shape* a = Rectangle(wxRect(100, 100, 200, 200));
    Shape* b = Rectangle(wxRect(400, 100, 200, 200));
    Cluster* inner = MakeCluster({a}, 3, wxRect(40, 40, 320, 320));
    Arrow* arrow = Connect(inner, b);

    // Both are tried alone, so the selection has nothing that could become a member. No dialog is
    // expected either, so a title prompt would make this fail.
    for (Shape* alone : {static_cast<Shape*>(inner), static_cast<Shape*>(arrow)}) {
        canvas->Unselect(nullptr);
        canvas->Select(alone);
        canvas->CreateCluster(2);
        EXPECT_EQ(canvas->clusters, std::list<Cluster*>{inner});
        EXPECT_FALSE(alone->IsClustered);
    }
    EXPECT_EQ(canvas->arrows, std::list<Arrow*>{arrow});
    // Teardown deletes everything once; the sanitizer catches a second owner.
}

TEST_F(GroupingTest, MembersOfAnotherClusterMoveToTheNewOne)
{
    Shape* a = Rectangle(wxRect(1000, 1000, 150, 150));
    Shape* b = Rectangle(wxRect(1200, 1000, 150, 150));
    Shape* c = Rectangle(wxRect(1000, 1200, 150, 150));
    Cluster* old = MakeCluster({a, b, c}, 3, wxRect(900, 900, 600, 500));
    // Picked inside the cluster, as a click on a member does.
    canvas->Select(a);
    canvas->Select(b);
    wxTEST_DIALOG(canvas->CreateCluster(2), ExpectTitle(""));
    ASSERT_EQ(canvas->clusters.size(), 2u);
    // New clusters are appended, so the one just made is last and old stays in front.
    Cluster* made = canvas->clusters.back();
    EXPECT_EQ(made->members, (std::vector<Shape*>{a, b}));
    // The shapes must leave the old member list when they enter the new one; a shape in both would
    // have two owners.
    EXPECT_EQ(old->members, std::vector<Shape*>{c});
    EXPECT_EQ(a->cluster, made);
    EXPECT_EQ(b->cluster, made);
}

// ---------------------------------------------------------------------------------------------
// Unclustering

TEST_F(GroupingTest, UnclusterFreesTheMembersAndDropsTheClusterWithItsArrows)
{
    Shape* a = Rectangle(wxRect(100, 100, 150, 150));
    Shape* b = Rectangle(wxRect(300, 100, 150, 150));
    Shape* outside = Rectangle(wxRect(900, 900, 150, 150));
    Cluster* first = MakeCluster({a, b}, 2, wxRect(40, 40, 500, 300));
    Shape* c = Rectangle(wxRect(100, 600, 150, 150));
    Cluster* second = MakeCluster({c}, 4, wxRect(0, 500, 400, 400));
    Shape* untouched = Rectangle(wxRect(1200, 100, 150, 150));
    Cluster* kept = MakeCluster({untouched}, 3, wxRect(1100, 40, 400, 300));
    Arrow* toCluster = Connect(outside, first);
    // Joins two members and does not touch the cluster, so it has to survive, unlike the arrow
    // that ends on the cluster itself.
    Arrow* betweenMembers = Connect(a, b);
    // The second cluster was collapsed: its member is hidden.
    c->IsVisible = false;
    // An ordinary shape is selected between the two clusters, so the clusters have to be picked
    // out and removed without disturbing what lies between them in the list.
    canvas->Select(first);
    canvas->Select(outside);
    canvas->Select(second);
    canvas->activeShape = outside;

    canvas->UnclusterSelection();

    EXPECT_EQ(canvas->clusters, std::list<Cluster*>{kept});
    for (Shape* m : {a, b, c}) {
        EXPECT_FALSE(m->IsClustered);
        EXPECT_EQ(m->cluster, nullptr);
        // Exactly one entry: none would lose the shape, and two would have it owned twice.
        EXPECT_EQ(std::count(canvas->shapes.begin(), canvas->shapes.end(), m), 1);
        // Free again, it must show: nothing else would make it visible.
        EXPECT_TRUE(m->IsVisible);
    }
    EXPECT_EQ(a->rect, wxRect(100, 100, 150, 150));
    EXPECT_EQ(canvas->selection, std::vector<Shape*>{outside});
    // The arrow may be deleted by now, so its address is compared and nothing is read through the
    // pointer.
    EXPECT_EQ(std::count(canvas->arrows.begin(), canvas->arrows.end(), toCluster), 0);
    EXPECT_EQ(canvas->arrows, std::list<Arrow*>{betweenMembers});
    // The shape at the other end keeps its own list of arrows, and the removed one must be gone
    // from there too, or a dangling pointer would remain.
    EXPECT_EQ(outside->arrows.size(), 0u);
    EXPECT_EQ(canvas->activeShape, nullptr);
    EXPECT_EQ(canvas->mode, ID_UNCLUSTER);
    EXPECT_TRUE(canvas->modified);
}

// ---------------------------------------------------------------------------------------------
// Reorganising

TEST_F(GroupingTest, ReorganiseLeaves100AroundAnEllipseAnd60AroundTheOthers)
{
    const struct Case {
        int style;
        int margin;
    } cases[] = {{4, 100}, {2, 60}, {3, 60}};
    // Each round works 700 further down, beyond the 600 that the starting cluster is high, so the
    // clusters of different rounds begin apart.
    int y = 100;
    for (const Case& c : cases) {
        Shape* m0 = Rectangle(wxRect(200, y, 180, 135));
        Shape* m1 = Rectangle(wxRect(900, y + 300, 100, 100));
        Cluster* cluster = MakeCluster({m0, m1}, c.style, wxRect(100, y - 50, 1000, 600));
        // Once for this cluster, untitled, and once with a title: raised by 20.
        canvas->ReorganiseCluster(cluster);
        // The second rectangle goes right beside the first, at 200 + 180 = 380, and takes its size
        // of 180 x 135.
        EXPECT_EQ(m1->rect, wxRect(380, y, 180, 135)) << c.style;
        // Built from the two members side by side, 360 x 135. For style 4 in the first round that
        // is x = 200 - 100 = 100, y = 0, 560 wide and 335 high; the title then takes the top to
        // -20.
        const wxRect expected(200 - c.margin, y - c.margin, 360 + 2 * c.margin, 135 + 2 * c.margin);
        EXPECT_EQ(cluster->rect, expected) << c.style;
        cluster->text = "Title";
        canvas->ReorganiseCluster(cluster);
        EXPECT_EQ(cluster->rect,
                  wxRect(expected.x, expected.y - 20, expected.width, expected.height))
            << c.style;
        // Through the selection there is no title adjustment.
        canvas->Unselect(nullptr);
        canvas->Select(cluster);
        canvas->ReorganiseCluster(nullptr);
        // The box is computed afresh from the members. Had the margins been added to the previous
        // box, this third call would have made it larger, and the 20 of the title would still be
        // in it.
        EXPECT_EQ(cluster->rect, expected) << c.style;
        EXPECT_EQ(canvas->selection, std::vector<Shape*>{cluster}) << c.style;
        canvas->Unselect(nullptr);
        y += 700;
    }
}

TEST_F(GroupingTest, ReorganiseEverySelectedClusterAndRerouteTheArrows)
{
    Shape* a = Rectangle(wxRect(100, 100, 150, 150));
    Shape* b = Rectangle(wxRect(100, 500, 150, 150));
    Shape* c = Rectangle(wxRect(900, 100, 150, 150));
    Shape* d = Rectangle(wxRect(900, 700, 150, 150));
    Cluster* left = MakeCluster({a, b}, 3, wxRect(0, 0, 400, 800));
    Cluster* right = MakeCluster({c, d}, 4, wxRect(800, 0, 400, 900));
    Shape* outside = Rectangle(wxRect(1500, 1500, 150, 150));
    Arrow* arrow = Connect(outside, d);
    canvas->Select(left);
    canvas->Select(right);
    // Not a cluster, so there is nothing to reorganise, but it has to come through the loop still
    // selected.
    canvas->Select(outside);

    canvas->ReorganiseCluster(nullptr);

    EXPECT_EQ(b->rect, wxRect(250, 100, 150, 150));
    EXPECT_EQ(d->rect, wxRect(1050, 100, 150, 150));
    // Two squares side by side are 300 x 150. With 60 around them that makes 420 x 270 from (40,
    // 40); the one of style 4 gets 100 instead, so 500 x 350 from (800, 0).
    EXPECT_EQ(left->rect, wxRect(40, 40, 420, 270));
    EXPECT_EQ(right->rect, wxRect(800, 0, 500, 350));
    EXPECT_TRUE(wxRect(d->rect).Inflate(2).Contains(arrow->headPt));
    // What was selected stays selected: no member is left selected without showing it.
    EXPECT_EQ(canvas->selection, (std::vector<Shape*>{left, right, outside}));
    EXPECT_EQ(canvas->activeShape, nullptr);
}

TEST_F(GroupingTest, CircleDroppedAmongHexagonsLeavesTheClusterAsItWas)
{
    Shape* h0 = Hexagon(wxPoint(200, 200));
    Shape* h1 = Hexagon(wxPoint(400, 200));
    Cluster* cluster = MakeCluster({h0, h1}, 2, wxRect(100, 100, 600, 400));
    Shape* circle = Circle(wxRect(300, 300, 180, 180));
    const wxRect before = cluster->rect;
    const wxRect h1Before = h1->rect;
    // The member list is now two hexagons and a circle, with the hexagon first, so the kinds no
    // longer agree and the grouping refuses.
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
    canvas->Select(cluster);
    wxTEST_DIALOG(canvas->ReorganiseCluster(nullptr), ExpectMessage(wxID_OK));
    EXPECT_EQ(cluster->rect, before);
}

TEST_F(GroupingTest, EmptyClusterIsLeftAloneWithoutAMessage)
{
    Cluster* cluster = MakeCluster({}, 2, wxRect(300, 300, 400, 300));
    // Called directly and then through the selection, both without an expected dialog, so the
    // message about an empty selection must not appear on either path.
    canvas->ReorganiseCluster(cluster);
    canvas->Select(cluster);
    canvas->ReorganiseCluster(nullptr);
    EXPECT_EQ(cluster->rect, wxRect(300, 300, 400, 300));
}

// ---------------------------------------------------------------------------------------------
// The free place on a canvas

TEST_F(GroupingTest, FreePlaceSeesTopLevelShapesAndClustersOnly)
{
    EXPECT_EQ(canvas->FindFreePlace(wxSize(200, 200), nullptr), wxPoint(0, 0));

    Shape* corner = Rectangle(wxRect(0, 0, 300, 100));
    // The place may touch its neighbour: the corner shape ends at x = 300 and the free place
    // starts right there.
    EXPECT_EQ(canvas->FindFreePlace(wxSize(200, 200), nullptr), wxPoint(300, 0));
    // The second argument is left out of the search, so a shape that is about to be moved does not
    // block its own place.
    EXPECT_EQ(canvas->FindFreePlace(wxSize(200, 200), corner), wxPoint(0, 0));

    // A cluster counts with its whole outline; its members are inside it and not asked.
    Shape* member = Rectangle(wxRect(350, 20, 100, 100));
    Cluster* cluster = MakeCluster({member}, 3, wxRect(300, 0, 400, 150));
    EXPECT_EQ(canvas->FindFreePlace(wxSize(200, 200), nullptr), wxPoint(700, 0));
    // With the cluster left out, a place of 200 x 200 at (300, 0) lies right over the member at
    // (350, 20). That it is still returned shows that members are not looked at.
    EXPECT_EQ(canvas->FindFreePlace(wxSize(200, 200), cluster), wxPoint(300, 0));

    // The area is the scrollable size.
    const wxSize area = canvas->GetVirtualSize();
    // One pixel wider than the area can never fit, and (-1, -1) is the answer for that. The exact
    // width still fits, but just below everything in the way: the cluster ends at 150, lower than
    // the corner shape at 100.
    EXPECT_EQ(canvas->FindFreePlace(wxSize(area.x + 1, 10), nullptr), wxPoint(-1, -1));
    EXPECT_EQ(canvas->FindFreePlace(wxSize(area.x, 10), nullptr), wxPoint(0, 150));
}
