#include "shapes/Circle.h"

Circle::Circle(const wxPoint& pos, VorlentCanvas* canvas_) : Shape(pos, 0, canvas_)
{
    ObjName = "CIRCLE";
}
