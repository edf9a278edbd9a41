#include "document/Outline.h"

#include <algorithm>

#include <wx/filesys.h>

std::vector<int> Outline::PreOrder() const
{
    std::vector<int> order;
    order.reserve(nodes.size());
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        order.push_back(v);
        const std::vector<int>& kids = nodes[static_cast<size_t>(v)].children;
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return order;
}

int Outline::Depth() const
{
    std::vector<int> level(nodes.size(), 1);
    int deepest = 0;
    for (int v : PreOrder()) {
        const OutlineNode& node = nodes[static_cast<size_t>(v)];
        if (node.parent >= 0)
            level[static_cast<size_t>(v)] = level[static_cast<size_t>(node.parent)] + 1;
        deepest = std::max(deepest, level[static_cast<size_t>(v)]);
    }
    return deepest;
}

namespace {

// The scheme of a URL ("http" of "http://..."), or empty. A single letter before the colon is
// a drive of a Windows path, not a scheme.
wxString SchemeOf(const wxString& link)
{
    const size_t colon = link.find(':');
    if (colon == wxString::npos || colon < 2)
        return wxString();
    for (size_t i = 0; i < colon; ++i) {
        const wxUniChar c = link[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && (i == 0 || (!digit && c != '+' && c != '-' && c != '.')))
            return wxString();
    }
    return link.Left(colon).Lower();
}

} // namespace

bool ClassifyOutlineLink(const wxString& raw, wxString& url, wxString& fileName)
{
    const wxString link = wxString(raw).Trim(true).Trim(false);
    // A link to a node of the same map or a place of the same page has no meaning in a model.
    if (link.empty() || link.StartsWith("#"))
        return false;
    const wxString scheme = SchemeOf(link);
    if (scheme == "file") {
        const wxString path = wxFileSystem::URLToFileName(link).GetFullPath();
        if (path.empty())
            return false;
        fileName = path;
        return true;
    }
    if (!scheme.empty()) {
        url = link;
        return true;
    }
    fileName = link;
    return true;
}
