// What the canvas paints: fills and outlines as the user sees them, clusters hiding their
// members, and painting only what is visible giving exactly the picture of painting all.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "ModelGenerator.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/DrawingIndex.h"
#include "document/PaintBounds.h"
#include "document/ShapeXml.h"
#include "shapes/Arrow.h"
#include "shapes/BodySprites.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using testsupport::RenderCanvas;

namespace {

// The same picture to the byte.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

class PaintTest : public CanvasOnHost {
protected:
    PaintTest() : CanvasOnHost(wxSize(900, 700), true) {}

    static wxColour At(const wxImage& img, int x, int y) { return testsupport::Pixel(img, x, y); }
    // The most saturated red and the darkest pixel within a pixel of (x, y), where a 1 or 2
    // pixel anti-aliased outline falls.
    static bool RedNear(const wxImage& img, int x, int y)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const wxColour c = At(img, x + dx, y + dy);
                if (c.Red() > 200 && c.Green() < 90 && c.Blue() < 90)
                    return true;
            }
        return false;
    }
    static bool DarkNear(const wxImage& img, int x, int y)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const wxColour c = At(img, x + dx, y + dy);
                if (c.Red() < 110 && c.Green() < 110 && c.Blue() < 110)
                    return true;
            }
        return false;
    }
};

} // namespace

TEST_F(PaintTest, SolidRectangleIsFilledAndOutlinedInBlack)
{
    canvas->model->solidColour = true;
    Shape* s = canvas->model->AddRectangle(wxPoint(300, 250), 0);
    s->fillColor = *wxRED;
    const wxImage img = RenderCanvas(canvas);
    const wxRect r = s->rect;
    EXPECT_EQ(At(img, 300, 250), *wxRED);
    EXPECT_TRUE(DarkNear(img, r.x, r.y + r.height / 2));
    EXPECT_TRUE(DarkNear(img, r.x + r.width / 2, r.y + r.height - 1));
    EXPECT_EQ(At(img, r.x - 6, r.y + r.height / 2), *wxWHITE);
}

TEST_F(PaintTest, GradientRunsFromWhiteToTheDarkColour)
{
    Shape* s = canvas->model->AddRectangle(wxPoint(300, 250), 0);
    s->fillColor = wxColour(200, 100, 0);
    EXPECT_EQ(Shape::LightColour(s->fillColor), *wxWHITE);
    EXPECT_EQ(Shape::DarkColour(s->fillColor), wxColour(180, 90, 0));
    const wxImage img = RenderCanvas(canvas);
    const wxRect r = s->rect;
    const wxColour nearTopLeft = At(img, r.x + 3, r.y + 3);
    const wxColour nearBottomRight = At(img, r.GetRight() - 3, r.GetBottom() - 3);
    EXPECT_GT(nearTopLeft.Blue(), 200);
    EXPECT_NEAR(nearBottomRight.Red(), 180, 8);
    EXPECT_NEAR(nearBottomRight.Green(), 90, 8);
    EXPECT_LT(nearBottomRight.Blue(), 10);
}

TEST_F(PaintTest, SelectedShapeHasARedOutlineInBothFillStyles)
{
    for (bool solid : {false, true}) {
        canvas->model->solidColour = solid;
        Shape* s = canvas->model->AddRectangle(wxPoint(300, 250), 0);
        canvas->model->Select(s);
        const wxImage img = RenderCanvas(canvas);
        EXPECT_TRUE(RedNear(img, s->rect.x, s->rect.y + 40)) << solid;
        EXPECT_TRUE(RedNear(img, s->rect.x + 50, s->rect.y)) << solid;
        canvas->DeleteShape(s);
    }
}

