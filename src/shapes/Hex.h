// Hex: the pointy-top (HEX) and flat-top (FLATHEX) hexagons, built from six vertices around
// their creation centre.
#pragma once

#include "shapes/Shape.h"

class Hex : public Shape {
public:
    Hex(const wxPoint& centre, int style, VorlentCanvas* canvas);

    void Save(wxXmlNode* node) override;
    void Load(wxXmlNode* node) override;

    std::vector<wxPoint> vertices;
};
