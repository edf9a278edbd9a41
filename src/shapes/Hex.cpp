#include "shapes/Hex.h"

Hex::Hex(const wxPoint& centre, int style_, VorlentCanvas* canvas_) : Shape(centre, style_, canvas_)
{
    ObjName = style == 1 ? "FLATHEX" : "HEX";
}
