/*
 * Shared behaviour of a model's elements, and the whole of the plain rectangle: placing, hit
 * testing, painting, text wrapping and the links to arrows. Draw paints the body first, stamping a
 * kept copy where it can and calling DrawBody where it cannot, then puts text, number and icons
 * over it through the dc. DrawOnDC is a separate, plainer path that needs only a dc. Text is
 * measured and wrapped through two one-entry caches in each shape. A shape and its arrows point at
 * each other, so a copy must pass through Adopt and a dying shape through ReleaseArrows.
 */
#include "shapes/Shape.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include "model/Model.h"
#include "res/Pictures.h"
#include "shapes/Arrow.h"
#include "shapes/BodySprites.h"
#include "shapes/Cluster.h"
#include "shapes/TextMeasure.h"

// Without a model there is no scale to ask for, so n comes back unchanged.
int DipToPixels(int n, const Model* model)
{
    return model ? model->DipToPixels(n) : n;
}

// Null is accepted. The flag goes up before the delete, so a chain of deletions that comes back to
// this element while it is being destroyed does not delete it twice.
void DestroyOwned(Shape* element)
{
    if (!element || element->deleting)
        return;
    element->deleting = true;
    delete element;
}

namespace {

const wxBitmap& LinkIcon()
{
    // Loaded at the first call and never freed, so no bitmap is destroyed after the toolkit has
    // shut down.
    static wxBitmap* icon = new wxBitmap(PictureBitmap("icon-link", wxSize(32, 32)));
    return *icon;
}

const wxBitmap& NoteIcon()
{
    static wxBitmap* icon = new wxBitmap(PictureBitmap("icon-note", wxSize(24, 24)));
    return *icon;
}

} // namespace

Shape::Shape(const wxPoint& pos, int style_, Model* model_) : style(style_), model(model_)
{
    // Without scaling, w is 180 and h is 135, and the corner lies (90, 67) up and left of pos: the
    // integer division drops the half.
    const int w = static_cast<int>(DipToPixels(150, model) * 1.2);
    const int h = w * 3 / 4;
    anchor = wxPoint(pos.x - w / 2, pos.y - 3 * w / 8);
    rect = wxRect(anchor.x, anchor.y, w, h);
    Shape::InitDefaults();
}

Shape::~Shape()
{
    // Must come while model is still usable, since the arrows are deleted through it. The derived
    // part of the object is already gone here, so whatever the model calls on this shape reaches
    // Shape's own methods.
    ReleaseArrows();
    deleting = true;
    if (model)
        model->ForgetElement(this);
}

void Shape::ReleaseArrows()
{
    // Take one arrow at a time from the live list: deleting an arrow can delete others (an arrow
    // may end on an arrow), and each of them leaves this list as it goes.
    while (!arrows.empty()) {
        Arrow* arrow = arrows.back();
        arrows.pop_back();
        // The arrow also leaves the list of the shape at its other end. This shape is skipped
        // because the arrow was just popped from its list, and an end being deleted is left to
        // clear its own.
        for (Shape* end : {arrow->headShape, arrow->tailShape}) {
            if (end && end != this && !end->deleting) {
                auto& list = end->arrows;
                list.erase(std::remove(list.begin(), list.end(), arrow), list.end());
            }
        }
        if (model && !arrow->deleting) {
            model->DeleteArrow(arrow);
        } else {
            // Without a model nobody deletes the arrow here; at least it must not point at us.
            if (arrow->tailShape == this)
                arrow->tailShape = nullptr;
            if (arrow->headShape == this)
                arrow->headShape = nullptr;
        }
    }
}

// The member-wise copy starts with the original's model and arrow pointers. Without Adopt,
// destroying the copy would delete the original's arrows. The caller owns the result.
Shape* Shape::Clone()
{
    Shape* copy = new Shape(*this);
    copy->Adopt(nullptr);
    return copy;
}

// Drops the arrow list without telling the arrows, which suits a fresh copy whose list names
// another shape's arrows. For a shape with arrows of its own, ReleaseArrows is the one that
// unlinks both sides.
void Shape::Adopt(Model* owner)
{
    arrows.clear();
    model = owner;
    deleting = false;
    noteShown = false;
}

