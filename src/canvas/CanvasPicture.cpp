// "Save as picture" on a canvas: the questions and the messages around writing the picture.
#include <cstdint>

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>

#include "canvas/VorlentCanvas.h"
#include "document/PictureExport.h"
#include "system/FileChoice.h"

namespace {

// The screen's pixels come from the window's own kind of surface (on X11 a server-side one,
// whose antialiasing and text hinting differ from an in-memory bitmap's by a shade here and
// there), so the picture is drawn on a surface of that kind and then read back. Null when the
// window has no such surface.
cairo_surface_t* SurfaceLikeWindow(wxWindow& window, const wxSize& size)
{
    wxClientDC screen(&window);
    auto* cr = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext());
    if (!cr)
        return nullptr;
    cairo_surface_t* surface =
        cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR, size.x, size.y);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

wxImage ReadBack(cairo_surface_t* surface, const wxSize& size)
{
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = cairo_create(pixels);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
    wxImage image;
    if (cairo_surface_status(pixels) == CAIRO_STATUS_SUCCESS && image.Create(size)) {
        const unsigned char* data = cairo_image_surface_get_data(pixels);
        const int stride = cairo_image_surface_get_stride(pixels);
        unsigned char* out = image.GetData();
        for (int y = 0; y < size.y; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < size.x; ++x) {
                const uint32_t p = row[x];
                *out++ = (p >> 16) & 0xff;
                *out++ = (p >> 8) & 0xff;
                *out++ = p & 0xff;
            }
        }
    }
    cairo_surface_destroy(pixels);
    return image;
}

} // namespace

wxImage PictureOfView(VorlentCanvas& canvas)
{
    const wxSize size = canvas.GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    // A window that is not on screen shows nothing to take after.
    cairo_surface_t* surface = canvas.IsShownOnScreen() ? SurfaceLikeWindow(canvas, size) : nullptr;
    if (surface) {
        {
            cairo_t* cr = cairo_create(surface);
            wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
            cairo_destroy(cr);
            // A context made on a bare surface does not know its size, so painting could not
            // tell what is in view; skipping what is out of view changes no pixel anyway.
            const bool cull = canvas.cullPainting;
            canvas.cullPainting = false;
            canvas.PaintTo(dc);
            canvas.cullPainting = cull;
        }
        cairo_surface_flush(surface);
        wxImage image = ReadBack(surface, size);
        cairo_surface_destroy(surface);
        if (image.IsOk())
            return image;
    }
    // No alpha channel: the canvas is opaque, and a PNG or TIFF of it should be too.
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        canvas.PaintTo(dc);
    }
    return bitmap.ConvertToImage();
}

void VorlentCanvas::ExportPicture(PictureType type)
{
    wxWindow* parent = wxGetTopLevelParent(this);
    // A picture without an extension is opened by nothing that looks at names.
    const wxString path = AskSavePath(parent, "Save as a Picture", wxEmptyString,
                                      PictureFilter(type), PictureExtension(type));
    if (path.empty())
        return;
    wxString reason;
    if (!WritePicture(PictureOfView(*this), path, PictureTypeForName(path, type), reason))
        ShowFileError(parent, wxString::Format("Error writing : %s", path), reason);
}
