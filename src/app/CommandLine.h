// The options that end the program before any window: --help, --version and a command line the
// program cannot follow. They are answered before the toolkit opens the display, so that they
// work in a terminal without one and never leave a window behind.
#pragma once

#include <cstdio>

#include <wx/string.h>

class wxCmdLineParser;

// What AnswerCommandLine returns when the program should go on starting.
constexpr int kCommandLineGoOn = -1;
// The exit status of a command line the program cannot follow.
constexpr int kCommandLineUsageError = 2;

// Parses argv (argv[0] the program) with parser, which already holds the option descriptions.
// --help prints the usage on out, --version prints "vorlent VERSION" on out, and both give status
// 0; an error prints one line on err and gives kCommandLineUsageError. Anything else, and an error
// that may come from an option the toolkit itself takes (--display and the like), gives
// kCommandLineGoOn and prints nothing.
int AnswerCommandLine(wxCmdLineParser& parser, int argc, wxChar** argv, const wxString& version,
                      FILE* out, FILE* err);
