// Picture files: the file-dialog filter of each picture type, and writing a picture to a file
// without ever leaving half a file behind.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include "document/PictureType.h"

// The file-dialog filter of a picture type; empty for a number that is no picture type.
wxString PictureFilter(PictureType type);

// The extension, without the dot, that goes with a picture type; empty for any other type.
wxString PictureExtension(PictureType type);

// The type a picture saved at path is written in: the one whose extension the name ends in (bmp,
// gif, png, jpg or jpeg, xpm, tif or tiff, in any case), otherwise chosen.
PictureType PictureTypeForName(const wxString& path, PictureType chosen);

// Encodes image in the given type and puts it at path in one step: on failure (no encoder for
// the type, encoding failed, the folder cannot be written, the disk is full) path is left as it
// was, reason tells why and the result is false.
bool WritePicture(const wxImage& image, const wxString& path, PictureType type, wxString& reason);
