#include "document/ModelPicture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <spng.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "document/ModelDrawing.h"
#include "document/SvgPicture.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

namespace {

// Cairo draws on images of at most 32767 pixels a side; larger pictures are drawn in tiles.
constexpr int kMaxCairoSide = 32767;
constexpr int kMaxTileColumns = 16384;
// Rows drawn above and below a band and left out (see DrawRows).
constexpr int kSeamRows = 4;
// A band's drawing surface stays near this size, whatever the picture's width: every band
// costs a pass over the model, and the texts that cross its edges are laid out twice.
constexpr size_t kBandBytes = 16u << 20;
// The rows of a tiled band are packed whole-width before they go to the encoder, two bands at a
// time: a band of a picture millions of pixels wide took gigabytes. Its rows are cut down to fit
// this, and a picture too wide for even a few rows in it is refused before anything is drawn.
constexpr size_t kPackedBandBytes = 64u << 20;
constexpr size_t kMinPackedRows = 16;
// A picture of more pixels than this (65,536 a side) is refused before anything is drawn: one of
// a model with a shape a million pixels out ran for hours, filling the disk with white rows.
constexpr long long kMaxPixels = 1LL << 32;
// PDF readers refuse pages larger than 200 inches; a larger picture is scaled down to that.
constexpr double kMaxPdfPoints = 14400;

void Extend(wxRect& box, bool& any, const wxRect& r)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    box = any ? box.Union(r) : r;
    any = true;
}

wxRect PointsBox(const std::vector<wxPoint>& pts)
{
    return BoundingBox(pts.data(), pts.size());
}

// Where the arrow runs; a curve is sampled, since it bows away from its end points.
wxRect ArrowBox(Arrow* a)
{
    std::vector<wxPoint> pts = {a->tailPt, a->headPt};
    if (a->Style() == ArrowStyle::Stairs) {
        pts.assign(a->controlPts, a->controlPts + 4);
    } else if (IsCurved(a->Style())) {
        const wxRealPoint c = CurveControlPoint(a->tailPt, a->headPt, 100);
        for (int i = 0; i <= 32; ++i) {
            const wxRealPoint p =
                CurvePoint(wxRealPoint(a->tailPt), c, wxRealPoint(a->headPt), i / 32.0);
            pts.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    }
    return PointsBox(pts);
}

wxRect ModelBox(Model* canvas, bool& any)
{
    wxRect box;
    any = false;
    for (Shape* s : canvas->shapes) {
        if (!s->IsVisible)
            continue;
        if (s->Kind() == ElementKind::Line) {
            auto* line = static_cast<Line*>(s);
            const int half = line->lineWidth / 2 + 1;
            Extend(box, any, PointsBox({line->start, line->end}).Inflate(half, half));
        } else {
            // A title's box follows its text only once it has been laid out.
            if (s->Kind() == ElementKind::Title)
                s->LayoutText();
            Extend(box, any, s->rect);
        }
    }
    for (Cluster* c : canvas->clusters) {
        if (!c->IsVisible)
            continue;
        Extend(box, any, c->rect);
        // A member normally lies inside its cluster, but a file may say otherwise.
        for (Shape* m : c->members)
            if (m->IsVisible && m->Kind() != ElementKind::Line)
                Extend(box, any, m->rect);
    }
    for (Arrow* a : canvas->arrows)
        if (a->IsVisible && !a->hidden)
            Extend(box, any, ArrowBox(a));
    return box;
}

// Draws the model onto a cairo context whose origin is the picture's top left corner, through
// the toolkit's graphics context so that the model draws as it does on screen.
void DrawOnCairo(const Model& canvas, cairo_t* cr, const wxPoint& deviceOrigin, double zoom,
                 const wxRect& region)
{
    wxGraphicsContext* gc =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    if (!gc)
        return;
    wxGCDC dc(gc); // owns gc
    dc.SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
    dc.SetUserScale(zoom, zoom);
    ModelDrawOptions options;
    options.region = region;
    options.selectionMarks = false;
    DrawModel(canvas, dc, options);
}

// The model area a part of the picture shows, a pixel more all round so that nothing whose ink
// reaches the part's edge is left out.
wxRect ModelArea(const PictureLayout& layout, const wxRect& part)
{
    const double z = layout.zoom;
    const int x0 = int(std::floor((part.x - layout.origin.x) / z)) - 1;
    const int y0 = int(std::floor((part.y - layout.origin.y) / z)) - 1;
    const int x1 = int(std::ceil((part.x + part.width - layout.origin.x) / z)) + 1;
    const int y1 = int(std::ceil((part.y + part.height - layout.origin.y) / z)) + 1;
    return wxRect(x0, y0, x1 - x0, y1 - y0);
}

// Cairo's pixels (32 bits, 0x00RRGGBB) as packed RGB.
void CopyRows(const unsigned char* data, int stride, int rows, int columns, unsigned char* rgb,
              size_t rgbStride)
{
    for (int y = 0; y < rows; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        unsigned char* dst = rgb + size_t(y) * rgbStride;
        for (int x = 0; x < columns; ++x) {
            const uint32_t p = src[x];
            *dst++ = static_cast<unsigned char>(p >> 16);
            *dst++ = static_cast<unsigned char>(p >> 8);
            *dst++ = static_cast<unsigned char>(p);
        }
    }
}

wxString OutOfMemory(const wxSize& size)
{
    return wxString::Format("not enough memory for a picture of %d x %d pixels", size.x, size.y);
}

} // namespace

