// Feeds arbitrary bytes to the model reader as "Open" would: the checks before parsing, the
// parse, the root values and the building of every element with its arrows. Whatever a file
// holds, reading must not crash, hang or trip a sanitizer, and the model read must save to a
// text that reads again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"

class FuzzApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

namespace {

VorlentCanvas* g_canvas = nullptr;

// A toolkit assertion while reading is a fault of the reader: report it as a crash. Arrows
// report far end points (10,000 pixels and more) this way by design, and only report them.
void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    if (func == "Arrow::FindHeadPt" || func == "Arrow::FindTailPt")
        return;
    std::fprintf(
        stderr, "wx assertion %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
        line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
        static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(FuzzApp);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    int wxArgc = 1;
    char* wxArgv[] = {(*argv)[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        std::exit(2);
    }
    wxTheApp->CallOnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxSetAssertHandler(AbortOnAssert);
    // Never shown: the reader needs a canvas, and a canvas needs a parent window.
    auto* host = new wxFrame(nullptr, wxID_ANY, "fuzz");
    g_canvas = new VorlentCanvas(host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString reason;
    wxXmlDocument doc;
    if (!CheckModelText(bytes, reason) || !ParseModelText(bytes, doc, reason))
        return 0;
    const ModelHeader header = ReadModelHeader(doc.GetRoot());
    BuildModel(g_canvas, doc.GetRoot());

    std::string saved;
    wxXmlDocument again;
    if (!SerializeModel(g_canvas, header, saved) || !CheckModelText(saved, reason) ||
        !ParseModelText(saved, again, reason)) {
        std::fprintf(stderr, "the model read does not save to a readable file: %s\n",
                     static_cast<const char*>(reason.utf8_str()));
        std::abort();
    }
    g_canvas->ClearModel();
    return 0;
}
