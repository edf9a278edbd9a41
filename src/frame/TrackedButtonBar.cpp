#include "frame/TrackedButtonBar.h"

TrackedButtonBar::TrackedButtonBar(wxWindow* parent) : wxRibbonButtonBar(parent)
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
