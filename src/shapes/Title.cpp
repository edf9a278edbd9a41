#include "shapes/Title.h"

Title::Title(const wxString& text_, const wxPoint& pos, VorlentCanvas* canvas_)
    : Shape(pos, 0, canvas_)
{
    text = text_;
    Title::InitDefaults();
    anchor = pos;
    Title::Resize(150);
}

Shape* Title::Clone()
{
    auto* copy = new Title(*this);
    copy->arrows.clear();
    return copy;
}

bool Title::Resize(int) { return true; }
void Title::LayoutText() { textRect = rect; }
void Title::Draw(wxDC& dc, wxGraphicsContext*) { DrawText(dc); }
void Title::DrawText(wxDC& dc) { Shape::DrawText(dc); }

void Title::InitDefaults()
{
    ObjName = "TITLE";
    fillColor = *wxWHITE;
    penColor = *wxWHITE;
    penWidth = 0;
}
