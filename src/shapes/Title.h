// Title: free bold text with no fill and no outline, whose box follows the size of its text.
// Its anchor is the top-left corner where it was created, and rect and textRect coincide.
#pragma once

#include "shapes/Shape.h"

class Title : public Shape {
public:
    Title(const wxString& text, const wxPoint& pos, Model* model);

    Shape* Clone() override;
    bool Resize(int base) override;
    void Save(XmlWriter& out) override;
    void Load(const XmlElement& node) override;
    void LayoutText() override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void LayOutTexts(wxDC& dc, wxGraphicsContext* gc) override { Draw(dc, gc); }
    void DrawText(wxDC& dc) override;
    void InitDefaults() override;

private:
    // The size of the text as it is drawn: bold, on one line per line break, never wrapped.
    wxSize MeasureLabel() const;
    void UpdateCorners();

    mutable TextCache labelCache;
};
