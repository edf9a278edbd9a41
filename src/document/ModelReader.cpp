// Reading a model file: the checks before parsing, the root values and the elements.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <expat.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "document/ArrowEnds.h"
#include "document/ModelDocument.h"
#include "document/ShapeXml.h"
#include "document/XmlElements.h"
#include "model/Model.h"
#include "model/ViewRecord.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

using namespace modelxml;

namespace {

wxString SystemReason(int err)
{
    return wxSysErrorMsgStr(static_cast<unsigned long>(err));
}

bool StartsWith(const std::string& s, size_t at, const char* prefix)
{
    return s.compare(at, std::strlen(prefix), prefix) == 0;
}

// The encoding the XML declaration names, lower-cased; empty when there is none.
std::string DeclaredEncoding(const std::string& text, size_t start)
{
    if (!StartsWith(text, start, "<?xml"))
        return std::string();
    const size_t end = text.find("?>", start);
    if (end == std::string::npos)
        return std::string();
    const std::string decl = text.substr(start, end - start);
    const size_t key = decl.find("encoding");
    if (key == std::string::npos)
        return std::string();
    size_t q = decl.find_first_of("\"'", key);
    if (q == std::string::npos)
        return std::string();
    const size_t close = decl.find(decl[q], q + 1);
    if (close == std::string::npos)
        return std::string();
    std::string name = decl.substr(q + 1, close - q - 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A start tag at i (just after its '<') of an element of the model: a shape, a line, a title,
// a cluster or an arrow.
bool IsElementTag(const std::string& text, size_t i)
{
    // Most tags are points and shapes: the first letter settles nearly all of them.
    const char* name = text[i] == 'S'   ? "Shape"
                       : text[i] == 'C' ? "Cluster"
                       : text[i] == 'A' ? "Arrow"
                                        : nullptr;
    if (!name)
        return false;
    const size_t len = std::strlen(name);
    return StartsWith(text, i, name) && i + len < text.size() &&
           std::strchr(" \t\r\n/>", text[i + len]);
}

wxString TooLarge()
{
    return wxString::Format("larger than %zu MB", ModelLimits::kMaxBytes >> 20);
}

wxString TooManyElements()
{
    return wxString::Format("more than %zu elements", ModelLimits::kMaxElements);
}

wxString TooManyNodes()
{
    return wxString::Format("more than %zu attributes and elements", ModelLimits::kMaxNodes);
}

} // namespace

ModelReadStatus ReadModelBytes(const wxString& path, std::string& bytes, wxString& reason,
                               ReadSource source)
{
    bytes.clear();
    const std::string name(path.fn_str());
    const bool own = source == ReadSource::OwnFile;
    // Non-blocking, so that opening a pipe cannot hang; it is refused just below.
    const int fd = name.empty() ? -1
                                : open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                                         (own ? O_NOFOLLOW : 0));
    if (fd < 0) {
        const int err = name.empty() ? ENOENT : errno;
        reason = own && err == ELOOP ? wxString("a symbolic link") : SystemReason(err);
        return ModelReadStatus::OpenFailed;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        reason = SystemReason(errno);
        close(fd);
        return ModelReadStatus::OpenFailed;
    }
    if (!S_ISREG(st.st_mode) || (own && st.st_uid != geteuid())) {
        reason = S_ISDIR(st.st_mode)   ? SystemReason(EISDIR)
                 : S_ISREG(st.st_mode) ? wxString("a file of another user")
                                       : wxString("not a regular file");
        close(fd);
        return ModelReadStatus::OpenFailed;
    }
    auto tooLarge = [&] {
        reason = TooLarge();
        close(fd);
        bytes.clear();
        return ModelReadStatus::ReadFailed;
    };
    auto readFailed = [&] {
        reason = SystemReason(errno);
        close(fd);
        bytes.clear();
        return ModelReadStatus::ReadFailed;
    };
    if (static_cast<unsigned long long>(st.st_size) > ModelLimits::kMaxBytes)
        return tooLarge();
    // Straight into the string, as much as the file held when it was opened: a model is read
    // in one or two calls, and not copied once more on its way.
    auto readSome = [fd](char* into, size_t most) {
        for (;;) {
            const ssize_t n = read(fd, into, most);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    };
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = readSome(&bytes[got], bytes.size() - got);
        if (n < 0)
            return readFailed();
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // Then whatever it has grown by since.
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = readSome(buf, sizeof buf);
        if (n < 0)
            return readFailed();
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
        // The file may be growing while we read it.
        if (bytes.size() > ModelLimits::kMaxBytes)
            return tooLarge();
    }
    close(fd);
    return ModelReadStatus::Ok;
}

bool CheckModelText(const std::string& text, wxString& reason)
{
    if (text.size() > ModelLimits::kMaxBytes) {
        reason = TooLarge();
        return false;
    }
    // The scan below reads markup as ASCII bytes, which is right for UTF-8 and Latin-1 only;
    // the parser would accept UTF-16 (and, through the toolkit, other encodings) as well.
    if (text.find('\0') != std::string::npos) {
        reason = "not UTF-8 text";
        return false;
    }
    size_t i = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    const std::string encoding = DeclaredEncoding(text, i);
    if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8" && encoding != "us-ascii" &&
        encoding != "iso-8859-1") {
        reason = "unsupported encoding " + wxString::FromUTF8(encoding.c_str());
        return false;
    }

