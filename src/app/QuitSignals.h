// Turns SIGTERM, SIGINT and SIGHUP (the end of a desktop session, a plain kill, Ctrl-C in a
// terminal, the terminal closed) into a normal close of the main window, run by the event loop
// rather than inside the signal.
#pragma once

#include <functional>

// onQuit runs on the GUI thread once per signal received.
void InstallQuitSignals(std::function<void()> onQuit);
