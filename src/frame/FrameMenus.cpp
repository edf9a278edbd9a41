#include <wx/menu.h>

#include "canvas/CommandIds.h"
#include "frame/MenuHints.h"
#include "frame/MenuTable.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    for (size_t m = 0; m < kMenuBarCount; ++m) {
        const MenuSpec& spec = kMenuBar[m];
        auto* menu = new wxMenu;
        for (size_t i = 0; i < spec.count; ++i) {
            const MenuItemSpec& item = spec.items[i];
            if (item.id == 0)
                menu->AppendSeparator();
            else if (!item.key)
                menu->Append(item.id, item.text);
            else if (item.keyIsHint)
                AppendWithKeyHint(menu, item.id, wxString(item.text) + "\t" + item.key);
            else
                menu->Append(item.id, wxString(item.text) + "\t" + item.key);
        }
        bar->Append(menu, spec.title);
    }
    SetMenuBar(bar);
}
