// Zooming the view: the real mouse wheel, the keys' zoom steps and their limits, the animated
// Zoom in and Zoom out of the ribbon, Zoom to fit, a scrollable area that reaches the whole
// model, and the zoom items of the menu as GTK shows them.
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ModelGenerator.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/TextMeasure.h"
#include "shapes/Title.h"

using testsupport::GrabClient;
using testsupport::Pump;
using testsupport::RenderCanvas;
using testsupport::WaitFor;

namespace {

// Turns the real wheel: XTest buttons 4 (up) and 5 (down), which wxUIActionSimulator does not
// offer. The libraries are already loaded by the toolkit.
bool WheelClicks(int clicks)
{
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using FakeButton = int (*)(void*, unsigned, int, unsigned long);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!x11 || !xtst)
        return false;
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    auto fake = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (!open || !close || !flush || !fake)
        return false;
    void* display = open(nullptr);
    if (!display)
        return false;
    const unsigned button = clicks > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(clicks); ++i) {
        fake(display, button, 1, 0);
        fake(display, button, 0, 0);
    }
    flush(display);
    close(display);
    return true;
}

void Click(VorlentFrame* frame, wxRibbonButtonBar* bar, int id)
{
    wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
    event.SetEventObject(bar);
    frame->GetEventHandler()->ProcessEvent(event);
}

// The model point a window point shows, in exact arithmetic, and back.
wxRealPoint ModelAt(VorlentCanvas* c, const wxPoint& p)
{
    const wxPoint o = c->GetViewOrigin();
    return wxRealPoint((p.x + o.x) / c->view.zoom, (p.y + o.y) / c->view.zoom);
}
wxRealPoint WindowAt(VorlentCanvas* c, const wxRealPoint& m)
{
    const wxPoint o = c->GetViewOrigin();
    return wxRealPoint(m.x * c->view.zoom - o.x, m.y * c->view.zoom - o.y);
}

class ZoomTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(WaitFor([&] { return canvas->IsShownOnScreen(); }));
        // Room to scroll in every direction, so that no step is cut short by an edge.
        canvas->model->AddRectangle(wxPoint(2600, 2600), 0);
        canvas->UpdateVirtualSize();
        canvas->ScrollToOrigin(wxPoint(700, 500));
        Pump(20);
        const wxSize client = canvas->GetClientSize();
        pointer = wxPoint(client.x / 2 + 37, client.y / 2 - 21);
    }

    // Runs the animation to its end, tick by tick, without waiting for the timer; returns the
    // number of ticks that changed the zoom.
    int RunAnimation(const std::function<void()>& afterTick = {})
    {
        canvas->zoomTimer.Stop();
        int ticks = 0;
        wxTimerEvent tick(canvas->zoomTimer);
        for (int guard = 0; guard < 100; ++guard) {
            const double before = canvas->view.zoom;
            canvas->zoomTimer.Start(1000);
            canvas->OnTimer(tick);
            if (!canvas->zoomTimer.IsRunning())
                break;
            canvas->zoomTimer.Stop();
            ticks += canvas->view.zoom != before;
            if (afterTick)
                afterTick();
        }
        return ticks;
    }

    wxString ZoomText() { return frame->GetStatusBar()->GetStatusText(2); }

    VorlentCanvas* canvas = nullptr;
    wxPoint pointer;
    wxUIActionSimulator sim;
};

} // namespace

