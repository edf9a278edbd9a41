// "Save as picture" and its drop-down: the picture of the active model's view.
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OnSavePictureCommand()
{
    if (VorlentCanvas* canvas = ActiveCanvas())
        canvas->ExportPicture(pictureType);
}