TEST_F(PaintTest, CollapsedClusterHidesItsMembers)
{
    canvas->model->solidColour = true;
    Shape* m = canvas->model->AddRectangle(wxPoint(300, 250), 0);
    m->fillColor = *wxRED;
    auto* c = static_cast<Cluster*>(
        canvas->model->MakeElement(ElementKind::Cluster, wxPoint(300, 250), 3));
    c->fillColor = *wxBLUE;
    c->rect = wxRect(150, 100, 400, 350);
    canvas->model->MoveIntoCluster(m, c);
    canvas->model->AppendElement(c);
    EXPECT_EQ(At(RenderCanvas(canvas), 300, 250), *wxRED);

    c->IsExpanded = false;
    m->IsVisible = false;
    EXPECT_EQ(At(RenderCanvas(canvas), 300, 250), *wxBLUE);
}

TEST_F(PaintTest, PaintingOnlyTheVisiblePartChangesNoPixel)
{
    host->SetClientSize(1000, 800);
    canvas->SetSize(1000, 800);
    canvas->SetVirtualSize(30000, 30000);
    testsupport::Pump(20);
    GenerateModel(canvas->model.get(), 420);
    // Words too long for their shapes spill out of them, and texts on arrows and lines sit
    // beside them: the cases where an element outside the view still paints into it.
    int i = 0;
    for (Shape* s : canvas->model->shapes)
        if (++i % 3 == 0)
            s->text = "Supercalifragilisticexpialidocious interdisciplinarity";
    for (Arrow* a : canvas->model->arrows)
        a->text = "a rather long label on an arrow";
    canvas->view.showNumbers = true;

    struct View {
        int scrollX, scrollY;
        double zoom;
    } views[] = {{0, 0, 1.0},   {37, 21, 1.0}, {150, 60, 1.0},
                 {10, 5, 0.35}, {80, 40, 2.0}, {0, 0, 0.09}};
    for (const View& v : views) {
        canvas->view.zoom = v.zoom;
        canvas->Scroll(v.scrollX, v.scrollY);
        canvas->cullPainting = true;
        const wxImage culled = RenderCanvas(canvas);
        canvas->cullPainting = false;
        const wxImage all = RenderCanvas(canvas);
        // Where text can be read, leaving out the unreadable changes nothing either; the whole
        // model (zoom 0.09) leaves its texts out, and is compared with itself drawn whole.
        canvas->paintLevelOfDetail = false;
        const wxImage everything = RenderCanvas(canvas);
        canvas->paintLevelOfDetail = true;
        ASSERT_EQ(everything.GetSize(), all.GetSize());
        const bool same = SamePixels(everything, all);
        if (v.zoom >= 0.35)
            EXPECT_TRUE(same) << "view " << v.scrollX << "," << v.scrollY << " zoom " << v.zoom;
        else
            EXPECT_FALSE(same) << "the whole model draws its unreadable texts";
        ASSERT_EQ(culled.GetSize(), all.GetSize());
        // The view must show part of the model, or the comparison proves nothing.
        size_t inked = 0;
        const unsigned char* px = all.GetData();
        for (size_t k = 0; k < size_t(all.GetWidth()) * all.GetHeight() * 3; ++k)
            inked += px[k] != 255;
        EXPECT_GT(inked, 10000u) << "view " << v.scrollX << "," << v.scrollY << " is blank";
        EXPECT_TRUE(SamePixels(culled, all))
            << "view " << v.scrollX << "," << v.scrollY << " zoom " << v.zoom;
    }
    ClearModel(canvas->model.get());
}

