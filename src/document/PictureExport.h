// Pictures of what a canvas shows: the file-dialog filter of each picture type, the picture
// itself and writing it to a file without ever leaving half a file behind.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

class VorlentCanvas;

// The file-dialog filter of a picture type (the toolkit's bitmap type numbers: 1 BMP, 9 XPM,
// 11 TIFF, 13 GIF, 15 PNG, 17 JPEG); empty for any other type.
wxString PictureFilter(int type);

// The extension, without the dot, that goes with a picture type; empty for any other type.
wxString PictureExtension(int type);

// The canvas's client area as the canvas paints it at its zoom and scroll, marks included. It
// is drawn, not copied from the screen, so a window covering the canvas (or the canvas being
// off screen) does not end up in the picture. An empty image for a canvas of no size.
wxImage PictureOfView(VorlentCanvas& canvas);

// Encodes image in the given type and puts it at path in one step: on failure (no encoder for
// the type, encoding failed, the folder cannot be written, the disk is full) path is left as it
// was, reason tells why and the result is false.
bool WritePicture(const wxImage& image, const wxString& path, int type, wxString& reason);