TEST_F(ZoomTest, TheWheelZoomsAboutThePointerAndBack)
{
    const wxPoint screen = canvas->ClientToScreen(pointer);
    sim.MouseMove(screen);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == screen; }));
    Pump(30);
    const wxRealPoint under = ModelAt(canvas, pointer);

    for (int i = 1; i <= 5; ++i) {
        const double before = canvas->view.zoom;
        ASSERT_TRUE(WheelClicks(1));
        ASSERT_TRUE(WaitFor([&] { return canvas->view.zoom != before; })) << "wheel click " << i;
        Pump(20);
        // The toolkit does not scroll on top of the zoom: the same point stays under the pointer.
        const wxRealPoint now = WindowAt(canvas, under);
        EXPECT_NEAR(now.x, pointer.x, 1.0) << i;
        EXPECT_NEAR(now.y, pointer.y, 1.0) << i;
    }
    EXPECT_NEAR(canvas->view.zoom, 2.48832, 1e-9);
    EXPECT_EQ(ZoomText(), "Zoom level : 249%");

    for (int i = 1; i <= 5; ++i) {
        const double before = canvas->view.zoom;
        ASSERT_TRUE(WheelClicks(-1));
        ASSERT_TRUE(WaitFor([&] { return canvas->view.zoom != before; })) << "wheel click " << i;
        Pump(20);
        const wxRealPoint now = WindowAt(canvas, under);
        EXPECT_NEAR(now.x, pointer.x, 1.0) << i;
        EXPECT_NEAR(now.y, pointer.y, 1.0) << i;
    }
    EXPECT_NEAR(canvas->view.zoom, 1.0, 1e-9);
    EXPECT_EQ(ZoomText(), "Zoom level : 100%");
}

TEST_F(ZoomTest, KeyStepsKeepThePointAndStopAtTheLimits)
{
    const wxRealPoint under = ModelAt(canvas, pointer);
    // A held key: the steps go on until the zoom before a step is past the limit.
    for (int i = 0; i < 40; ++i) {
        canvas->ZoomIn(pointer);
        const wxRealPoint now = WindowAt(canvas, under);
        ASSERT_NEAR(now.x, pointer.x, 1.0) << "step " << i << " zoom " << canvas->view.zoom;
        ASSERT_NEAR(now.y, pointer.y, 1.0) << "step " << i << " zoom " << canvas->view.zoom;
    }
    EXPECT_NEAR(canvas->view.zoom, std::pow(1.2, 13), 1e-9);
    for (int i = 0; i < 60; ++i)
        canvas->ZoomOut(pointer);
    EXPECT_NEAR(canvas->view.zoom, std::pow(1.2, -13), 1e-9);

    struct Case {
        double from;
        bool in;
        double to;
    } cases[] = {{9.9, true, 11.88},        {10.0, true, 10.0}, {12.0, true, 12.0},
                 {0.11, false, 0.11 / 1.2}, {0.1, false, 0.1},  {0.05, false, 0.05}};
    for (const Case& c : cases) {
        canvas->view.zoom = c.from;
        canvas->SetScale(c.from, c.from);
        if (c.in)
            canvas->ZoomIn(pointer);
        else
            canvas->ZoomOut(pointer);
        EXPECT_NEAR(canvas->view.zoom, c.to, 1e-9) << c.from << (c.in ? " in" : " out");
    }
}

