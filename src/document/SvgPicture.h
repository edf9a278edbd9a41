// A graphics context that writes SVG, so that a model drawn through it keeps its texts as text
// (<text> elements a browser can select and search) and its gradients as gradients. Cairo's own
// SVG output turns every glyph into an outline, and the toolkit's SVG device context offers no
// graphics context, which the elements need for their outlines and gradient fills.
#pragma once

#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// Receives the SVG text in order; false stops the writing (a failed write).
using SvgSink = std::function<bool(const void* data, size_t size)>;

// A drawing context over an SVG document of size pixels on white; draw whatever is to be drawn
// on Dc(), then Finish() writes the end of the document.
class SvgPicture {
public:
    SvgPicture(const wxSize& size, const SvgSink& sink);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    wxDC& Dc();
    // False when a write failed on the way.
    bool Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
