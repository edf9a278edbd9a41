// The program's pictures: ribbon buttons, tool cursors, the link and note icons, the window icon
// and the splash. Each one is SVG text compiled into the program and rasterised on demand, so the
// same picture stays sharp at every display scale.
//
// Names and design sizes (DIP):
//   "ribbon-<command id>"        32 x 32, also fine at 16 x 16
//   "cursor-<tool>"              32 x 32 ("cursor-paint" 24 x 24); hot spots:
//                                (0, 0)  circle, rectangle, hexagon, roundrect, move
//                                (5, 5)  flathex, delete, hand, link, breaklink, addnote,
//                                        erasenote, paint
//                                (16, 0) pointer
//   "icon-link" 32 x 32, "icon-note" 24 x 24, "app-icon" any square size, "splash" 225 x 223
#pragma once
#include <vector>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

// Returns the SVG text of a named picture, or nullptr when there is no such picture.
const char* PictureSvg(const wxString& name);

// A bundle rendered from the SVG at the given default (DIP) size; invalid (IsOk() false) for an
// unknown name.
wxBitmapBundle PictureBundle(const wxString& name, const wxSize& size);

// A bitmap of the picture at size*scale physical pixels; wxNullBitmap for an unknown name. Its
// scale factor is scale, so a DC draws it at size logical pixels.
wxBitmap PictureBitmap(const wxString& name, const wxSize& size, double scale = 1.0);

// Every picture name, for tests.
std::vector<wxString> PictureNames();

// The 225 x 223 start-up picture with the program's name and "Version <version>" written into the
// band the artwork leaves free for them (SVG text cannot carry fonts).
wxBitmap SplashBitmap(const wxString& version);