    // Depth and node count as the parser will see them. On a text the parser accepts this
    // scan agrees with it; on a broken one it never counts less than the parser builds before
    // it gives up.
    const size_t n = text.size();
    int depth = 0;
    size_t nodes = 0;
    size_t elements = 0;
    while (i < n) {
        const size_t lt = text.find('<', i);
        if (lt == std::string::npos || lt + 1 >= n)
            break;
        i = lt + 1;
        nodes += 2; // the markup, and the text that may follow it
        const char c = text[i];
        const char* close = nullptr;
        if (c == '?')
            close = "?>";
        else if (c == '!' && StartsWith(text, i, "!--"))
            close = "-->";
        else if (c == '!' && StartsWith(text, i, "![CDATA["))
            close = "]]>";
        else if (c == '!') {
            reason = StartsWith(text, i, "!DOCTYPE") ? "the file declares a document type"
                                                     : "markup declarations are not allowed";
            return false;
        }
        if (close) {
            const size_t end = text.find(close, i);
            if (end == std::string::npos)
                break;
            i = end + std::strlen(close);
            continue;
        }
        if (c == '/') {
            if (depth > 0)
                --depth;
            const size_t end = text.find('>', i);
            if (end == std::string::npos)
                break;
            i = end + 1;
            continue;
        }
        // A start tag: quoted values may hold '>' and '/'. Values are most of a tag's bytes
        // and short: a loop of their own crosses them faster than a call to the library would.
        size_t j = i;
        for (; j < n; ++j) {
            const char ch = text[j];
            if (ch == '"' || ch == '\'') {
                do
                    ++j;
                while (j < n && text[j] != ch);
                if (j >= n)
                    break;
            } else if (ch == '=') {
                ++nodes;
            } else if (ch == '>') {
                break;
            }
        }
        if (j >= n)
            break;
        if (IsElementTag(text, i) && ++elements > ModelLimits::kMaxElements) {
            reason = TooManyElements();
            return false;
        }
        if (text[j - 1] != '/' && ++depth > ModelLimits::kMaxDepth) {
            reason =
                wxString::Format("elements nested deeper than %d levels", ModelLimits::kMaxDepth);
            return false;
        }
        if (nodes > ModelLimits::kMaxNodes) {
            reason = TooManyNodes();
            return false;
        }
        i = j + 1;
    }
    if (nodes > ModelLimits::kMaxNodes) {
        reason = TooManyNodes();
        return false;
    }
    return true;
}

bool CheckWrittenModel(const std::string& bytes, wxString& reason)
{
    if (CheckModelText(bytes, reason))
        return true;
    reason = "the model is too large for a model file: " + reason;
    return false;
}

