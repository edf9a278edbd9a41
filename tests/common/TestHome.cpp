// The private home of a test executable: HOME and every XDG folder point into a fresh temporary
// folder, so that no test ever reads or writes the real user's files.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "TestSupport.h"

namespace {

std::string g_home;

} // namespace

namespace testsupport {

const std::string& TestHome()
{
    return g_home;
}

void MakePrivateHome()
{
    char templ[] = "/tmp/vorlent-test-XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir)
        throw std::runtime_error("cannot create a temporary home");
    g_home = dir;
    setenv("HOME", dir, 1);
    for (const char* sub : {"config", "data", "cache", "state", "runtime"}) {
        const std::string path = g_home + "/." + sub;
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    }
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (g_home + "/.state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_home + "/.runtime").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (g_home + "/.etc-xdg").c_str(), 1);
    setenv("XDG_DATA_DIRS", "/usr/share", 1);
    // Nothing a test opens may reach a real browser: a stand-in for the desktop's opener comes
    // first on PATH and notes what it was given, one line per call.
    const std::string bin = g_home + "/bin";
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    {
        wxFFile opener(bin + "/xdg-open", "w");
        opener.Write("#!/bin/sh\nprintf '%s:%s\\n' \"$#\" \"$1\" >> '" + g_home + "/opened.txt'\n");
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    const char* path = getenv("PATH");
    setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    // Accessibility bus and dconf warnings are noise in a headless run.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

// A toolkit assertion fails the running test instead of stopping the run.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

void RemovePrivateHome()
{
    wxFileName::Rmdir(g_home, wxPATH_RMDIR_RECURSIVE);
}

} // namespace testsupport
