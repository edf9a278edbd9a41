// MyPrintout: the one printed page of a model, the part its canvas shows fitted to the whole
// sheet. The helpers beside it are the rules of the Print and Print preview commands.
#pragma once

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/print.h>
#include <wx/weakref.h>

class VorlentCanvas;

class MyPrintout : public wxPrintout {
public:
    explicit MyPrintout(const wxString& title);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Not owned. A preview outlives nothing by design, but a tab closed under an open preview
    // must leave a blank page rather than a dangling canvas.
    wxWeakRef<VorlentCanvas> canvas;
};

// The part of the model the canvas shows, in model coordinates, each value truncated.
wxRect VisibleModelPart(VorlentCanvas& canvas);

// The print dialog's settings for both commands, built from the program's print settings.
wxPrintDialogData PrintDialogDataFor(const wxPrintData* printData);

// The preview window's size for a canvas of that client size: the canvas's own size, scaled
// down to fit 1000 x 800 when it is larger; but never too small to show the page as the
// preview first shows it (page, in pixels, with the window's controls around it), nor larger
// than the screen's free area (screen; no bound when empty).
wxSize PreviewWindowSize(const wxSize& canvasClient, const wxSize& page = wxSize(),
                         const wxSize& screen = wxSize());
