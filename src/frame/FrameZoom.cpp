// The Zoom in, Zoom out and Zoom to fit commands: each runs the active canvas's animated zoom.
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OnZoomCommand(int id)
{
    VorlentCanvas* canvas = ActiveCanvas();
    if (!canvas)
        return;
    // The canvas refuses a step past its limits or while another animation runs.
    switch (id) {
    case ID_ZOOM_IN:
        canvas->StartZoomAnimation(1.2);
        break;
    case ID_ZOOM_OUT:
        canvas->StartZoomAnimation(1 / 1.2);
        break;
    case ID_ZOOM_FIT:
        canvas->ZoomToFit();
        break;
    default:
        break;
    }
}
