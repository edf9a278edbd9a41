#include "app/CommandLine.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

namespace {

// The parser prints its errors itself; they are collected here so that only the first line
// reaches the user, with the program's name in front as in every other message of ours.
class CollectedOutput : public wxMessageOutput {
public:
    wxString text;

protected:
    void Output(const wxString& str) override { text += str; }
};

// The toolkit takes these from the command line when it opens the display, after our early
// look at it: an error they cause here is not one yet.
bool IsToolkitOption(const wxString& arg)
{
    for (const char* prefix :
         {"--display", "--class", "--name", "--gtk-", "--gdk-", "--g-fatal-warnings"}) {
        if (arg.StartsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

int AnswerCommandLine(wxCmdLineParser& parser, int argc, wxChar** argv, const wxString& version,
                      FILE* out, FILE* err)
{
    parser.SetCmdLine(argc, argv);
    CollectedOutput collected;
    wxMessageOutput* previous = wxMessageOutput::Set(&collected);
    const int result = parser.Parse(false);
    wxMessageOutput::Set(previous);

    if (result == -1) {
        std::fputs(parser.GetUsageString().utf8_str(), out);
        return 0;
    }
    if (result == 0) {
        if (!parser.Found("version"))
            return kCommandLineGoOn;
        std::fprintf(out, "vorlent %s\n", static_cast<const char*>(version.utf8_str()));
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const wxString arg(argv[i]);
        if (arg == "--")
            break;
        if (IsToolkitOption(arg))
            return kCommandLineGoOn;
    }
    wxString message = collected.text.BeforeFirst('\n');
    if (message.empty())
        message = "the command line cannot be read";
    std::fprintf(err, "vorlent: %s (vorlent --help lists the options)\n",
                 static_cast<const char*>(message.utf8_str()));
    return kCommandLineUsageError;
}
