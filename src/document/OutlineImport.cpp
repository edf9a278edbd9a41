/*
 * Reads an outline file into an Outline and builds shapes and arrows from it. The extension picks
 * the format, ReadOutlineFile fetches the bytes, and ParseOutline hands them to the reader of that
 * format, of which the one for indented text is here. BuildOutlineModel then creates the shapes,
 * places them as a tree and joins them. The model is not touched until the whole file has been
 * read and accepted.
 */
#include "document/OutlineImport.h"

#include <algorithm>

#include <wx/filename.h>

#include "document/ModelDocument.h"
#include "document/Outline.h"
#include "document/OutlineLayout.h"
#include "document/OutlineReaders.h"
#include "document/TextImport.h"
#include "model/Model.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"

// Goes by the extension alone, whatever the content; for others, the diagram formats among them,
// the result is empty.
std::optional<OutlineFormat> OutlineFormatOf(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "opml")
        return OutlineFormat::Opml;
    if (ext == "mm")
        return OutlineFormat::FreeMind;
    if (ext == "md" || ext == "markdown")
        return OutlineFormat::Markdown;
    if (ext == "txt")
        return OutlineFormat::IndentedText;
    return std::nullopt;
}

// An empty string means within the limits. A tree of n ideas under one root needs n - 1 arrows, so
// 2n - 1 elements in all, which is where the limit on ideas comes from.
wxString OutlineLimitReason(size_t nodes, int depth)
{
    if (nodes > OutlineLimits::kMaxNodes)
        return wxString::Format("more than %zu ideas, the most a model holds with an arrow to each",
                                OutlineLimits::kMaxNodes);
    if (depth > OutlineLimits::kMaxDepth)
        return wxString::Format("ideas nested deeper than %d levels", OutlineLimits::kMaxDepth);
    return wxString();
}

namespace {

// Counts characters, a tab as one; a line of blanks alone gives its whole length.
size_t Blank(const wxString& line)
{
    size_t n = 0;
    while (n < line.length() && (line[n] == ' ' || line[n] == '\t'))
        ++n;
    return n;
}

} // namespace

bool ReadIndentedOutline(const std::vector<wxString>& lines, Outline& outline, wxString& reason)
{
    // A level is one tab, or one run of as many blanks as the shallowest indented line has.
    struct Line {
        size_t tabs = 0, blanks = 0;
        wxString text;
    };
    std::vector<Line> ideas;
    size_t unit = 0;
    for (const wxString& raw : lines) {
        Line line;
        const size_t indent = Blank(raw);
        for (size_t i = 0; i < indent; ++i)
            (raw[i] == '\t' ? line.tabs : line.blanks)++;
        line.text = raw.Mid(indent);
        line.text.Trim(true);
        if (line.text.empty())
            continue;
        // Lines without words are gone by here, so their stray blanks cannot make the unit
        // smaller.
        if (line.blanks > 0)
            unit = unit == 0 ? line.blanks : std::min(unit, line.blanks);
        ideas.push_back(line);
    }
    // Levels need a second pass, because the last line may still lower the unit. Tabs and blanks
    // add up, and a broken run rounds down: with a unit of 2, five blanks count as two levels.
    std::vector<size_t> levels;
    size_t shallowest = SIZE_MAX;
    for (const Line& line : ideas) {
        levels.push_back(line.tabs + (unit ? line.blanks / unit : 0));
        shallowest = std::min(shallowest, levels.back());
    }
    // The open node of every level above the current line.
    std::vector<int> open;
    for (size_t i = 0; i < ideas.size(); ++i) {
        // A line indented more than one level below the line above is its child all the same.
        const size_t level = std::min(levels[i] - shallowest, open.size());
        // Closes the nodes at this level and deeper, so the last one left is the parent. Indents
        // of 0, 2, 6 and 2 blanks give levels 0, 1, 3 and 1: the third line is held to level 2
        // under the second, and the fourth goes back under the first.
        open.resize(level);
        open.push_back(outline.Add(level == 0 ? -1 : open[level - 1], ideas[i].text));
        // Asked after each node, so a file far over the limits stops at the first idea too many.
        reason = OutlineLimitReason(outline.nodes.size(), static_cast<int>(open.size()));
        if (!reason.empty())
            return false;
    }
    return true;
}

