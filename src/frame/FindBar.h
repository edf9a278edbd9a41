// FindBar: the bar under the canvases that finds a word in the model in front as it is typed and
// goes from match to match, selecting each and bringing it into view. What it finds is
// FindInModel's answer; the bar only asks and shows.
#pragma once

#include <functional>
#include <vector>

#include <wx/panel.h>

#include "document/ModelSearch.h"

class VorlentCanvas;
class wxStaticText;
class wxTextCtrl;

class FindBar : public wxPanel {
public:
    // canvasInFront: the canvas whose model is searched, asked afresh every time.
    FindBar(wxWindow* parent, std::function<VorlentCanvas*()> canvasInFront);

    // Shows the bar with the keys in its field, the text there selected, and finds it again.
    void Open();
    // Hides the bar and gives the keys back to the canvas; the last match stays selected.
    void Close();
    // The next (or previous) match after the one shown, round from the last to the first.
    void GoToNext(bool backwards);
    // Whether the field shows that nothing was found.
    bool ShowsNoMatch() const;

    wxTextCtrl* field = nullptr;
    // "3 of 12", and where the match is ("note", "link", ...).
    wxStaticText* countLabel = nullptr;
    wxStaticText* placeLabel = nullptr;

private:
    void OnText();
    void OnFieldKey(wxKeyEvent& event);
    // Finds the field's text in the model in front again; the element shown last keeps its
    // place among the matches when it still matches. False when nothing matches.
    bool Search();
    void ShowMatch(size_t index);
    void ShowNoMatch(bool noMatch);

    std::function<VorlentCanvas*()> canvasInFront;
    ModelSearch search;
    std::vector<SearchMatch> matches;
    // The element of the match shown last and the canvas it belongs to: compared with the
    // matches of a new search, never followed, since either may be gone by then.
    const Shape* shownElement = nullptr;
    const VorlentCanvas* shownIn = nullptr;
    size_t current = 0;
};
