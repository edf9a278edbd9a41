#include "document/PictureExport.h"

#include <cstdint>
#include <string>

#include <cairo.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include "document/SafeFile.h"
#include "document/StringStream.h"

namespace {

struct PictureKind {
    int type;
    const char* extension;
    const char* filter;
};

const PictureKind kKinds[] = {
    {wxBITMAP_TYPE_BMP, "bmp", "BMP files (*.bmp)|*.bmp"},
    {wxBITMAP_TYPE_XPM, "xpm", "XPM files (*.xpm)|*.xpm"},
    {wxBITMAP_TYPE_TIFF, "tif", "TIFF files (*.tif)|*.tif"},
    {wxBITMAP_TYPE_GIF, "gif", "GIF files (*.gif)|*.gif"},
    {wxBITMAP_TYPE_PNG, "png", "PNG files (*.png)|*.png"},
    {wxBITMAP_TYPE_JPEG, "jpg", "JPEG files (*.jpg)|*.jpg"},
};

const PictureKind* KindOf(int type)
{
    for (const PictureKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

} // namespace

wxString PictureFilter(int type)
{
    const PictureKind* kind = KindOf(type);
    return kind ? wxString(kind->filter) : wxString();
}

wxString PictureExtension(int type)
{
    const PictureKind* kind = KindOf(type);
    return kind ? wxString(kind->extension) : wxString();
}

bool WritePicture(const wxImage& image, const wxString& path, int type, wxString& reason)
{
    if (!image.IsOk()) {
        reason = "there is no picture to write";
        return false;
    }
    const wxBitmapType bitmapType = static_cast<wxBitmapType>(type);
    if (!KindOf(type) || !wxImage::FindHandler(bitmapType)) {
        reason = "pictures of this type cannot be written";
        return false;
    }
    // GIF holds at most 256 colours, and the toolkit's encoder wants them chosen already.
    wxImage source = image;
    if (type == wxBITMAP_TYPE_GIF) {
        wxPalette* palette = nullptr;
        wxImage reduced;
        if (!wxQuantize::Quantize(image, reduced, &palette, 256, nullptr,
                                  wxQUANTIZE_FILL_DESTINATION_IMAGE)) {
            delete palette;
            reason = "the picture could not be reduced to 256 colours";
            return false;
        }
        reduced.SetPalette(*palette);
        delete palette;
        source = reduced;
    }
    std::string bytes;
    {
        // The encoders report their own failures through the log, which would show a second,
        // vaguer message; the caller reports the failure instead.
        wxLogNull quiet;
        bool encoded = false;
        if (type == wxBITMAP_TYPE_TIFF) {
            // The TIFF encoder goes back to fill in offsets, so it needs a stream it can seek in.
            wxMemoryOutputStream out;
            encoded = source.SaveFile(out, bitmapType);
            if (encoded) {
                bytes.resize(out.GetLength());
                if (!bytes.empty())
                    out.CopyTo(&bytes[0], bytes.size());
            }
        } else {
            // The others write in small pieces; this stream grows without copying every time.
            StringOutputStream out(bytes);
            encoded = source.SaveFile(out, bitmapType);
        }
        if (!encoded) {
            reason = "the picture could not be encoded";
            return false;
        }
    }
    return WriteFileAtomically(path, bytes, reason);
}
