// A model file's elements as the reader and the writer see them, with no document tree: the
// reader keeps one top-level element (a cluster with its members and their points at most) in
// a buffer it reuses, and the writer appends the text of each element to one string as it goes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

class wxColour;

// The elements below one top-level element of a file, names and values in one buffer. A tree
// is filled while the parser meets its tags and emptied for the next element; it keeps its
// capacity, so reading a model allocates nothing per element once the largest one has passed.
class XmlTree {
public:
    void Clear();
    // A new element under the open one (or the top one when none is open), with the parser's
    // attribute pairs (name, value, ..., null); it becomes the open one.
    void Open(const char* name, const char** attributes);
    // Closes the open element; true when that was the top one.
    bool Close();
    bool Empty() const { return nodes.empty(); }

private:
    friend class XmlElement;
    struct Node {
        uint32_t name = 0;
        uint32_t firstAttribute = 0;
        uint32_t attributeCount = 0;
        int32_t firstChild = -1;
        int32_t lastChild = -1;
        int32_t next = -1;
        int32_t parent = -1;
    };
    uint32_t Keep(const char* text);

    std::string text;
    std::vector<Node> nodes;
    // Offsets into text of each attribute's name and value.
    std::vector<std::pair<uint32_t, uint32_t>> attributes;
    int32_t open = -1;
};

// One element of a tree, or an element read straight from the parser's attribute pairs whose
// children do not matter: its name, its attributes by name and its child elements in file order.
// A null element (past the last child) tests false.
class XmlElement {
public:
    XmlElement(const XmlTree& in, int32_t at) : tree(&in), index(at) {}
    // Valid while the parser's pairs are; it has no children.
    XmlElement(const char* name, const char** pairs);
    // The top element of a tree that is not empty.
    static XmlElement Top(const XmlTree& tree) { return XmlElement(tree, 0); }

    explicit operator bool() const { return tree ? index >= 0 : bareName != nullptr; }
    const char* Name() const;
    bool NameIs(const char* name) const;
    // The attribute's value as the file gives it (entities replaced, UTF-8); null when missing.
    const char* Find(const char* name) const;
    XmlElement FirstChild() const;
    XmlElement Next() const;

private:
    XmlElement() = default;

    const XmlTree* tree = nullptr;
    int32_t index = -1;
    const char* bareName = nullptr;
    const char** bare = nullptr;
    // The pairs are counted once: an element looks up each of its attributes.
    uint32_t bareCount = 0;
    mutable uint32_t cursor = 0;
};

// Writes a model file's text as the toolkit's document writer would, to the byte: the same
// declaration, the same two-space indentation, attribute values escaped in the same way, a
// newline at the end. Nothing is allocated per attribute.
class XmlWriter {
public:
    explicit XmlWriter(std::string& out);
    // Starts an element inside the one open, or the root.
    void Open(const char* name);
    // Ends the open element: "/>" when nothing was written inside it.
    void Close();
    // The text at the end of the document; every element must be closed.
    void Finish();

    void Int(const char* name, int value);
    void Bool(const char* name, bool value) { Int(name, value ? 1 : 0); }
    // A number with six decimals and a point whatever the user's locale.
    void Fixed6(const char* name, double value);
    // Characters that XML 1.0 cannot carry (most control characters) are left out: written as
    // they are, they would make the whole file unreadable.
    void Text(const char* name, const wxString& value);
    // Plain ASCII that needs no escaping (a kind's name).
    void Ascii(const char* name, const char* value);
    // The colour's name, else rgb(R, G, B); an invalid colour writes as an empty text.
    void ShapeColour(const char* name, const wxColour& colour);
    // #RRGGBB in upper case; empty for an invalid colour.
    void LineColour(const char* name, const wxColour& colour);

private:
    void AttributeStart(const char* name);
    void Indent(size_t depth);

    std::string& out;
    struct OpenTag {
        const char* name;
        bool hasChildren;
    };
    std::vector<OpenTag> open;
    // Most elements share a few colours, and naming one asks the toolkit's colour database: the
    // texts written so far, by colour and style.
    std::vector<std::pair<uint64_t, std::string>> colourTexts;
    const std::string& ColourText(const wxColour& colour, bool line);
};

// Appends the code point c to out as UTF-8: what a document's text is written in, one
// character at a time and without the toolkit's conversion of a whole string.
void AppendUtf8(std::string& out, wxUniChar::value_type c);
