// The find bar under the canvases and the overview beside them: their place in the window, their
// commands, and the keys that reach the bar from anywhere in the window.
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/FindBar.h"
#include "frame/OverviewPanel.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"

void VorlentFrame::LayOutCanvasArea()
{
    auto canvasInFront = [this] { return ActiveCanvas(); };
    overview = new OverviewPanel(this, canvasInFront);
    findBar = new FindBar(this, canvasInFront);
    findBar->Hide();
    overview->Show(overviewShown);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(notebook, 1, wxEXPAND);
    middle->Add(overview, 0, wxALIGN_TOP | wxLEFT | wxTOP, FromDIP(2));
    sizer->Add(middle, 1, wxEXPAND);
    sizer->Add(findBar, 0, wxEXPAND);

    // F3 goes to the next match wherever the keys are, while the bar is open.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F3 && findBar->IsShown() && !event.ControlDown() &&
            !event.AltDown()) {
            findBar->GoToNext(event.ShiftDown());
            return;
        }
        event.Skip();
    });
}

void VorlentFrame::OnFindCommand()
{
    if (findBar && ActiveCanvas())
        findBar->Open();
}

void VorlentFrame::ToggleOverview()
{
    ShowOverview(!overviewShown);
    // Kept at once: the next session shows it so even if this one ends badly.
    wxConfigBase* store = Config();
    store->Write(kOverviewShownKey, overviewShown);
    store->Flush();
}

void VorlentFrame::ShowOverview(bool shown)
{
    overviewShown = shown;
    if (wxMenuBar* menus = GetMenuBar())
        if (wxMenuItem* item = menus->FindItem(ID_OVERVIEW))
            if (item->IsChecked() != shown)
                item->Check(shown);
    if (!overview || overview->IsShown() == shown)
        return;
    overview->Show(shown);
    Layout();
    if (shown)
        overview->FollowCanvas();
}