wxRect* Shape::GetBoundingRect()
{
    return &rect;
}

// A base of 100 gives a box of 120 by 90 and adds (-60, -45) to the anchor, counted from where the
// anchor stood before the call.
bool Shape::Resize(int base)
{
    const int w = static_cast<int>(base * 1.2);
    const int h = w * 3 / 4;
    anchor += wxPoint(-w / 2, -3 * w / 8);
    rect = wxRect(anchor.x, anchor.y, w, h);
    return true;
}

wxRegion Shape::GetRegion()
{
    return wxRegion(rect);
}

wxPoint Shape::GetCentre()
{
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

int Shape::GetRadius()
{
    return 0;
}

void Shape::LayoutText()
{
    const double zoom = model ? model->View().zoom : 1.0;
    const wxSize ts = MeasureText(text, static_cast<int>(fontsize * zoom));
    const int m = DipToPixels(5, model);
    // The text's middle is put on the box's middle: with y 100, height 135 and a text 20 high, the
    // top is 100 + 67 - 10 = 157. A text taller than the box sticks out above and below.
    textRect = wxRect(rect.x + m, rect.y + rect.height / 2 - ts.y / 2, rect.width - m, ts.y);
}

bool Shape::HitTest(const wxPoint& pt)
{
    if (!IsVisible || !rect.Contains(pt))
        return false;
    const wxRegion region = GetRegion();
    // The box test above is the cheap one and comes first. A region that is not valid does not
    // reject the point, so the box alone decides then.
    if (region.IsOk() && region.Contains(pt) == wxOutRegion)
        return false;
    return true;
}

bool Shape::IntersectOutline(const Segment& seg, wxPoint& out)
{
    // The edges run through the outermost pixels inside the box: x 10 and width 100 give 10 and
    // 109. Taking min and max keeps left and top the smaller values when a size is zero or
    // negative.
    const int left = std::min(rect.x, rect.x + rect.width - 1);
    const int right = std::max(rect.x, rect.x + rect.width - 1);
    const int top = std::min(rect.y, rect.y + rect.height - 1);
    const int bottom = std::max(rect.y, rect.y + rect.height - 1);
    const Segment edges[] = {
        Segment(left, top, right, top),
        Segment(right, top, right, bottom),
        Segment(left, bottom, right, bottom),
        Segment(left, top, left, bottom),
    };
    // The first edge that is crossed wins, in the order top, right, bottom, left, not the one
    // nearest the segment's start. A segment from inside the box crosses one edge, or two that
    // meet at a corner. When none is crossed, out is left as it was.
    for (const Segment& edge : edges) {
        wxRealPoint p;
        if (SegmentsCross(seg, edge) && SegmentIntersection(seg, edge, p)) {
            out = wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
            return true;
        }
    }
    return false;
}

wxColour Shape::LightColour(const wxColour& c)
{
    // 200 is the top of the toolkit's scale, where any colour becomes white; 100 would leave it
    // unchanged.
    return c.ChangeLightness(200);
}

wxColour Shape::DarkColour(const wxColour& c)
{
    return c.ChangeLightness(90);
}

// The mean of the gradient's two ends, so that the flat fill keeps the overall tone of the shaded
// one. A channel of 200 has ends 255 and 180, which gives 217.
wxColour Shape::PlainColour(const wxColour& c)
{
    const wxColour light = LightColour(c), dark = DarkColour(c);
    return wxColour((light.Red() + dark.Red()) / 2, (light.Green() + dark.Green()) / 2,
                    (light.Blue() + dark.Blue()) / 2);
}

void Shape::SetFillAndPen(wxGraphicsContext* gc)
{
    // The model's solid colour outranks plainFills for the brush, while for the pen selection
    // comes first and plainFills second.
    const bool solid = model && model->solidColour;
    const wxColour dark = DarkColour(fillColor);
    if (solid) {
        gc->SetBrush(wxBrush(fillColor));
    } else if (plainFills) {
        gc->SetBrush(wxBrush(PlainColour(fillColor)));
    } else {
        gc->SetBrush(gc->CreateLinearGradientBrush(rect.x, rect.y, rect.x + rect.width - 1,
                                                   rect.y + rect.height - 1, LightColour(fillColor),
                                                   dark));
    }
    if (ShowsSelection())
        gc->SetPen(wxPen(*wxRED, 2));
    else if (plainFills)
        // That far out the outline is a fraction of a pixel wide, an edge a shade darker than
        // the fill; stroking it cost more than everything else the shape draws.
        gc->SetPen(*wxTRANSPARENT_PEN);
    else if (solid)
        gc->SetPen(wxPen(*wxBLACK, 1));
    else
        gc->SetPen(wxPen(dark, 1));
}

void Shape::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    // The body goes first, because the text and icons lie on top of it.
    PaintBody(gc);
    DrawDecorations(dc);
    gc->SetPen(wxNullPen);
    gc->SetBrush(wxNullBrush);
}