// The quick answer for a shape far from the view must be the answer of its full bounds.
TEST_F(PaintTest, TheQuickReachTestAgreesWithTheFullBounds)
{
    GenerateModel(canvas->model.get(), 200);
    int i = 0;
    for (Shape* s : canvas->model->shapes) {
        if (++i % 4 == 0)
            s->text = "Supercalifragilisticexpialidocious interdisciplinarity";
        else if (i % 4 == 1)
            s->text = "a b c d e f g h i j k l m n o p q r s t";
    }
    int reached = 0, missed = 0;
    for (int x = -400; x < 10000; x += 700)
        for (int y = -400; y < 6000; y += 500)
            for (const wxSize& size : {wxSize(60, 40), wxSize(900, 700)}) {
                const wxRect area(wxPoint(x, y), size);
                for (Shape* s : canvas->model->shapes) {
                    const bool full = DrawingBounds(s, 96.0 / 72.0).Intersects(area);
                    EXPECT_EQ(DrawingReaches(s, 96.0 / 72.0, area), full)
                        << modelxml::KindName(s->Kind()) << " at " << s->rect.x << "," << s->rect.y;
                    (full ? reached : missed)++;
                }
            }
    // Both answers were given many times, or the agreement proves little.
    EXPECT_GT(reached, 100);
    EXPECT_GT(missed, 1000);
    ClearModel(canvas->model.get());
}

// The bounds a window keeps between paints: made only by a second paint of one revision, in
// drawing order, and never answered for a model whose lists changed size, whatever the
// revision says.
TEST_F(PaintTest, KeptBoundsServeOnlyTheRevisionTheyWereMadeFor)
{
    Model& model = *canvas->model;
    GenerateModel(&model, 120);
    const double ppp = 96.0 / 72.0;
    auto expectDrawingOrder = [&](const std::vector<DrawingIndex::Entry>& entries,
                                  bool clustersFirst) {
        size_t i = 0;
        auto expect = [&](Shape* s, bool topLevelList) {
            ASSERT_LT(i, entries.size());
            EXPECT_EQ(entries[i].element, s) << i;
            const bool skipped = topLevelList && s->IsClustered;
            EXPECT_EQ(entries[i].skipped, skipped) << i;
            if (!skipped) {
                EXPECT_EQ(entries[i].bounds, DrawingBounds(s, ppp)) << i;
            }
            ++i;
        };
        if (!clustersFirst)
            for (Shape* s : model.shapes)
                expect(s, true);
        for (Cluster* c : model.clusters)
            expect(c, false);
        if (clustersFirst)
            for (Shape* s : model.shapes)
                expect(s, true);
        for (Arrow* a : model.arrows)
            expect(a, false);
        EXPECT_EQ(i, entries.size());
    };
    ASSERT_FALSE(model.clusters.empty());

    DrawingIndex index;
    EXPECT_EQ(index.For(model, ppp, false, 1), nullptr) << "the first paint of a revision";
    const std::vector<DrawingIndex::Entry>* entries = index.For(model, ppp, false, 1);
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(index.Holds(1));
    expectDrawingOrder(*entries, false);
    EXPECT_EQ(index.For(model, ppp, false, 1), entries);

    EXPECT_EQ(index.For(model, ppp, false, 2), nullptr) << "a new revision";
    EXPECT_FALSE(index.Holds(2));
    ASSERT_NE(index.For(model, ppp, false, 2), nullptr);

    // An element added with no word to the keeper is in the next answer all the same.
    Shape* added = model.AddCircle(wxPoint(100, 100));
    entries = index.For(model, ppp, false, 2);
    ASSERT_NE(entries, nullptr);
    expectDrawingOrder(*entries, false);
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(),
                            [&](const DrawingIndex::Entry& e) { return e.element == added; }));

    // Another drawing order, or another device, is another index.
    entries = index.For(model, ppp, true, 2);
    ASSERT_NE(entries, nullptr);
    expectDrawingOrder(*entries, true);
    entries = index.For(model, 2 * ppp, true, 2);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ((*entries)[0].bounds, DrawingBounds(model.clusters.front(), 2 * ppp));
    ClearModel(&model);
}