bool ParseModelText(const std::string& bytes, wxXmlDocument& doc, wxString& reason)
{
    // A parse error would otherwise reach the user a second time, in the toolkit's log window.
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    if (!doc.Load(in, "UTF-8") || !doc.IsOk() || !doc.GetRoot()) {
        reason = "not a well-formed XML document";
        return false;
    }
    return true;
}

namespace {

ModelHeader ReadModelHeader(const XmlElement& root)
{
    ModelHeader h;
    // A missing zoom reads as 0 and a file may say anything; a scale that is not a sane positive
    // number would divide by zero in every conversion between window and model points.
    h.zoom = Double(root, "zoom", 0.0);
    if (!std::isfinite(h.zoom) || h.zoom <= 0.0)
        h.zoom = 1.0;
    h.zoom = std::min(kMaxModelZoom, std::max(kMinModelZoom, h.zoom));
    h.scrollV = std::max(0, std::min(kCoordLimit, IntFromDouble(root, "scrollposV", 0)));
    h.scrollH = std::max(0, std::min(kCoordLimit, IntFromDouble(root, "scrollposH", 0)));
    h.solidColour = Int(root, "solidColor", 0) != 0;
    const int shape = Int(root, "defaultClusterShape", 2);
    h.defaultClusterShape = shape >= 1 && shape <= 4 ? shape : StyleNumber(ClusterOutline::Rounded);
    // Numbers handed out later must not overflow.
    h.lastNumber = std::max(0, std::min(1000000000, Int(root, "lastnumber", 0)));
    return h;
}

// kind is the one the element's ObjName names. The position that places the new element is read
// through a copy: the element's own reading then goes through its attributes in the order they
// were written, and each lookup finds the next one at once (see XmlElement::Find).
Shape* ReadTopShape(Model& model, const XmlElement& node, std::optional<ElementKind> kind)
{
    if (!kind)
        return nullptr;
    const XmlElement place = node;
    Shape* s = nullptr;
    switch (*kind) {
    case ElementKind::Rectangle:
    case ElementKind::Hexagon:
    case ElementKind::FlatHexagon:
        s = model.MakeElement(*kind, CoordPoint(place, "x", "y"));
        break;
    case ElementKind::Circle:
    case ElementKind::Title:
        s = model.MakeElement(*kind, CoordPointFromDouble(place, "x", "y"));
        break;
    case ElementKind::Line: {
        auto* line =
            static_cast<Line*>(model.MakeElement(*kind, CoordPoint(place, "startX", "startY")));
        line->end = CoordPoint(place, "endX", "endY");
        LoadLineElement(line, node);
        return line;
    }
    // Clusters and arrows have their own element names; a Shape element never makes one.
    case ElementKind::Cluster:
    case ElementKind::Arrow:
        return nullptr;
    }
    if (!s)
        return nullptr;
    s->Load(node);
    // A top-level element belongs to no cluster, whatever its flag says.
    s->IsClustered = false;
    s->cluster = nullptr;
    return s;
}

// One top-level element of the file, built as soon as its end tag has been read; kind is what
// its ObjName names.
void BuildElement(Model& model, ArrowEndResolver& ends, const XmlElement& node,
                  std::optional<ElementKind> kind, const ElementBuilt* built)
{
    if (node.NameIs("Shape")) {
        if (Shape* s = ReadTopShape(model, node, kind)) {
            model.AppendElement(s);
            ends.AddShape(s);
            if (built)
                (*built)(*s);
        }
    } else if (node.NameIs("Cluster")) {
        if (kind != ElementKind::Cluster)
            return;
        const XmlElement place = node;
        auto* c = static_cast<Cluster*>(
            model.MakeElement(ElementKind::Cluster, CoordPoint(place, "x", "y")));
        c->Load(node);
        c->IsClustered = false;
        c->cluster = nullptr;
        model.AppendElement(c);
        ends.AddCluster(c);
        if (built)
            (*built)(*c);
    } else if (node.NameIs("Arrow")) {
        if (kind != ElementKind::Arrow)
            return;
        // Whatever number the file holds is kept and written back.
        const auto style = static_cast<ArrowStyle>(Int(node, "style", 0));
        Shape* head = ends.Resolve(CoordPoint(node, "headX", "headY"));
        Shape* tail = ends.Resolve(CoordPoint(node, "tailX", "tailY"));
        if (!head || !tail)
            return;
        Arrow* a = model.AddArrow(tail, head, style);
        a->text = Text(node, "text");
    }
}

// The parser's state while one text is read: the elements are built as their tags arrive, and
// nothing but the top-level element being read is kept.
struct ModelParse {
    XML_Parser parser = nullptr;
    Model* model = nullptr;
    ModelHeader* header = nullptr;
    ModelRoot* root = nullptr;
    const ElementBuilt* built = nullptr;
    ArrowEndResolver ends;
    XmlTree tree;
    int depth = 0;
    // Whether the open top-level element is one the model is built of.
    bool keeping = false;
    wxString refusal;
    std::string rootName;
    // Where the root's start tag or the last top-level element ended: from there to where the
    // parser was fed up to, only blanks show that it stands between top-level elements.
    XML_Index boundary = -1;

