#include "app/StartTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/ribbon/bar.h>
#include <wx/window.h>

#include "canvas/VorlentCanvas.h"

namespace {

struct Watch {
    long long launchNs = 0;
    bool quit = false;
    int waiting = 0;
};

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The windows whose first paint the user sees as the program being there: the ribbon and the
// model area shown (with a file to open, the tab of that model; the empty first tab behind it is
// never painted).
void CollectWatched(wxWindow* window, std::vector<wxWindow*>& out)
{
    if (!window->IsShown() && !window->IsTopLevel())
        return;
    if (dynamic_cast<wxRibbonBar*>(window) || dynamic_cast<VorlentCanvas*>(window)) {
        out.push_back(window);
        return;
    }
    for (wxWindow* child : window->GetChildren())
        CollectWatched(child, out);
}

void Report(const std::shared_ptr<Watch>& watch, wxWindow* frame)
{
    const double ms = (NowNs() - watch->launchNs) / 1e6;
    std::fprintf(stderr, "first paint after %.1f ms\n", ms);
    std::fflush(stderr);
    if (watch->quit)
        frame->Close(true);
}

} // namespace

void WatchFirstPaint(wxWindow* frame)
{
    const char* launch = std::getenv("VORLENT_LAUNCH_NS");
    if (!frame || !launch || !*launch)
        return;
    auto watch = std::make_shared<Watch>();
    watch->launchNs = std::atoll(launch);
    watch->quit = std::getenv("VORLENT_QUIT_AFTER_PAINT") != nullptr;
    std::vector<wxWindow*> watched;
    CollectWatched(frame, watched);
    watch->waiting = static_cast<int>(watched.size());
    for (wxWindow* window : watched) {
        auto seen = std::make_shared<bool>(false);
        window->Bind(wxEVT_PAINT, [watch, seen, frame](wxPaintEvent& event) {
            event.Skip();
            if (*seen)
                return;
            *seen = true;
            // Once the paint itself is done.
            if (--watch->waiting == 0)
                frame->CallAfter([watch, frame] { Report(watch, frame); });
        });
    }
}
