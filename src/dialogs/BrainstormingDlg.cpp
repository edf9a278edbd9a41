/*
 * Collects typed ideas in a list and turns them into shapes in the canvas's model, one batch at a
 * time. Return moves an idea from the field to the list, and the three creating buttons all go
 * through MakeBatch, which empties the list, so one session can make several batches with
 * different shapes. OK makes a last batch, adds the subject as a title and ends the dialog.
 */
#include "dialogs/BrainstormingDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "canvas/VorlentCanvas.h"
#include "document/Brainstorming.h"

BrainstormingDlg::BrainstormingDlg(wxWindow* parent, VorlentCanvas* target)
    : wxDialog(parent, wxID_ANY, "Brainstorming mode", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER),
      canvas(target)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* subjectBox =
        new wxStaticBoxSizer(wxVERTICAL, this, "FIRST : Write down what you want to brainstorm :");
    subjectField =
        new wxTextCtrl(subjectBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                       wxDefaultSize, wxTE_CENTRE | wxTE_PROCESS_ENTER);
    subjectBox->Add(subjectField, 0, wxEXPAND | wxALL, 5);
    top->Add(subjectBox, 0, wxEXPAND | wxALL, 5);

    auto* shapeBox = new wxStaticBoxSizer(wxVERTICAL, this, "SECOND : Choose a shape :");
    auto* grid = new wxFlexGridSizer(1, 10, 0, 0);
    radios = AddShapeChoiceRadios(shapeBox->GetStaticBox(), grid);
    shapeBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(shapeBox, 0, wxEXPAND | wxALL, 5);

    const wxString ideaLabel =
        "THIRD : Enter your ideas as they come. Press \"Return\" to enter a new idea.";
    auto* ideaBox = new wxStaticBoxSizer(wxVERTICAL, this, ideaLabel);
    // A box's label does not widen its box: the field does, or the label is cut off.
    ideaBox->SetMinSize(wxSize(GetTextExtent(ideaLabel).x + FromDIP(40), -1));
    ideaField = new wxTextCtrl(ideaBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, wxTE_CENTRE | wxTE_PROCESS_ENTER);
    ideaBox->Add(ideaField, 0, wxEXPAND | wxALL, 5);
    ideaList = new wxListBox(ideaBox->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                             FromDIP(wxSize(-1, 200)));
    ideaBox->Add(ideaList, 1, wxEXPAND | wxALL, 5);
    // The idea box alone has a stretch factor, so extra height from resizing goes to the list
    // inside it.
    top->Add(ideaBox, 1, wxEXPAND | wxALL, 5);

    auto* batchButtons = new wxBoxSizer(wxHORIZONTAL);
    batchButtons->Add(new wxButton(this, ID_CREATE_SHAPES, "Create shapes now"), 0, wxALL, 5);
    batchButtons->Add(new wxButton(this, ID_CREATE_CLUSTER, "Create a cluster now"), 0, wxALL, 5);
    top->Add(batchButtons, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK (Create shapes)"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    // Return in the idea field enters the idea; it must not end the dialog as the default
    // button would.
    ideaField->Bind(wxEVT_TEXT_ENTER, &BrainstormingDlg::OnIdeaEnter, this);
    // The event is not skipped, so Return here moves on to the ideas and does not press a default
    // button.
    subjectField->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ideaField->SetFocus(); });
    Bind(wxEVT_BUTTON, &BrainstormingDlg::OnCreateShapes, this, ID_CREATE_SHAPES);
    Bind(wxEVT_BUTTON, &BrainstormingDlg::OnCreateCluster, this, ID_CREATE_CLUSTER);
    // OnOk does not skip the event, so it replaces the toolkit's own handling of OK and has to end
    // the dialog itself.
    Bind(wxEVT_BUTTON, &BrainstormingDlg::OnOk, this, wxID_OK);

    SetSizerAndFit(top);
    WidenToTitle(this);
    CentreOnParent();
    subjectField->SetFocus();
}

void BrainstormingDlg::OnIdeaEnter(wxCommandEvent&)
{
    // An empty field adds nothing, but repeated ideas are kept, each as an entry of its own.
    const wxString idea = ideaField->GetValue();
    if (idea.empty())
        return;
    ideaList->Append(idea);
    ideaField->Clear();
}

// Turns the listed ideas into shapes of the kind checked now. A clusterStyle of 0 leaves them
// loose; a positive one is handed on to CreateCluster. Text still in the idea field is not part of
// the batch until Return has listed it.
void BrainstormingDlg::MakeBatch(int clusterStyle)
{
    if (!canvas)
        return;
    subject = subjectField->GetValue();
    shapeChoice = CheckedShapeChoice(radios);
    for (unsigned int i = 0; i < ideaList->GetCount(); ++i)
        batch.push_back(ideaList->GetString(i));
    // The strings are in batch by now. Emptying both list and batch keeps ideas from being made
    // twice: after three ideas and a batch, two more ideas and OK pass on just those two.
    ideaList->Clear();
    MakeIdeaBatch(canvas->model.get(), batch, shapeChoice, clusterStyle > 0);
    batch.clear();
    // The new shapes are the whole selection: the session's model has nothing else selected.
    // Making them a cluster asks the user for its title.
    if (clusterStyle > 0)
        canvas->CreateCluster(clusterStyle);
}

void BrainstormingDlg::OnCreateShapes(wxCommandEvent&)
{
    MakeBatch(0);
}

void BrainstormingDlg::OnCreateCluster(wxCommandEvent&)
{
    MakeBatch(clusterShape);
}

void BrainstormingDlg::OnOk(wxCommandEvent&)
{
    // This has to come first, because MakeBatch also copies the subject field into subject, which
    // the title is made from.
    MakeBatch(0);
    AddSubjectTitle(canvas->model.get(), subject);
    // EndDialog rather than EndModal: it also ends a dialog that runs without a modal loop.
    EndDialog(wxID_OK);
}
