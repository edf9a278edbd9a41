// Line: a free straight line between two points of the canvas, with a colour, a width and an
// optional text along it.
#pragma once

#include "shapes/Shape.h"

class Line : public Shape {
public:
    Line(const wxPoint& start, const wxPoint& end, VorlentCanvas* canvas);

    Shape* Clone() override;
    wxRect* GetBoundingRect() override;
    wxRegion GetRegion() override;
    void Save(wxXmlNode* node) override;
    void Load(wxXmlNode* node) override;
    bool HitTest(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawOnDC(wxDC& dc) override;
    void MoveBy(const wxPoint& delta) override;

    wxPoint start;
    wxPoint end;
    int lineWidth = 1;
};