    void MarkBoundary()
    {
        boundary = XML_GetCurrentByteIndex(parser) + XML_GetCurrentByteCount(parser);
    }

    void Refuse(const char* why)
    {
        if (refusal.empty())
            refusal = why;
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& p = *static_cast<ModelParse*>(data);
    ++p.depth;
    if (p.depth == 1) {
        p.tree.Clear();
        p.tree.Open(name, attributes);
        const XmlElement top = XmlElement::Top(p.tree);
        *p.header = ReadModelHeader(top);
        p.rootName = name;
        p.MarkBoundary();
        if (p.root) {
            p.root->name = name;
            for (const XML_Char** a = attributes; *a; a += 2)
                p.root->attributes.emplace_back(a[0], wxString::FromUTF8Unchecked(a[1]));
        }
        p.tree.Clear();
        return;
    }
    if (p.depth == 2) {
        p.tree.Clear();
        p.keeping = false;
        if (!p.model)
            return;
        const bool shape = std::strcmp(name, "Shape") == 0;
        const bool arrow = !shape && std::strcmp(name, "Arrow") == 0;
        if (shape || arrow) {
            // Only hexagons (their points) and clusters (their members) read what is inside
            // them; every other element is built from its attributes as they come, uncopied.
            const XmlElement bare(name, attributes);
            const std::optional<ElementKind> kind = KindOf(bare);
            const bool hexagon = kind == ElementKind::Hexagon || kind == ElementKind::FlatHexagon;
            if (arrow || !hexagon) {
                BuildElement(*p.model, p.ends, bare, kind, p.built);
                return;
            }
        }
        p.keeping = shape || std::strcmp(name, "Cluster") == 0;
    }
    if (p.keeping)
        p.tree.Open(name, attributes);
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    auto& p = *static_cast<ModelParse*>(data);
    if (p.keeping && p.tree.Close()) {
        const XmlElement top = XmlElement::Top(p.tree);
        BuildElement(*p.model, p.ends, top, KindOf(top), p.built);
        p.keeping = false;
    }
    if (p.depth == 2)
        p.MarkBoundary();
    --p.depth;
}

// The checks before parsing refuse these already; a parser that met one anyway stops.
void XMLCALL StartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<ModelParse*>(data)->Refuse("the file declares a document type");
}

void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<ModelParse*>(data)->Refuse("markup declarations are not allowed");
}

// A large text is parsed by two parsers at once. The reader's parser reads it from the front
// and the model is built as it goes; meanwhile a second thread parses pieces of it from the
// back, each on its own, and records what it met. Where the two meet, the model is built from
// the records as if the reader's own parser had met what they hold. Which of them takes a piece
// is settled as they come to it, so that a thread slowed by other work simply takes fewer.
//
// The records stand in for the rest of the reader's parse only where the two cannot differ:
// - the pieces are cut before a top-level element as the writer indents it ("\n  <Name"), and
//   the reader's parser, where it stops, stands between top-level elements at depth one of the
//   root, with nothing but blanks since the last of them;
// - each piece is parsed inside a start tag of the root's own name and, but for the last,
//   closed by its end tag: a piece that parses so is whole content, no markup runs across a
//   cut, and the root's end tag and everything after it are checked as they would be;
// - both read UTF-8, the text's own encoding.
// Anywhere else, or when a piece does not parse, the reader's parser reads on by itself, and
// its answer is the answer.
std::atomic<size_t> minTextParsedApart{1 << 20};
std::atomic<size_t> tailsParsedApart{0};

