// How each kind of element writes itself into a model file and reads itself back.
#include "document/ShapeXml.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include <wx/xml/xml.h>

#include "document/ColourText.h"
#include "model/Model.h"
#include "model/ModelDefaults.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/ElementFactory.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace modelxml {

namespace {

const struct {
    ElementKind kind;
    const char* name;
} kKindNames[] = {
    {ElementKind::Rectangle, "RECTANGLE"}, {ElementKind::Hexagon, "HEX"},
    {ElementKind::FlatHexagon, "FLATHEX"}, {ElementKind::Circle, "CIRCLE"},
    {ElementKind::Title, "TITLE"},         {ElementKind::Line, "LINE"},
    {ElementKind::Arrow, "ARROW"},         {ElementKind::Cluster, "CLUSTER"},
};

} // namespace

const char* KindName(ElementKind kind)
{
    for (const auto& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return "";
}

std::optional<ElementKind> KindNamed(const wxString& name)
{
    for (const auto& k : kKindNames)
        if (name == k.name)
            return k.kind;
    return std::nullopt;
}

wxXmlNode* AppendChildElement(wxXmlNode* parent, wxXmlNode*& last, const char* name)
{
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromAscii(name));
    if (last)
        parent->InsertChildAfter(child, last);
    else
        parent->AddChild(child);
    last = child;
    return child;
}

