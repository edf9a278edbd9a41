#include "app/BatchApp.h"

#include <cstdio>
#include <cstring>
#include <new>

#include <unistd.h>

#include <wx/cmdline.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/CommandLine.h"
#include "app/ExportSignals.h"
#include "document/BatchExport.h"
#include "document/SafeFile.h"

void AddProgramOptions(wxCmdLineParser& parser)
{
    parser.AddOption(wxEmptyString, "export",
                     "write MODEL to OUT without showing a window and exit: vorlent --export OUT "
                     "MODEL (OUT ending in .vmf, .vmt, .txt, .opml, .mm, .md, .mmd, .dot, .png, "
                     ".bmp, .gif, .jpg, .tif, .xpm, .svg or .pdf; MODEL may be a .txt file of "
                     "ideas, one per line, or an outline: .opml, .mm or .md)",
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption(wxEmptyString, "zoom",
                     "with --export, the zoom of a picture: 0.5 draws it at half size (1 at start)",
                     wxCMD_LINE_VAL_DOUBLE);
    parser.AddSwitch(wxEmptyString, "version", "print the version and exit");
    parser.AddParam("model file", wxCMD_LINE_VAL_STRING,
                    wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool WantsConsoleApp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strcmp(arg, "--export") == 0 || std::strncmp(arg, "--export=", 9) == 0 ||
            std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
            std::strcmp(arg, "--version") == 0)
            return true;
    }
    return false;
}

namespace {

// What the command line asks of the batch mode: whether it is asked for at all (--export), and
// the status of a batch command line that cannot run (2) or 0.
struct BatchRequest {
    bool batch = false;
    wxString outPath;
    wxString modelPath;
    double zoom = 1.0;
    int status = 0;
};

BatchRequest ReadBatchRequest(const wxCmdLineParser& parser)
{
    BatchRequest request;
    if (parser.GetParamCount() > 0)
        request.modelPath = parser.GetParam(0);
    if (!parser.Found("export", &request.outPath))
        return request;
    request.batch = true;
    if (request.modelPath.empty()) {
        std::fprintf(stderr, "vorlent: --export needs a model file: vorlent --export OUT MODEL\n");
        request.status = kCommandLineUsageError;
    }
    // Past these a picture of even a small model is a dot or a wall of pixels.
    if (parser.Found("zoom", &request.zoom) && !(request.zoom >= 0.01 && request.zoom <= 100) &&
        request.status == 0) {
        std::fprintf(stderr, "vorlent: --zoom needs a number from 0.01 to 100\n");
        request.status = kCommandLineUsageError;
    }
    return request;
}

// The window application makes the colour database and the pen, brush and font lists as it
// starts; a console one leaves them to us, and colours are named through that database.
class DrawingModule {
public:
    DrawingModule()
    {
        if (!wxTheColourDatabase) {
            wxInitializeStockLists();
            own = true;
        }
    }
    ~DrawingModule()
    {
        if (own)
            wxDeleteStockLists();
    }

private:
    bool own = false;
};

// Memory held back for the moment memory runs out: the first allocation that fails gives it
// back and fails, so that unwinding to the handler (the unwinder itself may need memory, the first
// time it passes through a library) and the line the handler writes have room. Without it an
// export that ran out of memory could end in std::terminate instead of its one line.
class OutOfMemoryReserve {
public:
    OutOfMemoryReserve()
    {
        // Left untouched: an allocation fails when the address space or the system's commit
        // limit is used up, and both count the reserve from the moment it is allocated. Writing
        // it would only cost every run the time to fault in 32 MiB of pages.
        reserve = new char[kBytes];
        previous = std::set_new_handler(&GiveBack);
    }
    ~OutOfMemoryReserve()
    {
        std::set_new_handler(previous);
        delete[] reserve;
        reserve = nullptr;
    }
    OutOfMemoryReserve(const OutOfMemoryReserve&) = delete;
    OutOfMemoryReserve& operator=(const OutOfMemoryReserve&) = delete;

private:
    static constexpr size_t kBytes = 32u << 20;
    static void GiveBack()
    {
        delete[] reserve;
        reserve = nullptr;
        std::set_new_handler(nullptr);
        throw std::bad_alloc();
    }
    inline static char* reserve = nullptr;
    std::new_handler previous = nullptr;
};

// A sanitizer build frees everything and leaves through the toolkit's and the C library's exit,
// so that the leak check at exit sees the export's own memory given back. Any other build ends
// the process as soon as the export is written: the toolkit's teardown, the static objects' and
// the model's destructors only give back memory the system is about to take back anyway.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEndAtOnce = false;
#else
constexpr bool kEndAtOnce = true;
#endif

[[noreturn]] void EndProcess(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

class BatchApp : public wxAppConsole {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxAppConsole::OnInitCmdLine(parser);
        AddProgramOptions(parser);
    }

    bool Initialize(int& argcIn, wxChar** argvIn) override
    {
        // --help, --version and a command line that cannot be followed end the program here,
        // exactly as the window's start answers them.
        wxCmdLineParser parser;
        OnInitCmdLine(parser);
        const int answered =
            AnswerCommandLine(parser, argcIn, argvIn, VORLENT_VERSION, stdout, stderr);
        if (answered != kCommandLineGoOn) {
            std::fflush(stdout);
            answer = answered;
        }
        return wxAppConsole::Initialize(argcIn, argvIn);
    }

    bool OnInit() override
    {
        if (answer != kCommandLineGoOn)
            return true;
        SetVendorName("VorlentSoft");
        SetAppName("Vorlent");
        wxCmdLineParser parser(argc, argv);
        OnInitCmdLine(parser);
        // Parsed once already: any error has been told, and the toolkit's own parse would only
        // tell it again.
        parser.Parse(false);
        request = ReadBatchRequest(parser);
        return true;
    }

    int OnRun() override
    {
        if (answer != kCommandLineGoOn)
            return answer;
        if (!request.batch || request.status != 0)
            return request.status != 0 ? request.status : kCommandLineUsageError;
        // Nobody is there to answer an assertion; our own line on standard error says it all.
        wxSetAssertHandler(nullptr);
        DrawingModule drawing;
        InstallExportInterruptSignals(request.outPath);
        OutOfMemoryReserve reserve;
        try {
            const int status = RunBatchExport(request.outPath, request.modelPath, request.zoom,
                                              kEndAtOnce ? ModelAfterExport::LeftForExit
                                                         : ModelAfterExport::Freed);
            EndExportInterruptSignals();
            if (kEndAtOnce)
                EndProcess(status);
            return status;
        } catch (const std::bad_alloc&) {
            // One line and the status of any failed export, not the toolkit's "unhandled
            // exception" and its own status; a temporary file of the export goes too.
            RemoveTemporaryFile();
            std::fprintf(stderr, "vorlent: %s: not enough memory\n",
                         static_cast<const char*>(request.outPath.utf8_str()));
            return 1;
        }
    }

private:
    int answer = kCommandLineGoOn;
    BatchRequest request;
};

} // namespace

int RunConsoleApp(int argc, char** argv)
{
    wxApp::SetInstance(new BatchApp);
    return wxEntry(argc, argv);
}

bool StartToolkitWithoutDisplay(int& argc, char** argv)
{
    wxApp::SetInstance(new wxAppConsole);
    if (!wxEntryStart(argc, argv))
        return false;
    // Kept for the life of the process, as the window application keeps its own.
    static DrawingModule drawing;
    wxInitAllImageHandlers();
    return true;
}
