// The entry of the window module: the window application, started by the executable once it
// knows that a window is wanted.
#include "app/VorlentApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorlentApp);

extern "C" int VorlentWindowMain(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