PictureLayout WholeModelLayout(Model* canvas, double zoom, int margin)
{
    bool any = false;
    wxRect box = ModelBox(canvas, any);
    if (!any)
        box = wxRect(0, 0, 1, 1);
    PictureLayout layout;
    layout.zoom = zoom;
    const double left = std::floor(box.x * zoom);
    const double top = std::floor(box.y * zoom);
    const double right = std::ceil((box.x + box.width) * zoom);
    const double bottom = std::ceil((box.y + box.height) * zoom);
    // Beyond what an int holds the picture cannot be made by any format; callers check the
    // size against their format's limit.
    const double w = std::min(right - left + 2.0 * margin, double(INT_MAX));
    const double h = std::min(bottom - top + 2.0 * margin, double(INT_MAX));
    layout.size = wxSize(std::max(1, int(w)), std::max(1, int(h)));
    layout.origin = wxPoint(int(margin - left), int(margin - top));
    return layout;
}

PictureBands::PictureBands(const Model& model, const PictureLayout& pictureLayout, int rows,
                           int columns)
    : canvas(model), layout(pictureLayout)
{
    const int width = layout.size.x;
    wholeWidth = columns <= 0 && width <= kMaxCairoSide && layout.size.y <= kMaxCairoSide;
    if (wholeWidth) {
        tileColumns = width;
    } else {
        const int maxColumns = columns > 0 ? std::min(columns, kMaxTileColumns) : kMaxTileColumns;
        // Tiles of equal width: every tile costs one pass over the model.
        const int tiles = (width + maxColumns - 1) / maxColumns;
        tileColumns = (width + tiles - 1) / tiles;
    }
    bandRows =
        rows > 0 ? rows : int(std::clamp<size_t>(kBandBytes / (4 * size_t(tileColumns)), 16, 512));
    if (static_cast<long long>(width) * layout.size.y > kMaxPixels) {
        reason = wxString::Format("a picture of %d x %d pixels is too large to write; at a "
                                  "smaller zoom (--zoom) it is smaller",
                                  layout.size.x, layout.size.y);
        return;
    }
    if (!wholeWidth && rows <= 0) {
        const size_t packedRows = kPackedBandBytes / (3 * size_t(width));
        if (packedRows < kMinPackedRows) {
            reason = wxString::Format("a picture of %d x %d pixels is too wide to write; at a "
                                      "smaller zoom (--zoom) it is smaller",
                                      layout.size.x, layout.size.y);
            return;
        }
        bandRows = int(std::min<size_t>(size_t(bandRows), packedRows));
    }
    bandRows = std::min(bandRows, layout.size.y);
    if (wholeWidth) {
        try {
            pixels.resize(size_t(width) * size_t(bandRows + 2 * kSeamRows));
            ok = true;
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    } else {
        tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, tileColumns, bandRows);
        ok = cairo_surface_status(tile) == CAIRO_STATUS_SUCCESS;
    }
    if (!ok)
        reason = OutOfMemory(layout.size);
}

PictureBands::~PictureBands()
{
    if (tile)
        cairo_surface_destroy(tile);
}

void PictureBands::Draw(int top, int rows, unsigned char* rgb)
{
    if (wholeWidth) {
        const uint32_t* drawn = DrawRows(top, rows);
        CopyRows(reinterpret_cast<const unsigned char*>(drawn), layout.size.x * 4, rows,
                 layout.size.x, rgb, size_t(layout.size.x) * 3);
        return;
    }
    const int width = layout.size.x;
    const double z = layout.zoom;
    for (int left = 0; left < width; left += tileColumns) {
        const int columns = std::min(tileColumns, width - left);
        cairo_t* cr = cairo_create(tile);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        DrawOnCairo(canvas, cr, wxPoint(layout.origin.x - left, layout.origin.y - top), z,
                    ModelArea(layout, wxRect(left, top, columns, rows)));
        cairo_destroy(cr);
        cairo_surface_flush(tile);
        CopyRows(cairo_image_surface_get_data(tile), cairo_image_surface_get_stride(tile), rows,
                 columns, rgb + size_t(left) * 3, size_t(width) * 3);
    }
}

