// The one way a model is drawn: the screen, pictures, printing and batch export all come here,
// so that what is saved or printed is what the canvas shows.
#pragma once

#include <chrono>
#include <cstddef>

#include <wx/gdicmn.h>

class DrawingIndex;
class Model;
class wxDC;

struct ModelDrawOptions {
    // The part of the model to draw, in model coordinates; elements that cannot leave ink in it
    // are skipped, which changes no pixel. An empty rectangle draws every element.
    wxRect region;
    // The red outlines and handles of selected elements. A picture of the model leaves them out.
    bool selectionMarks = true;
    // Paper: each element's plain printed look (solid fill, black outline, no marks, badges or
    // icons), clusters always under the top-level shapes, and every arrow whatever the region,
    // since an arrow may lead from the printed part to a shape beyond it.
    bool printed = false;
    // Texts too small on dc to be read (under about 4 pixels high at dc's scale) are left
    // out. A view of a whole large model then draws in a fraction of the time; at the scales
    // where text can be read nothing changes.
    bool levelOfDetail = true;
    // The level of detail of a map of the model, for a view where a shape is a few pixels
    // across: every shape a block of its fill colour, a cluster its outline in its colour, a
    // free title a block of its text colour, a free line a line; no arrows, texts, icons or
    // marks. Drawn in the order of the rest.
    bool silhouettes = false;
    // Below this scale (on a context drawn through cairo) a shape of the usual size is a few
    // pixels across: every element is drawn as a map of blocks and hairlines, set pixel by pixel,
    // which a view of a whole large model shows in a fraction of the time. Zero never does.
    double mapBelow = 0;
    // Kept by a window that paints the same model again and again: the drawing bounds of its
    // elements, which it knows to be current as of indexRevision (see DrawingIndex). Culling
    // reads them instead of the elements; null looks at every element. Screen drawing only.
    DrawingIndex* index = nullptr;
    unsigned long indexRevision = 0;
};

// The model rectangle that dc, with its origin and scale, maps onto device pixels (0, 0) to
// deviceSize.
wxRect DeviceAreaInModel(const wxDC& dc, const wxSize& deviceSize);

// Draws the model's elements in their order (clusters and top-level shapes in the order the
// model keeps, then the arrows; see `printed` for paper) onto dc, whose origin and scale the
// caller has set: model point p lands where dc maps p. Nothing of the model is changed.
void DrawModel(const Model& model, wxDC& dc, const ModelDrawOptions& options);

// Draws as DrawModel does, element by element from the one at position next on (in drawing
// order), until the clock passes until; true once every element is drawn, otherwise next is
// where to go on. A picture drawn a slice at a time while the program is idle never holds up
// the window for long. Elements added or removed in between are drawn as the lists hold them
// then; whoever cares starts again.
bool DrawModelUntil(const Model& model, wxDC& dc, const ModelDrawOptions& options, size_t& next,
                    std::chrono::steady_clock::time_point until);

// Lays out the texts DrawModel would draw of the model onto dc, element by element from the one
// at position next on (in drawing order), until the clock passes until; true once every
// element is done, otherwise next is where to go on. Meant for a context that shows nothing (a
// text layout surface): the layouts are kept, and the paint of the same view finds its texts
// ready. Elements added or removed in between only make some texts laid out twice or not ahead.
bool LayOutTextsAhead(const Model& model, wxDC& dc, const ModelDrawOptions& options, size_t& next,
                      std::chrono::steady_clock::time_point until);
