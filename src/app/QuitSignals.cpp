/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary callback on the event loop. The signal handler
 * writes a byte into a pipe, the loop sees the pipe become readable, and PipeHandler calls onQuit
 * outside signal context.
 */
#include "app/QuitSignals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int)
{
    // Only async-signal-safe work here: one byte wakes the event loop.
    const int saved = errno;
    // When the pipe is full the write fails without blocking, and the bytes already waiting wake
    // the loop anyway.
    const char byte = 1;
    (void)!write(g_pipe[1], &byte, 1);
    errno = saved;
}

class PipeHandler : public wxEventLoopSourceHandler {
public:
    explicit PipeHandler(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    void OnReadWaiting() override
    {
        char buf[16];
        bool any = false;
        // Empties the pipe, so several signals that came before the loop ran cause one call. The
        // read end does not block, which ends this loop.
        while (read(g_pipe[0], buf, sizeof buf) > 0)
            any = true;
        if (any && onQuit_)
            onQuit_();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    std::function<void()> onQuit_;
};

} // namespace

void InstallQuitSignals(std::function<void()> onQuit)
{
    // A second call changes nothing: the first callback stays.
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Lives as long as the process: the loop may call it until the very end.
    static PipeHandler* handler = new PipeHandler(std::move(onQuit));
    static wxEventLoopSource* source =
        wxEventLoopBase::AddSourceForFD(g_pipe[0], handler, wxEVENT_SOURCE_INPUT);
    (void)source;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}
