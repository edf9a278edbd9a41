// Drawing that the toolkit's graphics context cannot express goes to cairo beneath it.
#pragma once

#include <cairo.h>

#include <wx/graphics.h>

// The cairo context under gc, where gc is the toolkit's cairo context; null for any other (a
// picture's own context, or none).
inline cairo_t* CairoOf(wxGraphicsContext* gc)
{
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}
