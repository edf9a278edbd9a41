// The program without its window: "vorlent --export OUT MODEL", "--help" and "--version" run as
// the toolkit's console application, which never opens a display. They work on a server, over
// ssh or in CI with no X server at all, and start in a fraction of the window's time.
#pragma once

#include <wx/app.h>

class wxCmdLineParser;

// The options both applications understand, in the order --help lists them.
void AddProgramOptions(wxCmdLineParser& parser);

// Whether argv asks for something the console application answers alone: --export, --help or
// --version. Everything else opens the window.
bool WantsConsoleApp(int argc, char** argv);

// Starts the toolkit as a console application (no display) and runs the command line; returns
// the program's exit status.
int RunConsoleApp(int argc, char** argv);

// Starts the toolkit's non-graphical part for a program of ours that draws and reads models but
// shows nothing (the fuzzer, a benchmark tool); false when it cannot.
bool StartToolkitWithoutDisplay(int& argc, char** argv);
