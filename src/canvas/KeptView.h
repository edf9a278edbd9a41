// The window's last whole picture, kept where the window is drawn (on the display server, for
// an X window), so that a repaint of the very same view of the very same model is a copy of it:
// a window uncovered, a menu closed over it. A model of tens of thousands of elements takes
// longer to draw far out than a screen refresh allows, even when nothing changed.
#pragma once

#include <cairo.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

class KeptView {
public:
    // Everything a picture of the canvas is drawn from, beside the elements themselves, whose
    // every change counts a revision.
    struct Key {
        const void* model = nullptr;
        unsigned long revision = 0;
        double zoom = 0;
        wxPoint origin;
        wxSize size;
        double density = 0;
        wxUint32 background = 0;
        bool levelOfDetail = false;
        bool culled = false;
        bool operator==(const Key& other) const;
    };

    KeptView() = default;
    ~KeptView();
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

    // Before a paint of window on dc: where the window's own coordinates are on its surface,
    // and whether that surface holds the whole picture.
    void Begin(wxDC& dc, const wxWindow& window);
    // Lays the kept picture on dc when it was drawn for key; false, drawing nothing, otherwise.
    bool Lay(const Key& key);
    // Keeps what dc now shows of the window's area, as the picture for key, where the paint
    // covered all of it.
    void Keep(const Key& key);
    // No picture is kept any more; the next paint draws.
    void Forget();
    // How many paints were copies of a kept picture.
    static unsigned long Laid();

private:
    cairo_t* cr = nullptr;
    cairo_matrix_t windowMatrix{};
    bool copyable = false;
    cairo_surface_t* picture = nullptr;
    wxSize pictureSize;
    Key kept;
    bool valid = false;
};