namespace {

bool XmlChar(wxUniChar::value_type c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

wxString XmlSafe(const wxString& value)
{
    bool clean = true;
    for (wxUniChar c : value) {
        if (!XmlChar(c.GetValue())) {
            clean = false;
            break;
        }
    }
    if (clean)
        return value;
    wxString out;
    out.reserve(value.length());
    for (wxUniChar c : value)
        if (XmlChar(c.GetValue()))
            out += c;
    return out;
}

bool Attribute(const wxXmlNode* node, const char* name, wxString& value)
{
    return node->GetAttribute(wxString::FromAscii(name), &value);
}

// strtod in the C locale: the library follows the user's locale otherwise (the toolkit sets
// it), and a French desktop would read "1.500000" as 1.
double ToDouble(const wxString& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return strtod_l(utf8.data(), nullptr, cLocale);
}

int Clamp(long long v, int lo, int hi)
{
    return static_cast<int>(std::min<long long>(hi, std::max<long long>(lo, v)));
}

int TruncateClamped(double v, int lo, int hi)
{
    if (std::isnan(v))
        return 0;
    if (v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    return static_cast<int>(v);
}

} // namespace

void AddInt(wxXmlNode* node, const char* name, int value)
{
    // The C library's "%d": the toolkit's formatting costs several times more, for every number
    // of a large model.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    node->AddAttribute(wxString::FromAscii(name), wxString::FromAscii(digits, n));
}

void AddBool(wxXmlNode* node, const char* name, bool value)
{
    AddInt(node, name, value ? 1 : 0);
}

void AddText(wxXmlNode* node, const char* name, const wxString& value)
{
    node->AddAttribute(wxString::FromAscii(name), XmlSafe(value));
}

void AddShapeColour(wxXmlNode* node, const char* name, const wxColour& colour)
{
    node->AddAttribute(wxString::FromAscii(name), colour.IsOk() ? ColourToText(colour) : "");
}

void AddLineColour(wxXmlNode* node, const char* name, const wxColour& colour)
{
    node->AddAttribute(wxString::FromAscii(name),
                       colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString());
}

bool Has(const wxXmlNode* node, const char* name)
{
    return node->HasAttribute(wxString::FromAscii(name));
}

wxString Text(const wxXmlNode* node, const char* name)
{
    wxString value;
    Attribute(node, name, value);
    return value;
}

int Int(const wxXmlNode* node, const char* name, int fallback)
{
    wxString value;
    if (!Attribute(node, name, value))
        return fallback;
    // atoi, but an out-of-range number saturates instead of being undefined.
    const wxScopedCharBuffer utf8 = value.utf8_str();
    errno = 0;
    const long long v = std::strtoll(utf8.data(), nullptr, 10);
    return Clamp(v, INT_MIN, INT_MAX);
}

int IntFromDouble(const wxXmlNode* node, const char* name, int fallback)
{
    wxString value;
    if (!Attribute(node, name, value))
        return fallback;
    return TruncateClamped(ToDouble(value), INT_MIN, INT_MAX);
}

double Double(const wxXmlNode* node, const char* name, double fallback)
{
    wxString value;
    if (!Attribute(node, name, value))
        return fallback;
    return ToDouble(value);
}

int Coord(const wxXmlNode* node, const char* name)
{
    return Clamp(Int(node, name, 0), -kCoordLimit, kCoordLimit);
}

int CoordFromDouble(const wxXmlNode* node, const char* name)
{
    return Clamp(IntFromDouble(node, name, 0), -kCoordLimit, kCoordLimit);
}

void ReadColour(const wxXmlNode* node, const char* name, wxColour& colour)
{
    ColourFromText(Text(node, name), colour);
}

int FontSize(const wxXmlNode* node, const char* name)
{
    return ClampFontSize(Int(node, name, 12));
}

void LoadLineElement(Line* line, const wxXmlNode* node)
{
    line->start = wxPoint(Coord(node, "startX"), Coord(node, "startY"));
    line->end = wxPoint(Coord(node, "endX"), Coord(node, "endY"));
    line->text = Text(node, "text");
    // Black when missing, and when unreadable too: the line is drawn in this colour.
    line->fillColor = *wxBLACK;
    ColourFromText(Text(node, "fillColor"), line->fillColor);
    line->lineWidth = Clamp(Int(node, "lineWidth", 1), 0, 100);
}

} // namespace modelxml

using namespace modelxml;

namespace {

// The centre an arrow stores for the element at one of its ends: the middle of its rectangle.
wxPoint StoredCentre(const Shape* s)
{
    return wxPoint(s->rect.x + s->rect.width / 2, s->rect.y + s->rect.height / 2);
}

// A hexagon needs exactly six vertices; one read with another count is rebuilt around the
// middle of its rectangle, with the radius its height (pointy) or width (flat) gives.
void RebuildHexagon(Hex* hex)
{
    const wxRect& r = hex->rect;
    const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
    const int span = hex->Orientation() == HexOrientation::FlatTop ? r.width : r.height;
    const double radius = std::max(0, (span - 1) / 2);
    wxPoint pts[6];
    Hex::Outline(hex->Orientation(), radius, pts);
    hex->vertices.assign(pts, pts + 6);
    for (wxPoint& p : hex->vertices)
        p += centre;
    hex->anchor = centre;
}

// A cluster member of the kind its ObjName gives. Kinds that cannot be members (clusters and
// arrows) are refused. A name that is no kind reads as a rectangle, and is written back as one.
Shape* NewMember(ElementKind kind, Model* model)
{
    if (kind == ElementKind::Cluster || kind == ElementKind::Arrow)
        return nullptr;
    const wxPoint origin(0, 0);
    if (model)
        return model->MakeElement(kind, origin);
    return NewElement(kind, origin, 0, nullptr);
}

} // namespace

void Shape::Save(wxXmlNode* node)
{
    AddText(node, "ObjName", KindName(kind));
    AddInt(node, "style", style);
    AddInt(node, "x", rect.x);
    AddInt(node, "y", rect.y);
    AddInt(node, "width", rect.width);
    AddInt(node, "height", rect.height);
    AddText(node, "text", text);
    AddText(node, "note", note);
    AddShapeColour(node, "penColor", penColor);
    AddShapeColour(node, "fillColor", fillColor);
    AddShapeColour(node, "textColor", textColor);
    AddInt(node, "penWidth", static_cast<int>(penWidth));
    AddBool(node, "IsClustered", IsClustered);
    AddBool(node, "IsVisible", IsVisible);
    AddText(node, "fileName", fileName);
    AddText(node, "URL", URL);
    AddInt(node, "fontsize", fontsize);
    AddInt(node, "numberfontsize", numberfontsize);
    AddInt(node, "number", number);
}

void Shape::Load(wxXmlNode* node)
{
    // Every attribute is assigned, present or not: a missing one overrides the constructor. The
    // kind is the exception: the reader chose the class by it, and the constructor set it.
    style = Int(node, "style", 0);
    rect = wxRect(Coord(node, "x"), Coord(node, "y"), Coord(node, "width"), Coord(node, "height"));
    text = Text(node, "text");
    note = Text(node, "note");
    // A colour that is missing or cannot be read keeps the element's default: an invalid colour
    // makes every paint of the element fail in the toolkit's colour code.
    ReadColour(node, "penColor", penColor);
    ReadColour(node, "fillColor", fillColor);
    ReadColour(node, "textColor", textColor);
    penWidth = static_cast<unsigned>(std::min(100, std::max(0, Int(node, "penWidth", 0))));
    IsClustered = Int(node, "IsClustered", 0) != 0;
    IsVisible = Int(node, "IsVisible", 0) != 0;
    fileName = Text(node, "fileName");
    URL = Text(node, "URL");
    fontsize = FontSize(node, "fontsize");
    numberfontsize = FontSize(node, "numberfontsize");
    number = Int(node, "number", 0);
}

void Hex::Save(wxXmlNode* node)
{
    Shape::Save(node);
    wxXmlNode* last = nullptr;
    for (const wxPoint& p : vertices) {
        wxXmlNode* point = AppendChildElement(node, last, "Point");
        // "%g" of a whole number is the number itself, up to a million; past that "%g" would
        // round, so whole numbers are always written in full.
        AddInt(point, "x", p.x);
        AddInt(point, "y", p.y);
    }
}

void Hex::Load(wxXmlNode* node)
{
    Shape::Load(node);
    vertices.clear();
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "Point")
            vertices.emplace_back(CoordFromDouble(child, "x"), CoordFromDouble(child, "y"));
    }
    if (vertices.size() != 6)
        RebuildHexagon(this);
    GetBoundingRect();
}

