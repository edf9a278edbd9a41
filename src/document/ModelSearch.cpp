/*
 * Folds the texts of a model's elements into plain lower-case letters and finds a query in them by
 * substring search. Find is the way in: it trims the query, lets Refresh compare the kept entries
 * with the model, rebuilds them when something differs, then walks them in reading order. Two
 * vectors carry the state, one entry for each element in the model's list order and a list of
 * indices into it, so Rebuild has to make both together.
 */
#include "document/ModelSearch.h"

#include <algorithm>
#include <utility>

#include <glib.h>

#include "document/ModelNavigation.h"
#include "model/ForEachElement.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

// Letters that carry their difference in the letter itself rather than in a mark the
// decomposition takes off.
const wchar_t* LetterOfItsOwn(gunichar lower)
{
    switch (lower) {
    case 0xDF: // sharp s
        return L"ss";
    case 0xE6: // ae
        return L"ae";
    case 0x153: // oe
        return L"oe";
    case 0xF8: // o with stroke
        return L"o";
    case 0x111: // d with stroke
        return L"d";
    case 0x142: // l with stroke
        return L"l";
    case 0x131: // dotless i
        return L"i";
    default:
        return nullptr;
    }
}

void AppendFolded(gunichar c, std::wstring& out)
{
    // Lowered first because the table above lists lower-case letters only: Æ (0xC6) becomes 0xE6
    // here and then "ae".
    const gunichar lower = g_unichar_tolower(c);
    if (const wchar_t* own = LetterOfItsOwn(lower)) {
        out += own;
        return;
    }
    gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
    // FALSE asks for the canonical decomposition: é becomes e and U+0301, and the loop drops the
    // mark. A character that does not decompose comes back as itself, with n at 1.
    const gsize n = g_unichar_fully_decompose(lower, FALSE, parts, G_N_ELEMENTS(parts));
    for (gsize i = 0; i < n; ++i) {
        // The accents a decomposition leaves after the letter.
        const GUnicodeType type = g_unichar_type(parts[i]);
        if (type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_SPACING_MARK ||
            type == G_UNICODE_ENCLOSING_MARK)
            continue;
        out += static_cast<wchar_t>(parts[i]);
    }
}

MatchPlace TextPlace(const Shape* element)
{
    switch (element->Kind()) {
    case ElementKind::Title:
        return MatchPlace::Title;
    case ElementKind::Cluster:
        return MatchPlace::ClusterTitle;
    case ElementKind::Arrow:
        return MatchPlace::ArrowText;
    default:
        return MatchPlace::Text;
    }
}

void FoldInto(const wxString& text, std::wstring& out)
{
    out.clear();
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const auto value = static_cast<unsigned>(chars[i]);
        // Most of what a model holds needs no table.
        if (value < 0x80)
            out += static_cast<wchar_t>(value >= 'A' && value <= 'Z' ? value + ('a' - 'A') : value);
        else
            AppendFolded(value, out);
    }
}

Shape* ShownAs(Shape* element)
{
    if (element->IsClustered && element->cluster && !element->cluster->IsExpanded)
        return element->cluster;
    return element;
}

} // namespace

std::wstring FoldForSearch(const wxString& text)
{
    std::wstring out;
    out.reserve(text.length());
    FoldInto(text, out);
    return out;
}

std::vector<SearchMatch> FindInModel(const Model& model, const wxString& query)
{
    return ModelSearch().Find(model, query);
}

namespace {

// The texts of an element in the order a match is told: text, note, file, web address.
void TextsOf(const Shape* s, const wxString* (&texts)[4])
{
    // These point into the element's own strings, so they hold only while it lives unchanged. Find
    // relies on the slots: 0 is text, 1 the note, 2 and 3 the link.
    texts[0] = &s->text;
    texts[1] = &s->note;
    texts[2] = &s->fileName;
    texts[3] = &s->URL;
}

} // namespace

