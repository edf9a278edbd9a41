// BrainstormingDlg: a session in which the user names a subject, picks a kind of shape and types
// ideas one after the other; each batch of ideas becomes shapes on the target model, optionally
// wrapped in a new cluster, and the subject becomes a free title when the session ends with OK.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "dialogs/ShapeChoiceRadios.h"

class VorlentCanvas;
class wxListBox;
class wxTextCtrl;

class BrainstormingDlg : public wxDialog {
public:
    BrainstormingDlg(wxWindow* parent, VorlentCanvas* target);

    // Identifiers of the two buttons that make a batch and keep the dialog open.
    enum { ID_CREATE_SHAPES = wxID_HIGHEST + 1, ID_CREATE_CLUSTER };

    VorlentCanvas* canvas = nullptr;
    // The outline of the cluster "Create a cluster now" makes (the main window's default).
    int clusterShape = 4;
    // Copied from the controls when a batch is made.
    wxString subject;
    int shapeChoice = 0;

    wxTextCtrl* subjectField = nullptr;
    ShapeRadios radios{};
    wxTextCtrl* ideaField = nullptr;
    wxListBox* ideaList = nullptr;

private:
    void OnIdeaEnter(wxCommandEvent& event);
    void OnCreateShapes(wxCommandEvent& event);
    void OnCreateCluster(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    // Turns the ideas of the list into shapes and empties it; clusterStyle 0 makes no cluster.
    void MakeBatch(int clusterStyle);

    std::vector<wxString> batch;
};
