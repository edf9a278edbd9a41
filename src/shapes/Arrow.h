// Arrow: a connector from a tail element to a head element that re-routes itself whenever
// either end moves, straight, as stairs with two bends, or curved.
#pragma once

#include "shapes/Shape.h"

class Arrow : public Shape {
public:
    Arrow(Shape* tail, Shape* head, int arrowStyle);
    ~Arrow() override;

    wxRect* GetBoundingRect() override;
    void Save(wxXmlNode* node) override;
    void Load(wxXmlNode* node) override;
    void LayoutText() override;
    bool HitTest(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawOnDC(wxDC& dc) override;

    void RouteStraight();
    void RouteStairs();
    bool UpdateHidden();
    wxPoint FindHeadPt();
    wxPoint FindTailPt();

    wxPoint tailPt;
    wxPoint headPt;
    wxPoint controlPts[4];
    int stairsKind = 0;
    int arrowStyle = 1;
    Shape* tailShape = nullptr;
    Shape* headShape = nullptr;
    double headLength = 10.0;
    double headAngle = 0.5235987755982988;
    bool hidden = false;
};
