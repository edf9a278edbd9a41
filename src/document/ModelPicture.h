// Pictures of a whole model for batch export: raster pictures drawn in horizontal bands so that
// neither the drawing nor the encoding ever holds the whole picture (PNG is streamed as it is
// drawn), and vector pages (SVG, PDF) in which texts stay text. Everything is drawn by DrawModel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class Model;
typedef struct _cairo_surface cairo_surface_t;

// Where the model lands in a picture: model point p is drawn at p * zoom + origin.
struct PictureLayout {
    wxSize size; // of the picture, in pixels (points for vector pages)
    wxPoint origin;
    double zoom = 1.0;
};

// The whole model at the zoom with a margin of the given pixels on every side; an empty model
// gives a picture of the margins alone.
PictureLayout WholeModelLayout(Model* canvas, double zoom, int margin);

// Receives the bytes of an encoded picture in order; false stops the encoding (a failed write).
using PictureSink = std::function<bool(const void* data, size_t size)>;

// Draws a picture, top to bottom, in bands of at most a fixed number of rows, on white without
// selection marks. A band looks exactly as the same rows of the picture drawn whole. Pictures
// more than 32767 pixels wide or high, beyond what the graphics library draws at once, are
// drawn in tiles as well, whose edges may round an antialiased pixel differently.
// tileColumns > 0 asks for tiles of at most that width whatever the size.
class PictureBands {
public:
    // bandRows 0 picks a band height that keeps a band's memory small.
    PictureBands(const Model& canvas, const PictureLayout& layout, int bandRows = 0,
                 int tileColumns = 0);
    ~PictureBands();
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;

    // False when the drawing surface could not be made (memory); reason says so.
    bool IsOk() const { return ok; }
    const wxString& Reason() const { return reason; }
    int BandRows() const { return bandRows; }
    // Draws rows [top, top + rows) as packed RGB into rgb (width * 3 bytes a row).
    void Draw(int top, int rows, unsigned char* rgb);
    // Whether DrawRows may be used: the picture is not tiled.
    bool DrawsWholeRows() const { return wholeWidth; }
    // Draws rows [top, top + rows) and returns them as the graphics library left them, 32 bits
    // a pixel (0x00RRGGBB), width pixels a row, valid until the next drawing.
    const uint32_t* DrawRows(int top, int rows);

private:
    const Model& canvas;
    PictureLayout layout;
    int bandRows = 0;
    int tileColumns = 0;
    bool wholeWidth = false;
    std::vector<uint32_t> pixels; // a band of the whole width
    cairo_surface_t* tile = nullptr;
    bool ok = false;
    wxString reason;
};

// Streams the picture as a PNG into sink: bands are drawn on this thread while the one before
// is compressed on another. False with a reason when memory ran out or sink refused.
bool WritePng(const Model& canvas, const PictureLayout& layout, const PictureSink& sink,
              wxString& reason, int bandRows = 0, int tileColumns = 0);

// The picture as one image, for the encoders that need it whole; an invalid image with a
// reason when it cannot be held in memory.
wxImage DrawPictureImage(const Model& canvas, const PictureLayout& layout, wxString& reason,
                         int bandRows = 0, int tileColumns = 0);

enum class VectorFormat { Svg, Pdf };

// The picture as a vector page of layout.size points (one point per pixel of the picture).
bool WriteVectorPicture(const Model& canvas, const PictureLayout& layout, VectorFormat format,
                        const PictureSink& sink, wxString& reason);