bool ModelSearch::UpToDate(const Model& model) const
{
    size_t i = 0;
    bool same = true;
    ForEachElement(model, [&](Shape* s) {
        // Returning here does not end the walk; the flag only makes the remaining elements cheap.
        if (!same)
            return;
        // Only the address of the kept element is compared, since it may have been deleted. A new
        // element at the same address passes here and is judged by its box and texts below.
        if (i >= entries.size() || entries[i].element != s) {
            same = false;
            return;
        }
        const Entry& e = entries[i++];
        const wxString* texts[4];
        TextsOf(s, texts);
        // The box plays no part in matching, but a moved element has to make the reading order be
        // worked out again.
        same = e.box == ElementBox(s) && *texts[0] == e.texts[0] && *texts[1] == e.texts[1] &&
               *texts[2] == e.texts[2] && *texts[3] == e.texts[3];
    });
    // Catches elements removed from the end: with five entries and four elements left, every
    // comparison succeeds but i stops at 4.
    return same && i == entries.size();
}

void ModelSearch::Rebuild(const Model& model)
{
    size_t count = 0;
    ForEachElement(model, [&](Shape*) { ++count; });
    entries.clear();
    // Reserved: an entry's strings would be copied, not moved, when the vector grows.
    entries.reserve(count);
    std::vector<std::pair<const Shape*, size_t>> at;
    at.reserve(count);
    ForEachElement(model, [&](Shape* s) {
        at.emplace_back(s, entries.size());
        entries.emplace_back();
        Entry& e = entries.back();
        e.element = s;
        e.box = ElementBox(s);
        const wxString* texts[4];
        TextsOf(s, texts);
        for (int k = 0; k < 4; ++k) {
            if (texts[k]->empty())
                continue;
            e.texts[k] = *texts[k];
            FoldInto(e.texts[k], e.folded[k]);
        }
    });
    // Sorted by address, so that each element of the reading order finds its entry by binary
    // search instead of a scan.
    std::sort(at.begin(), at.end());
    ReadingOrderScope everything;
    // Find looks only at entries listed in order, so collapsed clusters' members and arrows must
    // be asked for here to be found.
    everything.hiddenMembers = true;
    everything.arrows = true;
    order.clear();
    order.reserve(count);
    for (Shape* s : ReadingOrder(model, everything)) {
        const auto found =
            std::lower_bound(at.begin(), at.end(), std::make_pair(s, size_t(0)),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        if (found != at.end() && found->first == s)
            order.push_back(found->second);
    }
}

bool ModelSearch::Refresh(const Model& model)
{
    if (UpToDate(model))
        return false;
    Rebuild(model);
    return true;
}

std::vector<SearchMatch> ModelSearch::Find(const Model& model, const wxString& query)
{
    std::vector<SearchMatch> matches;
    wxString trimmed = query;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return matches;
    // Must come before any entry is used: the loop below follows the kept element pointers, which
    // are known to be current only after this.
    Refresh(model);
    const std::wstring folded = FoldForSearch(trimmed);
    auto holds = [&](const std::wstring& text) {
        return text.size() >= folded.size() && text.find(folded) != std::wstring::npos;
    };
    for (size_t index : order) {
        const Entry& e = entries[index];
        MatchPlace place;
        // The first place that holds the query wins, which keeps each element to one match. For
        // "CAFE", an element with "Café" in both text and note is reported for its text.
        if (holds(e.folded[0]))
            place = TextPlace(e.element);
        else if (holds(e.folded[1]))
            place = MatchPlace::Note;
        else if (holds(e.folded[2]) || holds(e.folded[3]))
            place = MatchPlace::Link;
        else
            continue;
        // Whether the cluster is collapsed is read from the element now, not from the entry, so
        // expanding one does not depend on a rebuild to show here.
        matches.push_back({e.element, place, ShownAs(e.element)});
    }
    return matches;
}

wxString MatchPlaceName(MatchPlace place)
{
    switch (place) {
    case MatchPlace::Text:
        return "text";
    case MatchPlace::Title:
        return "title";
    case MatchPlace::ClusterTitle:
        return "cluster title";
    case MatchPlace::ArrowText:
        return "arrow";
    case MatchPlace::Note:
        return "note";
    case MatchPlace::Link:
        return "link";
    }
    return wxString();
}
