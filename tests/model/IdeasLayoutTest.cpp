// Layouts of models made from ideas: distilling clusters into a row of hexagons, and a new model
// filled with blocks of shapes.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "TestSupport.h"
#include "document/Distill.h"
#include "document/NewWithShapes.h"
#include "document/ShapeXml.h"
#include "model/Model.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

// Builds small source models and checks where distilling and filling place their shapes. The
// fixture puts clusters into the model of its base class, and distilling reads that model and
// writes into a separate target. The two layout functions are checked without any model, as plain
// lists of points, so row wrapping, row shifts and pixel scaling show as exact coordinates.
// Filling is then run on the fixture's model to check kinds and numbering.
class Distilling : public ModelTest {
protected:
    // Every cluster gets the same rectangle, so the spacing of the distilled hexagons can come
    // only from the order in the cluster list.
    Cluster* AddCluster(const wxString& title)
    {
        auto* c = new Cluster(wxPoint(0, 0), 3);
        c->model = model;
        c->InitDefaults();
        // Set after InitDefaults, so that nothing it assigns can replace the rectangle or the
        // title.
        c->rect = wxRect(0, 0, 300, 300);
        c->text = title;
        model->clusters.push_back(c);
        return c;
    }
};

// Integer division drops half a pixel for odd sizes, which is why centres are compared with a
// tolerance of 1.
wxPoint Centre(const Shape* s)
{
    return wxPoint(s->rect.x + s->rect.width / 2, s->rect.y + s->rect.height / 2);
}

// Keeps the order of creation within one kind; choices count from 1.
std::vector<wxPoint> PointsOf(const std::vector<ShapePlace>& places, int choice)
{
    std::vector<wxPoint> points;
    for (const ShapePlace& p : places)
        if (p.shapeChoice == choice)
            points.push_back(p.point);
    return points;
}

int Identity(int n)
{
    return n;
}

} // namespace

TEST_F(Distilling, WhichModelsCanBeDistilled)
{
    EXPECT_EQ(CheckDistill(model), DistillCheck::NoCluster);
    AddCluster("");
    EXPECT_EQ(CheckDistill(model), DistillCheck::NoTitledCluster);
    // The untitled cluster is still there, so one titled cluster among others is enough.
    AddCluster("B");
    EXPECT_EQ(CheckDistill(model), DistillCheck::Ok);
}

TEST_F(Distilling, TitledClustersBecomeLinkedHexagonsAndUntitledOnesLeaveAGap)
{
    Cluster* a = AddCluster("A");
    auto* member = model->AddRectangle(wxPoint(50, 50), 0);
    // Taken out of the free shapes first, so that the rectangle is listed only as a member; the
    // circle is then the one free shape.
    model->shapes.remove(member);
    a->AddMember(member);
    AddCluster("");
    AddCluster("C");
    model->AddCircle(wxPoint(700, 700))->text = "free";
    Model target;
    DistillInto(model, "/models/plan.vmf", &target, 2000);
    ASSERT_EQ(target.shapes.size(), 2u);
    const Shape* first = target.shapes.front();
    const Shape* second = target.shapes.back();
    const int d150 = 150;
    EXPECT_EQ(first->Kind(), ElementKind::Hexagon);
    EXPECT_EQ(first->text, "A");
    EXPECT_EQ(second->text, "C");
    EXPECT_NEAR(Centre(first).x, d150, 1);
    // The slots are 200 apart: A at 150, the untitled cluster's empty one at 350, C at 550.
    EXPECT_NEAR(Centre(second).x, d150 + 400, 1);
    EXPECT_NEAR(Centre(first).y, d150, 1);
    EXPECT_NEAR(Centre(second).y, d150, 1);
    EXPECT_EQ(first->fileName, "/models/plan.vmf");
    EXPECT_EQ(second->fileName, "/models/plan.vmf");
    EXPECT_EQ(first->number, 1);
    // Numbers skip no value for the gap: C is 2, not 3.
    EXPECT_EQ(second->number, 2);
    EXPECT_TRUE(target.modified);
    // The source is only read.
    EXPECT_EQ(model->shapes.size(), 1u);
    EXPECT_EQ(a->members.size(), 1u);

    EXPECT_EQ(DistillCaption("/models/plan.vmf"), "Distill from plan");
    EXPECT_EQ(DistillCaption(""), "Distill from ");
}

