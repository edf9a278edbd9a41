// Reading the XML outline formats, OPML and mind maps, through the model reader's checks: no
// document type or entity, nesting and node counts bounded before the tree is built.
#include <cctype>

#include <wx/xml/xml.h>

#include "document/ModelDocument.h"
#include "document/Outline.h"
#include "document/OutlineReaders.h"

namespace {

// The && keeps the order: the tree is built only from bytes that passed CheckModelText, and a
// failed check ends here with its reason.
bool ParseChecked(const std::string& bytes, wxXmlDocument& doc, wxString& reason)
{
    return CheckModelText(bytes, reason) && ParseModelText(bytes, doc, reason);
}

// Text and comment nodes never match. The name is compared without regard to case, so <OPML> or
// <Node> is taken as well. The node must not be null.
bool Named(const wxXmlNode* node, const char* name)
{
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName().IsSameAs(name, false);
}

wxXmlNode* FirstChildNamed(const wxXmlNode* node, const char* name)
{
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (Named(child, name))
            return child;
    return nullptr;
}

// The first link that ClassifyOutlineLink turns into a url or a file name wins, and later calls
// for the same node change nothing. A link that leaves both empty lets the next one try.
void TakeLink(OutlineNode& node, const wxString& link)
{
    if (node.url.empty() && node.fileName.empty())
        ClassifyOutlineLink(link, node.url, node.fileName);
}

// Called after a node is added, so the count includes it. Every call overwrites reason, and an
// empty one means the reading may go on.
bool WithinLimits(const Outline& outline, int depth, wxString& reason)
{
    reason = OutlineLimitReason(outline.nodes.size(), depth);
    return reason.empty();
}

// ---- OPML: <opml><body><outline text="..." _note="..." url="...">...

bool ReadOpmlLevel(const wxXmlNode* parentElement, int parent, int depth, Outline& outline,
                   wxString& reason)
{
    // Depth first: a node is added before its children, which keeps the file's order. An element
    // that is no <outline> is skipped with all it holds.
    for (wxXmlNode* e = parentElement->GetChildren(); e; e = e->GetNext()) {
        if (!Named(e, "outline"))
            continue;
        wxString text = e->GetAttribute("text");
        if (text.empty())
            text = e->GetAttribute("title");
        const int index = outline.Add(parent, text);
        // This reference is good only until the next Add, which may move the vector's storage. The
        // recursion below adds nodes, so it is passed the index, and node must not be used after
        // it.
        OutlineNode& node = outline.nodes.back();
        node.note = e->GetAttribute("_note");
        // The order is the preference: htmlUrl counts only when url gave no link, and xmlUrl only
        // when neither did.
        for (const char* key : {"url", "htmlUrl", "xmlUrl"})
            TakeLink(node, e->GetAttribute(key));
        // Checked before going down a level, so that the limit on depth also bounds this
        // function's recursion.
        if (!WithinLimits(outline, depth, reason))
            return false;
        if (!ReadOpmlLevel(e, index, depth + 1, outline, reason))
            return false;
    }
    return true;
}

// ---- Mind maps: <map><node TEXT="..." LINK="..." COLOR="#rrggbb" BACKGROUND_COLOR="...">
//      with <richcontent TYPE="NOTE"> (XHTML) for the note and nested <node> for children.

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsBlock(const wxString& name)
{
    static const char* const blocks[] = {"p",  "div", "li", "tr", "h1", "h2",    "h3",
                                         "h4", "h5",  "h6", "ul", "ol", "table", "pre"};
    for (const char* b : blocks)
        if (name.IsSameAs(b, false))
            return true;
    return false;
}

// The text of XHTML as a reader sees it: runs of white space are one blank, paragraphs and
// line breaks end lines.
void CollectHtmlText(const wxXmlNode* node, wxString& out)
{
    // The state is carried in out alone, so white space collapses across element borders too: "a "
    // inside one element followed by " b" in the next gives "a b".
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE) {
            for (wxUniChar c : child->GetContent()) {
                if (!IsSpace(c))
                    out += c;
                else if (!out.empty() && out.Last() != ' ' && out.Last() != '\n')
                    out += ' ';
            }
            continue;
        }
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (name.IsSameAs("head", false) || name.IsSameAs("style", false) ||
            name.IsSameAs("script", false))
            continue;
        if (name.IsSameAs("br", false)) {
            out += '\n';
            continue;
        }
        const bool block = IsBlock(name);
        // A line end on both sides parts a block from the text around it. <p>a</p><p>b</p> gives
        // "\na\n\nb\n", and HtmlText drops the empty lines to leave "a\nb".
        if (block)
            out += '\n';
        CollectHtmlText(child, out);
        if (block)
            out += '\n';
    }
}

