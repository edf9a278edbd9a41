// The real pointer on a shown canvas: moves, presses and releases go through the X server (XTest)
// at the screen points of model points, with events pumped after each step so that the canvas
// has seen one step before the next.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "TestSupport.h"

namespace testsupport {

// Where a model point of the canvas is on the screen.
wxPoint ScreenPoint(VorlentCanvas* canvas, const wxPoint& logical);
// Moves the pointer onto a model point of the canvas, waits until it is there and then pumps
// events for settleMs. Fails the test (fatally) for a point off the canvas.
void MovePointer(wxUIActionSimulator& sim, VorlentCanvas* canvas, const wxPoint& logical,
                 int settleMs);
// Waits out the toolkit's double-click time, so that the next press is a press of its own.
void WaitOutDoubleClick();

} // namespace testsupport

// A shown main window whose active canvas, raised and focused, takes the real pointer.
class PointerTest : public FrameTest {
protected:
    void SetUp() override;

    wxPoint Screen(const wxPoint& logical) { return testsupport::ScreenPoint(canvas, logical); }
    void MoveTo(const wxPoint& logical) { testsupport::MovePointer(sim, canvas, logical, 20); }
    // A press of the left button. Two presses close in time and place make a double click,
    // whose second press the toolkit reports as a double click instead, so a press near the
    // last one waits out the double-click time first.
    void Press();
    void Release();
    void Click(const wxPoint& logical);
    // A drag in a few steps, so that the canvas sees the motion in between.
    void Drag(const wxPoint& from, const wxPoint& to, int steps = 6);
    // action with the key held down.
    void WithKey(int key, const std::function<void()>& action);

    wxUIActionSimulator sim;
    VorlentCanvas* canvas = nullptr;

private:
    wxStopWatch sincePress;
    wxPoint lastPress{-100, -100};
};