TEST_F(ZoomTest, RibbonZoomAnimatesToItsTargetAndRefusesPastTheLimits)
{
    // From the ribbon the pointer is over the ribbon, not the model: the view's middle stays.
    const wxRect ribbon = frame->zoomBar->GetScreenRect();
    const wxPoint onRibbon(ribbon.x + ribbon.width / 2, ribbon.y + ribbon.height / 2);
    sim.MouseMove(onRibbon);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == onRibbon; }));
    const wxSize client = canvas->GetClientSize();
    const wxPoint middle(client.x / 2, client.y / 2);
    const wxRealPoint under = ModelAt(canvas, middle);
    Click(frame, frame->zoomBar, ID_ZOOM_IN);
    ASSERT_TRUE(canvas->zoomTimer.IsRunning());
    EXPECT_DOUBLE_EQ(canvas->targetZoom, 1.2);
    // Another Zoom in while it runs changes nothing.
    Click(frame, frame->zoomBar, ID_ZOOM_IN);
    Click(frame, frame->zoomBar, ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(canvas->startZoom, 1.0);
    EXPECT_DOUBLE_EQ(canvas->targetZoom, 1.2);

    std::vector<wxString> texts;
    const int ticks = RunAnimation([&] {
        texts.push_back(ZoomText());
        const wxRealPoint now = WindowAt(canvas, under);
        EXPECT_NEAR(now.x, middle.x, 1.0) << canvas->view.zoom;
        EXPECT_NEAR(now.y, middle.y, 1.0) << canvas->view.zoom;
    });
    EXPECT_EQ(ticks, 10);
    EXPECT_DOUBLE_EQ(canvas->view.zoom, 1.2);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "Zoom level : 102%");
    EXPECT_EQ(texts.back(), "Zoom level : 120%");

    // The real timer gets there on its own.
    canvas->view.zoom = 9.5;
    canvas->SetScale(9.5, 9.5);
    Click(frame, frame->zoomBar, ID_ZOOM_IN);
    ASSERT_TRUE(WaitFor([&] { return !canvas->zoomTimer.IsRunning(); }, 3000));
    EXPECT_NEAR(canvas->view.zoom, 11.4, 1e-9);

    for (double from : {10.0, 11.4}) {
        canvas->view.zoom = from;
        Click(frame, frame->zoomBar, ID_ZOOM_IN);
        EXPECT_FALSE(canvas->zoomTimer.IsRunning()) << from;
    }
    canvas->view.zoom = 0.1;
    Click(frame, frame->zoomBar, ID_ZOOM_OUT);
    EXPECT_FALSE(canvas->zoomTimer.IsRunning());
    EXPECT_DOUBLE_EQ(canvas->view.zoom, 0.1);
}

TEST_F(ZoomTest, ZoomToFitShowsTheWholeModel)
{
    ClearModel(canvas->model.get());
    // Nothing to fit: nothing happens.
    Click(frame, frame->zoomBar, ID_ZOOM_FIT);
    EXPECT_FALSE(canvas->zoomTimer.IsRunning());
    EXPECT_DOUBLE_EQ(canvas->view.zoom, 1.0);

    GenerateModel(canvas->model.get(), 300);
    canvas->UpdateVirtualSize();
    Click(frame, frame->zoomBar, ID_ZOOM_FIT);
    ASSERT_TRUE(canvas->zoomTimer.IsRunning());
    const double target = canvas->targetZoom;
    EXPECT_EQ(RunAnimation(), 20);
    EXPECT_DOUBLE_EQ(canvas->view.zoom, target);
    EXPECT_EQ(ZoomText(), wxString::Format("Zoom level : %.0f%%", target * 100));

    const wxRect visible(canvas->GetClientSize());
    for (Shape* s : canvas->model->shapes) {
        wxRect r = s->rect;
        if (s->Kind() == ElementKind::Line)
            r = wxRect(static_cast<Line*>(s)->start, static_cast<Line*>(s)->end);
        EXPECT_TRUE(visible.Contains(canvas->ToDevice(r.GetTopLeft())) &&
                    visible.Contains(canvas->ToDevice(r.GetBottomRight())))
            << r.x << "," << r.y;
    }
    ClearModel(canvas->model.get());
}

