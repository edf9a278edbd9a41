// The leak checker must see a leak of ours even when it is made inside an event handler, with
// toolkit and system frames all around it: the suppressions may hide only what the system
// libraries themselves leak.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "TestSupport.h"

namespace {

const char* kProbeVariable = "VORLENT_LEAK_PROBE";

// Kept out of line, so that its name stands in the allocation's stack.
__attribute__((noinline)) void LeakInsideAnEventHandler()
{
    volatile char* lost = new char[4096];
    lost[0] = 1;
}

std::string ExecutablePath()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

} // namespace

// Run only as the child of the test below: leaks from a timer event dispatched by the toolkit's
// own event loop, as a mouse or command handler of the program would.
TEST(LeakProbe, LeakFromATimerHandler)
{
    if (!std::getenv(kProbeVariable))
        GTEST_SKIP() << "only run by LeakCheck.ADeliberateLeakInAnEventHandlerIsReported";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe");
    wxTimer timer(frame);
    bool fired = false;
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!fired)
            LeakInsideAnEventHandler();
        fired = true;
    });
    timer.StartOnce(10);
    EXPECT_TRUE(testsupport::WaitFor([&] { return fired; }));
    frame->Destroy();
    testsupport::Pump(10);
}

TEST(LeakCheck, ADeliberateLeakInAnEventHandlerIsReported)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the sanitizer build";
#else
    const std::string self = ExecutablePath();
    ASSERT_FALSE(self.empty());
    // The child runs with the environment of this run: the same suppressions, the same options.
    const std::string command = std::string(kProbeVariable) + "=1 '" + self +
                                "' --gtest_filter=LeakProbe.LeakFromATimerHandler 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, child)) > 0)
        output.append(buf, n);
    const int status = pclose(child);
    EXPECT_NE(output.find("LeakSanitizer: detected memory leaks"), std::string::npos) << output;
    EXPECT_NE(output.find("LeakInsideAnEventHandler"), std::string::npos) << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
#endif
}