// What a piece's parser met, in order: a start tag as the count of its strings (its name and
// its attribute pairs) and their offsets into strings, each ended by a NUL; an end tag as 0.
struct PieceRecord {
    std::string strings;
    std::vector<uint32_t> events;
    bool parsed = false;
};

struct PieceParse {
    XML_Parser parser = nullptr;
    PieceRecord* record = nullptr;
    const std::atomic<bool>* abandoned = nullptr;
    bool stopped = false;

    void Keep(const char* s)
    {
        record->events.push_back(static_cast<uint32_t>(record->strings.size()));
        record->strings.append(s, std::strlen(s) + 1);
    }
    void Stop()
    {
        stopped = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

// The parser is C: nothing may be thrown through it.
void XMLCALL RecordStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& t = *static_cast<PieceParse*>(data);
    if (t.abandoned->load(std::memory_order_relaxed))
        return t.Stop();
    try {
        uint32_t count = 1;
        for (const XML_Char** a = attributes; *a; ++a)
            ++count;
        t.record->events.push_back(count);
        t.Keep(name);
        for (const XML_Char** a = attributes; *a; ++a)
            t.Keep(*a);
    } catch (const std::bad_alloc&) {
        t.Stop();
    }
}

void XMLCALL RecordEnd(void* data, const XML_Char*)
{
    auto& t = *static_cast<PieceParse*>(data);
    try {
        t.record->events.push_back(0);
    } catch (const std::bad_alloc&) {
        t.Stop();
    }
}

// The pieces of a text after its head and who takes which: the reader takes them from the
// front, the thread from the back.
struct TextPieces {
    const std::string& bytes;
    // Piece i runs from cuts[i] to cuts[i + 1]; the last cut is the text's end.
    std::vector<size_t> cuts;
    std::string rootName;
    std::vector<PieceRecord> records;
    std::atomic<bool> abandoned{false};

    std::mutex lock;
    std::condition_variable recorded;
    // Pieces before front are the reader's, pieces from back on the thread's.
    size_t front = 0;
    size_t back = 0;
    // The thread has recorded every piece from finished on, or has given up.
    size_t finished = SIZE_MAX;
    bool failed = false;

    explicit TextPieces(const std::string& text) : bytes(text) {}
    size_t Count() const { return cuts.size() - 1; }

    void Record(size_t i)
    {
        PieceParse t;
        t.record = &records[i];
        t.abandoned = &abandoned;
        t.parser = XML_ParserCreate("UTF-8");
        if (!t.parser)
            return;
        XML_SetUserData(t.parser, &t);
        XML_SetElementHandler(t.parser, RecordStart, RecordEnd);
        const std::string open = "<" + rootName + ">";
        const std::string close = i + 1 < Count() ? "</" + rootName + ">" : std::string();
        const size_t n = cuts[i + 1] - cuts[i];
        const auto feed = [&t](const char* s, size_t size, bool last) {
            return XML_Parse(t.parser, s, static_cast<int>(size), last) == XML_STATUS_OK;
        };
        records[i].parsed = n <= static_cast<size_t>(INT_MAX) / 2 &&
                            feed(open.data(), open.size(), false) &&
                            feed(bytes.data() + cuts[i], n, close.empty()) &&
                            (close.empty() || feed(close.data(), close.size(), true)) && !t.stopped;
        XML_ParserFree(t.parser);
    }

    // The last piece is the thread's from the start, so that every text cut into pieces is
    // read from a record at least in part, however busy the machine.
    void RecordFromTheBack()
    {
        // An interrupted export is answered on the reading thread, as by every other helper.
        sigset_t set;
        sigfillset(&set);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        for (size_t i = Count() - 1;;) {
            Record(i);
            std::lock_guard<std::mutex> hold(lock);
            if (records[i].parsed)
                finished = i;
            else
                failed = true;
            recorded.notify_one();
            if (failed || abandoned || back == front)
                return;
            i = --back;
        }
    }

