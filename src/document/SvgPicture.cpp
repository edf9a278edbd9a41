#include "document/SvgPicture.h"
#include "document/XmlElements.h"
#include "shapes/TextMeasure.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>
#include <wx/base64.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

namespace {

// Paths, matrices, pens, brushes and fonts all come from this one renderer. SvgContext::Path casts
// the native path to cairo_path_t, so another backend here would break that cast.
wxGraphicsRenderer* Cairo()
{
    return wxGraphicsRenderer::GetCairoRenderer();
}

// What SVG needs to know of a pen, a brush or a font: all a page is written from. The objects
// this renderer makes carry it and nothing else; none of them is ever given to cairo, which would
// only make fonts, patterns and dashes of its own for a page it never draws.
struct PenInfo {
    wxColour colour;
    // Stroke() writes a width of zero or less as 1, so the value is kept here as it was given.
    double width = 1;
    wxPenStyle style = wxPENSTYLE_SOLID;
    wxPenCap cap = wxCAP_ROUND;
    wxPenJoin join = wxJOIN_ROUND;
};

// While gradient is false, colour alone counts; otherwise the points, stops and matrix describe
// the fill and colour stays unset.
struct BrushInfo {
    wxColour colour;
    bool gradient = false;
    bool radial = false;
    // For a linear gradient these are its start and end points. For a radial one x1, y1 is the
    // focus and x2, y2 the centre of the circle with the given radius, which is how Fill() writes
    // them.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    wxGraphicsGradientStops stops;
    // Starts as the identity, in the order a, b, c, d, tx, ty; Fill() leaves the transform
    // attribute out while it stays so.
    double matrix[6] = {1, 0, 0, 1, 0, 0};
};

// The attributes of every <text> in a font and colour, and the height and descent of its lines.
struct TextStyle {
    std::string attributes;
    double lineHeight = 0;
    double descent = 0;
};

struct FontInfo {
    wxFont font;
    wxColour colour;
    std::shared_ptr<const TextStyle> style; // once a text has been written in it
};

// The toolkit keeps the shared data of its graphics objects private; a page's objects are only
// ever copied and handed back to the page, so plain shared data does. Nothing may ask them for
// their renderer.
template <class Info> class SvgObjectData : public wxObjectRefData {
public:
    explicit SvgObjectData(Info made) : info(std::move(made)) {}
    Info info;
};

// The information of an object the page's renderer made; null for any other (the null objects,
// and those of another renderer, which a page has no way to show).
template <class Info> Info* InfoOf(const wxGraphicsObject& object)
{
    auto* data = dynamic_cast<SvgObjectData<Info>*>(object.GetRefData());
    return data ? &data->info : nullptr;
}

template <class Object, class Info> Object MakeObject(Info info)
{
    Object object;
    object.SetRefData(new SvgObjectData<Info>(std::move(info)));
    return object;
}

// Four decimals at most, trailing zeros dropped, appended to out. Every coordinate of the page
// passes through here, and the C library's formatting of a double cost more than the rest of an
// element.
void AppendNumber(std::string& out, double v)
{
    if (std::fabs(v) < 5e-5) {
        out += '0';
        return;
    }
    const double scaled = std::round(v * 10000);
    // Below this the number of ten-thousandths is exact, and so is the text made from it.
    if (!(std::fabs(scaled) < 1e13)) {
        std::string s = std::to_string(scaled / 10000);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        out += s;
        return;
    }
    auto units = static_cast<long long>(std::fabs(scaled));
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    int fraction = static_cast<int>(units % 10000);
    units /= 10000;
    if (fraction != 0) {
        int places = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (int i = 0; i < places; ++i) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (scaled < 0)
        *--p = '-';
    out.append(p, end);
}

std::string Number(double v)
{
    std::string s;
    AppendNumber(s, v);
    return s;
}

void AppendColour(std::string& out, const wxColour& c)
{
    static const char hex[] = "0123456789abcdef";
    const unsigned char parts[3] = {c.Red(), c.Green(), c.Blue()};
    out += '#';
    for (unsigned char part : parts) {
        out += hex[part >> 4];
        out += hex[part & 15];
    }
}

std::string Colour(const wxColour& c)
{
    std::string s;
    AppendColour(s, c);
    return s;
}

void AppendOpacity(std::string& out, const char* attribute, const wxColour& c)
{
    if (c.Alpha() == wxALPHA_OPAQUE)
        return;
    out += ' ';
    out += attribute;
    out += "=\"";
    AppendNumber(out, c.Alpha() / 255.0);
    out += '"';
}

std::string Opacity(const char* attribute, const wxColour& c)
{
    std::string s;
    AppendOpacity(s, attribute, c);
    return s;
}

// Text as XML character data, appended to out: markup escaped, and what XML cannot hold at all
// left out. The toolkit's strings hold code points, which are written as UTF-8 here rather than
// converted one character at a time.
void AppendEscaped(std::string& out, wxString::const_iterator begin, wxString::const_iterator end)
{
    for (wxString::const_iterator i = begin; i != end; ++i) {
        const wxUint32 v = wxUniChar(*i).GetValue();
        switch (v) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        const bool allowed = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
                             (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
        if (allowed)
            AppendUtf8(out, v);
    }
}

std::string Escape(const wxString& text)
{
    std::string out;
    AppendEscaped(out, text.begin(), text.end());
    return out;
}

class SvgContext;

class SvgRenderer : public wxGraphicsRenderer {
public:
    wxGraphicsContext* CreateContext(const wxWindowDC&) override { return nullptr; }
    wxGraphicsContext* CreateContext(const wxMemoryDC&) override { return nullptr; }
    wxGraphicsContext* CreateContext(const wxPrinterDC&) override { return nullptr; }
    wxGraphicsContext* CreateContextFromNativeContext(void*) override { return nullptr; }
    wxGraphicsContext* CreateContextFromNativeWindow(void*) override { return nullptr; }
    wxGraphicsContext* CreateContext(wxWindow*) override { return nullptr; }
    wxGraphicsContext* CreateContextFromImage(wxImage&) override { return nullptr; }
    wxGraphicsContext* CreateMeasuringContext() override { return NewMeasuringContext(); }
    wxGraphicsPath CreatePath() override { return Cairo()->CreatePath(); }
    wxGraphicsMatrix CreateMatrix(wxDouble a, wxDouble b, wxDouble c, wxDouble d, wxDouble tx,
                                  wxDouble ty) override
    {
        return Cairo()->CreateMatrix(a, b, c, d, tx, ty);
    }
    wxGraphicsPen CreatePen(const wxGraphicsPenInfo& info) override
    {
        PenInfo p;
        p.colour = info.GetColour();
        p.width = info.GetWidth();
        p.style = info.GetStyle();
        p.cap = info.GetCap();
        p.join = info.GetJoin();
        return MakeObject<wxGraphicsPen>(p);
    }
    wxGraphicsBrush CreateBrush(const wxBrush& b) override
    {
        BrushInfo info;
        info.colour = b.GetColour();
        return MakeObject<wxGraphicsBrush>(info);
    }
    wxGraphicsBrush CreateLinearGradientBrush(wxDouble x1, wxDouble y1, wxDouble x2, wxDouble y2,
                                              const wxGraphicsGradientStops& stops,
                                              const wxGraphicsMatrix& matrix) override
    {
        return MakeObject<wxGraphicsBrush>(Gradient(false, x1, y1, x2, y2, 0, stops, matrix));
    }
    wxGraphicsBrush CreateRadialGradientBrush(wxDouble startX, wxDouble startY, wxDouble endX,
                                              wxDouble endY, wxDouble radius,
                                              const wxGraphicsGradientStops& stops,
                                              const wxGraphicsMatrix& matrix) override
    {
        return MakeObject<wxGraphicsBrush>(
            Gradient(true, startX, startY, endX, endY, radius, stops, matrix));
    }
    wxGraphicsFont CreateFont(const wxFont& font, const wxColour& col) override
    {
        FontInfo info;
        info.font = font;
        info.colour = col;
        return MakeObject<wxGraphicsFont>(info);
    }
    wxGraphicsFont CreateFont(double sizeInPixels, const wxString& facename, int flags,
                              const wxColour& col) override
    {
        wxFont font(wxFontInfo().FaceName(facename).AllFlags(flags));
        font.SetPixelSize(wxSize(0, static_cast<int>(std::lround(sizeInPixels))));
        return CreateFont(font, col);
    }
    wxGraphicsFont CreateFontAtDPI(const wxFont& font, const wxRealPoint&,
                                   const wxColour& col) override
    {
        return CreateFont(font, col);
    }
    wxGraphicsBitmap CreateBitmap(const wxBitmap& bitmap) override
    {
        return Cairo()->CreateBitmap(bitmap);
    }
    wxGraphicsBitmap CreateBitmapFromImage(const wxImage& image) override
    {
        return Cairo()->CreateBitmapFromImage(image);
    }
    wxImage CreateImageFromBitmap(const wxGraphicsBitmap& bmp) override
    {
        return Cairo()->CreateImageFromBitmap(bmp);
    }
    wxGraphicsBitmap CreateBitmapFromNativeBitmap(void* bitmap) override
    {
        return Cairo()->CreateBitmapFromNativeBitmap(bitmap);
    }
    wxGraphicsBitmap CreateSubBitmap(const wxGraphicsBitmap& bitmap, wxDouble x, wxDouble y,
                                     wxDouble w, wxDouble h) override
    {
        return Cairo()->CreateSubBitmap(bitmap, x, y, w, h);
    }
    wxString GetName() const override { return "svg"; }
    void GetVersion(int* major, int* minor, int* micro) const override
    {
        Cairo()->GetVersion(major, minor, micro);
    }

private:
    static BrushInfo Gradient(bool radial, double x1, double y1, double x2, double y2, double r,
                              const wxGraphicsGradientStops& stops, const wxGraphicsMatrix& m)
    {
        BrushInfo info;
        info.gradient = true;
        info.radial = radial;
        info.x1 = x1;
        info.y1 = y1;
        info.x2 = x2;
        info.y2 = y2;
        info.radius = r;
        info.stops = stops;
        if (!m.IsNull())
            m.Get(&info.matrix[0], &info.matrix[1], &info.matrix[2], &info.matrix[3],
                  &info.matrix[4], &info.matrix[5]);
        return info;
    }
};

// Every drawing operation becomes one SVG element carrying the current transformation, so that
// the page keeps the structure the model was drawn with.
class SvgContext : public wxGraphicsContext {
public:
    SvgContext(SvgRenderer* svgRenderer, const wxSize& size, const SvgSink& out)
        : wxGraphicsContext(svgRenderer), sink(out), measuring(NewMeasuringContext())
    {
        buffer.reserve(kFlushAt + (kFlushAt >> 2));
        pathContext = NewPathContext();
        m_width = size.x;
        m_height = size.y;
        state.matrix = Cairo()->CreateMatrix();
        Emit("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" "
             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
             std::to_string(size.x) + "\" height=\"" + std::to_string(size.y) +
             "\" viewBox=\"0 0 " + std::to_string(size.x) + " " + std::to_string(size.y) +
             "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    }

    ~SvgContext() override { cairo_destroy(pathContext); }
    SvgContext(const SvgContext&) = delete;
    SvgContext& operator=(const SvgContext&) = delete;

    // To be called once, as a second call would append another closing tag. The result covers the
    // whole document, since a failure in any earlier flush is remembered.
    bool Finish()
    {
        // Layers begun and not ended are closed here, since an open group would leave the XML
        // malformed.
        while (layers > 0) {
            Emit("</g>\n");
            --layers;
        }
        Emit("</svg>\n");
        Flush();
        return !failed;
    }

    // Transformation, clip id and clip box are saved together, so restoring also brings back the
    // earlier clip. Layers are not part of the state. A pop without a push changes nothing.
    void PushState() override { saved.push_back(state); }
    void PopState() override
    {
        if (saved.empty())
            return;
        state = saved.back();
        saved.pop_back();
    }

    void Clip(const wxRegion& region) override
    {
        const wxRect box = region.GetBox();
        Clip(box.x, box.y, box.width, box.height);
    }
    // Writes the definition at once and keeps only its id, which Element() then refers to. The
    // rectangle carries the transformation in force now, so moving or scaling afterwards does not
    // move the clip.
    void Clip(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        // Clips and gradients count with the same counter, so a clip followed by a gradient gives
        // "c1" and "g2".
        const std::string id = "c" + std::to_string(++ids);
        Emit("<clipPath id=\"" + id + "\"><rect x=\"" + Number(x) + "\" y=\"" + Number(y) +
             "\" width=\"" + Number(w) + "\" height=\"" + Number(h) + "\"" + Transform() +
             "/></clipPath>\n");
        state.clip = id;
        state.clipBox = wxRect2DDouble(x, y, w, h);
    }
    void ResetClip() override
    {
        // An empty id is what marks the state as unclipped, for Element() and GetClipBox() alike.
        state.clip.clear();
        state.clipBox = wxRect2DDouble();
    }
    // Without a clip the whole page is the answer. Callers may pass null for the values they do
    // not want.
    void GetClipBox(wxDouble* x, wxDouble* y, wxDouble* w, wxDouble* h) override
    {
        const wxRect2DDouble box =
            state.clip.empty() ? wxRect2DDouble(0, 0, m_width, m_height) : state.clipBox;
        if (x)
            *x = box.m_x;
        if (y)
            *y = box.m_y;
        if (w)
            *w = box.m_width;
        if (h)
            *h = box.m_height;
    }

    void* GetNativeContext() override { return nullptr; }
    bool SetAntialiasMode(wxAntialiasMode mode) override
    {
        m_antialias = mode;
        return true;
    }
    bool SetInterpolationQuality(wxInterpolationQuality quality) override
    {
        m_interpolation = quality;
        return true;
    }
    // SVG elements paint over what is there, so any other mode is answered with false and has no
    // effect on the output.
    bool SetCompositionMode(wxCompositionMode op) override
    {
        m_composition = op;
        return op == wxCOMPOSITION_OVER;
    }
    // The group's opacity applies to everything drawn until EndLayer() as one picture, so
    // overlapping shapes inside it do not show through each other.
    void BeginLayer(wxDouble opacity) override
    {
        Emit("<g opacity=\"" + Number(opacity) + "\">\n");
        ++layers;
    }
    void EndLayer() override
    {
        // An end without a beginning is ignored; its tag would close the svg element too early.
        if (layers > 0) {
            Emit("</g>\n");
            --layers;
        }
    }

    void Translate(wxDouble dx, wxDouble dy) override { state.matrix.Translate(dx, dy); }
    void Scale(wxDouble xScale, wxDouble yScale) override { state.matrix.Scale(xScale, yScale); }
    void Rotate(wxDouble angle) override { state.matrix.Rotate(angle); }
    void ConcatTransform(const wxGraphicsMatrix& matrix) override { state.matrix.Concat(matrix); }
    // Only the six numbers are taken over, into a new cairo matrix, so the state shares no data
    // with the caller's object. GetTransform() does the same on the way out.
    void SetTransform(const wxGraphicsMatrix& matrix) override
    {
        double a, b, c, d, tx, ty;
        matrix.Get(&a, &b, &c, &d, &tx, &ty);
        state.matrix = Cairo()->CreateMatrix(a, b, c, d, tx, ty);
    }
    wxGraphicsMatrix GetTransform() const override
    {
        double a, b, c, d, tx, ty;
        state.matrix.Get(&a, &b, &c, &d, &tx, &ty);
        return Cairo()->CreateMatrix(a, b, c, d, tx, ty);
    }

    void StrokePath(const wxGraphicsPath& path) override
    {
        Path(path, false, true, wxODDEVEN_RULE);
    }
    void FillPath(const wxGraphicsPath& path, wxPolygonFillMode fillStyle) override
    {
        Path(path, true, false, fillStyle);
    }
    void DrawPath(const wxGraphicsPath& path, wxPolygonFillMode fillStyle) override
    {
        Path(path, true, true, fillStyle);
    }
    // A page has thousands of rectangles, lines and small circles, and each path of the
    // toolkit's is a cairo context of its own, made and destroyed with it: these are built on
    // one context kept for them instead, by the same cairo calls as the toolkit's path makes,
    // so that they are written alike.
    void DrawRectangle(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        cairo_rectangle(pathContext, x, y, w, h);
        KeptPath(true, true, wxODDEVEN_RULE);
    }
    void DrawEllipse(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        if (w <= 0 || h <= 0)
            return;
        cairo_t* cr = pathContext;
        cairo_move_to(cr, x + w, y + h / 2.0);
        w /= 2.0;
        h /= 2.0;
        cairo_save(cr);
        cairo_translate(cr, x + w, y + h);
        cairo_scale(cr, w, h);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        KeptPath(true, true, wxODDEVEN_RULE);
    }
    void StrokeLine(wxDouble x1, wxDouble y1, wxDouble x2, wxDouble y2) override
    {
        cairo_move_to(pathContext, x1, y1);
        cairo_line_to(pathContext, x2, y2);
        KeptPath(false, true, wxODDEVEN_RULE);
    }
    void StrokeLines(size_t n, const wxPoint2DDouble* points) override
    {
        if (n < 2) {
            wxGraphicsContext::StrokeLines(n, points);
            return;
        }
        cairo_move_to(pathContext, points[0].m_x, points[0].m_y);
        for (size_t i = 1; i < n; ++i)
            cairo_line_to(pathContext, points[i].m_x, points[i].m_y);
        KeptPath(false, true, wxODDEVEN_RULE);
    }

    void GetTextExtent(const wxString& text, wxDouble* width, wxDouble* height, wxDouble* descent,
                       wxDouble* externalLeading) const override
    {
        // Every text is measured several times over (to wrap it, to centre it, to place each
        // line by its baseline): laid out once, and the layout the model's own layout made is
        // found again.
        const FontInfo* font = InfoOf<FontInfo>(m_font);
        if (font && font->font.IsOk() && !text.empty()) {
            MeasureUnscaledText(font->font, text, width, height, descent);
            if (externalLeading)
                *externalLeading = 0;
            return;
        }
        MeasuringIn(font);
        measuring->GetTextExtent(text, width, height, descent, externalLeading);
    }
    void GetPartialTextExtents(const wxString& text, wxArrayDouble& widths) const override
    {
        MeasuringIn(InfoOf<FontInfo>(m_font));
        measuring->GetPartialTextExtents(text, widths);
    }

    void DrawBitmap(const wxGraphicsBitmap& bmp, wxDouble x, wxDouble y, wxDouble w,
                    wxDouble h) override
    {
        Image(bmp.ConvertToImage(), x, y, w, h);
    }
    void DrawBitmap(const wxBitmap& bmp, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        Image(bmp.ConvertToImage(), x, y, w, h);
    }
    void DrawIcon(const wxIcon& icon, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        Image(icon.ConvertToImage(), x, y, w, h);
    }

protected:
    void DoDrawText(const wxString& str, wxDouble x, wxDouble y) override
    {
        FontInfo* font = InfoOf<FontInfo>(m_font);
        if (!font || str.empty())
            return;
        if (!font->style)
            font->style = StyleOf(*font);
        const double h = font->style->lineHeight;
        const double descent = font->style->descent;
        double top = y;
        for (wxString::const_iterator line = str.begin();; top += h) {
            wxString::const_iterator next = line;
            while (next != str.end() && *next != '\n')
                ++next;
            if (next != line) {
                OpenElement();
                buffer += "<text xml:space=\"preserve\" x=\"";
                AppendNumber(buffer, x);
                buffer += "\" y=\"";
                AppendNumber(buffer, top + h - descent);
                buffer += '"';
                buffer += font->style->attributes;
                AppendTransform(buffer);
                buffer += '>';
                AppendEscaped(buffer, line, next);
                buffer += "</text>";
                CloseElement();
            }
            if (next == str.end())
                break;
            line = next;
            ++line;
        }
    }

private:
    // All that PushState() saves; a member added here is saved and restored with the rest.
    struct State {
        wxGraphicsMatrix matrix;
        std::string clip;
        wxRect2DDouble clipBox;
    };

    // A line is placed by its top; SVG places it by its baseline, which a line of the font's
    // tallest letters gives. Every element sets its font anew for each text, and most share a
    // handful of fonts: they are told apart by the toolkit's shared data, kept alive here so
    // that no other font can take its place. font is the current one.
    std::shared_ptr<const TextStyle> StyleOf(const FontInfo& font)
    {
        for (const KnownStyle& known : styles)
            if (known.font.GetRefData() == font.font.GetRefData() && known.colour == font.colour)
                return known.style;
        if (styles.size() >= kMaxStyles)
            styles.clear();
        auto style = std::make_shared<TextStyle>();
        wxDouble w = 0;
        GetTextExtent("Mg", &w, &style->lineHeight, &style->descent, nullptr);
        const wxFont& f = font.font;
        const wxString face = f.GetFaceName();
        std::string& a = style->attributes;
        a = " font-family=\"" + (face.empty() ? std::string() : Escape(face) + ", ") +
            "DejaVu Sans, sans-serif\" font-size=\"" + Number(FontPixels(f)) + "\"";
        if (f.GetWeight() >= wxFONTWEIGHT_SEMIBOLD)
            a += " font-weight=\"bold\"";
        if (f.GetStyle() != wxFONTSTYLE_NORMAL)
            a += " font-style=\"italic\"";
        if (f.GetUnderlined())
            a += " text-decoration=\"underline\"";
        a += " fill=\"" + Colour(font.colour) + "\"" + Opacity("fill-opacity", font.colour);
        styles.push_back(KnownStyle{font.font, font.colour, style});
        return style;
    }

    // The cairo context measures what the page has no layout of its own for, in the same font.
    void MeasuringIn(const FontInfo* font) const
    {
        if (font)
            measuring->SetFont(font->font, font->colour);
        else
            measuring->SetFont(wxNullGraphicsFont);
    }

    // The size the text is drawn at on screen, in pixels: the toolkit lays texts out at 96 dpi.
    // Only a font given in pixels asks the screen, which a batch run does not have.
    static double FontPixels(const wxFont& f)
    {
        // 72 points make an inch, so 12 points are 16 pixels.
        if (f.GetFractionalPointSize() > 0)
            return f.GetFractionalPointSize() * 96.0 / 72.0;
        return f.GetPixelSize().y;
    }

    void AppendTransform(std::string& out) const
    {
        double a, b, c, d, tx, ty;
        state.matrix.Get(&a, &b, &c, &d, &tx, &ty);
        if (a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0)
            return;
        if (a == 1 && b == 0 && c == 0 && d == 1) {
            out += " transform=\"translate(";
            AppendNumber(out, tx);
            out += ' ';
            AppendNumber(out, ty);
            out += ")\"";
            return;
        }
        out += " transform=\"matrix(";
        const double m[6] = {a, b, c, d, tx, ty};
        for (int i = 0; i < 6; ++i) {
            if (i > 0)
                out += ' ';
            AppendNumber(out, m[i]);
        }
        out += ")\"";
    }

    std::string Transform() const
    {
        std::string s;
        AppendTransform(s);
        return s;
    }

    // Appends the fill attributes to attr; false for no fill. A gradient's definition goes to the
    // page at once, ahead of the element that uses it.
    bool AppendFill(std::string& attr, wxPolygonFillMode rule)
    {
        const BrushInfo* brush = InfoOf<BrushInfo>(m_brush);
        if (!brush) {
            attr += " fill=\"none\"";
            return false;
        }
        if (!brush->gradient) {
            attr += " fill=\"";
            AppendColour(attr, brush->colour);
            attr += '"';
            AppendOpacity(attr, "fill-opacity", brush->colour);
        } else {
            const std::string id = "g" + std::to_string(++ids);
            // Written into the page as it is made: every box of a model may have a gradient.
            std::string& def = buffer;
            auto attribute = [&def](const char* name, double v) {
                def += ' ';
                def += name;
                def += "=\"";
                AppendNumber(def, v);
                def += '"';
            };
            def += brush->radial ? "<defs><radialGradient id=\"" : "<defs><linearGradient id=\"";
            def += id;
            def += '"';
            if (brush->radial) {
                attribute("fx", brush->x1);
                attribute("fy", brush->y1);
                attribute("cx", brush->x2);
                attribute("cy", brush->y2);
                attribute("r", brush->radius);
            } else {
                attribute("x1", brush->x1);
                attribute("y1", brush->y1);
                attribute("x2", brush->x2);
                attribute("y2", brush->y2);
            }
            def += " gradientUnits=\"userSpaceOnUse\"";
            const double* m = brush->matrix;
            if (!(m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0)) {
                def += " gradientTransform=\"matrix(";
                for (int i = 0; i < 6; ++i) {
                    if (i > 0)
                        def += ' ';
                    AppendNumber(def, m[i]);
                }
                def += ")\"";
            }
            def += '>';
            for (size_t i = 0; i < brush->stops.GetCount(); ++i) {
                const wxGraphicsGradientStop stop = brush->stops.Item(unsigned(i));
                def += "<stop";
                attribute("offset", stop.GetPosition());
                def += " stop-color=\"";
                AppendColour(def, stop.GetColour());
                def += '"';
                AppendOpacity(def, "stop-opacity", stop.GetColour());
                def += "/>";
            }
            def += brush->radial ? "</radialGradient></defs>\n" : "</linearGradient></defs>\n";
            if (buffer.size() >= kFlushAt)
                Flush();
            attr += " fill=\"url(#" + id + ")\"";
        }
        if (rule == wxODDEVEN_RULE)
            attr += " fill-rule=\"evenodd\"";
        return true;
    }

    // Appends the stroke attributes to attr; false for no stroke.
    bool AppendStroke(std::string& attr)
    {
        const PenInfo* pen = InfoOf<PenInfo>(m_pen);
        if (!pen || pen->style == wxPENSTYLE_TRANSPARENT) {
            attr += " stroke=\"none\"";
            return false;
        }
        attr += " stroke=\"";
        AppendColour(attr, pen->colour);
        attr += '"';
        AppendOpacity(attr, "stroke-opacity", pen->colour);
        attr += " stroke-width=\"";
        AppendNumber(attr, pen->width > 0 ? pen->width : 1);
        attr += '"';
        attr += pen->cap == wxCAP_BUTT         ? " stroke-linecap=\"butt\""
                : pen->cap == wxCAP_PROJECTING ? " stroke-linecap=\"square\""
                                               : " stroke-linecap=\"round\"";
        attr += pen->join == wxJOIN_MITER   ? " stroke-linejoin=\"miter\""
                : pen->join == wxJOIN_BEVEL ? " stroke-linejoin=\"bevel\""
                                            : " stroke-linejoin=\"round\"";
        const double w = pen->width > 0 ? pen->width : 1;
        switch (pen->style) {
        case wxPENSTYLE_DOT:
            attr += " stroke-dasharray=\"" + Number(w) + " " + Number(w) + "\"";
            break;
        case wxPENSTYLE_LONG_DASH:
            attr += " stroke-dasharray=\"" + Number(7 * w) + " " + Number(7 * w) + "\"";
            break;
        case wxPENSTYLE_SHORT_DASH:
            attr += " stroke-dasharray=\"" + Number(3 * w) + " " + Number(3 * w) + "\"";
            break;
        case wxPENSTYLE_DOT_DASH:
            attr += " stroke-dasharray=\"" + Number(w) + " " + Number(2 * w) + " " + Number(3 * w) +
                    " " + Number(2 * w) + "\"";
            break;
        default:
            break;
        }
        return true;
    }

    void Path(const wxGraphicsPath& path, bool fill, bool stroke, wxPolygonFillMode rule)
    {
        auto* native = static_cast<cairo_path_t*>(path.GetNativePath());
        if (!native)
            return;
        WritePathData(*native);
        path.UnGetNativePath(native);
        if (!pathData.empty())
            PaintPath(fill, stroke, rule);
    }

    // Writes the path built on the kept context, and empties it for the next one. A context
    // that a value it cannot take (an endless size) has put in error draws nothing from then
    // on: it is made anew, so that it costs that one path, as a path of the toolkit's would.
    void KeptPath(bool fill, bool stroke, wxPolygonFillMode rule)
    {
        cairo_path_t* native = cairo_copy_path(pathContext);
        cairo_new_path(pathContext);
        if (cairo_status(pathContext) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(pathContext);
            pathContext = NewPathContext();
        }
        // Never null: a context in error gives an empty path.
        WritePathData(*native);
        cairo_path_destroy(native);
        if (!pathData.empty())
            PaintPath(fill, stroke, rule);
    }

    static cairo_t* NewPathContext()
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        cairo_surface_destroy(surface);
        return cr;
    }

    // Turns a cairo path into SVG path data, in pathData. The path data and the paint are made
    // in buffers kept from element to element: a page has thousands of paths, and a string
    // made anew for each cost more than its text.
    void WritePathData(const cairo_path_t& path)
    {
        std::string& d = pathData;
        d.clear();
        auto point = [&d](const cairo_path_data_t& at) {
            AppendNumber(d, at.point.x);
            d += ' ';
            AppendNumber(d, at.point.y);
        };
        for (int i = 0; i < path.num_data; i += path.data[i].header.length) {
            const cairo_path_data_t* p = &path.data[i];
            switch (p->header.type) {
            case CAIRO_PATH_MOVE_TO:
                d += 'M';
                point(p[1]);
                break;
            case CAIRO_PATH_LINE_TO:
                d += 'L';
                point(p[1]);
                break;
            case CAIRO_PATH_CURVE_TO:
                d += 'C';
                point(p[1]);
                d += ' ';
                point(p[2]);
                d += ' ';
                point(p[3]);
                break;
            case CAIRO_PATH_CLOSE_PATH:
                d += 'Z';
                break;
            }
        }
    }

    // Writes the path in pathData with the current pen and brush.
    void PaintPath(bool fill, bool stroke, wxPolygonFillMode rule)
    {
        const std::string& d = pathData;
        std::string& paint = pathPaint;
        paint.clear();
        bool painted = false;
        if (fill)
            painted = AppendFill(paint, rule);
        else
            paint += " fill=\"none\"";
        if (stroke)
            painted = AppendStroke(paint) || painted;
        else
            paint += " stroke=\"none\"";
        if (!painted)
            return;
        OpenElement();
        buffer += "<path d=\"";
        buffer += d;
        buffer += '"';
        buffer += paint;
        AppendTransform(buffer);
        buffer += "/>";
        CloseElement();
    }

    // Embeds the picture in the page as a PNG in base64, so the document refers to no outside
    // file. An invalid image, or one that cannot be encoded, draws nothing.
    void Image(const wxImage& image, double x, double y, double w, double h)
    {
        if (!image.IsOk())
            return;
        wxMemoryOutputStream png;
        // A batch run registers no image handlers unless a format needs them.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!image.SaveFile(png, wxBITMAP_TYPE_PNG))
            return;
        // Encodes straight from the stream's own memory, without copying the PNG out first; the
        // stream must live until that is done.
        const wxStreamBuffer* stored = png.GetOutputStreamBuffer();
        const wxString data = wxBase64Encode(stored->GetBufferStart(), png.GetSize());
        Element("<image x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) +
                "\" height=\"" + Number(h) + "\"" + Transform() +
                " xlink:href=\"data:image/png;base64," + data.utf8_string() + "\"/>");
    }

    // An element is written straight into the page between these two, inside the clip's group
    // when there is a clip.
    void OpenElement()
    {
        if (state.clip.empty())
            return;
        buffer += "<g clip-path=\"url(#";
        buffer += state.clip;
        buffer += ")\">";
    }
    void CloseElement()
    {
        if (!state.clip.empty())
            buffer += "</g>";
        buffer += '\n';
        if (buffer.size() >= kFlushAt)
            Flush();
    }

    void Element(const std::string& element)
    {
        OpenElement();
        buffer += element;
        CloseElement();
    }

    void Emit(const std::string& text)
    {
        buffer += text;
        if (buffer.size() >= kFlushAt)
            Flush();
    }
    void Flush() override
    {
        if (!failed && !buffer.empty() && !sink(buffer.data(), buffer.size()))
            failed = true;
        buffer.clear();
    }

    struct KnownStyle {
        wxFont font;
        wxColour colour;
        std::shared_ptr<const TextStyle> style;
    };
    // A few dozen fonts and colours at most in any model, searched in a moment.
    static constexpr size_t kMaxStyles = 64;
    std::vector<KnownStyle> styles;

    const SvgSink& sink;
    std::unique_ptr<wxGraphicsContext> measuring;
    State state;
    std::vector<State> saved;
    static constexpr size_t kFlushAt = size_t(64) << 10;
    std::string buffer;
    std::string pathData, pathPaint;
    // On a surface of its own, as the toolkit's paths are.
    cairo_t* pathContext = nullptr;
    unsigned long ids = 0;
    int layers = 0;
    bool failed = false;
};

} // namespace

// The order of the members matters: they are destroyed from last to first, so the device context
// goes, and the SvgContext with it, while the renderer and sink it refers to still exist.
struct SvgPicture::Impl {
    SvgRenderer renderer;
    SvgSink sink;
    // Not owned; kept to reach Finish(), which wxGCDC does not offer.
    SvgContext* context = nullptr;
    std::unique_ptr<wxGCDC> dc;
};

SvgPicture::SvgPicture(const wxSize& size, const SvgSink& sink) : impl(new Impl)
{
    // Copied before the context is made, because the context keeps a reference and the caller's
    // sink may be a temporary.
    impl->sink = sink;
    impl->context = new SvgContext(&impl->renderer, size, impl->sink);
    impl->dc.reset(new wxGCDC(impl->context)); // which owns the context
}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it. It does not call
// Finish(), so a picture dropped without that call lacks its closing tag.
SvgPicture::~SvgPicture() = default;

// The reference is valid only as long as the picture exists.
wxDC& SvgPicture::Dc()
{
    return *impl->dc;
}

bool SvgPicture::Finish()
{
    return impl->context->Finish();
}
