#include "document/ModelSearch.h"

#include <glib.h>

#include "document/ModelNavigation.h"
#include "model/Model.h"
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
    const gunichar lower = g_unichar_tolower(c);
    if (const wchar_t* own = LetterOfItsOwn(lower)) {
        out += own;
        return;
    }
    gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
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

bool Holds(const wxString& text, const std::wstring& folded)
{
    return !text.empty() && FoldForSearch(text).find(folded) != std::wstring::npos;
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
    return out;
}

std::vector<SearchMatch> FindInModel(const Model& model, const wxString& query)
{
    std::vector<SearchMatch> matches;
    wxString trimmed = query;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return matches;
    const std::wstring folded = FoldForSearch(trimmed);
    ReadingOrderScope everything;
    everything.hiddenMembers = true;
    everything.arrows = true;
    for (Shape* element : ReadingOrder(model, everything)) {
        MatchPlace place;
        if (Holds(element->text, folded))
            place = TextPlace(element);
        else if (Holds(element->note, folded))
            place = MatchPlace::Note;
        else if (Holds(element->fileName, folded) || Holds(element->URL, folded))
            place = MatchPlace::Link;
        else
            continue;
        matches.push_back({element, place, ShownAs(element)});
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
