#include "shapes/Arrow.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "canvas/VorlentCanvas.h"

Arrow::Arrow(Shape* tail, Shape* head, int style_)
    : Shape(wxPoint(0, 0), 0, nullptr), arrowStyle(style_), tailShape(tail), headShape(head)
{
    ObjName = "ARROW";
    font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    if (!tailShape || !headShape) {
        hidden = true;
        return;
    }
    if (arrowStyle == 2)
        RouteStairs();
    else
        RouteStraight();
    UpdateHidden();
}

Arrow::~Arrow()
{
    // Whoever deletes an arrow must not leave its ends pointing at it.
    for (Shape* end : {tailShape, headShape}) {
        if (end && !end->deleting) {
            auto& list = end->arrows;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }
}

wxRect* Arrow::GetBoundingRect()
{
    if (hidden)
        return nullptr;
    auto box = [this](std::initializer_list<wxPoint> pts) {
        int x0 = pts.begin()->x, y0 = pts.begin()->y, x1 = x0, y1 = y0;
        for (const wxPoint& p : pts) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        rect = wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    };
    if (arrowStyle == 1)
        box({tailPt, headPt});
    else if (arrowStyle >= 2 && arrowStyle <= 4)
        box({controlPts[0], controlPts[1], controlPts[2], controlPts[3]});
    return &rect;
}

void Arrow::LayoutText() {}

bool Arrow::HitTest(const wxPoint& pt)
{
    if (!IsVisible)
        return false;
    return DistanceToSegment(Segment(tailPt, headPt), pt) <= 3;
}

void Arrow::Draw(wxDC&, wxGraphicsContext* gc)
{
    if (!IsVisible || hidden || !gc)
        return;
    gc->SetPen(wxPen(selected ? *wxRED : *wxBLACK, 2));
    gc->StrokeLine(tailPt.x, tailPt.y, headPt.x, headPt.y);
}

void Arrow::DrawOnDC(wxDC& dc)
{
    if (hidden)
        return;
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(tailPt, headPt);
}

static void Attach(Arrow* arrow, Shape* shape)
{
    if (std::find(shape->arrows.begin(), shape->arrows.end(), arrow) == shape->arrows.end())
        shape->arrows.push_back(arrow);
}

void Arrow::RouteStraight()
{
    if (!tailShape || !headShape)
        return;
    Attach(this, headShape);
    Attach(this, tailShape);
    const wxRect& t = tailShape->rect;
    const wxRect& h = headShape->rect;
    const wxPoint tc(t.x + t.width / 2, t.y + t.height / 2);
    const wxPoint hc(h.x + h.width / 2, h.y + h.height / 2);
    tailPt = tc;
    headPt = hc;
    if (!tailShape->IntersectOutline(Segment(tc, hc), tailPt))
        tailPt = tc;
    if (!headShape->IntersectOutline(Segment(hc, tc), headPt))
        headPt = hc;
    const wxPoint m((tailPt.x + headPt.x) / 2, (tailPt.y + headPt.y) / 2);
    controlPts[0] = tailPt;
    controlPts[1] = m;
    controlPts[2] = m;
    controlPts[3] = headPt;
    GetBoundingRect();
}

void Arrow::RouteStairs() { RouteStraight(); }

bool Arrow::UpdateHidden()
{
    hidden = !tailShape || tailShape->deleting || !headShape || headShape->deleting;
    return hidden;
}

wxPoint Arrow::FindHeadPt() { return headPt; }
wxPoint Arrow::FindTailPt() { return tailPt; }
