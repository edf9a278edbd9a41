/*
 * Drives a shown canvas with the real pointer, turning model points into screen points and pumping
 * events between steps. Click and Drag are made of MoveTo, Press and Release; Press remembers its
 * last time and place to keep separate presses apart.
 */
#include "PointerTest.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "canvas/VorlentCanvas.h"

namespace testsupport {

wxPoint ScreenPoint(VorlentCanvas* canvas, const wxPoint& logical)
{
    return canvas->ClientToScreen(canvas->ToDevice(logical));
}

void MovePointer(wxUIActionSimulator& sim, VorlentCanvas* canvas, const wxPoint& logical,
                 int settleMs)
{
    const wxPoint target = ScreenPoint(canvas, logical);
    ASSERT_TRUE(canvas->GetScreenRect().Contains(target)) << logical.x << "," << logical.y;
    sim.MouseMove(target);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == target; }, 2000));
    Pump(settleMs);
}

void WaitOutDoubleClick()
{
    const long dclick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    Pump((dclick > 0 ? dclick : 500) + 50);
}

} // namespace testsupport

using testsupport::Pump;

void PointerTest::SetUp()
{
    FrameTest::SetUp();
    // A fatal failure inside the helper returns only from the helper, so this check is what ends
    // SetUp.
    ASSERT_NO_FATAL_FAILURE(FocusActiveCanvas(canvas));
    Pump(50);
}

void PointerTest::Press()
{
    const wxPoint here = wxGetMousePosition();
    if (std::abs(here.x - lastPress.x) <= 8 && std::abs(here.y - lastPress.y) <= 8) {
        const long dclick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        // Only the rest of the time is waited: with a 400 ms setting and 150 ms gone, 300 ms
        // remain.
        const long wait = (dclick > 0 ? dclick : 500) + 50 - sincePress.Time();
        if (wait > 0)
            Pump(wait);
    }
    sim.MouseDown();
    sincePress.Start();
    lastPress = here;
    Pump(40);
}

void PointerTest::Release()
{
    sim.MouseUp();
    Pump(40);
}

void PointerTest::Click(const wxPoint& logical)
{
    MoveTo(logical);
    Press();
    Release();
}

void PointerTest::Drag(const wxPoint& from, const wxPoint& to, int steps)
{
    MoveTo(from);
    Press();
    // Multiplying before dividing makes the last step land exactly on the end: 0 to 100 in 6 steps
    // gives 16, 33, 50, 66, 83, 100.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
    Release();
}

void PointerTest::WithKey(int key, const std::function<void()>& action)
{
    sim.KeyDown(key);
    Pump(30);
    action();
    sim.KeyUp(key);
    Pump(30);
}
