// The grouping commands as the user meets them: the model's grouping operations, then what the
// user is told or asked (the messages of a selection that cannot be grouped, a new cluster's
// title).
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Cluster.h"

void VorlentCanvas::TellGroupOutcome(GroupOutcome outcome)
{
    if (outcome == GroupOutcome::NothingSelected)
        wxMessageBox("No shapes selected !", "Information", wxOK | wxICON_INFORMATION, this);
    else if (outcome == GroupOutcome::MixedKinds)
        wxMessageBox(_("Objects should have the same shape to allow grouping!"), _("Error"), wxOK,
                     this);
}

wxRect VorlentCanvas::GroupSelection()
{
    const GroupResult grouped = ArrangeSelection(*model);
    TellGroupOutcome(grouped.outcome);
    return grouped.bounds;
}

void VorlentCanvas::CreateCluster(int style)
{
    GroupOutcome outcome = GroupOutcome::Arranged;
    Cluster* cluster = ClusterSelection(*model, style, &outcome);
    activeShape = nullptr;
    TellGroupOutcome(outcome);
    if (!cluster)
        return;
    wxTextEntryDialog ask(this, "Enter a meaningfull title for your newly created cluster :",
                          "Cluster Title", "", wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() == wxID_OK)
        TitleCluster(*model, cluster, ask.GetValue());
}

void VorlentCanvas::ReorganiseCluster(Cluster* cluster)
{
    const std::vector<GroupOutcome> outcomes = ReorganiseClusters(*model, cluster);
    activeShape = nullptr;
    for (GroupOutcome outcome : outcomes)
        TellGroupOutcome(outcome);
}

void VorlentCanvas::UnclusterSelection()
{
    SetMode(ID_UNCLUSTER);
    ::UnclusterSelection(*model);
    activeShape = nullptr;
}
