// The picture formats a model can be saved as. The values are the toolkit's bitmap type numbers,
// which is what the program has always passed around for them (menu commands, settings), so a
// number from anywhere converts with a cast; a number that is none of these is no picture type.
#pragma once

#include <wx/bitmap.h>

enum class PictureType : int {
    Bmp = wxBITMAP_TYPE_BMP,
    Xpm = wxBITMAP_TYPE_XPM,
    Tiff = wxBITMAP_TYPE_TIFF,
    Gif = wxBITMAP_TYPE_GIF,
    Png = wxBITMAP_TYPE_PNG,
    Jpeg = wxBITMAP_TYPE_JPEG,
};

// The numbers are stored and compared elsewhere as plain numbers; they must not move.
static_assert(static_cast<int>(PictureType::Bmp) == 1 && static_cast<int>(PictureType::Xpm) == 9 &&
                  static_cast<int>(PictureType::Tiff) == 11 &&
                  static_cast<int>(PictureType::Gif) == 13 &&
                  static_cast<int>(PictureType::Png) == 15 &&
                  static_cast<int>(PictureType::Jpeg) == 17,
              "picture types are the toolkit's bitmap type numbers");

inline wxBitmapType BitmapTypeOf(PictureType type)
{
    return static_cast<wxBitmapType>(type);
}
