/*
 * Forks and execs child processes, then signals them and reaps them with waitpid so that no
 * zombies pile up.
 */
#include "ChildProgram.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace testsupport {

pid_t StartChild(const std::string& path, const std::vector<std::string>& argv,
                 const std::function<void()>& inChild)
{
    // Made before the fork: the child of a program with threads should do little but exec.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (inChild)
            inChild();
        execvp(path.c_str(), args.data());
        // Reached only when execvp fails. _exit skips the atexit handlers and stdio buffers
        // inherited from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    return pid;
}

bool StopChild(pid_t pid, int sig, int timeoutMs, int& status)
{
    kill(pid, sig);
    status = 0;
    pid_t done = 0;
    wxStopWatch sw;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && sw.Time() < timeoutMs)
        wxMilliSleep(50);
    if (done != 0)
        return true;
    // SIGKILL cannot be caught or ignored, so the blocking waitpid that follows can collect the
    // child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

int KillChild(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace testsupport