// Whenever this gives false, outline is empty: it is cleared at the start and again if a reader
// fails halfway.
bool ParseOutline(const std::string& bytes, OutlineFormat format, Outline& outline,
                  wxString& reason)
{
    outline = Outline();
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        reason = "the file is empty";
        return false;
    }
    bool read = false;
    if (format == OutlineFormat::Opml || format == OutlineFormat::FreeMind) {
        if (bytes.find('\0') != std::string::npos) {
            reason = "not a text file (it holds NUL bytes)";
            return false;
        }
        read = format == OutlineFormat::Opml ? ReadOpmlOutline(bytes, outline, reason)
                                             : ReadMindMapOutline(bytes, outline, reason);
    } else {
        std::vector<wxString> lines;
        if (DecodeTextLines(bytes, lines) != TextReadStatus::Ok) {
            reason = "not a text file (NUL bytes, or bytes its encoding does not allow)";
            return false;
        }
        if (format == OutlineFormat::IndentedText) {
            read = ReadIndentedOutline(lines, outline, reason);
        } else {
            // The Markdown reader gets UTF-8 with plain line feeds, whatever encoding the file
            // had.
            std::string utf8;
            for (const wxString& line : lines) {
                utf8 += line.utf8_string();
                utf8 += '\n';
            }
            read = ReadMarkdownOutline(utf8, outline, reason);
        }
    }
    if (!read) {
        outline = Outline();
        return false;
    }
    if (outline.Empty()) {
        reason = "it holds no outline";
        return false;
    }
    return true;
}

// If the bytes cannot be read, outline keeps what it held before; only ParseOutline clears it.
bool ReadOutlineFile(const wxString& path, OutlineFormat format, Outline& outline, wxString& reason)
{
    std::string bytes;
    if (ReadModelBytes(path, bytes, reason) != ModelReadStatus::Ok) {
        reason = "cannot read: " + reason;
        return false;
    }
    return ParseOutline(bytes, format, outline, reason);
}

void BuildOutlineModel(Model* model, const Outline& outline, int shapeChoice)
{
    if (!model || outline.Empty())
        return;
    ModelEdit edit(*model);
    const wxPoint dip = CreationPoint(shapeChoice);
    const wxPoint creation(model->DipToPixels(dip.x), model->DipToPixels(dip.y));
    const std::vector<int> order = outline.PreOrder();
    // Indexed by node, like sizes and boxes, not by creation order. Each node must be reachable
    // from the roots, as those made by Outline::Add are, or its entry stays null and the move
    // below fails.
    std::vector<Shape*> shapes(outline.nodes.size(), nullptr);
    std::vector<wxSize> sizes(outline.nodes.size());
    for (int v : order) {
        const OutlineNode& node = outline.nodes[static_cast<size_t>(v)];
        Shape* s = AddShapeOfChoice(model, shapeChoice, creation);
        s->text = node.text;
        s->note = node.note;
        s->URL = node.url;
        s->fileName = node.fileName;
        if (node.textColour.IsOk())
            s->textColor = node.textColour;
        if (node.fillColour.IsOk())
            s->fillColor = node.fillColour;
        shapes[static_cast<size_t>(v)] = s;
        // The layout needs the size of the created shape, so all shapes start at one point and are
        // moved afterwards.
        sizes[static_cast<size_t>(v)] = s->rect.GetSize();
    }
    TreeSpacing spacing;
    spacing.levelGap = model->DipToPixels(spacing.levelGap);
    spacing.siblingGap = model->DipToPixels(spacing.siblingGap);
    const int margin = model->DipToPixels(30);
    const std::vector<wxRect> boxes = LayOutTree(outline, sizes, wxPoint(margin, margin), spacing);
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->MoveBy(boxes[i].GetPosition() - shapes[i]->rect.GetPosition());
    // Arrows after the shapes are in place, each routed once; in the outline's order, so that
    // the model gives the same outline back.
    for (int v : order) {
        // The parent is the tail and the child the head, the direction ModelOutline reads.
        // Top-level ideas have parent -1 and get no arrow.
        const int parent = outline.nodes[static_cast<size_t>(v)].parent;
        if (parent >= 0)
            model->AddArrow(shapes[static_cast<size_t>(parent)], shapes[static_cast<size_t>(v)],
                            ArrowStyle::Straight);
    }
    model->Changed();
}

// The new shapes are added to what the model holds already. On failure the model is left as it
// was.
bool ImportOutlineFile(Model* model, const wxString& path, wxString& reason)
{
    const std::optional<OutlineFormat> format = OutlineFormatOf(path);
    if (!format) {
        reason = "not an outline (use .opml, .mm, .md or .txt)";
        return false;
    }
    Outline outline;
    if (!ReadOutlineFile(path, *format, outline, reason))
        return false;
    BuildOutlineModel(model, outline, ChoicePointyHexagon);
    return true;
}
