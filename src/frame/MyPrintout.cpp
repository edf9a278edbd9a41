#include "frame/MyPrintout.h"

#include <algorithm>

#include <wx/dc.h>

#include "canvas/VorlentCanvas.h"
#include "document/ModelDrawing.h"

MyPrintout::MyPrintout(const wxString& title) : wxPrintout(title)
{
}

bool MyPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int page)
{
    return page == 1;
}

bool MyPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (page != 1 || !canvas || !dc)
        return false;
    const wxRect visible = VisibleModelPart(*canvas);
    // A canvas squeezed to nothing shows nothing, and there is no scale that fits nothing.
    if (visible.width <= 0 || visible.height <= 0)
        return false;

    // No sheet, no page: the framework would divide by its size.
    int sheetWidth = 0, sheetHeight = 0;
    GetPageSizePixels(&sheetWidth, &sheetHeight);
    if (sheetWidth <= 0 || sheetHeight <= 0 || GetPaperRectPixels().IsEmpty())
        return false;

    // The whole sheet, margins included: the page set-up margins are for other programs' pages.
    const wxRect paper = GetLogicalPaperRect();
    const double scale =
        std::min(double(paper.height) / visible.height, double(paper.width) / visible.width);
    dc->SetUserScale(scale, scale);
    // The sheet's corner, then the visible part's corner on it.
    dc->SetDeviceOrigin(0, 0);
    const wxRect scaledPaper = GetLogicalPaperRect();
    SetLogicalOrigin(scaledPaper.x, scaledPaper.y);
    OffsetLogicalOrigin(-visible.x, -visible.y);

    if (dc->IsOk()) {
        dc->SetBackground(*wxWHITE_BRUSH);
        dc->Clear();
    }
    ModelDrawOptions options;
    options.region = visible;
    options.selectionMarks = false;
    options.printed = true;
    DrawModel(*canvas->model, *dc, options);
    return true;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = 1;
    *pageFrom = 1;
    *pageTo = 1;
}

wxRect VisibleModelPart(VorlentCanvas& canvas)
{
    const wxSize client = canvas.GetClientSize();
    // The view's own origin, with the pixels between scroll units that zooming about a point
    // keeps: the scroll position alone could miss the window's view by up to a unit.
    const wxPoint origin = canvas.GetViewOrigin();
    const double z = canvas.view.zoom;
    return wxRect(int(origin.x / z), int(origin.y / z), int(client.x / z), int(client.y / z));
}

wxPrintDialogData PrintDialogDataFor(const wxPrintData* printData)
{
    wxPrintDialogData data = printData ? wxPrintDialogData(*printData) : wxPrintDialogData();
    data.SetMinPage(1);
    data.SetMaxPage(10);
    data.SetNoCopies(1);
    data.SetCollate(true);
    data.SetPrintToFile(false);
    data.SetSelection(true);
    return data;
}

namespace {

wxSize CanvasRule(const wxSize& canvasClient)
{
    const int w = canvasClient.x;
    const int h = canvasClient.y;
    if (w <= 1000 && h <= 800)
        return canvasClient;
    // Only one side may be over its limit; the other may even be nothing.
    double scale = 1.0;
    if (h > 0)
        scale = 800.0 / h;
    if (w > 0)
        scale = std::min(scale, 1000.0 / w);
    return wxSize(int(w * scale), int(h * scale));
}

// Room around the page: the control bar above it and the grey border of the preview.
const wxSize kPreviewChrome(80, 120);

} // namespace

wxSize PreviewWindowSize(const wxSize& canvasClient, const wxSize& page, const wxSize& screen)
{
    wxSize size = CanvasRule(canvasClient);
    // A small canvas (a narrow window, a tab of no height) would open a preview that shows no
    // page at all.
    if (page.x > 0 && page.y > 0) {
        size.x = std::max(size.x, page.x + kPreviewChrome.x);
        size.y = std::max(size.y, page.y + kPreviewChrome.y);
    }
    if (screen.x > 0 && screen.y > 0) {
        size.x = std::min(size.x, screen.x);
        size.y = std::min(size.y, screen.y);
    }
    return size;
}
