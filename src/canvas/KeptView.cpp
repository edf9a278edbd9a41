#include "canvas/KeptView.h"

#include <algorithm>

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <wx/dc.h>
#include <wx/window.h>

#include "shapes/CairoOf.h"

namespace {

unsigned long laid = 0;

// Whether the surface a paint draws on holds the whole picture: a buffer the toolkit lays on
// the window afterwards, not the window itself, whose covered parts hold nothing to copy.
bool HoldsWholePicture(cairo_surface_t* target, const wxWindow& window)
{
    switch (cairo_surface_get_type(target)) {
    case CAIRO_SURFACE_TYPE_IMAGE:
        return true;
    case CAIRO_SURFACE_TYPE_XLIB: {
        const Drawable drawable = cairo_xlib_surface_get_drawable(target);
        // A window drawn on the display's side may borrow an ancestor's: none of them will do.
        for (GdkWindow* w = window.GTKGetDrawingWindow(); w; w = gdk_window_get_parent(w))
            if (GDK_IS_X11_WINDOW(w) && gdk_window_has_native(w) && GDK_WINDOW_XID(w) == drawable)
                return false;
        return true;
    }
    default:
        return false;
    }
}

// Whether what cr may paint, in the window's coordinates, covers the whole of its size x size
// area. The toolkit's update region is only the box round what is repainted: the strips its
// overlay scroll bars take, down the right and along the bottom, have the whole window for
// their box, while the buffer they were drawn on holds nothing anywhere else.
bool ClipCovers(cairo_t* cr, const cairo_matrix_t& windowMatrix, const wxSize& size)
{
    cairo_save(cr);
    cairo_set_matrix(cr, &windowMatrix);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    double covered = 0;
    // The rectangles of a clip do not overlap.
    if (list->status == CAIRO_STATUS_SUCCESS)
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            const double width = std::min<double>(size.x, r.x + r.width) - std::max(0.0, r.x);
            const double height = std::min<double>(size.y, r.y + r.height) - std::max(0.0, r.y);
            if (width > 0 && height > 0)
                covered += width * height;
        }
    cairo_rectangle_list_destroy(list);
    return covered >= double(size.x) * size.y;
}

} // namespace

bool KeptView::Key::operator==(const Key& other) const
{
    return model == other.model && revision == other.revision && zoom == other.zoom &&
           origin == other.origin && size == other.size && density == other.density &&
           background == other.background && levelOfDetail == other.levelOfDetail &&
           culled == other.culled;
}

KeptView::~KeptView()
{
    Forget();
}

void KeptView::Begin(wxDC& dc, const wxWindow& window)
{
    cr = CairoOf(dc.GetGraphicsContext());
    copyable = false;
    if (!cr)
        return;
    cairo_get_matrix(cr, &windowMatrix);
    // The picture is copied pixel for pixel: the window's coordinates must be the surface's,
    // at most shifted by whole pixels.
    const bool shifted = windowMatrix.xx == 1 && windowMatrix.yy == 1 && windowMatrix.xy == 0 &&
                         windowMatrix.yx == 0 &&
                         windowMatrix.x0 == static_cast<int>(windowMatrix.x0) &&
                         windowMatrix.y0 == static_cast<int>(windowMatrix.y0);
    copyable = shifted && HoldsWholePicture(cairo_get_target(cr), window);
}

bool KeptView::Lay(const Key& key)
{
    if (!cr || !copyable || !picture || !valid || !(key == kept))
        return false;
    cairo_save(cr);
    cairo_set_matrix(cr, &windowMatrix);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    ++laid;
    return true;
}

void KeptView::Keep(const Key& key)
{
    valid = false;
    if (!cr || !copyable || key.size.x <= 0 || key.size.y <= 0 ||
        !ClipCovers(cr, windowMatrix, key.size))
        return;
    cairo_surface_t* target = cairo_get_target(cr);
    // A surface like the one drawn on, so that the copies either way stay on its side.
    if (picture && (pictureSize != key.size ||
                    cairo_surface_get_device(picture) != cairo_surface_get_device(target) ||
                    cairo_surface_get_type(picture) != cairo_surface_get_type(target)))
        Forget();
    if (!picture) {
        picture = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR, key.size.x, key.size.y);
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            Forget();
            return;
        }
        pictureSize = key.size;
    }
    cairo_surface_flush(target);
    cairo_t* copy = cairo_create(picture);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy, target, -windowMatrix.x0, -windowMatrix.y0);
    cairo_paint(copy);
    const bool copied = cairo_status(copy) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(copy);
    if (!copied)
        return;
    kept = key;
    valid = true;
}

void KeptView::Forget()
{
    if (picture)
        cairo_surface_destroy(picture);
    picture = nullptr;
    valid = false;
}

unsigned long KeptView::Laid()
{
    return laid;
}
