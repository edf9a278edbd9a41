// Finding a word in a model: every element whose text, note or link holds it, without regard
// to case or accents, in reading order. It reads the model and changes nothing of it.
#pragma once

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class Model;
class Shape;

// Where in an element the words were found.
enum class MatchPlace { Text, Title, ClusterTitle, ArrowText, Note, Link };

struct SearchMatch {
    // The element whose words hold the query.
    Shape* element;
    MatchPlace place;
    // What shows it: the element, or the collapsed cluster that hides it.
    Shape* shown;
};

// text in lower case and without accents (é, É and e are the same letter; ß is ss, æ is ae),
// for comparing what a user types with what a model holds.
std::wstring FoldForSearch(const wxString& text);

// Every element of the model (shapes, titles, clusters, arrows, members of collapsed clusters
// too) whose text, note or link (file or web address) holds the query, in the reading order of
// the model (ModelNavigation.h), each element once: its text before its note before its link.
// Nothing for a query of only spaces.
std::vector<SearchMatch> FindInModel(const Model& model, const wxString& query);

// The same search for one who searches again and again, keystroke after keystroke: it keeps the
// model's texts folded and in reading order, and makes them again only when the model no longer
// holds what they were made from. A keystroke then costs a look over the model and the
// comparisons.
class ModelSearch {
public:
    std::vector<SearchMatch> Find(const Model& model, const wxString& query);
    // Makes the folded texts again if the model changed since; whether it did. Find does this
    // itself; a window calls it while nobody types, so that the next keystroke finds it done.
    bool Refresh(const Model& model);

private:
    struct Entry {
        // Compared with the model, never followed before the model is found to hold it still.
        Shape* element = nullptr;
        wxRect box;
        // What the element held when it was folded.
        wxString texts[4];
        std::wstring folded[4];
    };
    bool UpToDate(const Model& model) const;
    void Rebuild(const Model& model);

    // In the order the model's lists hold the elements, a cluster's members after it.
    std::vector<Entry> entries;
    // The entries in reading order.
    std::vector<size_t> order;
};

// What the find bar says of a match's place: "text", "title", "cluster title", "arrow", "note",
// "link".
wxString MatchPlaceName(MatchPlace place);
