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
                   int clusterStyle)
{
    if (!canvas)
        return;
    const bool cluster = clusterStyle > 0;
    AddShapesFromLines(canvas, NonEmptyIdeas(ideas), shapeChoice, cluster);
    // The new shapes are the whole selection: the session's model has nothing else selected.
    if (cluster)
        canvas->CreateCluster(clusterStyle);
}

Shape* AddSubjectTitle(VorlentCanvas* canvas, const wxString& subject)
{
    if (!canvas || subject.empty())
        return nullptr;
    canvas->SaveUndoState();
    auto* title = new Title(subject, wxPoint(kSubjectTitleX, kSubjectTitleY), canvas);
    title->canvas = canvas;
    title->fontsize = canvas->titleFontSize;
    canvas->shapes.push_back(title);
    canvas->modified = true;
    canvas->Refresh(false);
    return title;
}