void Shape::DrawBody(wxGraphicsContext* gc)
{
    SetFillAndPen(gc);
    // Any other style draws no outline.
    if (RectStyle() == RectangleStyle::Square)
        gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
    else if (RectStyle() == RectangleStyle::Rounded)
        gc->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, 40.0);
}

// Shapes with equal descriptions share one kept copy, so any value DrawBody comes to depend on
// must be added here, or a shape would be stamped with another's look. The class is included
// because a circle and a rectangle can have the same box. The position enters only relative to the
// extent, which lets equal shapes in different places share. Selection is left out, as PaintBody
// never stamps a selected body.
void Shape::DescribeBody(BodyLook& look, const wxRect& extent) const
{
    look.Add(static_cast<long long>(typeid(*this).hash_code()))
        .Add(static_cast<long long>(style))
        .Add(static_cast<long long>(fillColor.GetRGBA()))
        .Add(static_cast<long long>(model && model->solidColour))
        .Add(static_cast<long long>(plainFills))
        .Add(static_cast<long long>(rect.x - extent.x))
        .Add(static_cast<long long>(rect.y - extent.y))
        .Add(static_cast<long long>(rect.width))
        .Add(static_cast<long long>(rect.height));
}

void Shape::PaintBody(wxGraphicsContext* gc)
{
    if (!gc)
        return;
    // A selected body is one of a few, and its outline is wider than any copy allows for.
    if (!ShowsSelection()) {
        const wxRect extent = BodyExtent();
        BodyLook look;
        DescribeBody(look, extent);
        // The outline is a unit wide, centred on the edge, and may be moved half a pixel.
        if (StampBody(gc, std::move(look), extent, 1.0,
                      [this](wxGraphicsContext* g) { DrawBody(g); }))
            return;
    }
    // Reached for a selected body and whenever StampBody declines, which it does without having
    // drawn anything.
    DrawBody(gc);
}

void Shape::LayOutTexts(wxDC& dc, wxGraphicsContext*)
{
    // The outline, whatever the closed kind, leaves no mark on the texts drawn after it.
    if (IsVisible)
        DrawDecorations(dc);
}