// The band is drawn as a window onto a surface as large as the whole picture, its rows backed
// by the band's memory alone and the drawing clipped to them: every element is then drawn
// with exactly the coordinates it has in the whole picture. (Drawn translated onto a small
// surface, some edges and gradient steps round differently, and a seam shows.) The clip
// reaches a few rows past the band, since the rasteriser rounds the coverage of the rows
// where it cuts an edge off; those rows are drawn and left out.
const uint32_t* PictureBands::DrawRows(int top, int rows)
{
    const int width = layout.size.x;
    const int stride = width * 4;
    const int first = top - kSeamRows;
    auto* window = reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(pixels.data()) -
                                                    uintptr_t(first) * uintptr_t(stride));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(window, CAIRO_FORMAT_RGB24,
                                                                   width, layout.size.y, stride);
    cairo_t* cr = cairo_create(surface);
    const int clipTop = std::max(0, first);
    const int clipBottom = std::min(layout.size.y, top + rows + kSeamRows);
    cairo_rectangle(cr, 0, clipTop, width, clipBottom - clipTop);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawOnCairo(canvas, cr, layout.origin, layout.zoom,
                ModelArea(layout, wxRect(0, clipTop, width, clipBottom - clipTop)));
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pixels.data() + size_t(kSeamRows) * width;
}

namespace {

// Collects spng's many small writes into large ones.
struct PngOutput {
    const PictureSink* sink = nullptr;
    std::string buffer;
    bool failed = false;

    bool Flush()
    {
        if (!failed && !buffer.empty() && !(*sink)(buffer.data(), buffer.size()))
            failed = true;
        buffer.clear();
        return !failed;
    }
    static int Write(spng_ctx*, void* user, void* data, size_t size)
    {
        auto* out = static_cast<PngOutput*>(user);
        out->buffer.append(static_cast<const char*>(data), size);
        if (out->buffer.size() >= (1u << 20) && !out->Flush())
            return SPNG_IO_ERROR;
        return 0;
    }
};

struct SpngContext {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    ~SpngContext() { spng_ctx_free(ctx); }
};

} // namespace

bool WritePng(const Model& canvas, const PictureLayout& layout, const PictureSink& sink,
              wxString& reason, int bandRows, int tileColumns)
{
    const int width = layout.size.x;
    const int height = layout.size.y;
    SpngContext png;
    PngOutput output;
    output.sink = &sink;
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(width);
    ihdr.height = uint32_t(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    int err = png.ctx ? 0 : SPNG_EMEM;
    if (!err)
        err = spng_set_png_stream(png.ctx, &PngOutput::Write, &output);
    if (!err)
        err = spng_set_ihdr(png.ctx, &ihdr);
    // No filtering and a low compression level: on these pictures (white around shapes, diagonal
    // gradients) the row filters cost more time than they save bytes, and the higher levels
    // take several times as long to halve a file that is already small.
    if (!err)
        err = spng_set_option(png.ctx, SPNG_IMG_COMPRESSION_LEVEL, 2);
    if (!err)
        err = spng_set_option(png.ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    if (!err)
        err = spng_encode_image(png.ctx, nullptr, 0, SPNG_FMT_PNG,
                                SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    if (err) {
        reason = err == SPNG_EMEM ? OutOfMemory(layout.size)
                                  : wxString("the PNG encoder refused: ") + spng_strerror(err);
        return false;
    }

    // Two bands: one being drawn here while the other is compressed. Bands of the whole width
    // hand their pixels over as drawn and the encoder packs them; tiled ones are packed here.
    std::unique_ptr<PictureBands> slots[2];
    std::vector<unsigned char> packed[2];
    std::vector<unsigned char> row;
    const size_t rowBytes = size_t(width) * 3;
    try {
        slots[0].reset(new PictureBands(canvas, layout, bandRows, tileColumns));
        if (slots[0]->IsOk() && slots[0]->DrawsWholeRows())
            slots[1].reset(new PictureBands(canvas, layout, bandRows, tileColumns));
        for (const auto& slot : slots)
            if (slot && !slot->IsOk()) {
                reason = slot->Reason();
                return false;
            }
        if (slots[1]) {
            row.resize(rowBytes);
        } else {
            for (auto& b : packed)
                b.resize(rowBytes * size_t(slots[0]->BandRows()));
        }
        output.buffer.reserve(2u << 20);
    } catch (const std::bad_alloc&) {
        reason = OutOfMemory(layout.size);
        return false;
    }
    const int rowsPerBand = slots[0]->BandRows();

    struct Job {
        int slot;
        int rows;
        const uint32_t* drawn; // null when packed
    };
    std::mutex mutex;
    std::condition_variable changed;
    bool busy[2] = {false, false};
    std::deque<Job> ready;
    bool finished = false;
    int encodeError = 0;

    std::thread encoder([&] {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return !ready.empty() || finished; });
                if (ready.empty())
                    return;
                job = ready.front();
                ready.pop_front();
            }
            int e = 0;
            for (int r = 0; r < job.rows && !e; ++r) {
                const unsigned char* rgb = nullptr;
                if (job.drawn) {
                    CopyRows(reinterpret_cast<const unsigned char*>(job.drawn + size_t(r) * width),
                             width * 4, 1, width, row.data(), rowBytes);
                    rgb = row.data();
                } else {
                    rgb = packed[job.slot].data() + size_t(r) * rowBytes;
                }
                e = spng_encode_row(png.ctx, rgb, rowBytes);
                if (e == SPNG_EOI)
                    e = 0;
            }
            std::lock_guard<std::mutex> lock(mutex);
            busy[job.slot] = false;
            if (e && !encodeError)
                encodeError = e;
            changed.notify_all();
            if (encodeError)
                return;
        }
    });

    // However the drawing below ends, an allocation that throws included, the encoder is told
    // and joined before it goes out of scope: a thread still joinable there ends the program.
    struct EncoderEnd {
        std::thread& thread;
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& finished;
        ~EncoderEnd()
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                finished = true;
                changed.notify_all();
            }
            if (thread.joinable())
                thread.join();
        }
    } encoderEnd{encoder, mutex, changed, finished};

    for (int top = 0, band = 0; top < height; top += rowsPerBand, ++band) {
        const int b = band % 2;
        const int rows = std::min(rowsPerBand, height - top);
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return !busy[b] || encodeError; });
            if (encodeError)
                break;
            busy[b] = true;
        }
        Job job{b, rows, nullptr};
        if (slots[1])
            job.drawn = slots[b]->DrawRows(top, rows);
        else
            slots[0]->Draw(top, rows, packed[b].data());
        std::lock_guard<std::mutex> lock(mutex);
        ready.push_back(job);
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        changed.notify_all();
    }
    encoder.join();

    if (!encodeError && !output.Flush())
        encodeError = SPNG_IO_ERROR;
    if (encodeError) {
        // A refused write is the sink's to explain.
        if (!output.failed)
            reason = encodeError == SPNG_EMEM
                         ? OutOfMemory(layout.size)
                         : wxString("the PNG encoder failed: ") + spng_strerror(encodeError);
        return false;
    }
    return true;
}

