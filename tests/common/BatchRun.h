// Runs the real program in its batch mode as a child process, without a display, and gathers
// what it said on standard error.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <wx/string.h>
#include <wx/tokenzr.h>

#include "ChildProgram.h"
#include "FileTestSupport.h"

namespace batchrun {

struct Run {
    int status = -1; // the exit status, or minus the signal that ended the program
    std::string err;
};

inline pid_t Start(const std::vector<std::string>& args, const std::string& errFile,
                   const std::function<void()>& inChild = nullptr)
{
    std::vector<std::string> argv{VORLENT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::StartChild(VORLENT_BINARY, argv, [&] {
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd >= 0)
            dup2(fd, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (inChild)
            inChild();
    });
}

inline int Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

inline Run Vorlent(const std::vector<std::string>& args,
                   const std::function<void()>& inChild = nullptr)
{
    const std::string errFile = (filetest::FreshFolder() + "/stderr.txt").utf8_string();
    Run run;
    run.status = Wait(Start(args, errFile, inChild));
    run.err = filetest::ReadBytes(errFile);
    return run;
}

// Our own lines on standard error; the sanitizers may add theirs in test builds.
inline std::vector<std::string> OwnLines(const std::string& err)
{
    std::vector<std::string> lines;
    wxStringTokenizer tk(wxString::FromUTF8(err), "\n");
    while (tk.HasMoreTokens()) {
        const wxString line = tk.GetNextToken();
        if (line.StartsWith("vorlent:"))
            lines.push_back(line.utf8_string());
    }
    return lines;
}

inline std::string S(const wxString& s)
{
    return s.utf8_string();
}

} // namespace batchrun