// Each step shows once, when it is complete: painted before the next tick (the timer outranks
// painting, so a step left to the toolkit could go unseen), and never half-way, at the new
// scale but the old position, when the shrinking scrollable area pulls the view back.
TEST_F(ZoomTest, EveryStepOfAnAnimationIsPaintedOnceWhenComplete)
{
    GenerateModel(canvas->model.get(), 300);
    canvas->UpdateVirtualSize();
    canvas->ScrollToOrigin(wxPoint(2000, 1500));
    Pump(20);
    int paints = 0;
    std::vector<wxPoint> paintedAt;
    auto count = [&](wxPaintEvent& event) {
        ++paints;
        paintedAt.push_back(canvas->GetViewOrigin());
        event.Skip();
    };
    canvas->Bind(wxEVT_PAINT, count);
    const wxSize before = canvas->GetVirtualSize();
    Click(frame, frame->zoomBar, ID_ZOOM_FIT);
    ASSERT_TRUE(canvas->zoomTimer.IsRunning());
    int step = 0;
    EXPECT_EQ(RunAnimation([&] {
                  ++step;
                  EXPECT_EQ(paints, step) << "after step " << step;
                  if (!paintedAt.empty()) {
                      EXPECT_EQ(paintedAt.back(), canvas->GetViewOrigin()) << "step " << step;
                  }
              }),
              20);
    canvas->Unbind(wxEVT_PAINT, count);
    // The area did shrink on the way, or the half-way paint was never risked.
    EXPECT_LT(canvas->GetVirtualSize().x, before.x);
    ClearModel(canvas->model.get());
}

// The views an animation plans to lay its texts out for are the ones its steps show, for the
// Zoom in of the ribbon and for Zoom to fit, with room to scroll and against the ends of the
// scrollable area, where the view stops at the area's very end (give or take scroll bars that
// come or go on the way).
TEST_F(ZoomTest, AnAnimationShowsTheViewsItPlanned)
{
    auto check = [&](int command) {
        SCOPED_TRACE(command);
        Click(frame, frame->zoomBar, command);
        ASSERT_TRUE(canvas->zoomTimer.IsRunning());
        canvas->PlanViewsAhead();
        const std::vector<VorlentCanvas::ViewAhead> planned = canvas->viewsAhead;
        const wxSize plannedClient = canvas->GetClientSize();
        ASSERT_EQ(planned.size(), size_t(canvas->animSteps));
        size_t step = 0;
        RunAnimation([&] {
            ASSERT_LT(step, planned.size());
            SCOPED_TRACE(step + 1);
            EXPECT_EQ(planned[step].step, int(step) + 1);
            EXPECT_EQ(planned[step].zoom, canvas->view.zoom);
            // Scroll bars that come or go on the way change the room by their width.
            const wxSize bars = plannedClient - canvas->GetClientSize();
            EXPECT_LE(std::abs(planned[step].origin.x - canvas->GetViewOrigin().x),
                      std::abs(bars.x));
            EXPECT_LE(std::abs(planned[step].origin.y - canvas->GetViewOrigin().y),
                      std::abs(bars.y));
            const wxSize room = canvas->GetVirtualSize() - canvas->GetClientSize();
            EXPECT_LE(canvas->GetViewOrigin().x, std::max(0, room.x));
            EXPECT_LE(canvas->GetViewOrigin().y, std::max(0, room.y));
            ++step;
        });
        EXPECT_EQ(step, planned.size());
        EXPECT_TRUE(canvas->viewsAhead.empty());
    };
    // With room to scroll every way.
    check(ID_ZOOM_IN);
    GenerateModel(canvas->model.get(), 300);
    canvas->UpdateVirtualSize();
    canvas->ScrollToOrigin(wxPoint(2000, 700));
    Pump(20);
    check(ID_ZOOM_FIT);
    // The whole model in the window: nothing to scroll over.
    check(ID_ZOOM_IN);
    ClearModel(canvas->model.get());
}

namespace {

// The same pixels, but for a strip along the right and bottom edges, where the toolkit's
// scroll bars come and go over the view.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    const wxRect inside(0, 0, a.GetWidth() - 24, a.GetHeight() - 24);
    const wxImage ia = a.GetSubImage(inside), ib = b.GetSubImage(inside);
    return std::memcmp(ia.GetData(), ib.GetData(), size_t(inside.width) * inside.height * 3) == 0;
}

} // namespace

