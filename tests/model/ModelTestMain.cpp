// The entry point of the model tests: no display and no window. The toolkit starts as the batch
// mode starts it, so that everything tested here is known to work on a server with no X at all.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include "TestSupport.h"
#include "app/BatchApp.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::MakePrivateHome();
    // Whatever display the test runner has, these tests must not need it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!StartToolkitWithoutDisplay(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start the toolkit\n");
        return 2;
    }
    wxSetAssertHandler(testsupport::FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr());

    const int result = RUN_ALL_TESTS();

    wxEntryCleanup();
    testsupport::RemovePrivateHome();
    return result;
}
