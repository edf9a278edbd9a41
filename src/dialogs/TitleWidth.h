// Keeps a dialog at least as wide as its title, so that the window manager never has to cut the
// title short: a dialog laid out around a few small controls is often narrower than its title.
#pragma once

class wxTopLevelWindow;

// Widens window, after it has been fitted to its controls, to hold its title with room for the
// window manager's buttons; a window that is already wide enough keeps its size.
void WidenToTitle(wxTopLevelWindow* window);