// The texts of a view about to be shown, laid out beforehand on the surface that follows the
// screen, are the very ones its paint draws: the paint lays none out itself, and shows the
// pixels of a paint that laid out every text on its own. At zooms where the picture must be
// exact, and at a far one.
TEST_F(ZoomTest, TextsLaidOutAheadAreTheOnesThePaintDraws)
{
    GenerateModel(canvas->model.get(), 300);
    canvas->UpdateVirtualSize();
    canvas->Refresh();
    canvas->Update();
    ASSERT_TRUE(canvas->layoutSurface.IsReady());
    const wxSize client = canvas->GetClientSize();
    for (double z : {0.6, 1.3, 0.3}) {
        SCOPED_TRACE(z);
        // The middle of the model's rows, away from the top-left corner.
        const wxPoint origin(static_cast<int>(3000 * z) - client.x / 2,
                             std::max(0, static_cast<int>(900 * z) - client.y / 2));
        ForgetMeasuredText();
        canvas->animStep = 0;
        canvas->viewsAhead = {{1, z, origin}};
        canvas->viewAheadNext = 0;
        canvas->LayOutAhead(std::chrono::steady_clock::now() + std::chrono::seconds(60));
        EXPECT_TRUE(canvas->viewsAhead.empty());
        const size_t laidOutAhead = LaidOutTextCount();

        canvas->view.zoom = z;
        canvas->SetScale(z, z);
        canvas->UpdateVirtualSize();
        canvas->ScrollToOrigin(origin);
        ASSERT_EQ(canvas->GetViewOrigin(), origin);
        canvas->Refresh();
        // Counted over the paint alone: idle time goes on to lay out the next zoom steps.
        canvas->Update();
        EXPECT_EQ(LaidOutTextCount(), laidOutAhead);
        const wxImage ahead = GrabClient(canvas);

        ForgetMeasuredText();
        canvas->Refresh();
        const wxImage fresh = GrabClient(canvas);
        // The paint did lay texts out this time: the view has some.
        EXPECT_GT(LaidOutTextCount(), laidOutAhead);
        EXPECT_TRUE(SamePixels(ahead, fresh));
    }
    ClearModel(canvas->model.get());
}

// After a step of the wheel or the keys, one more step either way is laid out while the canvas
// is idle: the next step lays out no text in its paint, going on out or coming back in.
TEST_F(ZoomTest, TheNextZoomStepFindsItsTextsLaidOut)
{
    GenerateModel(canvas->model.get(), 300);
    canvas->UpdateVirtualSize();
    canvas->ScrollToOrigin(wxPoint(2000, 300));
    canvas->Refresh();
    canvas->Update();
    ForgetMeasuredText();
    auto idleUntilLaidOut = [&] {
        for (int i = 0; i < 10000 && !canvas->viewsAhead.empty(); ++i) {
            wxIdleEvent idle;
            canvas->GetEventHandler()->ProcessEvent(idle);
        }
        EXPECT_TRUE(canvas->viewsAhead.empty());
    };
    const wxSize client = canvas->GetClientSize();
    const wxPoint middle(client.x / 2, client.y / 2);
    canvas->ZoomOut(middle);
    canvas->Update();
    idleUntilLaidOut();
    size_t before = LaidOutTextCount();
    canvas->ZoomOut(middle);
    canvas->Update();
    EXPECT_EQ(LaidOutTextCount(), before);
    // The step back lands a rounding away from the zoom shown before.
    idleUntilLaidOut();
    before = LaidOutTextCount();
    canvas->ZoomIn(middle);
    canvas->Update();
    EXPECT_EQ(LaidOutTextCount(), before);
    ClearModel(canvas->model.get());
}

namespace {

// The box around every pixel that is not white, or an empty box.
wxRect InkBox(const wxImage& img)
{
    wxRect box;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) < 250 || img.GetGreen(x, y) < 250 || img.GetBlue(x, y) < 250)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

} // namespace