void Shape::DrawDecorations(wxDC& dc)
{
    if (!text.empty())
        DrawText(dc);
    // The switches for numbers and icons belong to the model's view, so a shape without a model
    // shows its text alone.
    if (const Model* m = model) {
        if (m->View().showNumbers)
            DrawNumber(dc);
        if (m->View().showIcons) {
            if (HasLink() && iconsShown)
                DrawLinkIcon(dc);
            if (!note.empty() && iconsShown)
                DrawNoteIcon(dc);
        }
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void Shape::DrawOnDC(wxDC& dc)
{
    dc.SetBrush(wxBrush(fillColor));
    dc.SetPen(wxPen(*wxBLACK, 1));
    if (RectStyle() == RectangleStyle::Square)
        dc.DrawRectangle(rect);
    else if (RectStyle() == RectangleStyle::Rounded)
        dc.DrawRoundedRectangle(rect, 40.0);
    if (!text.empty())
        DrawTextOnDC(dc);
}

bool Shape::TextTooSmall(const wxDC& dc, int pointSize)
{
    // A limit of zero or less turns the check off. Otherwise, with 1.5 pixels per point and a
    // scale of 0.25, a 12 point text is 4.5 pixels high and is left out under a limit of 5.
    if (minTextPixels <= 0)
        return false;
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    return pointSize * textPixelsPerPoint * sy < minTextPixels;
}

void Shape::DrawText(wxDC& dc)
{
    if (TextTooSmall(dc, fontsize))
        return;
    // DrawNumber sets its own size on the same font, so the size has to be set again each time.
    // The dc needs the font before the wrapping below, which measures with it, and LayoutText must
    // run before textRect is read.
    SetElementFontSize(font, fontsize);
    dc.SetFont(font);
    dc.SetTextForeground(textColor);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    LayoutText();
    DrawCentredLabel(dc, WrapForDrawing(dc, text, textRect.width), textRect);
}

void Shape::DrawTextOnDC(wxDC& dc)
{
    dc.SetFont(font);
    dc.SetTextForeground(textColor);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    LayoutText();
    dc.DrawLabel(TextToShow(WrapText(dc, text, textRect.width)), wxNullBitmap, textRect,
                 wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL, -1);
}

void Shape::DrawNumber(wxDC& dc)
{
    // Zero or a negative number means the shape has none to show.
    if (number <= 0 || TextTooSmall(dc, numberfontsize))
        return;
    SetElementFontSize(font, numberfontsize);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    int x = rect.x + rect.width / 2;
    // The text starts at x, so longer numbers are moved left: unscaled, in a box at x 100 and 180
    // wide, 7 starts at 190 and 12 at 180.
    if (number >= 10)
        x -= DipToPixels(10, model);
    const int y = rect.y + DipToPixels(HasLink() && iconsShown ? 40 : 20, model);
    DrawTextLine(dc, wxString::Format("%d", number), x, y);
}

// Breaks lines greedily at blanks and nowhere else, so a word wider than width overflows. Once the
// text is split, runs of blanks become one and those at either end vanish; a text of blanks alone
// comes back empty.
wxString Shape::WrapText(wxDC& dc, const wxString& txt, int width)
{
    // Most texts are words one blank apart, which are their own words joined again: when they
    // fit, there is nothing to split or join.
    if (!txt.empty() && txt[0] != ' ' && txt.Last() != ' ' && txt.find(L"  ") == wxString::npos &&
        (txt.find(' ') == wxString::npos || MeasuredTextExtent(dc, txt).x <= width))
        return txt;
    // Split by hand: the toolkit's tokenizer takes time with the square of a run of blanks.
    wxArrayString words;
    wxString piece;
    for (wxUniChar c : txt) {
        if (c != ' ') {
            piece += c;
        } else if (!piece.empty()) {
            words.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        words.push_back(piece);
    // Most texts fit on one line. Every line tried below is a run of words from the start,
    // never wider than all of them together, so when all of them fit no break can come: one
    // measurement instead of one for every word.
    const wxString joined = wxJoin(words, ' ', '\0');
    if (words.size() < 2 || MeasuredTextExtent(dc, joined).x <= width)
        return joined;
    wxString result;
    wxString line;
    for (const wxString& word : words) {
        // A line's first word stays on it however wide: there is nothing to measure.
        if (line.empty()) {
            line = word;
            continue;
        }
        // The whole candidate is measured, not word by word. If "aa bb" fits and "aa bb cc" does
        // not, "aa bb" goes to result and "cc" starts the next line.
        const wxString candidate = line + " " + word;
        if (MeasuredTextExtent(dc, candidate).x > width) {
            if (!result.empty())
                result += "\n";
            result += line;
            line = word;
        } else {
            line = candidate;
        }
    }
    // The loop only stores a line when the next one begins, so the last is still waiting here.
    if (!line.empty()) {
        if (!result.empty())
            result += "\n";
        result += line;
    }
    return result;
}

wxSize Shape::MeasureText(const wxString& txt, int pointSize)
{
    const bool bold = kind == ElementKind::Title;
    const int weight = bold ? 700 : 400;
    if (measureCache.Matches(txt, rect.width, pointSize, weight, 1.0))
        return measureCache.size;
    wxDC& dc = MeasuringDC();
    dc.SetFont(ElementBaseFont());
    // Wrapped in the base font but measured below in the size asked for, so the line breaks stay
    // the same while the zoom changes pointSize.
    const wxString wrapped = WrapText(dc, txt, rect.width);
    dc.SetFont(ElementFont(pointSize, bold));
    wxCoord w = 0, h = 0;
    MeasuredMultiLineExtent(dc, wrapped, &w, &h);
    measureCache = TextCache{txt, rect.width, pointSize, weight, 1.0, wxString(), wxSize(w, h)};
    return measureCache.size;
}

// Has a cache apart from MeasureText's, since DrawText uses both in turn and they would overwrite
// each other. The reference points into that cache and holds only until the next call with other
// values.
const wxString& Shape::WrapForDrawing(wxDC& dc, const wxString& txt, int width)
{
    const wxFont& f = dc.GetFont();
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    const int point = f.GetPointSize();
    const int weight = f.GetNumericWeight();
    if (!wrapCache.Matches(txt, width, point, weight, sy))
        wrapCache = TextCache{txt, width, point, weight, sy, WrapText(dc, txt, width), wxSize()};
    return wrapCache.wrapped;
}

void Shape::DrawLinkIcon(wxDC& dc)
{
    const wxBitmap& icon = LinkIcon();
    if (!icon.IsOk())
        return;
    const int w = icon.GetLogicalWidth();
    const int h = icon.GetLogicalHeight();
    // An icon 32 high starts 9 below the top of the box.
    dc.DrawBitmap(icon, rect.x + (rect.width - w) / 2, rect.y + h / 2 - 7, true);
}

void Shape::DrawNoteIcon(wxDC& dc)
{
    const wxBitmap& icon = NoteIcon();
    if (!icon.IsOk())
        return;
    const int w = icon.GetLogicalWidth();
    const int h = icon.GetLogicalHeight();
    // An icon 24 high starts 20 above the bottom of the box, so it hangs 4 past it.
    dc.DrawBitmap(icon, rect.x + (rect.width - w) / 2, rect.y + rect.height - h / 2 - 8, true);
}

bool Shape::HitLinkIcon(const wxPoint& pt)
{
    if (!IsVisible || !iconsShown || !HasLink())
        return false;
    // Fixed numbers, not read from the bitmap: changing the icon's size or place in DrawLinkIcon
    // does not move this box.
    return wxRect(rect.x + rect.width / 2 - 20, rect.y + 10, 32, 20).Contains(pt);
}

void Shape::MoveBy(const wxPoint& delta)
{
    rect.Offset(delta);
    // Arrows follow only after the box has moved, since their ends are found from it. textRect is
    // not moved here; DrawText lays it out afresh.
    RerouteArrows();
}

void Shape::RerouteArrows()
{
    for (Arrow* arrow : arrows)
        arrow->Reroute();
}

// The reference points into the model when there is one, so it must not be kept longer than the
// model lives.
const ModelDefaults& Shape::Defaults() const
{
    static const ModelDefaults builtIn;
    return model ? model->defaults : builtIn;
}

void Shape::TakeModelDefaults()
{
    // The values are copied, so a later change of the model's defaults does not reach shapes
    // already made.
    const ModelDefaults& d = Defaults();
    fillColor = d.shapeColour;
    textColor = d.textColour;
    fontsize = d.shapeFontSize;
    numberfontsize = d.numberFontSize;
}

void Shape::InitDefaults()
{
    corners.resize(4);
    // Only forgets the arrows, without unlinking them, so this is for a shape that has none
    // attached yet.
    arrows.clear();
    TakeModelDefaults();
    penWidth = 1;
    font = ElementBaseFont();
}
