// Arranging commands of the main window: aligning the selection on its first shape, and
// collapsing or expanding every cluster of the active model.
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/Alignment.h"
#include "frame/VorlentFrame.h"
#include "model/ModelEdit.h"

void VorlentFrame::AlignSelection(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas || canvas->model->selection.size() < 2)
        return;
    static const AlignEdge edges[] = {AlignEdge::Left,           AlignEdge::HorizontalCentre,
                                      AlignEdge::Right,          AlignEdge::Top,
                                      AlignEdge::VerticalCentre, AlignEdge::Bottom};
    if (id < ID_ALIGN_LEFT || id > ID_ALIGN_BOTTOM)
        return;
    // Moved shapes are an edit like any other: one undo step, and the model must be saved.
    ModelEdit edit(*canvas->model);
    AlignShapes(canvas->model->selection, edges[id - ID_ALIGN_LEFT]);
}

void VorlentFrame::CollapseAllClusters()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->model->modified = true;
    ::CollapseAllClusters(*canvas->model);
    canvas->Refresh();
}

void VorlentFrame::ExpandAllClusters()
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    canvas->model->modified = true;
    ::ExpandAllClusters(*canvas->model);
    canvas->Refresh();
}