// Far out, texts are laid out once for every zoom: a further far zoom of the same view lays out
// nothing new, and a far text lands within a pixel of where its exact layout puts it.
TEST_F(ZoomTest, FarTextsAreLaidOutOnceForEveryFarZoom)
{
    ClearModel(canvas->model.get());
    auto* title = new Title("Quarterly growth plan", wxPoint(60, 80), canvas->model.get());
    canvas->model->shapes.push_back(title);
    canvas->SetBackgroundColour(*wxWHITE);
    canvas->ScrollToOrigin(wxPoint(0, 0));
    auto renderAt = [&](double z, bool levelOfDetail) {
        canvas->view.zoom = z;
        canvas->SetScale(z, z);
        canvas->paintLevelOfDetail = levelOfDetail;
        const wxImage img = RenderCanvas(canvas);
        canvas->paintLevelOfDetail = true;
        return img;
    };
    ForgetMeasuredText();
    renderAt(0.33, true);
    const size_t laidOut = LaidOutTextCount();
    for (double z : {0.3, 0.27, 0.24})
        renderAt(z, true);
    EXPECT_EQ(LaidOutTextCount(), laidOut);

    for (double z : {0.33, 0.3, 0.24}) {
        SCOPED_TRACE(z);
        const wxRect far = InkBox(renderAt(z, true));
        const wxRect exact = InkBox(renderAt(z, false));
        ASSERT_FALSE(exact.IsEmpty());
        ASSERT_FALSE(far.IsEmpty());
        EXPECT_LE(std::abs(far.GetLeft() - exact.GetLeft()), 1);
        EXPECT_LE(std::abs(far.GetRight() - exact.GetRight()), 1);
        EXPECT_LE(std::abs(far.GetTop() - exact.GetTop()), 1);
        EXPECT_LE(std::abs(far.GetBottom() - exact.GetBottom()), 1);
    }
    ClearModel(canvas->model.get());
}

TEST_F(ZoomTest, ZoomToFitOfOneShapeTargetsTheSmallerRatio)
{
    // A canvas alone in a window, sized so that its client area is 800 x 600 beside its
    // scroll bars.
    auto* host = new wxFrame(nullptr, wxID_ANY, "fit");
    auto* alone = new VorlentCanvas(host);
    host->Show();
    Pump(30);
    host->SetClientSize(wxSize(800, 600) + alone->GetSize() - alone->GetClientSize());
    ASSERT_TRUE(WaitFor([&] { return alone->GetClientSize() == wxSize(800, 600); }));
    Shape* s = alone->model->AddRectangle(wxPoint(300, 300), 0);
    s->rect = wxRect(250, 275, 100, 50);
    alone->ZoomToFit();
    alone->zoomTimer.Stop();
    // W = 120 and H = 60 with the margins.
    EXPECT_NEAR(alone->targetZoom, 800.0 / 120, 1e-12);
    host->Destroy();
    Pump(20);
}

TEST_F(ZoomTest, AFarShapeOfALoadedModelCanBeScrolledTo)
{
    const wxString dir = testsupport::TestHome() + "/zoomtest";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ClearModel(canvas->model.get());
    Shape* far = canvas->model->AddRectangle(wxPoint(5000, 5000), 0);
    const wxRect farRect = far->rect;
    ASSERT_TRUE(canvas->SaveModel(dir + "/far.vmf"));

    ASSERT_TRUE(frame->OpenModelFile(dir + "/far.vmf"));
    VorlentCanvas* loaded = frame->ActiveCanvas();
    ASSERT_NE(loaded, canvas);
    Pump(30);
    // As far as the scroll bars go.
    loaded->Scroll(1000000, 1000000);
    Pump(20);
    const wxRect visible(loaded->GetClientSize());
    EXPECT_TRUE(visible.Contains(loaded->ToDevice(farRect.GetBottomRight())));
    EXPECT_TRUE(visible.Contains(loaded->ToDevice(farRect.GetTopLeft())));

    // At any zoom.
    loaded->ZoomIn(wxPoint(10, 10));
    loaded->ZoomIn(wxPoint(10, 10));
    loaded->Scroll(1000000, 1000000);
    EXPECT_TRUE(
        wxRect(loaded->GetClientSize()).Contains(loaded->ToDevice(farRect.GetBottomRight())));

    // New elements beyond it are followed as well, once the events of the moment are handled.
    Shape* further = loaded->model->AddCircle(wxPoint(8000, 7000));
    Pump(30);
    loaded->Scroll(1000000, 1000000);
    EXPECT_TRUE(wxRect(loaded->GetClientSize()).Contains(loaded->ToDevice(further->GetCentre())));

    // Placing new elements still searches the first 2000 x 2000 only.
    const int wide = std::max(2000, loaded->GetClientSize().x) + 100;
    EXPECT_GT(loaded->GetVirtualSize().x, wide);
    EXPECT_EQ(FindFreePlace(*loaded->model, wxSize(wide, 10), nullptr), wxPoint(-1, -1));
}

