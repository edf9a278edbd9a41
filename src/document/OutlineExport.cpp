/*
 * Flattens the model's elements into an outline, then turns that tree, or the model itself for
 * diagrams, into text and writes it as one file. ModelOutline gives each element a node index,
 * hangs members under their clusters, then lets arrows add parents as long as the result stays a
 * forest. WriteOutlineOrDiagram picks the format by extension and checks the tree's size and depth
 * before it calls the recursive node writers. Those append to one shared string, a parent's text
 * before its children's.
 */
#include "document/OutlineExport.h"

#include <map>

#include <wx/filename.h>

#include "document/DiagramExport.h"
#include "document/Outline.h"
#include "document/OutlineReaders.h"
#include "document/SafeFile.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

// The roots of the trees built so far, with paths shortened as they are followed.
class Forest {
public:
    // A negative entry marks a root, so each node starts as a tree of its own.
    explicit Forest(size_t n) : up(n, -1) {}
    // Walks up to the root, then goes the same way again and points each node it passes straight
    // at the root. With 3 joined under 2 and 2 under 1, Root(3) gives 1 and leaves 3 pointing at
    // 1, so the next call takes one step.
    int Root(int v)
    {
        int r = v;
        while (up[static_cast<size_t>(r)] >= 0)
            r = up[static_cast<size_t>(r)];
        while (up[static_cast<size_t>(v)] >= 0) {
            const int next = up[static_cast<size_t>(v)];
            up[static_cast<size_t>(v)] = r;
            v = next;
        }
        return r;
    }
    // child must be the root of its tree, or the link it had is overwritten. The sides are not
    // swapped to keep trees flat: the topmost idea has to stay the root, because ModelOutline
    // compares it with an arrow's head.
    void Join(int child, int parent) { up[static_cast<size_t>(child)] = parent; }

private:
    std::vector<int> up;
};

// A colour equal to its default stays invalid in the node, and the writers then leave it out. The
// default fill is handed in because clusters and shapes have different ones.
void Describe(OutlineNode& node, const Shape* s, const wxColour& defaultFill,
              const ModelDefaults& defaults)
{
    node.text = s->text;
    node.note = s->note;
    node.url = s->URL;
    node.fileName = s->fileName;
    if (s->textColor.IsOk() && s->textColor != defaults.textColour)
        node.textColour = s->textColor;
    if (s->fillColor.IsOk() && s->fillColor != defaultFill)
        node.fillColour = s->fillColor;
}

} // namespace

Outline ModelOutline(const Model& model)
{
    Outline outline;
    std::map<const Shape*, int> index;
    std::vector<const Shape*> elements;
    auto add = [&](const Shape* s, const wxColour& fill) {
        // The node's index is the element's place in elements, since both lists grow together
        // here; the parent links made below rely on that.
        index[s] = static_cast<int>(elements.size());
        elements.push_back(s);
        outline.nodes.emplace_back();
        Describe(outline.nodes.back(), s, fill, model.defaults);
    };
    for (const Cluster* c : model.clusters) {
        add(c, model.defaults.clusterColour);
        for (const Shape* m : c->members)
            if (m->Kind() != ElementKind::Line)
                add(m, model.defaults.shapeColour);
    }
    for (const Shape* s : model.shapes)
        if (s->Kind() != ElementKind::Line)
            add(s, model.defaults.shapeColour);

    // Sized once, so all nodes must have been added by now.
    Forest forest(elements.size());
    auto adopt = [&](int child, int parent) {
        outline.nodes[static_cast<size_t>(child)].parent = parent;
        outline.nodes[static_cast<size_t>(parent)].children.push_back(child);
        forest.Join(child, parent);
    };
    // Membership comes before the arrows: a member then has its parent already, and no arrow can
    // pull it out of its cluster. Free lines got no index and are passed over.
    for (const Cluster* c : model.clusters)
        for (const Shape* m : c->members)
            if (index.count(m))
                adopt(index[m], index[c]);
    for (const Arrow* a : model.arrows) {
        // An end that is null or a free line has no index, so such an arrow gives no parent; nor
        // does an arrow from an element to itself.
        const auto tail = index.find(a->tailShape);
        const auto head = index.find(a->headShape);
        if (tail == index.end() || head == index.end() || tail->second == head->second)
            continue;
        // A head without a parent is the root of its tree, so the tail descends from it exactly
        // when the tail's root is the head. With arrows A to B, B to C and C to A, the third finds
        // Root(C) = A and is passed over, and A stays at the top level.
        if (outline.nodes[static_cast<size_t>(head->second)].parent >= 0 ||
            forest.Root(tail->second) == head->second)
            continue;
        adopt(head->second, tail->second);
    }
    // Only after the last arrow is it settled which nodes have no parent.
    for (size_t i = 0; i < outline.nodes.size(); ++i)
        if (outline.nodes[i].parent < 0)
            outline.roots.push_back(static_cast<int>(i));
    return outline;
}

