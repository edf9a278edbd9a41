// Line: a free straight line between two points of the model, with a colour (fillColor), a
// width and an optional text along it. Its rect means nothing and it has no region.
#pragma once

#include "shapes/Shape.h"

class Line : public Shape {
public:
    Line(const wxPoint& start, const wxPoint& end, Model* model);

    Shape* Clone() override;
    wxRect* GetBoundingRect() override;
    wxRegion GetRegion() override;
    void Save(XmlWriter& out) override;
    void Load(const XmlElement& node) override;
    void LayoutText() override;
    bool HitTest(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void LayOutTexts(wxDC& dc, wxGraphicsContext* gc) override { Draw(dc, gc); }
    void DrawOnDC(wxDC& dc) override;
    void MoveBy(const wxPoint& delta) override;

    // Side of the square end handles of a selected line of the given width.
    static int HandleSize(int lineWidth);

    wxPoint start;
    wxPoint end;
    int lineWidth = 1;
};