// A model reaching left of and above its zero: the scrollable area covers it with the same
// margin as beyond its other edges, from the scroll bars and from a file read again, and the
// coordinates stored stay as they were.
TEST_F(ZoomTest, AModelLeftOfAndAboveItsZeroCanBeScrolledTo)
{
    const wxString dir = testsupport::TestHome() + "/zoomtest";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ClearModel(canvas->model.get());
    Shape* far = canvas->model->AddRectangle(wxPoint(-900, -700), 0);
    canvas->model->AddCircle(wxPoint(300, 200));
    const wxRect farRect = far->rect;
    canvas->UpdateVirtualSize();
    EXPECT_EQ(canvas->ScrollArea().GetTopLeft(), farRect.GetTopLeft() - wxPoint(200, 200));
    // Both scroll bars at their start.
    canvas->Scroll(0, 0);
    Pump(20);
    EXPECT_EQ(canvas->ToDevice(farRect.GetTopLeft()), wxPoint(200, 200));
    EXPECT_EQ(canvas->ToLogical(wxPoint(200, 200)), farRect.GetTopLeft());
    // The view's origin says the same.
    EXPECT_EQ(canvas->GetViewOrigin(), farRect.GetTopLeft() - wxPoint(200, 200));

    // A shape moved further out while the user edits grows the area when the canvas is idle,
    // and the view keeps showing what it showed.
    canvas->ScrollToOrigin(wxPoint(100, 100));
    Pump(20);
    const wxPoint before = canvas->GetViewOrigin();
    far->MoveBy(wxPoint(-1000, 0));
    canvas->Refresh();
    Pump(30);
    EXPECT_EQ(canvas->ScrollArea().x, far->rect.x - 200);
    EXPECT_EQ(canvas->GetViewOrigin(), before);

    // Saved and read again: the numbers in the file are the model's own, and the view opens
    // where it was.
    const wxRect movedRect = far->rect;
    ASSERT_TRUE(canvas->SaveModel(dir + "/negative.vmf"));
    wxString xml;
    ASSERT_TRUE(wxFile(dir + "/negative.vmf").ReadAll(&xml));
    EXPECT_NE(xml.Find(wxString::Format("x=\"%d\" y=\"%d\"", movedRect.x, movedRect.y)),
              wxNOT_FOUND);
    ASSERT_TRUE(frame->OpenModelFile(dir + "/negative.vmf"));
    VorlentCanvas* loaded = frame->ActiveCanvas();
    ASSERT_NE(loaded, canvas);
    Pump(30);
    int ppu = 0, ppuY = 0;
    loaded->GetScrollPixelsPerUnit(&ppu, &ppuY);
    EXPECT_LE(std::abs(loaded->GetViewOrigin().x - before.x), ppu);
    EXPECT_LE(std::abs(loaded->GetViewOrigin().y - before.y), ppuY);
    loaded->Scroll(0, 0);
    EXPECT_EQ(loaded->ToDevice(movedRect.GetTopLeft()), wxPoint(200, 200));
    EXPECT_EQ(loaded->model->shapes.front()->rect, movedRect);
}

