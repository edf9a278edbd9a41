// Hex: the pointy-top and flat-top hexagons, built from six vertices around
// their creation centre. Bounding box, hit region, outline and drawing all derive from the
// vertices; anchor stays at the creation centre while the hexagon moves.
#pragma once

#include "shapes/Shape.h"

class Hex : public Shape {
public:
    Hex(const wxPoint& centre, int style, Model* model);

    Shape* Clone() override;
    wxRect* GetBoundingRect() override;
    bool Resize(int base) override;
    wxRegion GetRegion() override;
    wxPoint GetCentre() override;
    int GetRadius() override;
    void Save(XmlWriter& out) override;
    void Load(const XmlElement& node) override;
    void LayoutText() override;
    bool IntersectOutline(const Segment& seg, wxPoint& out) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawBody(wxGraphicsContext* gc) override;
    wxRect BodyExtent() const override;
    void DescribeBody(BodyLook& look, const wxRect& extent) const override;
    void DrawOnDC(wxDC& dc) override;
    void MoveBy(const wxPoint& delta) override;
    void InitDefaults() override;

    HexOrientation Orientation() const { return static_cast<HexOrientation>(style); }

    // The vertices relative to the centre for a radius, in outline order; anything but flat-top
    // gives the pointy-top outline. The model reader rebuilds a damaged hexagon from it as well.
    static void Outline(HexOrientation orientation, double r, wxPoint out[6]);

    std::vector<wxPoint> vertices;

private:
    // Only a full outline is ever used; a hexagon read with fewer vertices falls back to its
    // rectangle, and vertices past the sixth are never looked at.
    bool HasOutline() const { return vertices.size() >= 6; }
};
