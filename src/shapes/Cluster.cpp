#include "shapes/Cluster.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "canvas/VorlentCanvas.h"

Cluster::Cluster(const wxPoint& pos, int style_) : Shape(pos, style_, nullptr)
{
    ObjName = "CLUSTER";
    font = *wxSWISS_FONT;
    font.SetWeight(wxFONTWEIGHT_BOLD);
    Cluster::InitDefaults();
}

Cluster::~Cluster()
{
    for (Shape* member : members) {
        if (!member->deleting) {
            member->deleting = true;
            delete member;
        }
    }
    members.clear();
}

Shape* Cluster::Clone()
{
    auto* copy = new Cluster(*this);
    copy->arrows.clear();
    copy->members.clear();
    for (Shape* member : members) {
        Shape* m = member->Clone();
        m->arrows.clear();
        m->cluster = copy;
        copy->members.push_back(m);
    }
    return copy;
}

wxRegion Cluster::GetRegion() { return wxRegion(rect); }
void Cluster::LayoutText() { Shape::LayoutText(); }

void Cluster::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    SetFillAndPen(gc);
    gc->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, 40.0);
    for (Shape* member : members)
        if (member->IsClustered)
            member->Draw(dc, gc);
    if (!text.empty())
        DrawText(dc);
}

void Cluster::DrawOnDC(wxDC& dc) {}
void Cluster::DrawText(wxDC& dc) { Shape::DrawText(dc); }
void Cluster::DrawTextOnDC(wxDC& dc) { Shape::DrawTextOnDC(dc); }

void Cluster::MoveBy(const wxPoint& delta)
{
    rect.Offset(delta);
    for (Shape* member : members)
        member->MoveBy(delta);
    RerouteArrows();
}

void Cluster::InitDefaults()
{
    arrows.clear();
    if (canvas) {
        fillColor = canvas->clusterColour;
        textColor = canvas->textColour;
        fontsize = canvas->clusterFontSize;
        numberfontsize = canvas->numberFontSize;
    } else {
        fillColor = wxColour(147, 112, 219);
        textColor = wxColour(0, 0, 255);
        fontsize = 16;
        numberfontsize = 12;
    }
}

void Cluster::AddMember(Shape* shape)
{
    if (!shape || std::find(members.begin(), members.end(), shape) != members.end())
        return;
    members.push_back(shape);
    shape->IsClustered = true;
    shape->cluster = this;
    shape->penWidth = 1;
    shape->selected = false;
    if (canvas) {
        auto& list = canvas->shapes;
        auto it = std::find(list.begin(), list.end(), shape);
        if (it != list.end())
            list.erase(it);
    }
}

void Cluster::RemoveMember(Shape* shape)
{
    if (!shape || shape->deleting) {
        for (Shape* member : members) {
            if (!member->deleting) {
                member->deleting = true;
                delete member;
            }
        }
        members.clear();
        return;
    }
    auto it = std::find(members.begin(), members.end(), shape);
    if (it == members.end())
        return;
    members.erase(it);
    shape->deleting = true;
    delete shape;
}