wxImage DrawPictureImage(const Model& canvas, const PictureLayout& layout, wxString& reason,
                         int bandRows, int tileColumns)
{
    PictureBands bands(canvas, layout, bandRows, tileColumns);
    if (!bands.IsOk()) {
        reason = bands.Reason();
        return wxImage();
    }
    // The toolkit counts an image's bytes in an int.
    const long long bytes = 3LL * layout.size.x * layout.size.y;
    wxImage image;
    if (bytes > INT_MAX || !image.Create(layout.size, false)) {
        reason = OutOfMemory(layout.size);
        return wxImage();
    }
    unsigned char* data = image.GetData();
    const size_t rowBytes = size_t(layout.size.x) * 3;
    for (int top = 0; top < layout.size.y; top += bands.BandRows())
        bands.Draw(top, std::min(bands.BandRows(), layout.size.y - top),
                   data + size_t(top) * rowBytes);
    return image;
}

namespace {

cairo_status_t WriteVector(void* closure, const unsigned char* data, unsigned int length)
{
    const auto* sink = static_cast<const PictureSink*>(closure);
    return (*sink)(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

bool WriteVectorPicture(const Model& canvas, const PictureLayout& layout, VectorFormat format,
                        const PictureSink& sink, wxString& reason)
{
    if (format == VectorFormat::Svg) {
        SvgPicture svg(layout.size, sink);
        wxDC& dc = svg.Dc();
        dc.SetDeviceOrigin(layout.origin.x, layout.origin.y);
        dc.SetUserScale(layout.zoom, layout.zoom);
        ModelDrawOptions options;
        options.selectionMarks = false;
        DrawModel(canvas, dc, options);
        return svg.Finish();
    }
    const double scale = std::min(1.0, kMaxPdfPoints / std::max(layout.size.x, layout.size.y));
    const double w = layout.size.x * scale;
    const double h = layout.size.y * scale;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(&WriteVector, const_cast<PictureSink*>(&sink), w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawOnCairo(canvas, cr, layout.origin, layout.zoom, wxRect());
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    if (status == CAIRO_STATUS_NO_MEMORY)
        reason = OutOfMemory(layout.size);
    else if (status != CAIRO_STATUS_WRITE_ERROR)
        reason = wxString("the picture could not be drawn: ") + cairo_status_to_string(status);
    return false;
}
