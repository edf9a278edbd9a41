// An outline: a forest of ideas in file order, as OPML, mind-map, Markdown and indented text
// files hold one, with what each idea carries besides its text. Importing reads a file into one
// and builds a model from it; exporting builds one from a model and writes it. The nodes are kept
// in one flat list by index, so that neither building, walking nor freeing a deep tree recurses.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "document/ModelLimits.h"

struct OutlineNode {
    wxString text;
    wxString note;
    // A web link (a URL with a scheme) and a link to a local file, as a shape holds them.
    wxString url;
    wxString fileName;
    // Invalid when the file says nothing: the model's defaults then apply.
    wxColour textColour;
    wxColour fillColour;
    int parent = -1;
    std::vector<int> children;
};

struct Outline {
    std::vector<OutlineNode> nodes;
    // The top-level nodes, in order.
    std::vector<int> roots;

    // Appends a node under parent (-1: top level) and gives its index.
    int Add(int parent, const wxString& text = wxString())
    {
        const int index = static_cast<int>(nodes.size());
        nodes.emplace_back();
        nodes.back().text = text;
        nodes.back().parent = parent;
        if (parent < 0)
            roots.push_back(index);
        else
            nodes[static_cast<size_t>(parent)].children.push_back(index);
        return index;
    }
    bool Empty() const { return nodes.empty(); }
    // The nodes in depth-first order, each before its children, children in order.
    std::vector<int> PreOrder() const;
    // The number of levels: 1 for top-level nodes only, 0 for an empty outline.
    int Depth() const;
};

// What an outline file may hold. An outline's levels nest its file's elements at least as
// deeply, and the model reader refuses files nested deeper than 64 elements; an idea becomes a
// shape and an arrow from its parent, so the most ideas make a model of the most elements.
struct OutlineLimits {
    static constexpr int kMaxDepth = 60;
    static constexpr size_t kMaxNodes = (ModelLimits::kMaxElements + 1) / 2;
};

// Splits a link as a shape holds it: a URL with a scheme (http:, mailto:...) is a web link, a
// path or a file: URL a file link. False when the link is empty or points into its own file.
bool ClassifyOutlineLink(const wxString& link, wxString& url, wxString& fileName);
