// The menu bar as data. The frame builds its menus from it and the build writes the keyboard
// shortcuts help page from it, so that page always lists the keys the menus bind. Plain C++
// with no toolkit types: the page's generator is a small program of its own.
#pragma once

#include <cstddef>

struct MenuItemSpec {
    int id;           // 0 for a separator
    const char* text; // the item's text without its key
    const char* key;  // the key as the menu shows it after the text, or nullptr
    // Shown after the text but not bound by the menu: the toolkit cannot read it as a key.
    bool keyIsHint;
};

struct MenuSpec {
    const char* title;
    const MenuItemSpec* items;
    size_t count;
};

extern const MenuSpec kMenuBar[];
extern const size_t kMenuBarCount;
