#include "app/ExportSignals.h"

#include <csignal>
#include <cstring>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

#include "document/SafeFile.h"

namespace {

// Made before any signal can come: a handler may not allocate.
std::string g_interruptedLine;

// Straight to the kernel: a sanitizer's write, taken in the middle of its own leak check at
// exit, waited for ever on the lock the check held.
void Say(const char* text, size_t size)
{
    (void)!syscall(SYS_write, 2, text, size);
}

void OnExportSignal(int sig)
{
    RemoveTemporaryFile();
    const char* name = sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : "SIGTERM";
    Say(g_interruptedLine.data(), g_interruptedLine.size());
    Say(name, strlen(name));
    Say("\n", 1);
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

void EndExportInterruptSignals()
{
    // The export is over, written or not: a signal from now on ends the program as it would any
    // other, with nothing to remove and nothing interrupted to tell of.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        signal(sig, SIG_DFL);
}
