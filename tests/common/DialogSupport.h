// Driving the program's own dialogs from tests as a user would: filled in through their controls
// and closed with their own OK button, under the toolkit's modal-dialog expectations.
#pragma once

#include <functional>
#include <set>
#include <utility>

#include <wx/dialog.h>
#include <wx/testing.h>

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

} // namespace testsupport