// Repaints of an unchanged view cull by the bounds kept from an earlier paint; every edit the
// window hears of shows in the next picture exactly as drawing every element shows it.
TEST_F(PaintTest, EditsBetweenRepaintsShowInTheNextPicture)
{
    host->SetClientSize(1000, 800);
    canvas->SetSize(1000, 800);
    canvas->SetVirtualSize(30000, 30000);
    testsupport::Pump(20);
    GenerateModel(canvas->model.get(), 300);
    canvas->Refresh();
    auto expectAsDrawnWhole = [&](const char* what) {
        SCOPED_TRACE(what);
        canvas->cullPainting = false;
        const wxImage all = RenderCanvas(canvas);
        canvas->cullPainting = true;
        // The first paint of a change looks at every element, a later one at the kept bounds
        // (after the free titles have taken the size of their texts).
        for (int paint = 0; paint < 3 && !canvas->drawingIndex.Holds(canvas->elementsRevision);
             ++paint)
            EXPECT_TRUE(SamePixels(RenderCanvas(canvas), all)) << "paint " << paint;
        ASSERT_TRUE(canvas->drawingIndex.Holds(canvas->elementsRevision));
        EXPECT_TRUE(SamePixels(RenderCanvas(canvas), all)) << "from the kept bounds";
    };
    expectAsDrawnWhole("as made");

    // Free titles below the view take the size of their texts when they are first drawn, as
    // the view is scrolled to them: the kept bounds follow and stay in use.
    for (int x = 100; x < 1000; x += 150) {
        Shape* title = canvas->model->MakeElement(ElementKind::Title, wxPoint(x, 1700));
        title->text = "a title first drawn late";
        canvas->model->AppendElement(title);
    }
    canvas->Refresh();
    RenderCanvas(canvas);
    RenderCanvas(canvas);
    ASSERT_TRUE(canvas->drawingIndex.Holds(canvas->elementsRevision));
    const unsigned long boxes = Shape::BoxesLaidOut();
    canvas->ScrollToOrigin(wxPoint(0, 1200));
    const wxImage scrolled = RenderCanvas(canvas);
    ASSERT_GT(Shape::BoxesLaidOut(), boxes) << "the titles were laid out as they came into view";
    EXPECT_TRUE(canvas->drawingIndex.Holds(canvas->elementsRevision));
    {
        wxBitmap probe(8, 8, 24);
        wxMemoryDC dc(probe);
        const double ppp = std::max(dc.GetPPI().y, 96) / 72.0;
        const std::vector<DrawingIndex::Entry>* entries = canvas->drawingIndex.For(
            *canvas->model, ppp, canvas->model->shapesOnTop, canvas->elementsRevision);
        ASSERT_NE(entries, nullptr);
        for (const DrawingIndex::Entry& e : *entries) {
            if (!e.skipped) {
                EXPECT_EQ(e.bounds, DrawingBounds(e.element, ppp));
            }
        }
    }
    canvas->cullPainting = false;
    EXPECT_TRUE(SamePixels(scrolled, RenderCanvas(canvas)));
    canvas->cullPainting = true;
    canvas->Scroll(0, 0);

    // The shape lowest in the model, below the view, dragged into its middle.
    Shape* lowest = nullptr;
    for (Shape* s : canvas->model->shapes)
        if (s->Kind() != ElementKind::Title && (!lowest || s->rect.y > lowest->rect.y))
            lowest = s;
    ASSERT_NE(lowest, nullptr);
    ASSERT_GT(lowest->rect.y, 1000);
    {
        ModelEdit edit(*canvas->model);
        lowest->MoveBy(wxPoint(400, 300) - lowest->rect.GetPosition());
    }
    expectAsDrawnWhole("a shape moved into view");

    Shape* inView = canvas->FindShapeAt(lowest->GetCentre());
    ASSERT_NE(inView, nullptr);
    inView->text = "Supercalifragilisticexpialidocious interdisciplinarity";
    canvas->model->Changed();
    expectAsDrawnWhole("a text made longer");

    canvas->DeleteShape(inView);
    expectAsDrawnWhole("the shape deleted");
    canvas->Undo();
    expectAsDrawnWhole("the deletion undone");
    ClearModel(canvas->model.get());
}

