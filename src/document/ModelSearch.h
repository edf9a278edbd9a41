// Finding a word in a model: every element whose text, note or link holds it, without regard
// to case or accents, in reading order. It reads the model and changes nothing of it.
#pragma once

#include <string>
#include <vector>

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

// What the find bar says of a match's place: "text", "title", "cluster title", "arrow", "note",
// "link".
wxString MatchPlaceName(MatchPlace place);
