/*
 * Keeps parsed XML in flat arrays for reading and appends XML text to a string for writing. On the
 * reading side, Open and Close fill an XmlTree whose nodes refer to each other by index and to
 * their text by offset, and XmlElement is a light view over those indices or over the parser's own
 * pairs. Text pointers obtained from a tree last only until its next Open or Clear. On the writing
 * side, an element's attributes must follow its Open directly, before a child is opened or the
 * element is closed, because that next call ends the start tag.
 */
#include "document/XmlElements.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include <wx/colour.h>

#include "document/ColourText.h"

void XmlTree::Clear()
{
    text.clear();
    nodes.clear();
    attributes.clear();
    // If filling stopped halfway, open would still index a node that is gone; -1 makes the next
    // Open start a new top element.
    open = -1;
}

// Returns an offset, not a pointer, since a later append may move the buffer. The terminating null
// is stored too, so Name and Find can hand out C strings: after "id" at 0, the next text starts at
// 3.
uint32_t XmlTree::Keep(const char* s)
{
    const auto at = static_cast<uint32_t>(text.size());
    text.append(s, std::strlen(s) + 1);
    return at;
}

void XmlTree::Open(const char* name, const char** pairs)
{
    Node node;
    node.name = Keep(name);
    node.firstAttribute = static_cast<uint32_t>(attributes.size());
    for (const char** p = pairs; p && *p; p += 2) {
        const uint32_t n = Keep(p[0]);
        attributes.emplace_back(n, Keep(p[1]));
    }
    node.attributeCount = static_cast<uint32_t>(attributes.size()) - node.firstAttribute;
    node.parent = open;
    const auto index = static_cast<int32_t>(nodes.size());
    // The links are set before push_back, because that call may move the nodes and leave the
    // parent reference dangling. lastChild lets a sibling be added without walking the chain. With
    // nothing open the node gets no link, so a second top element without a Clear between is out
    // of reach of Top, which returns node 0.
    if (open >= 0) {
        Node& parent = nodes[static_cast<size_t>(open)];
        if (parent.lastChild >= 0)
            nodes[static_cast<size_t>(parent.lastChild)].next = index;
        else
            parent.firstChild = index;
        parent.lastChild = index;
    }
    nodes.push_back(node);
    open = index;
}

bool XmlTree::Close()
{
    if (open < 0)
        return true;
    // Only the position moves up; the nodes stay readable until Clear.
    open = nodes[static_cast<size_t>(open)].parent;
    return open < 0;
}

XmlElement::XmlElement(const char* name, const char** pairs) : bareName(name), bare(pairs)
{
    // Names sit at the even places and a null name ends the list: {"x", "1", "y", "2", null}
    // counts 2.
    while (bare && bare[2 * bareCount])
        ++bareCount;
}

const char* XmlElement::Name() const
{
    if (!tree)
        return bareName;
    return tree->text.data() + tree->nodes[static_cast<size_t>(index)].name;
}

bool XmlElement::NameIs(const char* name) const
{
    return std::strcmp(Name(), name) == 0;
}

namespace {

// Attribute names are a few letters long and nearly every comparison is a match (see Find): a
// loop the compiler sees through is cheaper than a call into the library per attribute.
bool SameName(const char* a, const char* b)
{
    for (; *a == *b; ++a, ++b)
        if (!*a)
            return true;
    return false;
}

} // namespace

const char* XmlElement::Find(const char* name) const
{
    // The pairs of name and value, whichever way the element keeps them.
    uint32_t count = 0;
    const char* const* pairs = bare;
    const XmlTree::Node* node = nullptr;
    if (tree) {
        node = &tree->nodes[static_cast<size_t>(index)];
        count = node->attributeCount;
    } else {
        count = bareCount;
    }
    auto pair = [&](uint32_t i, int part) {
        if (!node)
            return pairs[2 * i + part];
        const auto& attribute = tree->attributes[node->firstAttribute + i];
        return tree->text.data() + (part ? attribute.second : attribute.first);
    };
    // The elements read their attributes in the order the writer writes them: looking from the
    // one after the last found makes most lookups a single comparison.
    uint32_t i = cursor < count ? cursor : 0;
    // Looks at each attribute once at most, wrapping at the end: with three attributes and cursor
    // 2 the order is 2, 0, 1. A miss leaves the cursor where it was.
    for (uint32_t seen = 0; seen < count; ++seen) {
        if (SameName(pair(i, 0), name)) {
            cursor = i + 1;
            return pair(i, 1);
        }
        if (++i == count)
            i = 0;
    }
    return nullptr;
}

XmlElement XmlElement::FirstChild() const
{
    if (!tree)
        return XmlElement();
    // Without children the index is -1 and the result tests false. Test it before calling its
    // other methods, which use the index unchecked.
    return XmlElement(*tree, tree->nodes[static_cast<size_t>(index)].firstChild);
}

