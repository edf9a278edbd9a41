// Circle: a round shape drawn as the ellipse inscribed in its rect. For hit testing and arrow
// attachment its outline is a 32-sided polygon.
#pragma once

#include "shapes/Shape.h"

class Circle : public Shape {
public:
    Circle(const wxPoint& pos, Model* model);

    Shape* Clone() override;
    bool Resize(int base) override;
    wxRegion GetRegion() override;
    int GetRadius() override;
    bool IntersectOutline(const Segment& seg, wxPoint& out) override;
    bool HitTest(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawBody(wxGraphicsContext* gc) override;
    void DrawOnDC(wxDC& dc) override;

private:
    // Whether pt is in the outline region, asking the region only near the outline.
    bool InOutline(const wxPoint& pt);
    void OutlinePolygon(wxPoint* pts) const;

    wxRect regionRect;
    wxRegion regionCache;
};
