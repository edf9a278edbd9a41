/*
 * Passes a batch of ideas, without its empty ones, on to the text import, and builds the session's
 * subject as a title element; without a model both do nothing.
 */
#include "document/Brainstorming.h"
#include "model/ModelEdit.h"

#include "document/TextImport.h"
#include "model/Model.h"
#include "shapes/Title.h"

std::vector<wxString> NonEmptyIdeas(const std::vector<wxString>& ideas)
{
    std::vector<wxString> kept;
    // Only zero-length ideas are dropped; one made of spaces is kept.
    for (const wxString& idea : ideas)
        if (!idea.empty())
            kept.push_back(idea);
    return kept;
}

void MakeIdeaBatch(Model* model, const std::vector<wxString>& ideas, int shapeChoice,
                   bool selectThem)
{
    if (model)
        AddShapesFromLines(model, NonEmptyIdeas(ideas), shapeChoice, selectThem);
}

Shape* AddSubjectTitle(Model* model, const wxString& subject)
{
    if (!model || subject.empty())
        return nullptr;
    ModelEdit edit(*model);
    Shape* title = model->MakeElement(ElementKind::Title, wxPoint(kSubjectTitleX, kSubjectTitleY));
    // Text and font size both come before Resize, which measures them.
    title->text = subject;
    title->fontsize = model->defaults.titleFontSize;
    // Its box follows its text.
    title->Resize(0);
    model->AppendElement(title);
    return title;
}
