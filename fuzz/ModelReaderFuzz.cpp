// Feeds arbitrary bytes to the model reader as "Open" would: the checks before parsing, the
// streaming parse, the root values and the building of every element with its arrows. Whatever a
// file holds, reading must not crash, hang or trip a sanitizer, reading with the tail parsed on
// a second thread must come to the same, and the model read must save to a text that reads
// again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/log.h>

#include "app/BatchApp.h"
#include "document/ModelDocument.h"
#include "model/Model.h"

namespace {

Model* g_model = nullptr;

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    int wxArgc = 1;
    char* wxArgv[] = {(*argv)[0], nullptr};
    // A model needs no window: the reader runs as a batch export would, without a display.
    if (!StartToolkitWithoutDisplay(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start the toolkit\n");
        std::exit(2);
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxSetAssertHandler(AbortOnAssert);
    g_model = new Model;
    return 0;
}

namespace {

// A text is read by one parser, or, whatever its size, with its tail parsed on a thread of its
// own where the writer's indentation shows a top-level element; the outcome is in out.
bool Read(const std::string& bytes, bool apart, ModelHeader& header, wxString& reason,
          std::string& out)
{
    SetModelTailParsedApartFrom(apart ? 0 : SIZE_MAX);
    const bool ok = ReadModelText(bytes, g_model, header, reason);
    out.clear();
    if (ok && !SerializeModel(g_model, header, out)) {
        std::fprintf(stderr, "the model read does not save\n");
        std::abort();
    }
    g_model->DestroyAllElementsWithoutUndo();
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString reason;
    ModelHeader header;
    std::string saved;
    const bool ok = Read(bytes, false, header, reason, saved);

    // Reading with the tail parsed apart must come to the very same model, or the same refusal.
    wxString apartReason;
    ModelHeader apartHeader;
    std::string apartSaved;
    if (Read(bytes, true, apartHeader, apartReason, apartSaved) != ok || apartSaved != saved ||
        (!ok && apartReason != reason)) {
        std::fprintf(stderr, "the text reads otherwise with its tail parsed apart: %s / %s\n",
                     static_cast<const char*>(reason.utf8_str()),
                     static_cast<const char*>(apartReason.utf8_str()));
        std::abort();
    }
    if (!ok)
        return 0;

    ModelHeader again;
    if (!ReadModelText(saved, nullptr, again, reason)) {
        std::fprintf(stderr, "the model read does not save to a readable file: %s\n",
                     static_cast<const char*>(reason.utf8_str()));
        std::abort();
    }
    return 0;
}
