#include "app/VorlentApp.h"

wxIMPLEMENT_APP(VorlentApp);
