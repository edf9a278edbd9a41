// How each kind of element writes itself into a model file and reads itself back.
#include "document/ShapeXml.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#include "document/ColourText.h"
#include "document/XmlElements.h"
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

std::optional<ElementKind> KindNamed(const char* name)
{
    for (const auto& k : kKindNames)
        if (std::strcmp(name, k.name) == 0)
            return k.kind;
    return std::nullopt;
}

std::optional<ElementKind> KindOf(const XmlElement& node)
{
    const char* name = node.Find("ObjName");
    return KindNamed(name ? name : "");
}

namespace {

// strtod in the C locale: the library follows the user's locale otherwise (the toolkit sets
// it), and a French desktop would read "1.500000" as 1.
// A sign, then at most `most` decimal digits from text: where the digits stop, with the digits'
// value and the sign, or null when there is no digit.
const char* SignedDigits(const char* text, int most, long long& magnitude, bool& negative)
{
    const char* p = text;
    negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    const char* digits = p;
    magnitude = 0;
    for (; *p >= '0' && *p <= '9' && p - digits < most; ++p)
        magnitude = magnitude * 10 + (*p - '0');
    return p == digits ? nullptr : p;
}

double ToDouble(const char* text)
{
    // Nearly every value is a whole number that the writer wrote itself; up to 15 digits it is
    // the double strtod would give, exactly. Anything else (blanks, a point, an exponent, hex,
    // more digits, text after the number) is strtod's to read.
    long long whole = 0;
    bool negative = false;
    const char* end = SignedDigits(text, 15, whole, negative);
    if (end && *end == '\0') {
        // Negated as a double: "-0" is strtod's negative zero.
        const auto v = static_cast<double>(whole);
        return negative ? -v : v;
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
}

// strtoll's reading of a decimal number, done here for the plain case: a sign or a digit first
// and at most 18 digits, which cannot overflow. Leading blanks (which the C library judges by
// the user's locale) and longer numbers are left to the library.
long long ToLongLong(const char* text)
{
    long long v = 0;
    bool negative = false;
    const char* end = SignedDigits(text, 18, v, negative);
    if (end && !(*end >= '0' && *end <= '9'))
        return negative ? -v : v;
    errno = 0;
    return std::strtoll(text, nullptr, 10);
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

bool Has(const XmlElement& node, const char* name)
{
    return node.Find(name) != nullptr;
}

wxString Text(const XmlElement& node, const char* name)
{
    const char* value = node.Find(name);
    if (!value || !*value)
        return wxString();
    // The parser hands over valid UTF-8; decoding it here costs a fraction of the toolkit's
    // conversion, which a model's every text goes through. A text never has more characters
    // than bytes: most fit the buffer on the stack, and the string is allocated once.
    const size_t bytes = std::strlen(value);
    wchar_t local[256];
    std::vector<wchar_t> large;
    wchar_t* wide = local;
    if (bytes > sizeof local / sizeof local[0]) {
        large.resize(bytes);
        wide = large.data();
    }
    size_t n = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(value); *p;) {
        unsigned c = *p++;
        int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        if (more)
            c &= 0x3F >> more;
        for (; more > 0 && (*p & 0xC0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3F);
        wide[n++] = static_cast<wchar_t>(c);
    }
    return wxString(wide, n);
}

int Int(const XmlElement& node, const char* name, int fallback)
{
    const char* value = node.Find(name);
    if (!value)
        return fallback;
    // atoi, but an out-of-range number saturates instead of being undefined.
    return Clamp(ToLongLong(value), INT_MIN, INT_MAX);
}

int IntFromDouble(const XmlElement& node, const char* name, int fallback)
{
    const char* value = node.Find(name);
    if (!value)
        return fallback;
    return TruncateClamped(ToDouble(value), INT_MIN, INT_MAX);
}

double Double(const XmlElement& node, const char* name, double fallback)
{
    const char* value = node.Find(name);
    if (!value)
        return fallback;
    return ToDouble(value);
}

int Coord(const XmlElement& node, const char* name)
{
    return Clamp(Int(node, name, 0), -kCoordLimit, kCoordLimit);
}

int CoordFromDouble(const XmlElement& node, const char* name)
{
    return Clamp(IntFromDouble(node, name, 0), -kCoordLimit, kCoordLimit);
}

wxPoint CoordPoint(const XmlElement& node, const char* xName, const char* yName)
{
    const int x = Coord(node, xName);
    return wxPoint(x, Coord(node, yName));
}

wxPoint CoordPointFromDouble(const XmlElement& node, const char* xName, const char* yName)
{
    const int x = CoordFromDouble(node, xName);
    return wxPoint(x, CoordFromDouble(node, yName));
}

void ReadColour(const XmlElement& node, const char* name, wxColour& colour)
{
    const char* value = node.Find(name);
    if (!value || !*value)
        return;
    // A model names a few colours over and over; looking a name up costs more than the rest of
    // the element. The reader runs on one thread at a time, but not always the same one.
    struct Known {
        std::string text;
        wxColour colour;
        bool ok;
    };
    thread_local std::vector<Known> known;
    for (const Known& k : known) {
        if (k.text == value) {
            if (k.ok)
                colour = k.colour;
            return;
        }
    }
    wxColour read;
    const bool ok = ColourFromText(wxString::FromUTF8Unchecked(value), read);
    if (ok)
        colour = read;
    if (known.size() >= 64)
        known.erase(known.begin());
    known.push_back({value, read, ok});
}

int FontSize(const XmlElement& node, const char* name)
{
    return ClampFontSize(Int(node, name, 12));
}

void LoadLineElement(Line* line, const XmlElement& node)
{
    // In the order Line::Save writes them, which makes each lookup a single comparison.
    line->start = CoordPoint(node, "startX", "startY");
    line->end = CoordPoint(node, "endX", "endY");
    line->lineWidth = Clamp(Int(node, "lineWidth", 1), 0, 100);
    // Black when missing, and when unreadable too: the line is drawn in this colour.
    line->fillColor = *wxBLACK;
    ReadColour(node, "fillColor", line->fillColor);
    line->text = Text(node, "text");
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

void Shape::Save(XmlWriter& out)
{
    out.Ascii("ObjName", KindName(kind));
    out.Int("style", style);
    out.Int("x", rect.x);
    out.Int("y", rect.y);
    out.Int("width", rect.width);
    out.Int("height", rect.height);
    out.Text("text", text);
    out.Text("note", note);
    out.ShapeColour("penColor", penColor);
    out.ShapeColour("fillColor", fillColor);
    out.ShapeColour("textColor", textColor);
    out.Int("penWidth", static_cast<int>(penWidth));
    out.Bool("IsClustered", IsClustered);
    out.Bool("IsVisible", IsVisible);
    out.Text("fileName", fileName);
    out.Text("URL", URL);
    out.Int("fontsize", fontsize);
    out.Int("numberfontsize", numberfontsize);
    out.Int("number", number);
}

void Shape::Load(const XmlElement& node)
{
    // Every attribute is assigned, present or not: a missing one overrides the constructor. The
    // kind is the exception: the reader chose the class by it, and the constructor set it.
    style = Int(node, "style", 0);
    // One after the other, in the written order (see CoordPoint).
    const wxPoint origin = CoordPoint(node, "x", "y");
    const int width = Coord(node, "width");
    const int height = Coord(node, "height");
    rect = wxRect(origin.x, origin.y, width, height);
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

void Hex::Save(XmlWriter& out)
{
    Shape::Save(out);
    for (const wxPoint& p : vertices) {
        out.Open("Point");
        // "%g" of a whole number is the number itself, up to a million; past that "%g" would
        // round, so whole numbers are always written in full.
        out.Int("x", p.x);
        out.Int("y", p.y);
        out.Close();
    }
}

void Hex::Load(const XmlElement& node)
{
    Shape::Load(node);
    vertices.clear();
    for (XmlElement child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIs("Point"))
            vertices.push_back(CoordPointFromDouble(child, "x", "y"));
    }
    if (vertices.size() != 6)
        RebuildHexagon(this);
    GetBoundingRect();
}

void Cluster::Save(XmlWriter& out)
{
    Shape::Save(out);
    out.Bool("IsExpanded", IsExpanded);
    for (Shape* member : members) {
        out.Open("Shape");
        member->Save(out);
        out.Close();
    }
}

void Cluster::Load(const XmlElement& node)
{
    Shape::Load(node);
    IsExpanded = Int(node, "IsExpanded", 0) != 0;
    for (XmlElement child = node.FirstChild(); child; child = child.Next()) {
        if (!child.NameIs("Shape"))
            continue;
        const ElementKind memberKind = KindOf(child).value_or(ElementKind::Rectangle);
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

void Line::Save(XmlWriter& out)
{
    out.Ascii("ObjName", KindName(kind));
    out.Int("style", style);
    out.Int("startX", start.x);
    out.Int("startY", start.y);
    out.Int("endX", end.x);
    out.Int("endY", end.y);
    out.Int("lineWidth", lineWidth);
    out.LineColour("fillColor", fillColor);
    out.Text("text", text);
}

// The model reader reads lines itself (LoadLineElement).
void Line::Load(const XmlElement&)
{
}

void Arrow::Save(XmlWriter& out)
{
    const wxPoint head = headShape ? StoredCentre(headShape) : headPt;
    const wxPoint tail = tailShape ? StoredCentre(tailShape) : tailPt;
    out.Ascii("ObjName", KindName(kind));
    out.Int("style", arrowStyle);
    out.Int("headX", head.x);
    out.Int("headY", head.y);
    out.Int("tailX", tail.x);
    out.Int("tailY", tail.y);
    out.Text("text", text);
}

// The model reader builds arrows itself, re-attaching them by position.
void Arrow::Load(const XmlElement&)
{
}

void Title::Save(XmlWriter& out)
{
    Shape::Save(out);
}
void Title::Load(const XmlElement& node)
{
    Shape::Load(node);
}
