#include "document/Brainstorming.h"

#include "canvas/VorlentCanvas.h"
#include "document/TextImport.h"
#include "shapes/Title.h"

std::vector<wxString> NonEmptyIdeas(const std::vector<wxString>& ideas)
{
    std::vector<wxString> kept;
    for (const wxString& idea : ideas)
        if (!idea.empty())
            kept.push_back(idea);
    return kept;
}

void MakeIdeaBatch(VorlentCanvas* canvas, const std::vector<wxString>& ideas, int shapeChoice,
                   bool selectThem)
{
    if (canvas)
        AddShapesFromLines(canvas, NonEmptyIdeas(ideas), shapeChoice, selectThem);
}

Shape* AddSubjectTitle(VorlentCanvas* canvas, const wxString& subject)
{
    if (!canvas || subject.empty())
        return nullptr;
    canvas->SaveUndoState();
    Shape* title = canvas->MakeElement("TITLE", wxPoint(kSubjectTitleX, kSubjectTitleY));
    title->text = subject;
    title->fontsize = canvas->titleFontSize;
    // Its box follows its text.
    title->Resize(0);
    canvas->AppendElement(title);
    canvas->modified = true;
    canvas->Refresh(false);
    return title;
}
