// What a brainstorming session does to its model: batches of ideas become shapes, optionally
// gathered into a new cluster, and the subject becomes a free title.
#pragma once

#include <vector>

#include <wx/string.h>

class Model;
class Shape;

// The ideas of a batch in order, without the empty ones.
std::vector<wxString> NonEmptyIdeas(const std::vector<wxString>& ideas);

// Turns one batch of ideas into shapes of the chosen kind at the next free places; with
// selectThem they are left selected, ready to become a cluster.
void MakeIdeaBatch(Model* model, const std::vector<wxString>& ideas, int shapeChoice,
                   bool selectThem);

// Where the subject of a session goes on the model: a free title with its top-left corner here.
constexpr int kSubjectTitleX = 500;
constexpr int kSubjectTitleY = 10;

// Adds the subject as a free title in the model's title font size; nothing for an empty one.
Shape* AddSubjectTitle(Model* model, const wxString& subject);