// So far out that a shape is a few pixels across the view is a map: every closed shape a block
// of the colour its plain fill has, where the full drawing puts it, and the selection red.
TEST_F(PaintTest, AViewFarOutIsAMapOfBlocksWhereTheShapesAre)
{
    host->SetClientSize(1000, 800);
    canvas->SetSize(1000, 800);
    testsupport::Pump(20);
    GenerateModel(canvas->model.get(), 2000);
    const wxColour colours[] = {wxColour(40, 90, 200), wxColour(30, 160, 60),
                                wxColour(230, 140, 20)};
    std::vector<Shape*> closed;
    for (Shape* s : canvas->model->shapes)
        if (!s->IsClustered && s->Kind() != ElementKind::Title && s->Kind() != ElementKind::Line) {
            s->fillColor = colours[closed.size() % 3];
            closed.push_back(s);
        }
    ASSERT_GT(closed.size(), 1000u);
    canvas->model->Select(closed[100]);
    canvas->view.zoom = 0.015;
    canvas->Scroll(0, 0);
    canvas->Refresh();
    const wxImage map = RenderCanvas(canvas);
    auto plain = [](const wxColour& c) {
        const wxColour light = Shape::LightColour(c), dark = Shape::DarkColour(c);
        return wxColour((light.Red() + dark.Red()) / 2, (light.Green() + dark.Green()) / 2,
                        (light.Blue() + dark.Blue()) / 2);
    };
    auto near = [](const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
                   std::abs(a.Blue() - b.Blue()) <
               60;
    };
    // An arrow or a neighbour may lie over a shape's middle pixel; nearly every one shows.
    size_t showing = 0;
    for (Shape* s : closed) {
        const wxPoint at = canvas->ToDevice(s->GetCentre());
        ASSERT_TRUE(wxRect(map.GetSize()).Contains(at));
        const wxColour want = s->selected ? *wxRED : plain(s->fillColor);
        showing += near(At(map, at.x, at.y), want);
    }
    EXPECT_GT(showing, closed.size() * 95 / 100);
    EXPECT_EQ(At(map, canvas->ToDevice(closed[100]->GetCentre()).x,
                 canvas->ToDevice(closed[100]->GetCentre()).y),
              *wxRED);
    // Beyond the model the map is the background.
    EXPECT_EQ(At(map, 990, 790), canvas->GetBackgroundColour());

    // Drawn whole, the same view puts its shapes in the same places.
    canvas->paintLevelOfDetail = false;
    const wxImage whole = RenderCanvas(canvas);
    canvas->paintLevelOfDetail = true;
    size_t inkedInBoth = 0;
    for (Shape* s : closed) {
        const wxPoint at = canvas->ToDevice(s->GetCentre());
        inkedInBoth += At(whole, at.x, at.y) != canvas->GetBackgroundColour() &&
                       At(map, at.x, at.y) != canvas->GetBackgroundColour();
    }
    EXPECT_GT(inkedInBoth, closed.size() * 95 / 100);
    ClearModel(canvas->model.get());
}

namespace {

// The largest difference between a pixel of `a` and the nearest match for it among the pixels
// of `b` within `reach` pixels: 0 for the same picture, small for one moved by a fraction of
// a pixel, large for anything else.
int Mismatch(const wxImage& a, const wxImage& b, int reach)
{
    int worst = 0;
    const int w = a.GetWidth(), h = a.GetHeight();
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int best = 255;
            for (int dy = -reach; dy <= reach && best > 0; ++dy)
                for (int dx = -reach; dx <= reach && best > 0; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    if (bx < 0 || by < 0 || bx >= w || by >= h)
                        continue;
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d = std::max(d, std::abs(int(pa[(size_t(y) * w + x) * 3 + c]) -
                                                 int(pb[(size_t(by) * w + bx) * 3 + c])));
                    best = std::min(best, d);
                }
            worst = std::max(worst, best);
        }
    return worst;
}

} // namespace

