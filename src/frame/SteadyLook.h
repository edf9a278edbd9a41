// SteadyLook: a control the toolkit draws itself (the ribbon's bar, pages, panels and button
// bars) that asks GTK for its default colours and font once rather than every time. Each device
// context made on such a control asks for all three, and GTK answers by resolving the style of
// the control's widget afresh; building the ribbon made hundreds of them and spent more time
// there than in anything else the first window waits for. Every control of one class has the
// same answer, since they sit in the same kind of widget under the same window, until the
// desktop's theme changes.
#pragma once

#include <memory>

#include <wx/event.h>
#include <wx/window.h>

// The answers kept for every class; forgotten when the theme changes.
class SteadyLookCache {
public:
    static int Generation() { return generation; }
    static void Forget() { ++generation; }

private:
    inline static int generation = 0;
};

template <class Control> class SteadyLook : public Control {
public:
    template <class... Args>
    explicit SteadyLook(Args&&... args) : Control(std::forward<Args>(args)...)
    {
        this->Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& event) {
            SteadyLookCache::Forget();
            event.Skip();
        });
    }

    wxVisualAttributes GetDefaultAttributes() const override
    {
        static std::unique_ptr<wxVisualAttributes> kept;
        static int keptGeneration = -1;
        if (!kept || keptGeneration != SteadyLookCache::Generation()) {
            kept = std::make_unique<wxVisualAttributes>(Control::GetDefaultAttributes());
            keptGeneration = SteadyLookCache::Generation();
        }
        return *kept;
    }
};
