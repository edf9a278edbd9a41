// The cluster commands of the main window: the "Cluster" button and its drop-down, the menu
// entries, and the small push buttons of the ribbon's cluster panel.
#include <wx/msgdlg.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OnClusterCommand(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    switch (id) {
    case ID_CLUSTER:
        if (!canvas || canvas->model->selection.empty()) {
            wxMessageBox("You must select at least one shape to create a cluster", "Message",
                         wxOK | wxCENTRE, this);
            return;
        }
        canvas->CreateCluster(defaults.clusterShape);
        return;
    case ID_CLUSTER_RECTANGLE:
    case ID_CLUSTER_ROUNDED:
    case ID_CLUSTER_ELLIPSE: {
        // The chosen outline is kept for the next clusters, also without a model to act on.
        static const int styles[] = {3, 2, 4};
        defaults.clusterShape = styles[id - ID_CLUSTER_RECTANGLE];
        if (canvas)
            canvas->CreateCluster(defaults.clusterShape);
        return;
    }
    default:
        break;
    }

    if (!canvas)
        return;
    switch (id) {
    case ID_GROUP:
        canvas->GroupSelection();
        break;
    case ID_UNGROUP:
        canvas->Refresh();
        break;
    case ID_UNCLUSTER:
        canvas->UnclusterSelection();
        break;
    case ID_REORGANISE:
        canvas->ReorganiseCluster(nullptr);
        break;
    default:
        return;
    }
    canvas->SetMode(ID_TOOL_SELECTION);
}
