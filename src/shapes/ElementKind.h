// The kinds of element a model holds and the variants within a kind. The variants keep the
// numbers a model file stores in its "style" attribute; a file may hold any number there, and an
// element keeps and writes back whatever it read, so a value outside the named ones is possible
// and means "no such variant" (drawn without an outline, for instance). The names a file gives
// the kinds are the model file code's business (document/ShapeXml).
#pragma once

enum class ElementKind {
    Rectangle, // a plain Shape: square or rounded corners
    Hexagon,   // pointy-top
    FlatHexagon,
    Circle,
    Title, // a free title
    Line,
    Arrow,
    Cluster,
};

// The corners of a rectangle. 1 is not a rectangle style: the value space is shared with the
// hexagons, where 1 is the flat-top one.
enum class RectangleStyle : int {
    Square = 0,
    Rounded = 2,
};

// A hexagon's orientation; it decides whether the element is a Hexagon or a FlatHexagon when it
// is made.
enum class HexOrientation : int {
    PointyTop = 0,
    FlatTop = 1,
};

// A cluster's outline. A model's default outline is stored with the same numbers.
enum class ClusterOutline : int {
    Rounded = 2,
    Rectangle = 3,
    Ellipse = 4,
};

// An arrow's route and look, held in the arrow's own field (its Shape::style stays 0). The tools
// make 1, 2 and 4; files may hold 3, which is routed, drawn and hit as a curve as well.
enum class ArrowStyle : int {
    Straight = 1,
    Stairs = 2,
    CurvedAlt = 3,
    Curved = 4,
};

inline bool IsCurved(ArrowStyle style)
{
    return style == ArrowStyle::Curved || style == ArrowStyle::CurvedAlt;
}

// The stored number of a variant.
template <typename Variant> constexpr int StyleNumber(Variant v)
{
    return static_cast<int>(v);
}
