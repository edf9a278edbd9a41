// Cluster: a titled area that owns its member shapes, draws them inside itself and can be
// collapsed to hide them.
#pragma once

#include "shapes/Shape.h"

class Cluster : public Shape {
public:
    Cluster(const wxPoint& pos, int style);
    ~Cluster() override;

    Shape* Clone() override;
    wxRegion GetRegion() override;
    void Save(XmlWriter& out) override;
    void Load(const XmlElement& node) override;
    void LayoutText() override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void LayOutTexts(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawOnDC(wxDC& dc) override;
    void DrawText(wxDC& dc) override;
    void DrawTextOnDC(wxDC& dc) override;
    void MoveBy(const wxPoint& delta) override;
    void InitDefaults() override;
    void Adopt(Model* owner) override;

    // Any other number draws no outline.
    ClusterOutline Outline() const { return static_cast<ClusterOutline>(style); }

    void AddMember(Shape* shape);
    // Deletes one member, or every member when shape is null or already being deleted.
    void RemoveMember(Shape* shape);

    std::vector<Shape*> members;
    bool IsExpanded = true;

private:
    void DrawOutline(wxGraphicsContext* gc);
    // The title in the current font size, shared by screen and printing.
    void DrawTitle(wxDC& dc);
};
