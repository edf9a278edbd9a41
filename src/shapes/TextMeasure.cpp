#include "shapes/TextMeasure.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>

namespace {

// Past this many the kept answers are dropped together: a few hundred shapes at a dozen zooms.
constexpr size_t kMaxKept = 50000;

// Everything the toolkit's answer depends on: the text, the font, the scale and rotation the
// text is laid out at (not the position), and the kind of surface, whose font options (hinting)
// may differ between the screen and a picture.
struct Key {
    wxString text;
    int point = 0;
    int weight = 0;
    int style = 0;
    int family = 0;
    wxString face;
    double a = 1, b = 0, c = 0, d = 1;
    const std::type_info* device = nullptr;
    bool graphics = false;

    bool operator==(const Key& o) const
    {
        return point == o.point && weight == o.weight && style == o.style && family == o.family &&
               a == o.a && b == o.b && c == o.c && d == o.d && device == o.device &&
               graphics == o.graphics && text == o.text && face == o.face;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const
    {
        size_t h = std::hash<wxString>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int>()(k.point));
        mix(std::hash<int>()(k.weight));
        mix(std::hash<double>()(k.a));
        mix(std::hash<double>()(k.d));
        mix(std::hash<const void*>()(k.device));
        return h;
    }
};

struct Extent {
    double width = 0;
    double height = 0;
};

std::unordered_map<Key, Extent, KeyHash>& Kept()
{
    static auto* kept = new std::unordered_map<Key, Extent, KeyHash>();
    return *kept;
}

Key KeyFor(const wxString& text, const wxFont& font, const std::type_info* device)
{
    Key key;
    key.text = text;
    key.point = font.GetPointSize();
    key.weight = font.GetNumericWeight();
    key.style = font.GetStyle();
    key.family = font.GetFamily();
    key.face = font.GetFaceName();
    key.device = device;
    return key;
}

const std::type_info* DeviceOf(const wxDC& dc)
{
    return dc.GetImpl() ? &typeid(*dc.GetImpl()) : nullptr;
}

const Extent* Find(const Key& key)
{
    auto& kept = Kept();
    auto it = kept.find(key);
    return it == kept.end() ? nullptr : &it->second;
}

void Keep(Key&& key, const Extent& extent)
{
    auto& kept = Kept();
    if (kept.size() >= kMaxKept)
        kept.clear();
    kept.emplace(std::move(key), extent);
}

} // namespace

wxSize MeasuredTextExtent(wxDC& dc, const wxString& text)
{
    Key key = KeyFor(text, dc.GetFont(), DeviceOf(dc));
    dc.GetUserScale(&key.a, &key.d);
    if (const Extent* e = Find(key))
        return wxSize(static_cast<int>(e->width), static_cast<int>(e->height));
    const wxSize size = dc.GetTextExtent(text);
    Keep(std::move(key), Extent{double(size.x), double(size.y)});
    return size;
}

void MeasuredTextExtent(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxString& text,
                        double* width, double* height)
{
    Key key = KeyFor(text, font, DeviceOf(dc));
    key.graphics = true;
    double tx = 0, ty = 0;
    gc->GetTransform().Get(&key.a, &key.b, &key.c, &key.d, &tx, &ty);
    if (const Extent* e = Find(key)) {
        *width = e->width;
        *height = e->height;
        return;
    }
    double w = 0, h = 0;
    gc->GetTextExtent(text, &w, &h);
    Keep(std::move(key), Extent{w, h});
    *width = w;
    *height = h;
}

void DrawTextLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    // The device context would measure the text once more after drawing it, for a bounding box
    // nobody here asks for; its graphics context draws the same glyphs without that.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
        dc.GetLogicalFunction() != wxCOPY || text.empty() || text.find('\n') != wxString::npos) {
        dc.DrawText(text, x, y);
        return;
    }
    gc->DrawText(text, x, y);
}

void DrawCentredLabel(wxDC& dc, const wxString& text, const wxRect& rect)
{
    // The block's size as the toolkit's multi-line measurement gives it: the widest line, the
    // lines' heights added up, an empty line as high as the line before it (or as a "W"), and
    // the last measured line's height as the step from line to line.
    wxCoord widthText = 0, heightText = 0, heightLine = 0, heightDefault = 0;
    wxString line;
    for (wxString::const_iterator pc = text.begin();; ++pc) {
        if (pc == text.end() || *pc == '\n') {
            if (line.empty()) {
                if (!heightDefault)
                    heightDefault = heightLine;
                if (!heightDefault)
                    heightDefault = MeasuredTextExtent(dc, "W").y;
                heightText += heightDefault;
            } else {
                const wxSize ext = MeasuredTextExtent(dc, line);
                heightLine = ext.y;
                widthText = std::max(widthText, ext.x);
                heightText += ext.y;
            }
            if (pc == text.end())
                break;
            line.clear();
        } else {
            line += *pc;
        }
    }

    const wxCoord x = (rect.GetLeft() + rect.GetRight() + 1 - widthText) / 2;
    wxCoord y = (rect.GetTop() + rect.GetBottom() + 1 - heightText) / 2;
    line.clear();
    for (wxString::const_iterator pc = text.begin();; ++pc) {
        if (pc == text.end() || *pc == '\n') {
            if (!line.empty())
                DrawTextLine(dc, line, x + (widthText - MeasuredTextExtent(dc, line).x) / 2, y);
            y += heightLine;
            if (pc == text.end())
                break;
            line.clear();
        } else {
            line += *pc;
        }
    }
}

namespace {

struct MadeFont {
    wxGraphicsContext* gc;
    wxFont font;
    wxColour colour;
    wxGraphicsFont made;
};

int fontReuseDepth = 0;

// The font's own comparison measures a text to find its pixel size; what decides the font made
// is known without measuring anything.
bool SameFont(const wxFont& a, const wxFont& b)
{
    return a.IsSameAs(b) ||
           (a.GetPointSize() == b.GetPointSize() && a.GetNumericWeight() == b.GetNumericWeight() &&
            a.GetStyle() == b.GetStyle() && a.GetFamily() == b.GetFamily() &&
            a.GetUnderlined() == b.GetUnderlined() &&
            a.GetStrikethrough() == b.GetStrikethrough() && a.GetFaceName() == b.GetFaceName());
}

std::vector<MadeFont>& MadeFonts()
{
    static auto* made = new std::vector<MadeFont>();
    return *made;
}

} // namespace

FontReuse::FontReuse()
{
    if (fontReuseDepth++ == 0)
        MadeFonts().clear();
}

FontReuse::~FontReuse()
{
    if (--fontReuseDepth == 0)
        MadeFonts().clear();
}

void SelectFont(wxGraphicsContext* gc, const wxFont& font, const wxColour& colour)
{
    if (fontReuseDepth == 0 || !font.IsOk()) {
        gc->SetFont(font, colour);
        return;
    }
    // A model uses a handful of fonts: a list is quicker than anything cleverer.
    auto& made = MadeFonts();
    for (const MadeFont& m : made) {
        if (m.gc == gc && m.colour == colour && SameFont(m.font, font)) {
            gc->SetFont(m.made);
            return;
        }
    }
    made.push_back(MadeFont{gc, font, colour, gc->CreateFont(font, colour)});
    gc->SetFont(made.back().made);
}

size_t MeasuredTextCount()
{
    return Kept().size();
}

void ForgetMeasuredText()
{
    Kept().clear();
}
