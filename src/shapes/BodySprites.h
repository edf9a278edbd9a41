// Most shapes of a model share a few looks: the same kind, size and colour. Filling and
// outlining each of them anew makes the display server rasterize every outline and work out
// every gradient pixel by pixel, which cost more than everything else a frame draws. A body is
// drawn once for each look at each scale instead, kept where the screen is (on the display
// server for a window), and stamped at the whole pixel nearest to where it stands.
#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxGraphicsContext;

// The description of a look: every value the body's pixels depend on apart from where it
// stands. Filled in by the caller; StampBody adds the scale, the surface and the extent.
class BodyLook {
public:
    BodyLook& Add(long long value);
    BodyLook& Add(double value);
    const std::string& Key() const { return key; }

private:
    std::string key;
};

// Draws a body through gc by stamping its kept copy. `extent` bounds it in gc's user
// coordinates, `inkBeyond` is how far past that its outline may reach in the same units, and
// draw(gc) draws it in those coordinates. False, having drawn nothing, where a copy would not
// serve: a surface that is not a raster, a turned or mirrored view, a body too large to keep
// copies of. The caller then draws it itself.
bool StampBody(wxGraphicsContext* gc, BodyLook look, const wxRect& extent, double inkBeyond,
               const std::function<void(wxGraphicsContext*)>& draw);

// Whether bodies are stamped at all; on unless turned off, to compare with drawing each.
void SetBodyStamping(bool on);

// How many copies are kept, and how many were ever made.
size_t BodySpriteCount();
size_t BodySpritesMade();
void ForgetBodySprites();
