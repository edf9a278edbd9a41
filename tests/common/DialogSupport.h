// Driving the program's own dialogs from tests as a user would: filled in through their controls
// and closed with their own OK button, under the toolkit's modal-dialog expectations.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <utility>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

namespace testsupport {

// Presses the dialog's OK button through the dialog's own handling, as a click does.
void PressOk(wxDialog* dlg);

// The labels of every control of type T under root.
template <typename T> std::set<wxString> LabelsOf(wxWindow* root)
{
    std::set<wxString> labels;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (auto* t = dynamic_cast<T*>(w))
            labels.insert(t->GetLabel());
        for (wxWindow* child : w->GetChildren())
            walk(child);
    };
    walk(root);
    return labels;
}

// What a test's wxExpectModal<Dlg> derives from: fill works on the dialog's controls, then the
// dialog is answered with OK through its own button, or with another reply. A dialog that shows
// its values only when it is shown gets them first when showValues is set.
template <class Dlg> class FilledDialog : public wxExpectModalBase<Dlg> {
public:
    explicit FilledDialog(std::function<void(Dlg*)> filler, int reply = wxID_OK,
                          bool showValues = false)
        : fill(std::move(filler)), answer(reply), show(showValues)
    {
    }

protected:
    int OnInvoked(Dlg* dlg) const override
    {
        if (show)
            dlg->TransferDataToWindow();
        fill(dlg);
        if (answer == wxID_OK)
            PressOk(dlg);
        return answer;
    }

private:
    std::function<void(Dlg*)> fill;
    int answer;
    bool show;
};

// What the cluster title prompt showed.
struct SeenPrompt {
    wxString caption;
    wxString message;
};

// Answers the cluster title prompt with a text, as if typed, and OK or another button; what the
// prompt showed goes to seen when one is given.
class ExpectTitle : public wxExpectModalBase<wxTextEntryDialog, ExpectTitle> {
public:
    explicit ExpectTitle(const wxString& typed, int button = wxID_OK,
                         std::shared_ptr<SeenPrompt> prompt = nullptr)
        : answer(typed), id(button), seen(std::move(prompt))
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Cluster Title");
        if (seen) {
            seen->caption = dlg->GetTitle();
            for (wxWindow* w : dlg->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(w))
                    seen->message += label->GetLabel();
        }
        dlg->SetValue(answer);
        return id;
    }

private:
    wxString answer;
    int id;
    std::shared_ptr<SeenPrompt> seen;
};

} // namespace testsupport