    // Whether piece i is the reader's to parse.
    bool TakeFront(size_t i)
    {
        std::lock_guard<std::mutex> hold(lock);
        if (i >= back)
            return false;
        front = i + 1;
        return true;
    }

    // Waits for the thread to record every piece from i on; false when it could not.
    bool WaitFor(size_t i)
    {
        std::unique_lock<std::mutex> hold(lock);
        recorded.wait(hold, [this, i] { return failed || finished <= i; });
        return !failed;
    }
};

// Builds from a piece's record as the reader's parser would have, the wrapping tags left out.
void BuildFromRecord(ModelParse& p, const PieceRecord& record, bool last)
{
    const char* strings = record.strings.data();
    const std::vector<uint32_t>& e = record.events;
    const size_t end = last ? e.size() : e.size() - 1;
    std::vector<const char*> pairs;
    for (size_t i = 2; i < end && p.refusal.empty();) {
        const uint32_t count = e[i++];
        if (count == 0) {
            EndElement(&p, nullptr);
            continue;
        }
        pairs.clear();
        for (uint32_t k = 1; k < count; ++k)
            pairs.push_back(strings + e[i + k]);
        pairs.push_back(nullptr);
        StartElement(&p, strings + e[i], pairs.data());
        i += count;
    }
}

// Where the pieces start and end: before top-level elements as the writer indents them, from a
// quarter of the way in, some thirty of them. Empty when the text is read by one parser.
std::vector<size_t> PieceCuts(const std::string& bytes)
{
    std::vector<size_t> cuts;
    if (bytes.size() < minTextParsedApart.load(std::memory_order_relaxed))
        return cuts;
    const std::string encoding =
        DeclaredEncoding(bytes, StartsWith(bytes, 0, "\xEF\xBB\xBF") ? 3 : 0);
    if (!encoding.empty() && encoding != "utf-8")
        return cuts;
    const size_t step = bytes.size() / 40 + 1;
    for (size_t at = bytes.find("\n  <", bytes.size() / 4); at != std::string::npos;
         at = bytes.find("\n  <", at + 1)) {
        if (at + 4 < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[at + 4]))) {
            cuts.push_back(at + 3);
            at += step - 1;
        }
    }
    if (!cuts.empty())
        cuts.push_back(bytes.size());
    return cuts;
}

bool OnlyBlanks(const std::string& bytes, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r')
            return false;
    return true;
}

// Feeds the parser bytes [at, to): in parts that fit its int length, which a model file is far
// below all the same.
bool Feed(ModelParse& p, const std::string& bytes, size_t& at, size_t to)
{
    constexpr size_t kPart = 1 << 30;
    do {
        const size_t n = std::min(kPart, to - at);
        const bool last = at + n == bytes.size();
        if (XML_Parse(p.parser, bytes.data() + at, static_cast<int>(n), last) != XML_STATUS_OK)
            return false;
        at += n;
    } while (at < to);
    return true;
}