TEST(DistillRows, TheRowWrapsWhereTheNextHexagonWouldCrossTheWidth)
{
    struct Case {
        size_t count;
        int width;
        std::vector<wxPoint> slots;
    };
    const Case cases[] = {
        // Room for 150, 350 and 550 (its right edge at 637) in 640, not in 636.
        {4, 640, {{150, 150}, {350, 150}, {550, 150}, {150, 350}}},
        {4, 636, {{150, 150}, {350, 150}, {150, 350}, {350, 350}}},
        // A window narrower than one hexagon still shows one per row.
        {2, 100, {{150, 150}, {150, 350}}},
        {0, 800, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(DistillSlots(c.count, 150, 87, c.width), c.slots);
    }
}

TEST(NewWithShapesLayout, TwoOfEachKindAt96Dpi)
{
    const auto places = NewWithShapesLayout({2, 2, 2, 2, 2}, Identity);
    ASSERT_EQ(places.size(), 10u);
    // Kind n is at want[n - 1]; the steps across are 180, 200, 190, 190 and 185.
    const std::vector<std::vector<wxPoint>> want = {
        {{100, 100}, {280, 100}}, {{100, 250}, {300, 250}}, {{110, 410}, {300, 410}},
        {{110, 570}, {300, 570}}, {{100, 720}, {285, 720}},
    };
    for (int choice = 1; choice <= 5; ++choice)
        EXPECT_EQ(PointsOf(places, choice), want[choice - 1]) << "kind " << choice;
    // Created block by block, in the order of the kinds.
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i].shapeChoice, static_cast<int>(i / 2) + 1);
}

TEST(NewWithShapesLayout, RowsOfTenWithOddRowsShifted)
{
    const auto hexagons = PointsOf(NewWithShapesLayout({11, 0, 0, 0, 0}, Identity), 1);
    ASSERT_EQ(hexagons.size(), 11u);
    EXPECT_EQ(hexagons[9], wxPoint(100 + 9 * 180, 100));
    // The eleventh hexagon opens the second row, shifted by half a step: 100 + 180 / 2 = 190.
    EXPECT_EQ(hexagons[10], wxPoint(190, 260));

    const auto circles = PointsOf(NewWithShapesLayout({0, 0, 0, 0, 12}, Identity), 5);
    ASSERT_EQ(circles.size(), 12u);
    EXPECT_EQ(circles[0], wxPoint(100, 100));
    // Half of the step 185 is cut to 92, giving 192; the next circle is at 192 + 185 = 377.
    EXPECT_EQ(circles[10], wxPoint(192, 260));
    EXPECT_EQ(circles[11], wxPoint(377, 260));

    // Rectangles stand in straight columns; an empty block before them leaves no gap.
    const auto rectangles = PointsOf(NewWithShapesLayout({0, 0, 12, 0, 0}, Identity), 3);
    ASSERT_EQ(rectangles.size(), 12u);
    EXPECT_EQ(rectangles[0], wxPoint(110, 110));
    EXPECT_EQ(rectangles[10], wxPoint(110, 257));

    EXPECT_TRUE(NewWithShapesLayout({0, 0, 0, 0, 0}, Identity).empty());

    // At twice the density the device-independent parts double, the plain pixels do not.
    const auto hiDpi = NewWithShapesLayout({0, 2, 0, 0, 0}, [](int n) { return 2 * n; });
    // Of the step of 200 only 50 scales: 2 * 50 + 150 = 250, so 200 is followed by 450.
    EXPECT_EQ(PointsOf(hiDpi, 2), (std::vector<wxPoint>{{200, 200}, {450, 200}}));
}

TEST_F(Distilling, FillWithShapesNumbersTheShapesInCreationOrder)
{
    FillWithShapes(model, {1, 1, 1, 1, 1});
    ASSERT_EQ(model->shapes.size(), 5u);
    // The third and fourth choices both make rectangles, so the kind alone does not tell them
    // apart.
    const char* kinds[] = {"HEX", "FLATHEX", "RECTANGLE", "RECTANGLE", "CIRCLE"};
    int n = 0;
    for (const Shape* s : model->shapes) {
        EXPECT_STREQ(modelxml::KindName(s->Kind()), kinds[n]);
        // The kind was looked up with n before this increment, so index 0 goes with number 1.
        EXPECT_EQ(s->number, ++n);
    }
    EXPECT_EQ(model->shapes.back()->number, model->lastNumber);
}
