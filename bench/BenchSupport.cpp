#include "BenchSupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "canvas/VorlentCanvas.h"

namespace {
wxFrame* g_host = nullptr;
VorlentCanvas* g_canvas = nullptr;
} // namespace

VorlentCanvas* BenchCanvas()
{
    if (!g_canvas) {
        g_host = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1500, 1100));
        g_canvas = new VorlentCanvas(g_host);
        g_canvas->SetSize(1400, 1000);
        // Room to scroll over a whole generated model.
        g_canvas->SetVirtualSize(12000, 12000);
        // A window that was never shown does not scroll.
        g_host->Show();
        wxYield();
    }
    return g_canvas;
}

void BenchHostCleanup()
{
    if (g_canvas)
        ClearModel(g_canvas->model.get());
    delete g_host;
    g_host = nullptr;
    g_canvas = nullptr;
}
