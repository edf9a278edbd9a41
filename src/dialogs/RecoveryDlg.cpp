/*
 * Presents recovery copies as rows with check boxes and reports which button ended the dialog.
 * Rows are added in the order of the offers and the list is not sorted, so a row number is also an
 * index into the caller's vector. After ShowModal returns, the caller uses that result together
 * with Chosen, and must keep its vector in the same order until then.
 */
#include "dialogs/RecoveryDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

RecoveryDlg::RecoveryDlg(wxWindow* parent, const std::vector<RecoveryInfo>& offers)
    : wxDialog(parent, wxID_ANY, "Recover unsaved models", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(
        this, wxID_ANY,
        "Vorlent ended without saving the models below. Their last copies were kept.\n"
        "Open them to get your work back, each in its own tab, then save them where you want.\n"
        "Later keeps them for the next start; Discard removes the ticked ones for good.");
    top->Add(intro, 0, wxALL, 10);

    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(760, 180),
                          wxLC_REPORT | wxLC_SINGLE_SEL);
    // Check boxes have to be enabled before CheckItem can tick a row.
    list->EnableCheckBoxes(true);
    list->AppendColumn("Model", wxLIST_FORMAT_LEFT, 190);
    list->AppendColumn("Last copy", wxLIST_FORMAT_LEFT, 150);
    list->AppendColumn("File", wxLIST_FORMAT_LEFT, 400);
    for (size_t i = 0; i < offers.size(); ++i) {
        // InsertItem returns the row it used, which the calls for the other columns need. The
        // third offer, with i equal to 2, becomes row 2.
        const long row = list->InsertItem(static_cast<long>(i), ModelLabel(offers[i]));
        list->SetItem(row, 1, TimeLabel(offers[i]));
        list->SetItem(row, 2, offers[i].modelPath);
        list->CheckItem(row, true);
    }
    top->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* discard = new wxButton(this, wxID_DELETE, "&Discard");
    auto* later = new wxButton(this, wxID_CANCEL, "&Later");
    auto* open = new wxButton(this, wxID_OPEN, "&Open");
    buttons->Add(discard, 0, wxRIGHT, 5);
    buttons->AddStretchSpacer();
    buttons->Add(later, 0, wxRIGHT, 5);
    buttons->Add(open, 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);

    // One handler serves the three buttons because the identifier alone carries the answer.
    for (int id : {wxID_OPEN, wxID_DELETE, wxID_CANCEL})
        Bind(wxEVT_BUTTON, &RecoveryDlg::OnButton, this, id);
    // Escape and the close box put the question off: nothing is lost that way.
    SetEscapeId(wxID_CANCEL);
    open->SetDefault();
    open->SetFocus();
    SetSizerAndFit(top);
    WidenToTitle(this);
    CentreOnScreen();
}

void RecoveryDlg::OnButton(wxCommandEvent& event)
{
    // The identifier becomes the return value of ShowModal. EndModal needs a running modal loop,
    // so the dialog has to be shown with ShowModal.
    EndModal(event.GetId());
}

std::vector<size_t> RecoveryDlg::Chosen() const
{
    // Scans from the top, so the indices come out in ascending order; the result is empty when
    // nothing is ticked.
    std::vector<size_t> chosen;
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->IsItemChecked(i))
            chosen.push_back(static_cast<size_t>(i));
    return chosen;
}

void RecoveryDlg::Choose(size_t index, bool chosen)
{
    // The index must belong to an existing row, thus be smaller than the number of offers.
    list->CheckItem(static_cast<long>(index), chosen);
}

wxString RecoveryDlg::ModelLabel(const RecoveryInfo& info)
{
    if (info.modelPath.empty())
        return "unnamed";
    // GetName drops folder and extension: "/tmp/plan.txt" is shown as "plan".
    return wxFileName(info.modelPath).GetName();
}

wxString RecoveryDlg::TimeLabel(const RecoveryInfo& info)
{
    // An invalid wxDateTime cannot be formatted, so the cell stays blank while the row is still
    // offered.
    if (!info.written.IsValid())
        return wxString();
    return info.written.Format("%Y-%m-%d %H:%M:%S");
}