namespace {

// Text for an XML attribute or element in UTF-8: markup characters as references, line breaks
// and tabs as character references so that attribute normalisation keeps them, and the control
// characters XML 1.0 cannot hold left out.
std::string XmlEscaped(const wxString& text)
{
    std::string out;
    for (const char c : text.utf8_string()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            // The bytes of a character outside ASCII are 0x80 and above. Where char is signed they
            // would compare as negative and be dropped without the cast.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

// A text's lines, at least one.
std::vector<wxString> LinesOf(const wxString& text)
{
    // A text that ends in a line break gives an empty last line: "a\r\n" becomes "a" and "".
    std::vector<wxString> lines(1);
    for (const wxUniChar c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

const OutlineNode& NodeAt(const Outline& outline, int v)
{
    return outline.nodes[static_cast<size_t>(v)];
}

// An idea is written with one link. When a node holds both, the web address wins and the file name
// is not written.
wxString LinkOf(const OutlineNode& node)
{
    return node.url.empty() ? node.fileName : node.url;
}

// depth sets only the indentation, two blanks a level; OpmlText starts at 2 because the ideas
// stand inside two outer elements. The recursion goes as deep as the outline, which
// WriteOutlineOrDiagram has held to OutlineLimits::kMaxDepth.
void OpmlNode(const Outline& outline, int v, int depth, std::string& out)
{
    const OutlineNode& node = NodeAt(outline, v);
    out.append(static_cast<size_t>(2 * depth), ' ');
    out += "<outline text=\"" + XmlEscaped(node.text) + "\"";
    if (!node.note.empty())
        out += " _note=\"" + XmlEscaped(node.note) + "\"";
    if (!LinkOf(node).empty())
        out += " type=\"link\" url=\"" + XmlEscaped(LinkOf(node)) + "\"";
    if (node.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (int w : node.children)
        OpmlNode(outline, w, depth + 1, out);
    out.append(static_cast<size_t>(2 * depth), ' ');
    out += "</outline>\n";
}

// The colour must be valid; the callers ask IsOk first. Red 255, green 128, blue 0 gives
// "#ff8000".
std::string HexOf(const wxColour& c)
{
    return c.GetAsString(wxC2S_HTML_SYNTAX).Lower().utf8_string();
}

void MindMapNode(const Outline& outline, int v, std::string& out)
{
    const OutlineNode& node = NodeAt(outline, v);
    // Numbered from 1, because MindMapText gives ID_0 to the root it makes up when the outline
    // does not have exactly one.
    out += "<node ID=\"ID_" + std::to_string(v + 1) + "\" TEXT=\"" + XmlEscaped(node.text) + "\"";
    if (!LinkOf(node).empty())
        out += " LINK=\"" + XmlEscaped(LinkOf(node)) + "\"";
    if (node.textColour.IsOk())
        out += " COLOR=\"" + HexOf(node.textColour) + "\"";
    if (node.fillColour.IsOk())
        out += " BACKGROUND_COLOR=\"" + HexOf(node.fillColour) + "\"";
    out += ">\n";
    if (!node.note.empty()) {
        // Each line of the note becomes a paragraph, an empty line an empty one, so the line
        // breaks do not depend on how HTML treats white space.
        out += "<richcontent TYPE=\"NOTE\"><html>\n  <head>\n  </head>\n  <body>\n";
        for (const wxString& line : LinesOf(node.note))
            out += "    <p>\n      " + XmlEscaped(line) + "\n    </p>\n";
        out += "  </body>\n</html>\n</richcontent>\n";
    }
    for (int w : node.children)
        MindMapNode(outline, w, out);
    out += "</node>\n";
}

} // namespace

std::string OpmlText(const Outline& outline, const wxString& title)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n"
                      "  <head>\n    <title>" +
                      XmlEscaped(title) + "</title>\n  </head>\n  <body>\n";
    for (int v : outline.roots)
        OpmlNode(outline, v, 2, out);
    out += "  </body>\n</opml>\n";
    return out;
}

std::string MindMapText(const Outline& outline, const wxString& title)
{
    std::string out = "<map version=\"1.0.1\">\n";
    // A map has one root: several top-level ideas go under one named after the document.
    if (outline.roots.size() == 1) {
        MindMapNode(outline, outline.roots.front(), out);
    } else {
        // This root is no node of the outline: it adds a level to the file that Outline::Depth
        // does not count. An outline without any roots comes here too and gives a map of the title
        // alone.
        out += "<node ID=\"ID_0\" TEXT=\"" + XmlEscaped(title) + "\">\n";
        for (int v : outline.roots)
            MindMapNode(outline, v, out);
        out += "</node>\n";
    }
    out += "</map>\n";
    return out;
}

bool IsOutlineOrDiagramFormat(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    return ext == "opml" || ext == "mm" || ext == "md" || ext == "mmd" || ext == "dot";
}

// The checks run from the cheapest on, and all of them before the file is touched. The diagram
// formats are made from the model directly, so the limits of an outline do not apply to them.
bool WriteOutlineOrDiagram(const Model& model, const wxString& path, const wxString& title,
                           wxString& reason)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (!IsOutlineOrDiagramFormat(path)) {
        reason = "unknown outline format (use .opml, .mm, .md, .mmd or .dot)";
        return false;
    }
    if (model.shapes.empty() && model.clusters.empty()) {
        reason = "Nothing to write";
        return false;
    }
    std::string text;
    if (ext == "mmd") {
        text = MermaidText(model);
    } else if (ext == "dot") {
        text = GraphvizText(model, title);
    } else {
        const Outline outline = ModelOutline(model);
        // What could not be read back is not written.
        reason = OutlineLimitReason(outline.nodes.size(), outline.Depth());
        // OutlineLimitReason gives a fragment made to stand inside a sentence: "the model's tree
        // has ideas nested deeper than 60 levels, more than an outline file may hold".
        if (!reason.empty()) {
            reason = "the model's tree has " + reason + ", more than an outline file may hold";
            return false;
        }
        // The format check above leaves only md for the last case.
        text = ext == "opml" ? OpmlText(outline, title)
               : ext == "mm" ? MindMapText(outline, title)
                             : MarkdownText(outline);
    }
    if (!WriteFileAtomically(path, text, reason)) {
        reason = "cannot write: " + reason;
        return false;
    }
    return true;
}

namespace {

// One line of text as Markdown shows it literally: the characters that start inline markup
// escaped everywhere, those that start a block escaped at the start, and blanks at either end
// as character references, which the parser would otherwise strip.
std::string MarkdownLine(const wxString& line)
{
    std::string body;
    const std::string utf8 = line.utf8_string();
    size_t lead = 0;
    // A line of blanks alone is taken whole by this leading run. end then stops at lead, so no
    // blank is written twice.
    while (lead < utf8.size() && (utf8[lead] == ' ' || utf8[lead] == '\t'))
        ++lead;
    size_t end = utf8.size();
    while (end > lead && (utf8[end - 1] == ' ' || utf8[end - 1] == '\t'))
        --end;
    auto blanks = [&body](const std::string& s, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            body += s[i] == '\t' ? "&#9;" : "&#32;";
    };
    blanks(utf8, 0, lead);
    size_t digits = 0;
    for (size_t i = lead; i < end; ++i) {
        const char c = utf8[i];
        const bool first = i == lead;
        // A number with a point or bracket after it would start a numbered list. digits equals i -
        // lead only while the line has held nothing but digits: "12. May" becomes "12\. May",
        // while the point in "v1." stays as it is.
        const bool afterNumber = digits > 0 && digits == i - lead && (c == '.' || c == ')');
        if (c >= '0' && c <= '9' && digits == i - lead)
            ++digits;
        if (c == '\r' || (static_cast<unsigned char>(c) < 0x20 && c != '\t'))
            continue;
        // The second set matters only as the first character after the blanks: "- a" becomes "\-
        // a", while "a-b" is left alone.
        if (std::string("\\`*_[]<>&!~|").find(c) != std::string::npos ||
            (first && std::string("#+-=").find(c) != std::string::npos) || afterNumber)
            body += '\\';
        body += c;
    }
    blanks(utf8, end, utf8.size());
    return body;
}

// A text of several lines as one Markdown block: hard line breaks, each next line indented.
std::string MarkdownBlock(const wxString& text, const std::string& indent)
{
    std::string out;
    for (const wxString& line : LinesOf(text)) {
        // A backslash at the end of a line is Markdown's hard break. It is written only once there
        // is text before it, so empty lines at the start of the text fall away.
        if (!out.empty())
            out += "\\\n" + indent;
        out += MarkdownLine(line);
    }
    return out;
}

std::string MarkdownTitle(const OutlineNode& node, const std::string& indent)
{
    const std::string text = MarkdownBlock(node.text, indent);
    const wxString link = LinkOf(node);
    if (link.empty())
        return text;
    std::string target;
    // Angle brackets round the target let it hold blanks and parentheses, but not a line break or
    // an unescaped angle bracket. Backslashes are doubled, so C:\My plans is written C:\\My plans.
    for (const char c : link.utf8_string()) {
        if (c == '<' || c == '>' || c == '\\')
            target += '\\';
        if (c != '\n' && c != '\r')
            target += c;
    }
    return "[" + text + "](<" + target + ">)";
}

void MarkdownNode(const Outline& outline, int v, int depth, std::string& out)
{
    const OutlineNode& node = NodeAt(outline, v);
    // The first two levels are headings, deeper ones nested list items two blanks apart.
    const std::string indent =
        depth <= 2 ? std::string() : std::string(static_cast<size_t>(2 * (depth - 3)), ' ');
    // The column where the item's words start, after the dash and its blank; further lines must
    // stand there to belong to the item. Depth 3 has indent 0 and inner 2, depth 4 has 2 and 4,
    // which puts a child's dash under its parent's words.
    const std::string inner = depth <= 2 ? std::string() : indent + "  ";
    bool blankAfter = true;
    if (depth <= 2 && node.text.empty() && LinkOf(node).empty()) {
        // An underline makes a heading only with text above it, so a heading without words needs
        // the number signs.
        out += depth == 1 ? "#\n" : "##\n";
    } else if (depth <= 2) {
        // An underlined heading may run over several lines, which MarkdownTitle can return; one
        // with number signs ends with its line.
        out += MarkdownTitle(node, inner) + (depth == 1 ? "\n===\n" : "\n---\n");
    } else if (node.text.empty() && LinkOf(node).empty()) {
        // An item that starts empty holds what follows only without a blank line between.
        out += indent + "-\n";
        blankAfter = false;
    } else {
        out += indent + "- " + MarkdownTitle(node, inner) + "\n";
    }
    if (!node.note.empty()) {
        // The blank line before each line of the note makes it a paragraph of its own instead of
        // running on from the one before.
        for (const wxString& line : LinesOf(node.note))
            out += "\n" + inner + MarkdownLine(line) + "\n";
        blankAfter = true;
    }
    if (blankAfter)
        out += "\n";
    for (int w : node.children)
        MarkdownNode(outline, w, depth + 1, out);
}

} // namespace

// Depth starts at 1, so each top-level idea is a first-level heading, and several of them need no
// common root as they do in MindMapText.
std::string MarkdownText(const Outline& outline)
{
    std::string out;
    for (int v : outline.roots)
        MarkdownNode(outline, v, 1, out);
    return out;
}
