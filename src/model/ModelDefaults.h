// What a new model, and every element made in it, starts with: the colours, the shape of new
// clusters, the four font sizes and the line width. The built-in values stand here and nowhere
// else; the configuration store may change them (ReadModelDefaults), and the defaults dialog
// edits one of these whole.
#pragma once

#include <algorithm>

#include <wx/colour.h>

#include "shapes/ElementKind.h"

// Text sizes in points: what the dialogs offer, and what any model file or setting is held
// to. Far larger ones drew nothing useful and strained the font machinery.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 100;
inline int ClampFontSize(int points)
{
    return std::clamp(points, kMinFontSize, kMaxFontSize);
}

struct ModelDefaults {
    wxColour shapeColour{0, 255, 255};
    // The colour database's "MEDIUM ORCHID".
    wxColour clusterColour{147, 112, 219};
    wxColour textColour{0, 0, 0};
    wxColour lineColour{0, 0, 0};
    // A ClusterOutline number, kept as the configuration store and the model file hold it.
    int clusterShape = StyleNumber(ClusterOutline::Rounded);
    int shapeFontSize = 12;
    int clusterFontSize = 16;
    int titleFontSize = 18;
    int numberFontSize = 12;
    int lineWidth = 2;

    bool operator==(const ModelDefaults& o) const
    {
        return shapeColour == o.shapeColour && clusterColour == o.clusterColour &&
               textColour == o.textColour && lineColour == o.lineColour &&
               clusterShape == o.clusterShape && shapeFontSize == o.shapeFontSize &&
               clusterFontSize == o.clusterFontSize && titleFontSize == o.titleFontSize &&
               numberFontSize == o.numberFontSize && lineWidth == o.lineWidth;
    }
    bool operator!=(const ModelDefaults& o) const { return !(*this == o); }
};