XmlElement XmlElement::Next() const
{
    if (!tree)
        return XmlElement();
    return XmlElement(*tree, tree->nodes[static_cast<size_t>(index)].next);
}

void AppendUtf8(std::string& out, wxUniChar::value_type c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

bool XmlChar(wxUniChar::value_type c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    // Surrogate halves are not characters and have no valid UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// An attribute value escaped as the toolkit escapes one.
void AppendEscaped(std::string& out, wxUniChar::value_type c)
{
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    case '"':
        out += "&quot;";
        break;
    // Written raw, a tab or line break in an attribute would be read back as a space; a character
    // reference survives.
    case '\t':
        out += "&#x9;";
        break;
    case '\n':
        out += "&#xA;";
        break;
    case '\r':
        out += "&#xD;";
        break;
    default:
        if (XmlChar(c))
            AppendUtf8(out, c);
    }
}

} // namespace

XmlWriter::XmlWriter(std::string& target) : out(target)
{
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlWriter::Indent(size_t depth)
{
    out += '\n';
    out.append(2 * depth, ' ');
}

void XmlWriter::Open(const char* name)
{
    // The parent's start tag stays open until its first child arrives, which is what lets Close
    // write "/>" for an empty element. The stack size before the push is the new element's depth,
    // so a child of the root is indented by two spaces.
    if (!open.empty()) {
        if (!open.back().hasChildren)
            out += '>';
        open.back().hasChildren = true;
        Indent(open.size());
    }
    out += '<';
    out += name;
    // Only the pointer is kept, so the name must live until Close writes the end tag.
    open.push_back({name, false});
}

void XmlWriter::Close()
{
    if (open.empty())
        return;
    const OpenTag tag = open.back();
    open.pop_back();
    if (!tag.hasChildren) {
        out += "/>";
        return;
    }
    Indent(open.size());
    out += "</";
    out += tag.name;
    out += '>';
}

void XmlWriter::Finish()
{
    while (!open.empty())
        Close();
    out += '\n';
}

void XmlWriter::AttributeStart(const char* name)
{
    out += ' ';
    out += name;
    out += "=\"";
}

void XmlWriter::Int(const char* name, int value)
{
    AttributeStart(name);
    // The longest 32-bit value, -2147483648, takes 11 characters and the null.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    out.append(digits, static_cast<size_t>(n));
    out += '"';
}

void XmlWriter::Fixed6(const char* name, double value)
{
    // The user's locale may write a comma; this thread alone switches to C for one number.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(cLocale);
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, "%.6f", value);
    uselocale(previous);
    AttributeStart(name);
    // snprintf returns the length it wanted, even beyond the buffer (1e100 needs 108), or a
    // negative number on failure; the clamp keeps the append inside digits.
    out.append(digits, static_cast<size_t>(std::max(0, std::min(n, 63))));
    out += '"';
}

void XmlWriter::Text(const char* name, const wxString& value)
{
    AttributeStart(name);
    for (wxUniChar c : value)
        AppendEscaped(out, c.GetValue());
    out += '"';
}

void XmlWriter::Ascii(const char* name, const char* value)
{
    AttributeStart(name);
    out += value;
    out += '"';
}

const std::string& XmlWriter::ColourText(const wxColour& colour, bool line)
{
    // Bit 33 marks a valid colour, bit 32 the line style, and the low 32 bits hold red, green,
    // blue and alpha: opaque red as a shape colour gives 0x2FF0000FF. Without bit 33 an invalid
    // colour would share its key with fully transparent black.
    const uint64_t key = colour.IsOk() ? (uint64_t{1} << 33) | (uint64_t{line} << 32) |
                                             (uint64_t{colour.Red()} << 24) |
                                             (uint64_t{colour.Green()} << 16) |
                                             (uint64_t{colour.Blue()} << 8) | colour.Alpha()
                                       : uint64_t{line} << 32;
    for (const auto& known : colourTexts)
        if (known.first == key)
            return known.second;
    std::string text;
    if (colour.IsOk()) {
        const wxString named = line ? colour.GetAsString(wxC2S_HTML_SYNTAX) : ColourToText(colour);
        // The text is stored already escaped, so callers append it as it is.
        for (wxUniChar c : named)
            AppendEscaped(text, c.GetValue());
    }
    // A model with many colours would make the search itself the cost.
    if (colourTexts.size() >= 64)
        colourTexts.erase(colourTexts.begin());
    colourTexts.emplace_back(key, std::move(text));
    // The reference points into the vector and may dangle after the next ColourText call, so use
    // it at once.
    return colourTexts.back().second;
}

void XmlWriter::ShapeColour(const char* name, const wxColour& colour)
{
    AttributeStart(name);
    out += ColourText(colour, false);
    out += '"';
}

void XmlWriter::LineColour(const char* name, const wxColour& colour)
{
    AttributeStart(name);
    out += ColourText(colour, true);
    out += '"';
}
