/*
 * Ends an interrupted batch export: the handler deletes the temporary file, prints a message
 * prepared at installation and lets the signal kill the process.
 */
#include "app/ExportSignals.h"

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

#include "document/SafeFile.h"

namespace {

// Made before any signal can come: a handler may not allocate.
std::string g_interruptedLine;

void OnExportSignal(int sig)
{
    RemoveTemporaryFile();
    const char* name = sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : "SIGTERM";
    (void)!write(2, g_interruptedLine.data(), g_interruptedLine.size());
    (void)!write(2, name, strlen(name));
    (void)!write(2, "\n", 1);
    // The signal is blocked while its handler runs, so the raised one stays pending and ends the
    // process by the default action once the handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

void InstallExportInterruptSignals(const wxString& outPath)
{
    TrackTemporaryFiles();
    g_interruptedLine = "vorlent: " + outPath.utf8_string() + ": the export was interrupted by ";
    struct sigaction sa {};
    sa.sa_handler = OnExportSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&sa.sa_mask, sig);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
}
