#include "shapes/BodySprites.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <wx/graphics.h>

#include "shapes/CairoOf.h"

namespace {

// Copies wider or higher than this are not kept: so large a body is one of a few on the
// screen, and a copy of it would cost more memory than its drawing costs time.
constexpr int kMaxSide = 480;
// Past this many pixels in all (32 MB on the display server), every copy is dropped and the
// looks of the moment are made again; a long session of zooming would otherwise hoard one set
// for every scale it passed.
constexpr long long kMaxPixels = 8LL * 1024 * 1024;

struct Copy {
    cairo_surface_t* surface = nullptr;
    // Pixels between the copy's corner and the body's own corner.
    int padX = 0;
    int padY = 0;
    int width = 0;
    int height = 0;
};

struct Copies {
    bool on = true;
    std::unordered_map<std::string, Copy> kept;
    long long pixels = 0;
    size_t made = 0;

    void Clear()
    {
        for (auto& entry : kept)
            cairo_surface_destroy(entry.second.surface);
        kept.clear();
        pixels = 0;
    }
};

// Never destroyed: the copies on a display server must not outlive the connection to it, and
// the order in which the program takes that down is not ours to know.
Copies& TheCopies()
{
    static auto* copies = new Copies();
    return *copies;
}

bool IsRaster(cairo_surface_t* surface)
{
    switch (cairo_surface_get_type(surface)) {
    case CAIRO_SURFACE_TYPE_IMAGE:
    case CAIRO_SURFACE_TYPE_XLIB:
    case CAIRO_SURFACE_TYPE_XCB:
        return true;
    default:
        return false;
    }
}

template <class T> void Append(std::string& key, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

} // namespace

BodyLook& BodyLook::Add(long long value)
{
    Append(key, value);
    return *this;
}

BodyLook& BodyLook::Add(double value)
{
    Append(key, value);
    return *this;
}

bool StampBody(wxGraphicsContext* gc, BodyLook look, const wxRect& extent, double inkBeyond,
               const std::function<void(wxGraphicsContext*)>& draw)
{
    Copies& copies = TheCopies();
    cairo_t* cr = CairoOf(gc);
    if (!copies.on || !cr)
        return false;
    cairo_surface_t* target = cairo_get_target(cr);
    if (!IsRaster(target))
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0))
        return false;
    // A screen's density is a whole number of pixels per unit; any other is left alone.
    double densityX = 1, densityY = 1;
    cairo_surface_get_device_scale(target, &densityX, &densityY);
    const int density = static_cast<int>(densityX);
    if (density < 1 || densityX != density || densityY != density)
        return false;

    const double pixelsX = m.xx * density, pixelsY = m.yy * density;
    // Room for the outline past the extent, and for the shading of its edge.
    const double inkX = std::ceil(inkBeyond * pixelsX) + 2;
    const double inkY = std::ceil(inkBeyond * pixelsY) + 2;
    const double bodyX = std::ceil(extent.width * pixelsX);
    const double bodyY = std::ceil(extent.height * pixelsY);
    // Sized in floating point first: a body turned inside out (read so from a file) or far too
    // large for a copy is simply drawn.
    if (!(bodyX >= 0 && bodyY >= 0 && bodyX + 2 * inkX + density <= kMaxSide &&
          bodyY + 2 * inkY + density <= kMaxSide))
        return false;
    const int padX = static_cast<int>(inkX), padY = static_cast<int>(inkY);
    const int width = (static_cast<int>(bodyX) + 2 * padX + density) / density * density;
    const int height = (static_cast<int>(bodyY) + 2 * padY + density) / density * density;

    look.Add(m.xx)
        .Add(m.yy)
        .Add(static_cast<long long>(density))
        .Add(static_cast<long long>(cairo_surface_get_type(target)))
        .Add(static_cast<long long>(
            reinterpret_cast<std::uintptr_t>(cairo_surface_get_device(target))))
        .Add(static_cast<long long>(extent.width))
        .Add(static_cast<long long>(extent.height));
    const std::string& key = look.Key();

    auto found = copies.kept.find(key);
    if (found == copies.kept.end()) {
        if (copies.pixels + static_cast<long long>(width) * height > kMaxPixels)
            copies.Clear();
        // Made like the surface drawn on (on the display server, for a window), so that
        // stamping it is a copy there.
        cairo_surface_t* surface = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA,
                                                                width / density, height / density);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        cairo_t* copyCr = cairo_create(surface);
        {
            std::unique_ptr<wxGraphicsContext> copyGc(
                wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(copyCr));
            copyGc->SetAntialiasMode(gc->GetAntialiasMode());
            copyGc->EnableOffset(gc->OffsetEnabled());
            // The body's corner on the copy's pixel (padX, padY).
            cairo_matrix_t placed;
            cairo_matrix_init(&placed, m.xx, 0, 0, m.yy, double(padX) / density - m.xx * extent.x,
                              double(padY) / density - m.yy * extent.y);
            cairo_set_matrix(copyCr, &placed);
            draw(copyGc.get());
        }
        cairo_destroy(copyCr);
        cairo_surface_flush(surface);
        found = copies.kept.emplace(key, Copy{surface, padX, padY, width, height}).first;
        copies.pixels += static_cast<long long>(width) * height;
        ++copies.made;
    }

    const Copy& copy = found->second;
    // The body's corner at the nearest whole pixel.
    const double cornerX = std::round((m.xx * extent.x + m.x0) * density);
    const double cornerY = std::round((m.yy * extent.y + m.y0) * density);
    const double x = (cornerX - copy.padX) / density;
    const double y = (cornerY - copy.padY) / density;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, copy.surface, x, y);
    cairo_rectangle(cr, x, y, double(copy.width) / density, double(copy.height) / density);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

void SetBodyStamping(bool on)
{
    TheCopies().on = on;
}

size_t BodySpriteCount()
{
    return TheCopies().kept.size();
}

size_t BodySpritesMade()
{
    return TheCopies().made;
}

void ForgetBodySprites()
{
    TheCopies().Clear();
}
