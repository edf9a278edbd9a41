// TrackedButtonBar: a ribbon button bar that remembers what the toolkit's bar keeps to itself:
// the label, help string and kind of each button, which buttons are pressed and which are
// disabled. The tool logic reads the pressed state, and tests read all of it.
#pragma once

#include <map>
#include <set>

#include <wx/ribbon/buttonbar.h>

#include "frame/SteadyLook.h"

class TrackedButtonBar : public SteadyLook<wxRibbonButtonBar> {
public:
    explicit TrackedButtonBar(wxWindow* parent);

    wxRibbonButtonBarButtonBase* InsertButton(size_t pos, int id, const wxString& label,
                                              const wxBitmap& bitmap, const wxBitmap& bitmapSmall,
                                              const wxBitmap& bitmapDisabled,
                                              const wxBitmap& bitmapSmallDisabled,
                                              wxRibbonButtonKind kind,
                                              const wxString& help) override;
    using wxRibbonButtonBar::InsertButton;

    void ToggleButton(int id, bool checked) override;
    void EnableButton(int id, bool enable) override;

    bool IsToggled(int id) const { return toggled.count(id) > 0; }
    bool IsEnabled(int id) const { return GetItemById(id) && disabled.count(id) == 0; }

    struct Info {
        wxString label;
        wxString help;
        wxRibbonButtonKind kind;
    };
    std::map<int, Info> info;

private:
    void ShowTipAt(const wxPoint& at);
    std::set<int> toggled;
    std::set<int> disabled;
};