// Bodies are stamped from copies made once for each look, on the screen and on bitmaps alike.
// Where a body stands on whole pixels the copy is the body drawn in place, but for the rounding
// of laying one picture over another; elsewhere it stands at the nearest whole pixel.
TEST_F(PaintTest, StampedBodiesAreTheBodiesDrawn)
{
    GenerateModel(canvas->model.get(), 120);
    canvas->Scroll(0, 0);
    struct Case {
        double zoom;
        int reach;
        int tolerance;
    } cases[] = {{1.0, 0, 3}, {2.0, 0, 3}, {0.5, 1, 128}, {0.63, 1, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        canvas->view.zoom = c.zoom;
        SetBodyStamping(false);
        const wxImage drawn = RenderCanvas(canvas);
        canvas->Refresh();
        const wxImage drawnOnScreen = testsupport::GrabClient(canvas);
        SetBodyStamping(true);
        ForgetBodySprites();
        const wxImage stamped = RenderCanvas(canvas);
        canvas->Refresh();
        const wxImage stampedOnScreen = testsupport::GrabClient(canvas);
        EXPECT_GT(BodySpriteCount(), 0u);
        EXPECT_LE(Mismatch(stamped, drawn, c.reach), c.tolerance);
        EXPECT_LE(Mismatch(drawn, stamped, c.reach), c.tolerance);
        EXPECT_LE(Mismatch(stampedOnScreen, drawnOnScreen, c.reach), c.tolerance);
        EXPECT_LE(Mismatch(drawnOnScreen, stampedOnScreen, c.reach), c.tolerance);
    }
    ClearModel(canvas->model.get());
}

// One copy serves every body of a look at a scale; another look or another scale gets its own.
TEST_F(PaintTest, BodiesOfOneLookShareOneCopy)
{
    ClearModel(canvas->model.get());
    for (int i = 0; i < 12; ++i)
        canvas->model->AddRectangle(wxPoint(60 + (i % 4) * 180, 60 + (i / 4) * 150), 0);
    ForgetBodySprites();
    const size_t before = BodySpritesMade();
    RenderCanvas(canvas);
    EXPECT_EQ(BodySpritesMade(), before + 1);
    RenderCanvas(canvas);
    EXPECT_EQ(BodySpritesMade(), before + 1);

    (*std::next(canvas->model->shapes.begin(), 5))->fillColor = *wxRED;
    RenderCanvas(canvas);
    EXPECT_EQ(BodySpritesMade(), before + 2);

    canvas->view.zoom = 0.8;
    RenderCanvas(canvas);
    EXPECT_EQ(BodySpritesMade(), before + 4);
    ClearModel(canvas->model.get());
}

// A body turned inside out, as a damaged file may give it, is drawn as it always was, without a
// copy; so is one too large for a copy.
TEST_F(PaintTest, BodiesNoCopyCanServeAreDrawn)
{
    ClearModel(canvas->model.get());
    const wxSize sizes[] = {{-80, 40}, {120, -60}, {6000, 4000}};
    int x = 40;
    for (const wxSize& size : sizes) {
        Shape* s = canvas->model->AddRectangle(wxPoint(x, 60), 0);
        s->rect = wxRect(wxPoint(x, 60), size);
        x += 150;
    }
    ForgetBodySprites();
    const size_t before = BodySpritesMade();
    for (double z : {1.0, 0.37, 3.0}) {
        canvas->view.zoom = z;
        SetBodyStamping(false);
        const wxImage drawn = RenderCanvas(canvas);
        SetBodyStamping(true);
        const wxImage stamped = RenderCanvas(canvas);
        EXPECT_TRUE(SamePixels(drawn, stamped)) << "zoom " << z;
    }
    EXPECT_EQ(BodySpritesMade(), before);
    ClearModel(canvas->model.get());
}
