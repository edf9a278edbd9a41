// The magnet: which side leads a move, the distance between two sides, and hexagons dragged
// with the real mouse landing side to side on a neighbour of their kind.
#include <cmath>

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ModelGenerator.h"
#include "PointerTest.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/Snapping.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Hex.h"

using testsupport::Pump;
using testsupport::WaitFor;

TEST(SegmentDistance, Cases)
{
    struct Case {
        const char* name;
        wxPoint p1, p2, q1, q2;
        double distance;
    } cases[] = {
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 5},
        {"parallel and apart along", {0, 0}, {10, 0}, {20, 3}, {30, 3}, std::hypot(10, 3)},
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 0},
        {"touching in a T", {0, 0}, {10, 0}, {5, 0}, {5, 10}, 0},
        {"end facing a middle", {0, 0}, {10, 0}, {5, 3}, {5, 10}, 3},
        {"end to end in line", {0, 0}, {10, 0}, {15, 0}, {25, 0}, 5},
        {"end to end turned", {0, 0}, {10, 0}, {13, 4}, {20, 20}, 5},
        {"reversed direction", {10, 0}, {0, 0}, {0, 5}, {10, 5}, 5},
        // A segment of no length is measured from its first point to the other's first point.
        {"first degenerate", {3, 4}, {3, 4}, {0, 0}, {10, 0}, 5},
        {"first degenerate above the middle", {5, 5}, {5, 5}, {0, 0}, {10, 0}, std::hypot(5, 5)},
        {"second degenerate", {0, 0}, {10, 0}, {6, 8}, {6, 8}, 10},
        // The closest points are whole pixels: (0, 0) and (1, 1) rather than (0.5, 0.5).
        {"closest points truncated", {0, 0}, {0, 10}, {1, -1}, {2, 1}, std::hypot(1, 0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SegmentDistance(c.p1, c.p2, c.q1, c.q2), c.distance, 1e-9) << c.name;
}

TEST(LeadingSide, SixthsOfTheTurnForBothKinds)
{
    struct Case {
        wxPoint step;
        int pointy, flat;
    } cases[] = {
        {{1, 0}, 0, 0},   {{2, 1}, 0, 0},   {{1, 1}, 0, 1},  {{1, 2}, 1, 1},  {{0, 1}, 1, 2},
        {{-1, 2}, 1, 2},  {{-1, 1}, 2, 2},  {{-2, 1}, 2, 3}, {{-1, 0}, 3, 3}, {{-2, -1}, 3, 3},
        {{-1, -1}, 3, 4}, {{-1, -2}, 4, 4}, {{0, -1}, 4, 5}, {{1, -2}, 4, 5}, {{1, -1}, 5, 5},
        {{2, -1}, 5, 0},  {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingSide(c.step, false), c.pointy) << c.step.x << "," << c.step.y;
        EXPECT_EQ(LeadingSide(c.step, true), c.flat) << c.step.x << "," << c.step.y;
    }
}

namespace {

class SnapTest : public PointerTest {
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        if (HasFatalFailure())
            return;
        canvas->SetMode(ID_TOOL_SELECTION);
        frame->ToggleSnap();
        ASSERT_TRUE(canvas->magnet);
        Pump(50);
    }
    void TearDown() override
    {
        ClearModel(canvas->model.get());
        FrameTest::TearDown();
    }

    Hex* Add(bool flat, const wxPoint& centre)
    {
        return static_cast<Hex*>(flat ? canvas->model->AddFlatHexagon(centre)
                                      : canvas->model->AddHexagon(centre));
    }

    // The vertices of a hexagon of the program's size around (0, 0).
    static std::vector<wxPoint> Outline(bool flat)
    {
        wxPoint pts[6];
        Hex::Outline(flat ? HexOrientation::FlatTop : HexOrientation::PointyTop, 100, pts);
        return std::vector<wxPoint>(pts, pts + 6);
    }

    // Where a hexagon stands with its side k laid on side k + 3 of a hexagon at `centre`.
    static wxPoint SnappedCentre(bool flat, const wxPoint& centre, int k)
    {
        const std::vector<wxPoint> v = Outline(flat);
        return centre + v[(k + 3) % 6] - v[(k + 1) % 6];
    }

