/*
 * Builds the main window's menu bar from the kMenuBar table, looking up each id with FindCommand
 * to get its label, keys and kind of item. The finished bar is handed to the frame in one step at
 * the end.
 */
#include <memory>

#include <wx/accel.h>
#include <wx/menu.h>

#include "canvas/CommandIds.h"
#include "frame/CommandTable.h"
#include "frame/MenuHints.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    for (size_t m = 0; m < kMenuBarCount; ++m) {
        const MenuSpec& spec = kMenuBar[m];
        auto* menu = new wxMenu;
        for (size_t i = 0; i < spec.count; ++i) {
            // A zero id gives a separator, and so does an id that FindCommand does not know.
            const CommandRow* item = spec.ids[i] ? FindCommand(spec.ids[i]) : nullptr;
            if (!item)
                menu->AppendSeparator();
            else if (item->id == ID_RECENT_MODELS && recentModels) {
                // The submenu is registered with recentModels as well as filled from it, so later
                // changes to the list can reach it.
                auto* recent = new wxMenu;
                menu->Append(item->id, item->menuLabel, recent);
                recentModels->UseMenu(recent);
                recentModels->AddFilesToMenu(recent);
            } else if (item->menuCheck)
                menu->AppendCheckItem(item->id, item->menuLabel);
            else if (!item->key)
                menu->Append(item->id, item->menuLabel);
            else if (item->keyIsHint)
                AppendWithKeyHint(menu, item->id, wxString(item->menuLabel) + "\t" + item->key);
            else {
                wxMenuItem* added =
                    menu->Append(item->id, wxString(item->menuLabel) + "\t" + item->key);
                // Bound but not shown: the item shows its first key only.
                std::unique_ptr<wxAcceleratorEntry> other(
                    item->otherKey ? wxAcceleratorEntry::Create(wxString("\t") + item->otherKey)
                                   : nullptr);
                if (other)
                    added->AddExtraAccel(*other);
            }
        }
        bar->Append(menu, spec.title);
    }
    SetMenuBar(bar);
}
