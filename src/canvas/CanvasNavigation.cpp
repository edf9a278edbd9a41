// The view following the keyboard: Tab, Shift+Tab and Alt with an arrow key go from shape to
// shape, and the view glides to whatever the keys or a find select when it lies out of sight.
#include <algorithm>

#include "canvas/VorlentCanvas.h"
#include "document/ModelNavigation.h"

namespace {

// Room left around an element the view glides to, as a share of its size.
constexpr double kShowMargin = 0.2;

} // namespace

wxRect VorlentCanvas::VisibleModelRect()
{
    const wxSize client = GetClientSize();
    const wxPoint topLeft = ToLogical(wxPoint(0, 0));
    const wxPoint bottomRight = ToLogical(wxPoint(client.x, client.y));
    return wxRect(topLeft, wxSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

void VorlentCanvas::CentreOn(const wxPoint& modelPt)
{
    const wxSize client = GetClientSize();
    const wxPoint away = ToDevice(modelPt) - wxPoint(client.x / 2, client.y / 2);
    ScrollToOrigin(GetViewOrigin() + away);
    RefreshView();
}

void VorlentCanvas::GlideToShow(const wxRect& modelRect)
{
    // A glide under way is going somewhere else: what it passes through now says nothing.
    if (!zoomTimer.IsRunning() && VisibleModelRect().Contains(modelRect))
        return;
    const wxSize client = GetClientSize();
    const double w = modelRect.width * (1 + 2 * kShowMargin) + 1;
    const double h = modelRect.height * (1 + 2 * kShowMargin) + 1;
    const double fits = std::min(client.x / w, client.y / h);
    GlideTo(wxRealPoint(modelRect.x + modelRect.width / 2.0, modelRect.y + modelRect.height / 2.0),
            std::min(view.zoom, fits));
}

void VorlentCanvas::SelectAndShow(Shape* element)
{
    model->Unselect(nullptr);
    model->Select(element);
    GlideToShow(ElementBox(element));
}

bool VorlentCanvas::NavigateByKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    Shape* from = model->selection.empty() ? nullptr : model->selection.front();
    Shape* to = nullptr;
    if (code == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
        to = NextInReadingOrder(*model, from, event.ShiftDown());
    } else if (event.AltDown() && !event.ControlDown() && !event.ShiftDown()) {
        Direction direction = Direction::Left;
        switch (code) {
        case WXK_LEFT:
            direction = Direction::Left;
            break;
        case WXK_RIGHT:
            direction = Direction::Right;
            break;
        case WXK_UP:
            direction = Direction::Up;
            break;
        case WXK_DOWN:
            direction = Direction::Down;
            break;
        default:
            return false;
        }
        to = NearestInDirection(*model, from, direction);
    } else {
        return false;
    }
    // Nothing that way: the selection stays, and the key does nothing else either.
    if (to)
        SelectAndShow(to);
    return true;
}