    // Twenty pixels further out from the neighbour, across its side k + 3.
    static wxPoint Away(bool flat, int k, double by)
    {
        const std::vector<wxPoint> v = Outline(flat);
        const int j = (k + 3) % 6;
        const double mx = (v[j].x + v[(j + 1) % 6].x) / 2.0;
        const double my = (v[j].y + v[(j + 1) % 6].y) / 2.0;
        const double len = std::hypot(mx, my);
        return wxPoint(int(std::lround(mx / len * by)), int(std::lround(my / len * by)));
    }

    // One real drag of the hexagon's centre by `step`, in a single motion.
    void DragBy(const wxPoint& from, const wxPoint& step)
    {
        const wxPoint a = Screen(from);
        const wxPoint b = Screen(from + step);
        sim.MouseMove(a);
        ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == a; }));
        Pump(30);
        sim.MouseDown();
        Pump(40);
        sim.MouseMove(b);
        ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == b; }));
        Pump(40);
        sim.MouseUp();
        Pump(40);
        // Far enough from the last press that the next one is no double click.
        sim.MouseMove(canvas->ClientToScreen(wxPoint(5, 5)));
        Pump(30);
    }

    // A step whose direction is the middle of the sixth that makes side k lead.
    static wxPoint StepFor(bool flat, int k)
    {
        const double degrees = flat ? 60.0 * k : 60.0 * k + 30;
        const double a = degrees * 3.14159265358979323846 / 180;
        return wxPoint(int(std::lround(30 * std::cos(a))), int(std::lround(30 * std::sin(a))));
    }
};

} // namespace

TEST_F(SnapTest, ADraggedHexagonLandsOnTheFacingSideForEverySideOfBothKinds)
{
    const wxPoint centre(520, 420);
    for (bool flat : {false, true}) {
        for (int k = 0; k < 6; ++k) {
            ClearModel(canvas->model.get());
            Hex* still = Add(flat, centre);
            const wxPoint step = StepFor(flat, k);
            // After the step its side k lies 20 pixels from the neighbour's facing side.
            const wxPoint start = SnappedCentre(flat, centre, k) + Away(flat, k, 20) - step;
            Hex* moved = Add(flat, start);
            DragBy(start, step);
            const int j = (k + 3) % 6;
            EXPECT_EQ(moved->vertices[(k + 1) % 6], still->vertices[j])
                << (flat ? "flat" : "pointy") << " side " << k;
            EXPECT_EQ(moved->vertices[k], still->vertices[(j + 1) % 6])
                << (flat ? "flat" : "pointy") << " side " << k;
        }
    }
}

TEST_F(SnapTest, PointyHexagonsNeverSnapWhileAFlatOneIsInTheModel)
{
    const wxPoint centre(520, 420);
    Hex* still = Add(false, centre);
    const wxPoint step = StepFor(false, 0);
    const wxPoint start = SnappedCentre(false, centre, 0) + Away(false, 0, 20) - step;
    Hex* moved = Add(false, start);
    Add(true, wxPoint(1100, 150));
    const std::vector<wxPoint> before = moved->vertices;
    DragBy(start, step);
    // Moved by the drag, and not a pixel more.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(moved->vertices[i], before[i] + step) << i;
    EXPECT_NE(moved->vertices[1], still->vertices[3]);
}

TEST_F(SnapTest, OneStepSnapsWithinRangeOnlyAndLeavesATouchingHexagon)
{
    const wxPoint centre(520, 420);
    Hex* still = Add(false, centre);
    const wxPoint snapped = SnappedCentre(false, centre, 0);
    struct Case {
        const char* name;
        wxPoint offset;
        bool snaps;
    } cases[] = {
        {"touching", {0, 0}, false},
        {"a pixel off", {0, 1}, false},
        {"ten pixels off", Away(false, 0, 10), true},
        {"just within range", Away(false, 0, 48), true},
        {"out of range", Away(false, 0, 60), false},
    };
    for (const Case& c : cases) {
        Hex* h = Add(false, snapped + c.offset);
        const std::vector<wxPoint> before = h->vertices;
        EXPECT_EQ(canvas->SnapHexagon(h, 0, 50), c.snaps) << c.name;
        if (c.snaps)
            EXPECT_EQ(h->vertices[1], still->vertices[3]) << c.name;
        else
            EXPECT_EQ(h->vertices, before) << c.name;
        canvas->DeleteShape(h);
    }
}
