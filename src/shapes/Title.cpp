#include "shapes/Title.h"

#include <map>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include "model/Model.h"
#include "shapes/TextMeasure.h"

Title::Title(const wxString& text_, const wxPoint& pos, Model* model_) : Shape(pos, 0, model_)
{
    model = model_;
    text = text_;
    Title::InitDefaults();
    // A title grows from the point where it was typed, unlike the shapes centred on a click.
    anchor = pos;
    Title::Resize(150);
}

void Title::InitDefaults()
{
    corners.resize(4);
    arrows.clear();
    penColor = *wxWHITE;
    penWidth = 0;
    fillColor = *wxWHITE;
    selected = false;
    kind = ElementKind::Title;
    font = ElementFont(10, true);
    fontsize = Defaults().titleFontSize;
}

wxSize Title::MeasureLabel() const
{
    // The text is drawn unwrapped, so it is measured unwrapped: measured with the word wrap of
    // the other shapes, the box of a long title would come out narrower than its text and
    // only catch up over several repaints.
    // Asked at every paint; the font made for it alone cost as much as the measuring.
    if (labelCache.Matches(text, 0, fontsize, 700, 1.0))
        return labelCache.size;
    const int pointSize = fontsize > 0 ? fontsize : 1;
    wxCoord w = 0, h = 0;
    // Every title starts empty, and a model read makes thousands of them.
    static auto* emptySizes = new std::map<int, wxSize>;
    const auto empty = text.empty() ? emptySizes->find(pointSize) : emptySizes->end();
    if (empty != emptySizes->end()) {
        w = empty->second.x;
        h = empty->second.y;
    } else {
        wxDC* dc = &MeasuringDC();
        dc->SetFont(ElementFont(pointSize, true));
        dc->GetMultiLineTextExtent(TextToShow(text), &w, &h);
        if (text.empty())
            emptySizes->emplace(pointSize, wxSize(w, h));
    }
    labelCache = TextCache{text, 0, fontsize, 700, 1.0, wxString(), wxSize(w, h)};
    return labelCache.size;
}

void Title::UpdateCorners()
{
    corners.resize(4);
    corners[0] = wxPoint(rect.x, rect.y);
    corners[1] = wxPoint(rect.x + rect.width - 1, rect.y);
    corners[2] = wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1);
    corners[3] = wxPoint(rect.x, rect.y + rect.height - 1);
}

bool Title::Resize(int)
{
    // The size comes from the text alone; the base size every other shape takes means nothing.
    const wxSize ts = MeasureLabel();
    const int m = DipToPixels(5, model);
    rect = wxRect(anchor.x, anchor.y, ts.x + 2 * m, ts.y + m);
    textRect = rect;
    UpdateCorners();
    return true;
}

void Title::LayoutText()
{
    // Keeps the top-left corner, so more text widens the box to the right.
    const wxSize ts = MeasureLabel();
    const int m = DipToPixels(5, model);
    textRect = wxRect(rect.x, rect.y, ts.x + 2 * m, ts.y + 2 * m);
    if (rect != textRect)
        ++boxesLaidOut;
    rect = textRect;
    UpdateCorners();
}

void Title::Draw(wxDC& dc, wxGraphicsContext*)
{
    if (!IsVisible)
        return;
    if (!selected) {
        penColor = *wxWHITE;
        penWidth = 0;
    }
    // A title is text only: no fill, no outline, no badge and no icons.
    DrawText(dc);
}

void Title::DrawText(wxDC& dc)
{
    if (TextTooSmall(dc, fontsize)) {
        // The selection outline is a mark, not text: it stays.
        if (ShowsSelection()) {
            dc.SetPen(wxPen(*wxRED, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(rect);
        }
        return;
    }
    SetElementFontSize(font, fontsize);
    dc.SetFont(font);
    dc.SetTextForeground(textColor);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    LayoutText();
    DrawCentredLabel(dc, text, textRect);
    if (ShowsSelection()) {
        dc.SetPen(wxPen(*wxRED, 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    }
}

Shape* Title::Clone()
{
    Title* copy = new Title(*this);
    copy->Adopt(nullptr);
    return copy;
}