// Each line trimmed, the empty ones left out.
wxString HtmlText(const wxXmlNode* html)
{
    wxString raw;
    CollectHtmlText(html, raw);
    wxString text;
    size_t start = 0;
    // The last line has no line end to find, so end becomes the length and start then passes it,
    // which ends the loop. An empty raw makes one pass and yields empty text.
    while (start <= raw.length()) {
        size_t end = raw.find('\n', start);
        if (end == wxString::npos)
            end = raw.length();
        wxString line = raw.Mid(start, end - start);
        line.Trim(true).Trim(false);
        if (!line.empty()) {
            if (!text.empty())
                text += '\n';
            text += line;
        }
        start = end + 1;
    }
    return text;
}

// Takes exactly "#rrggbb", with blanks around it allowed; anything else, a missing attribute
// included, gives an invalid wxColour. "#ff8000" is read as 0xff8000, and the shifts and casts
// split it into 255, 128 and 0.
wxColour HexColour(const wxString& value)
{
    const wxString v = wxString(value).Trim(true).Trim(false);
    if (v.length() != 7 || v[0] != '#')
        return wxColour();
    unsigned long rgb = 0;
    if (!v.Mid(1).ToULong(&rgb, 16))
        return wxColour();
    return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                    static_cast<unsigned char>(rgb));
}

bool ReadMindMapLevel(const wxXmlNode* parentElement, int parent, int depth, Outline& outline,
                      wxString& reason)
{
    for (wxXmlNode* e = parentElement->GetChildren(); e; e = e->GetNext()) {
        if (!Named(e, "node"))
            continue;
        const int index = outline.Add(parent);
        OutlineNode& node = outline.nodes.back();
        node.text = e->GetAttribute("TEXT");
        if (node.text.empty())
            node.text = e->GetAttribute("LOCALIZED_TEXT");
        TakeLink(node, e->GetAttribute("LINK"));
        node.textColour = HexColour(e->GetAttribute("COLOR"));
        node.fillColour = HexColour(e->GetAttribute("BACKGROUND_COLOR"));
        // The rich text is read before the recursion, while node is still valid. A later NOTE
        // replaces an earlier one, whereas a NODE serves as text only if TEXT and LOCALIZED_TEXT
        // were both empty.
        for (wxXmlNode* rich = e->GetChildren(); rich; rich = rich->GetNext()) {
            if (!Named(rich, "richcontent"))
                continue;
            const wxString type = rich->GetAttribute("TYPE");
            if (type.IsSameAs("NOTE", false))
                node.note = HtmlText(rich);
            else if (type.IsSameAs("NODE", false) && node.text.empty())
                node.text = HtmlText(rich);
        }
        if (!WithinLimits(outline, depth, reason))
            return false;
        if (!ReadMindMapLevel(e, index, depth + 1, outline, reason))
            return false;
    }
    return true;
}

} // namespace

bool ReadOpmlOutline(const std::string& bytes, Outline& outline, wxString& reason)
{
    wxXmlDocument doc;
    if (!ParseChecked(bytes, doc, reason))
        return false;
    const wxXmlNode* root = doc.GetRoot();
    const wxXmlNode* body = Named(root, "opml") ? FirstChildNamed(root, "body") : nullptr;
    if (!body) {
        reason = "not an OPML file (no <opml> with a <body>)";
        return false;
    }
    // Parent -1 makes the body's own outlines top-level nodes, at depth 1. A body without any
    // still returns true, with nothing added; a false return can leave the nodes read so far in
    // the outline.
    return ReadOpmlLevel(body, -1, 1, outline, reason);
}

bool ReadMindMapOutline(const std::string& bytes, Outline& outline, wxString& reason)
{
    wxXmlDocument doc;
    if (!ParseChecked(bytes, doc, reason))
        return false;
    const wxXmlNode* root = doc.GetRoot();
    if (!Named(root, "map")) {
        reason = "not a mind map (no <map>)";
        return false;
    }
    return ReadMindMapLevel(root, -1, 1, outline, reason);
}