// Zoom to fit shows every element of a model on both sides of its zero, the model's middle in
// the window's middle, and so too for a model much wider than high, whose whole scrollable area
// is lower than the window once it fits.
TEST_F(ZoomTest, ZoomToFitCentresAModelOnBothSidesOfItsZero)
{
    struct Case {
        const char* name;
        std::vector<wxPoint> centres;
    } cases[] = {
        {"both sides", {wxPoint(-1500, -900), wxPoint(400, 300), wxPoint(-200, 700)}},
        {"wide and low", {wxPoint(-9000, -50), wxPoint(9000, 50)}},
        {"one small shape up left", {wxPoint(-40, -40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearModel(canvas->model.get());
        canvas->view.zoom = 1;
        canvas->SetScale(1, 1);
        canvas->UpdateVirtualSize();
        canvas->ScrollToOrigin(wxPoint(0, 0));
        wxRect box;
        for (const wxPoint& p : c.centres) {
            Shape* s = canvas->model->AddRectangle(p, 0);
            box = box.IsEmpty() ? s->rect : box.Union(s->rect);
        }
        canvas->UpdateVirtualSize();
        Click(frame, frame->zoomBar, ID_ZOOM_FIT);
        ASSERT_TRUE(canvas->zoomTimer.IsRunning());
        RunAnimation();
        Pump(20);
        const wxRect visible(canvas->GetClientSize());
        const wxPoint topLeft = canvas->ToDevice(box.GetTopLeft());
        const wxPoint bottomRight = canvas->ToDevice(box.GetBottomRight());
        EXPECT_TRUE(visible.Contains(topLeft) && visible.Contains(bottomRight))
            << topLeft.x << "," << topLeft.y << " " << bottomRight.x << "," << bottomRight.y;
        const wxPoint middle = (topLeft + bottomRight) / 2;
        EXPECT_NEAR(middle.x, visible.width / 2, 2);
        EXPECT_NEAR(middle.y, visible.height / 2, 2);
    }
    ClearModel(canvas->model.get());
}

TEST_F(ZoomTest, TheMenuShowsTheZoomKeysAsWritten)
{
    // What GTK draws: every label inside the native item, the accelerator GTK binds to it.
    auto shown = [&](int id, bool& bound) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        wxString text;
        bound = false;
        if (!item || !item->GetMenuItem())
            return text;
        GList* accels = gtk_widget_list_accel_closures(item->GetMenuItem());
        bound = accels != nullptr;
        g_list_free(accels);
        std::vector<GtkWidget*> todo{gtk_bin_get_child(GTK_BIN(item->GetMenuItem()))};
        while (!todo.empty()) {
            GtkWidget* w = todo.front();
            todo.erase(todo.begin());
            if (GTK_IS_LABEL(w)) {
                if (!text.empty())
                    text += "\t";
                text += wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(w)));
            } else if (GTK_IS_CONTAINER(w)) {
                GList* children = gtk_container_get_children(GTK_CONTAINER(w));
                for (GList* c = children; c; c = c->next)
                    todo.push_back(GTK_WIDGET(c->data));
                g_list_free(children);
            }
        }
        return text;
    };
    bool bound = false;
    EXPECT_EQ(shown(ID_ZOOM_IN, bound), "Zoom in\tNUMPAD \"+\"");
    // A hint, not a key the toolkit binds: the keys belong to the canvas.
    EXPECT_FALSE(bound);
    EXPECT_EQ(shown(ID_ZOOM_OUT, bound), "Zoom out\tNUMPAD \"-\"");
    EXPECT_FALSE(bound);
    // An ordinary item, read the same way, for comparison: GTK draws its bound key itself.
    EXPECT_EQ(shown(ID_ZOOM_FIT, bound), "Zoom to fit");
    EXPECT_TRUE(bound);
}
