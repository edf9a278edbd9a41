// Benchmarks run inside a started toolkit (fonts, colours and windows need it), under a virtual
// display when there is no real one: xvfb-run -a vorlent_bench
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include "BenchSupport.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv))
        return 2;
    wxTheApp->CallOnInit();
    // Generated models larger than a real one may trip debug checks; a benchmark has nobody to
    // answer an assertion dialog.
    wxSetAssertHandler(nullptr);
    delete wxLog::SetActiveTarget(new wxLogStderr());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchHostCleanup();
    wxEntryCleanup();
    return 0;
}
