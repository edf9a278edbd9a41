#include "document/PictureExport.h"

#include <cstdint>
#include <string>

#include <cairo.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include "document/SafeFile.h"
#include "document/StringStream.h"

namespace {

struct PictureKind {
    PictureType type;
    const char* extension;
    const char* filter;
};

const PictureKind kKinds[] = {
    {PictureType::Bmp, "bmp", "BMP files (*.bmp)|*.bmp"},
    {PictureType::Xpm, "xpm", "XPM files (*.xpm)|*.xpm"},
    {PictureType::Tiff, "tif", "TIFF files (*.tif)|*.tif"},
    {PictureType::Gif, "gif", "GIF files (*.gif)|*.gif"},
    {PictureType::Png, "png", "PNG files (*.png)|*.png"},
    {PictureType::Jpeg, "jpg", "JPEG files (*.jpg)|*.jpg"},
};

const PictureKind* KindOf(PictureType type)
{
    for (const PictureKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

} // namespace

wxString PictureFilter(PictureType type)
{
    const PictureKind* kind = KindOf(type);
    return kind ? wxString(kind->filter) : wxString();
}

wxString PictureExtension(PictureType type)
{
    const PictureKind* kind = KindOf(type);
    return kind ? wxString(kind->extension) : wxString();
}

PictureType PictureTypeForName(const wxString& path, PictureType chosen)
{
    // A file's name is what every other program goes by: a picture called .png must hold PNG,
    // whichever filter the dialog showed when the name was typed.
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "jpeg")
        return PictureType::Jpeg;
    if (ext == "tiff")
        return PictureType::Tiff;
    for (const PictureKind& kind : kKinds)
        if (ext == kind.extension)
            return kind.type;
    return chosen;
}

bool WritePicture(const wxImage& image, const wxString& path, PictureType type, wxString& reason)
{
    if (!image.IsOk()) {
        reason = "there is no picture to write";
        return false;
    }
    const wxBitmapType bitmapType = BitmapTypeOf(type);
    if (!KindOf(type) || !wxImage::FindHandler(bitmapType)) {
        reason = "pictures of this type cannot be written";
        return false;
    }
    // GIF holds at most 256 colours, and the toolkit's encoder wants them chosen already.
    wxImage source = image;
    if (type == PictureType::Gif) {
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
        if (type == PictureType::Tiff) {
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
