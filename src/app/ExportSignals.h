// The batch mode has no event loop to hand a signal to, and a signal must not leave the
// temporary file of an export behind.
#pragma once

#include <wx/string.h>

// On SIGINT, SIGTERM or SIGHUP: removes the temporary file of the export under way (outPath
// itself is never touched), says on standard error that the export of outPath was interrupted,
// and ends the program by the same signal, so that whoever started it sees why it ended.
void InstallExportInterruptSignals(const wxString& outPath);
