// Reading a model file: the checks before parsing, the root values and the elements.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    bool ok = true;
    // The parser takes an int length; a model file is far below that, but feed it in parts
    // all the same.
    constexpr size_t kPart = 1 << 30;
    size_t at = 0;
    do {
        const size_t n = std::min(kPart, bytes.size() - at);
        const bool last = at + n == bytes.size();
        ok = XML_Parse(p.parser, bytes.data() + at, static_cast<int>(n), last) == XML_STATUS_OK;
        at += n;
    } while (ok && at < bytes.size());
    ok = ok && p.refusal.empty() && p.depth == 0 && !bytes.empty();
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

wxString ModelRoot::Attribute(const char* attributeName) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName)
            return attribute.second;
    return wxString();
}
