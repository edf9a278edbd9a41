/*
 * Implements a container shape that owns its members and passes drawing, moving, cloning and
 * adoption on to them. A shape enters through AddMember, which also takes it out of the model's
 * own list, and leaves by being destroyed, in RemoveMember or the destructor. Every title drawing
 * ends in DrawTitle, which lays out the text box before it wraps and draws. The style number picks
 * the outline for screen, print and hit region alike.
 */
#include "shapes/Cluster.h"
#include "shapes/TextMeasure.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "model/Model.h"

Cluster::Cluster(const wxPoint& pos, int style_) : Shape(pos, style_, nullptr)
{
    kind = ElementKind::Cluster;
    font = ElementFont(10, true);
    // With no model yet, this takes the built-in defaults; whoever sets the model later has to
    // call it again.
    Cluster::InitDefaults();
}

Cluster::~Cluster()
{
    // The base destructor calls this too and then finds the list empty.
    ReleaseArrows();
    for (Shape* member : members)
        DestroyOwned(member);
    members.clear();
}

Shape* Cluster::Clone()
{
    auto* copy = new Cluster(*this);
    // The copy constructor copied the pointers, so until this both clusters list the same members.
    copy->members.clear();
    for (Shape* member : members) {
        Shape* m = member->Clone();
        m->cluster = copy;
        copy->members.push_back(m);
    }
    // Done last so that it reaches the cloned members as well.
    copy->Adopt(nullptr);
    return copy;
}

void Cluster::Adopt(Model* owner)
{
    Shape::Adopt(owner);
    for (Shape* m : members)
        m->Adopt(owner);
}

wxRegion Cluster::GetRegion()
{
    if (Outline() != ClusterOutline::Ellipse)
        return wxRegion(rect);
    // The ellipse as the same 32-sided polygon a circle uses, so that a click in a corner of
    // the box misses it.
    const wxRect box = wxRect(rect).Inflate(1, 1);
    // A 100 wide rect gives a 102 wide box and rx 51. The casts truncate towards the centre, and
    // the extra unit on each side makes up for that.
    const int rx = box.width / 2;
    const int ry = box.height / 2;
    wxPoint pts[32];
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * M_PI / 32;
        pts[i] = wxPoint(box.x + box.width / 2 + static_cast<int>(std::cos(a) * rx),
                         box.y + box.height / 2 + static_cast<int>(std::sin(a) * ry));
    }
    return wxRegion(32, pts, wxODDEVEN_RULE);
}

void Cluster::LayoutText()
{
    const wxSize ts = MeasureText(text, fontsize);
    const int m = DipToPixels(5, model);
    // With text 20 high in a box 100 high, an expanded title starts 10 below the top edge and a
    // collapsed one 40 below it, in the middle.
    const int y = IsExpanded ? rect.y + ts.y / 2 : rect.y + rect.height / 2 - ts.y / 2;
    textRect = wxRect(rect.x + m, y, rect.width - m, ts.y + m);
}

void Cluster::DrawOutline(wxGraphicsContext* gc)
{
    switch (Outline()) {
    case ClusterOutline::Rectangle:
        gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
        break;
    case ClusterOutline::Rounded:
        gc->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, 40.0);
        break;
    case ClusterOutline::Ellipse:
        gc->DrawEllipse(rect.x, rect.y, rect.width, rect.height);
        break;
    }
}

void Cluster::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    SetFillAndPen(gc);
    DrawOutline(gc);
    for (Shape* member : members)
        if (member->IsClustered)
            member->Draw(dc, gc);
    // The title comes last, on top of the members.
    DrawText(dc);
}

void Cluster::LayOutTexts(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    for (Shape* member : members)
        if (member->IsClustered)
            member->LayOutTexts(dc, gc);
    DrawText(dc);
}

void Cluster::DrawOnDC(wxDC& dc)
{
    // A cluster without a model, such as a fresh clone, prints nothing.
    if (!model)
        return;
    dc.SetBrush(wxBrush(fillColor));
    dc.SetPen(wxPen(*wxBLACK, 1));
    switch (Outline()) {
    case ClusterOutline::Rectangle:
        dc.DrawRectangle(rect);
        break;
    case ClusterOutline::Rounded:
        dc.DrawRoundedRectangle(rect, 40.0);
        break;
    case ClusterOutline::Ellipse:
        dc.DrawEllipse(rect);
        break;
    }
    // A collapsed cluster keeps its members where they were, hidden; printing them would put
    // them over and around the small collapsed outline.
    for (Shape* member : members)
        if (member->IsVisible)
            member->DrawOnDC(dc);
    if (!text.empty())
        DrawTextOnDC(dc);
}

void Cluster::DrawText(wxDC& dc)
{
    if (TextTooSmall(dc, fontsize))
        return;
    SetElementFontSize(font, fontsize);
    DrawTitle(dc);
}

void Cluster::DrawTextOnDC(wxDC& dc)
{
    DrawTitle(dc);
}

void Cluster::DrawTitle(wxDC& dc)
{
    dc.SetFont(font);
    dc.SetPen(wxPen(textColor, 1));
    dc.SetTextForeground(textColor);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Sets textRect, whose width the next line wraps to. The font must already be in dc, because
    // WrapForDrawing reads it from there.
    LayoutText();
    DrawCentredLabel(dc, WrapForDrawing(dc, text, textRect.width), textRect);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void Cluster::MoveBy(const wxPoint& delta)
{
    rect.Offset(delta);
    for (Shape* member : members)
        member->MoveBy(delta);
    // By now the members have moved too, so an arrow between the cluster and a member finds both
    // ends in place.
    RerouteArrows();
}

void Cluster::InitDefaults()
{
    arrows.clear();
    const ModelDefaults& d = Defaults();
    fillColor = d.clusterColour;
    textColor = d.textColour;
    fontsize = d.clusterFontSize;
    numberfontsize = d.numberFontSize;
}

void Cluster::AddMember(Shape* shape)
{
    // A shape listed twice would be destroyed twice.
    if (!shape || std::find(members.begin(), members.end(), shape) != members.end())
        return;
    members.push_back(shape);
    shape->IsClustered = true;
    shape->cluster = this;
    shape->SetSelectedLook(false);
    if (model) {
        auto& list = model->shapes;
        auto it = std::find(list.begin(), list.end(), shape);
        if (it != list.end())
            list.erase(it);
    }
}

void Cluster::RemoveMember(Shape* shape)
{
    if (!shape || shape->deleting) {
        for (Shape* member : members)
            DestroyOwned(member);
        members.clear();
        return;
    }
    auto it = std::find(members.begin(), members.end(), shape);
    if (it == members.end())
        return;
    // Taken out before it is destroyed, so the list holds no dangling pointer while the destructor
    // runs.
    members.erase(it);
    DestroyOwned(shape);
}