void Cluster::Save(wxXmlNode* node)
{
    Shape::Save(node);
    AddBool(node, "IsExpanded", IsExpanded);
    wxXmlNode* last = nullptr;
    for (Shape* member : members)
        member->Save(AppendChildElement(node, last, "Shape"));
}

void Cluster::Load(wxXmlNode* node)
{
    Shape::Load(node);
    IsExpanded = Int(node, "IsExpanded", 0) != 0;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "Shape")
            continue;
        const ElementKind memberKind =
            KindNamed(Text(child, "ObjName")).value_or(ElementKind::Rectangle);
        Shape* member = NewMember(memberKind, model);
        if (!member)
            continue;
        member->cluster = this;
        if (memberKind == ElementKind::Line)
            LoadLineElement(static_cast<Line*>(member), child);
        else
            member->Load(child);
        // Membership is where the element stands in the file, whatever its flag says.
        member->IsClustered = true;
        member->cluster = this;
        members.push_back(member);
    }
}

void Line::Save(wxXmlNode* node)
{
    AddText(node, "ObjName", KindName(kind));
    AddInt(node, "style", style);
    AddInt(node, "startX", start.x);
    AddInt(node, "startY", start.y);
    AddInt(node, "endX", end.x);
    AddInt(node, "endY", end.y);
    AddInt(node, "lineWidth", lineWidth);
    AddLineColour(node, "fillColor", fillColor);
    AddText(node, "text", text);
}

// The model reader reads lines itself (LoadLineElement).
void Line::Load(wxXmlNode*)
{
}

void Arrow::Save(wxXmlNode* node)
{
    const wxPoint head = headShape ? StoredCentre(headShape) : headPt;
    const wxPoint tail = tailShape ? StoredCentre(tailShape) : tailPt;
    AddText(node, "ObjName", KindName(kind));
    AddInt(node, "style", arrowStyle);
    AddInt(node, "headX", head.x);
    AddInt(node, "headY", head.y);
    AddInt(node, "tailX", tail.x);
    AddInt(node, "tailY", tail.y);
    AddText(node, "text", text);
}

// The model reader builds arrows itself, re-attaching them by position.
void Arrow::Load(wxXmlNode*)
{
}

void Title::Save(wxXmlNode* node)
{
    Shape::Save(node);
}
void Title::Load(wxXmlNode* node)
{
    Shape::Load(node);
}
