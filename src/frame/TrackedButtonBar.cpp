#include "frame/TrackedButtonBar.h"

TrackedButtonBar::TrackedButtonBar(wxWindow* parent) : SteadyLook<wxRibbonButtonBar>(parent)
{
    // A click flips a toggle button before anyone else hears of it.
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& event) {
        auto it = info.find(event.GetId());
        if (it != info.end() && it->second.kind == wxRIBBON_BUTTON_TOGGLE) {
            if (event.IsChecked())
                toggled.insert(event.GetId());
            else
                toggled.erase(event.GetId());
        }
        event.Skip();
    });
    // The toolkit's bar shows a button's help as its tool tip only while the button is enabled;
    // a disabled button is where a user most wants to know what it is for. The tip is set after
    // the bar has handled the motion, which clears it over a disabled button.
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        event.Skip();
        const wxPoint at = event.GetPosition();
        CallAfter([this, at] { ShowTipAt(at); });
    });
}

void TrackedButtonBar::ShowTipAt(const wxPoint& at)
{
    for (const auto& [id, button] : info) {
        if (button.help.empty() || !GetItemRect(id).Contains(at))
            continue;
        if (GetToolTipText() != button.help)
            SetToolTip(button.help);
        return;
    }
}

wxRibbonButtonBarButtonBase*
TrackedButtonBar::InsertButton(size_t pos, int id, const wxString& label, const wxBitmap& bitmap,
                               const wxBitmap& bitmapSmall, const wxBitmap& bitmapDisabled,
                               const wxBitmap& bitmapSmallDisabled, wxRibbonButtonKind kind,
                               const wxString& help)
{
    info[id] = Info{label, help, kind};
    return wxRibbonButtonBar::InsertButton(pos, id, label, bitmap, bitmapSmall, bitmapDisabled,
                                           bitmapSmallDisabled, kind, help);
}

void TrackedButtonBar::ToggleButton(int id, bool checked)
{
    if (checked)
        toggled.insert(id);
    else
        toggled.erase(id);
    wxRibbonButtonBar::ToggleButton(id, checked);
}

void TrackedButtonBar::EnableButton(int id, bool enable)
{
    if (enable)
        disabled.erase(id);
    else
        disabled.insert(id);
    wxRibbonButtonBar::EnableButton(id, enable);
}