// Parses the whole text into p; true when it is well-formed.
bool ParseModel(ModelParse& p, const std::string& bytes)
{
    size_t at = 0;
    TextPieces pieces(bytes);
    pieces.cuts = PieceCuts(bytes);
    if (pieces.cuts.empty())
        return Feed(p, bytes, at, bytes.size());

    // The thread needs the root's name: the reader's parser reads on until it has it.
    const size_t head = pieces.cuts.front();
    while (p.rootName.empty() && at < head)
        if (!Feed(p, bytes, at, std::min(head, at + (16 << 10))))
            return false;
    pieces.rootName = p.rootName;
    pieces.records.resize(pieces.Count());
    pieces.back = pieces.Count();
    // However the reading ends, the thread is told to stop and waited for.
    struct Helper {
        TextPieces& pieces;
        std::thread thread;
        ~Helper() { Finish(); }
        void Finish()
        {
            pieces.abandoned = true;
            if (thread.joinable())
                thread.join();
        }
    } helper{pieces, std::thread()};
    if (!pieces.rootName.empty()) {
        pieces.back = pieces.Count() - 1;
        try {
            helper.thread = std::thread(&TextPieces::RecordFromTheBack, &pieces);
        } catch (const std::system_error&) {
            pieces.back = pieces.Count();
        }
    }
    if (at < head && !Feed(p, bytes, at, head))
        return false;
    size_t i = 0;
    for (; i < pieces.Count() && pieces.TakeFront(i); ++i)
        if (!Feed(p, bytes, at, pieces.cuts[i + 1]))
            return false;
    if (i == pieces.Count())
        return true;

    const bool between = p.refusal.empty() && p.depth == 1 && p.boundary >= 0 &&
                         OnlyBlanks(bytes, static_cast<size_t>(p.boundary), at);
    if (!between || !pieces.WaitFor(i)) {
        pieces.abandoned = true;
        return Feed(p, bytes, at, bytes.size());
    }
    helper.Finish();
    ++tailsParsedApart;
    for (size_t k = i; k < pieces.Count(); ++k)
        BuildFromRecord(p, pieces.records[k], k + 1 == pieces.Count());
    return true;
}

// Takes the elements appended after the given counts out of the model again.
void DestroyAddedElements(Model& model, size_t clusters, size_t shapes, size_t arrows)
{
    while (model.arrows.size() > arrows)
        model.DeleteArrow(model.arrows.back());
    while (model.shapes.size() > shapes)
        model.DestroyElementWithoutUndo(model.shapes.back());
    while (model.clusters.size() > clusters)
        model.DestroyElementWithoutUndo(model.clusters.back());
}

} // namespace

void ApplyModelHeader(Model& model, const ModelHeader& header)
{
    model.solidColour = header.solidColour;
    model.lastNumber = header.lastNumber;
    model.defaults.clusterShape = header.defaultClusterShape;
}

bool ReadModelText(const std::string& bytes, Model* model, ModelHeader& header, wxString& reason,
                   ModelRoot* root, const ElementBuilt* built)
{
    if (!CheckModelText(bytes, reason))
        return false;
    const size_t clusters = model ? model->clusters.size() : 0;
    const size_t shapes = model ? model->shapes.size() : 0;
    const size_t arrows = model ? model->arrows.size() : 0;

    ModelParse p;
    p.model = model;
    p.header = &header;
    p.root = root;
    p.built = built;
    header = ModelHeader();
    p.parser = XML_ParserCreate(nullptr);
    if (!p.parser) {
        reason = "not enough memory";
        return false;
    }
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, StartElement, EndElement);
    XML_SetStartDoctypeDeclHandler(p.parser, StartDoctype);
    XML_SetEntityDeclHandler(p.parser, EntityDeclaration);
    const bool ok = ParseModel(p, bytes) && p.refusal.empty() && p.depth == 0 && !bytes.empty();
    XML_ParserFree(p.parser);
    if (!ok) {
        reason = p.refusal.empty() ? wxString("not a well-formed XML document") : p.refusal;
    }
    if (ok && model)
        ApplyModelHeader(*model, header);
    if (!ok && model)
        DestroyAddedElements(*model, clusters, shapes, arrows);
    return ok;
}

ModelReadStatus ReadModelFile(const wxString& path, Model& model, ModelHeader& header,
                              wxString& reason, ReadSource source, ModelRoot* root,
                              const ElementBuilt* built)
{
    std::string bytes;
    const ModelReadStatus status = ReadModelBytes(path, bytes, reason, source);
    if (status != ModelReadStatus::Ok)
        return status;
    return ReadModelText(bytes, &model, header, reason, root, built) ? ModelReadStatus::Ok
                                                                     : ModelReadStatus::ReadFailed;
}

size_t ModelTailsParsedApart()
{
    return tailsParsedApart;
}

void SetModelTailParsedApartFrom(size_t bytes)
{
    minTextParsedApart = bytes;
}

wxString ModelRoot::Attribute(const char* attributeName) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName)
            return attribute.second;
    return wxString();
}
