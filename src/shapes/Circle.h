// Circle: a round shape whose outline is a 32-sided polygon for hit testing.
#pragma once

#include "shapes/Shape.h"

class Circle : public Shape {
public:
    Circle(const wxPoint& pos, VorlentCanvas* canvas);
};
