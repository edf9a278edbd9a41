// Programs a test starts as child processes (our own program, a local server) and ends again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// Starts the program at path (looked up in PATH when it has no slash) with argv, argv[0] first,
// in a child process. inChild runs in the child before the program replaces it: its environment,
// its standard streams. Returns the child's id, or -1 when no child could be made.
pid_t StartChild(const std::string& path, const std::vector<std::string>& argv,
                 const std::function<void()>& inChild = nullptr);

// Sends the child sig and waits up to timeoutMs for it to end; a child still running then is
// killed. Returns whether it ended by itself; status gets its wait status either way.
bool StopChild(pid_t pid, int sig, int timeoutMs, int& status);

// Kills the child outright and returns its wait status.
int KillChild(pid_t pid);

} // namespace testsupport
