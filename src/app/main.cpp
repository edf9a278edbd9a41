// The entry point chooses the application: the console one for batch work, --help and --version
// (no display is ever opened), the window otherwise.
#include "app/BatchApp.h"
#include "app/VorlentApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorlentApp);

int main(int argc, char** argv)
{
    if (WantsConsoleApp(argc, argv))
        return RunConsoleApp(argc, argv);
    return wxEntry(argc, argv);
}
