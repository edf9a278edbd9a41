// Reading Markdown as an outline through the CommonMark reference parser: headings nest by
// their level, list items under the heading before them and under the item they are in. The
// first paragraph of an item is its text; the item's further paragraphs and code, and the
// paragraphs under a heading, are its note. A paragraph under no heading and in no list is an
// idea of its own, so that no text of the file is lost.
#include <memory>
#include <vector>

#include <cmark.h>

#include "document/Outline.h"
#include "document/OutlineReaders.h"

namespace {

struct NodeFree {
    void operator()(cmark_node* n) const { cmark_node_free(n); }
};
struct IterFree {
    void operator()(cmark_iter* i) const { cmark_iter_free(i); }
};

wxString Utf8(const char* s)
{
    return s ? wxString::FromUTF8(s) : wxString();
}

// The text of a block's inlines as a reader sees it: soft breaks are blanks, hard breaks end
// lines, markup is left out. link takes the first link's destination.
wxString InlineText(cmark_node* block, wxString& link)
{
    std::string text;
    std::unique_ptr<cmark_iter, IterFree> it(cmark_iter_new(block));
    cmark_event_type ev;
    while ((ev = cmark_iter_next(it.get())) != CMARK_EVENT_DONE) {
        if (ev != CMARK_EVENT_ENTER)
            continue;
        cmark_node* n = cmark_iter_get_node(it.get());
        switch (cmark_node_get_type(n)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
            text += cmark_node_get_literal(n);
            break;
        case CMARK_NODE_SOFTBREAK:
            text += ' ';
            break;
        case CMARK_NODE_LINEBREAK:
            text += '\n';
            break;
        case CMARK_NODE_HTML_INLINE: {
            const std::string tag = cmark_node_get_literal(n);
            if (tag.compare(0, 3, "<br") == 0 || tag.compare(0, 3, "<BR") == 0)
                text += '\n';
            break;
        }
        case CMARK_NODE_LINK:
            if (link.empty())
                link = Utf8(cmark_node_get_url(n));
            break;
        default:
            break;
        }
    }
    return wxString::FromUTF8(text.data(), text.size());
}

class MarkdownOutline {
public:
    explicit MarkdownOutline(Outline& target) : outline(target) {}

    bool Read(cmark_node* document, wxString& reason)
    {
        std::unique_ptr<cmark_iter, IterFree> it(cmark_iter_new(document));
        cmark_event_type ev;
        while ((ev = cmark_iter_next(it.get())) != CMARK_EVENT_DONE) {
            cmark_node* n = cmark_iter_get_node(it.get());
            const cmark_node_type type = cmark_node_get_type(n);
            if (ev == CMARK_EVENT_EXIT) {
                if (type == CMARK_NODE_ITEM)
                    items.pop_back();
                continue;
            }
            bool skipInlines = true;
            switch (type) {
            case CMARK_NODE_HEADING:
                if (items.empty())
                    Heading(n);
                else
                    TextBlock(n);
                break;
            case CMARK_NODE_ITEM:
                Item();
                skipInlines = false;
                break;
            case CMARK_NODE_PARAGRAPH:
                TextBlock(n);
                break;
            case CMARK_NODE_CODE_BLOCK:
                NoteBlock(Utf8(cmark_node_get_literal(n)).Trim(true));
                break;
            default:
                skipInlines = false;
                break;
            }
            reason = OutlineLimitReason(outline.nodes.size(), Deepest());
            if (!reason.empty())
                return false;
            // The inlines of a block were read with its text.
            if (skipInlines && ev == CMARK_EVENT_ENTER && type != CMARK_NODE_CODE_BLOCK)
                cmark_iter_reset(it.get(), n, CMARK_EVENT_EXIT);
        }
        return true;
    }

private:
    struct Open {
        int node;
        bool hasText;
    };

    int Add(int parent, const wxString& text = wxString())
    {
        const int index = outline.Add(parent, text);
        depth.push_back(parent < 0 ? 1 : depth[static_cast<size_t>(parent)] + 1);
        deepest = std::max(deepest, depth.back());
        return index;
    }
    int Deepest() const { return deepest; }
    OutlineNode& Node(int index) { return outline.nodes[static_cast<size_t>(index)]; }

    void Heading(cmark_node* n)
    {
        const int level = cmark_node_get_heading_level(n);
        while (!headings.empty() && headings.back().first >= level)
            headings.pop_back();
        wxString link;
        const wxString text = InlineText(n, link);
        const int index = Add(headings.empty() ? -1 : headings.back().second, text);
        ClassifyOutlineLink(link, Node(index).url, Node(index).fileName);
        headings.emplace_back(level, index);
    }

    void Item()
    {
        const int parent = !items.empty()      ? items.back().node
                           : !headings.empty() ? headings.back().second
                                               : -1;
        items.push_back({Add(parent), false});
    }

    // A paragraph, or a heading inside a list item.
    void TextBlock(cmark_node* n)
    {
        wxString link;
        const wxString text = InlineText(n, link);
        if (!items.empty() && !items.back().hasText) {
            OutlineNode& node = Node(items.back().node);
            items.back().hasText = true;
            node.text = text;
            ClassifyOutlineLink(link, node.url, node.fileName);
            return;
        }
        if (items.empty() && headings.empty()) {
            const int index = Add(-1, text);
            ClassifyOutlineLink(link, Node(index).url, Node(index).fileName);
            return;
        }
        NoteBlock(text);
    }

    void NoteBlock(const wxString& text)
    {
        const int owner = !items.empty()      ? items.back().node
                          : !headings.empty() ? headings.back().second
                                              : -1;
        if (owner < 0) {
            Add(-1, text);
            return;
        }
        wxString& note = Node(owner).note;
        if (!note.empty())
            note += '\n';
        note += text;
    }

    Outline& outline;
    std::vector<int> depth;
    int deepest = 0;
    std::vector<std::pair<int, int>> headings; // level, node
    std::vector<Open> items;
};

} // namespace

bool ReadMarkdownOutline(const std::string& utf8, Outline& outline, wxString& reason)
{
    std::unique_ptr<cmark_node, NodeFree> document(
        cmark_parse_document(utf8.data(), utf8.size(), CMARK_OPT_VALIDATE_UTF8));
    if (!document) {
        reason = "the Markdown parser ran out of memory";
        return false;
    }
    return MarkdownOutline(outline).Read(document.get(), reason);
}
