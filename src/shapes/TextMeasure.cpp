#include "shapes/TextMeasure.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <pthread.h>

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include "shapes/CairoOf.h"

namespace {

// The font options a Pango context made for cr takes: the surface's, overridden by cr's own.
unsigned long FontOptionsKey(cairo_t* cr)
{
    // Asked for every text of every paint: filled in place rather than made each time.
    static cairo_font_options_t* surface = cairo_font_options_create();
    static cairo_font_options_t* own = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), surface);
    cairo_get_font_options(cr, own);
    cairo_font_options_merge(surface, own);
    return cairo_font_options_hash(surface);
}

// What a text is laid out under, apart from its font: the scale and turn (not the position),
// the density of the display, and the font options (hinting), which differ between the screen
// and a picture. A text measured through a device context without cairo is told apart by the
// context's kind instead.
struct Transform {
    double xx = 1, yx = 0, xy = 0, yy = 1;
    double deviceScale = 1;
    unsigned long fontOptions = 0;
    const std::type_info* device = nullptr;

    // The transformation of cr, and its font options: everything a layout made for cr depends
    // on but the font, so that any context with the same finds the same layouts.
    static Transform Of(cairo_t* cr)
    {
        Transform t;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        t.xx = m.xx;
        t.yx = m.yx;
        t.xy = m.xy;
        t.yy = m.yy;
        double sy = 1;
        cairo_surface_get_device_scale(cairo_get_target(cr), &t.deviceScale, &sy);
        t.fontOptions = FontOptionsKey(cr);
        return t;
    }

    auto Tied() const { return std::tie(xx, yx, xy, yy, deviceScale, fontOptions, device); }
    bool operator==(const Transform& o) const { return Tied() == o.Tied(); }
    bool operator<(const Transform& o) const { return Tied() < o.Tied(); }
};

// Everything the toolkit's measuring and laying out depend on: the text, the font (its
// description as the toolkit hands it to Pango, and the attributes it adds) and the
// transformation. A key that is only looked up borrows the caller's text; a kept one owns it.
struct TextKey {
    wxString owned;
    const wxString* borrowed = nullptr;
    std::string family;
    int size = 0;
    bool absoluteSize = false;
    int weight = 0;
    int style = 0;
    int variant = 0;
    int stretch = 0;
    bool underlined = false;
    bool struckThrough = false;
    Transform at;

    TextKey(const wxString& text, const wxFont& font, const Transform& transform)
        : borrowed(&text), underlined(font.IsOk() && font.GetUnderlined()),
          struckThrough(font.IsOk() && font.GetStrikethrough()), at(transform)
    {
        // Read straight from the description: the toolkit's own getters convert the family
        // name on every call, which cost more than the look-up.
        const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
        const PangoFontDescription* desc = info ? info->description : nullptr;
        if (!desc)
            return;
        if (const char* f = pango_font_description_get_family(desc))
            family = f;
        size = pango_font_description_get_size(desc);
        absoluteSize = pango_font_description_get_size_is_absolute(desc);
        weight = pango_font_description_get_weight(desc);
        style = pango_font_description_get_style(desc);
        variant = pango_font_description_get_variant(desc);
        stretch = pango_font_description_get_stretch(desc);
    }

    const wxString& Text() const { return borrowed ? *borrowed : owned; }
    // Takes a copy of the text, to be kept.
    TextKey&& Kept() &&
    {
        if (borrowed) {
            owned = *borrowed;
            borrowed = nullptr;
        }
        return std::move(*this);
    }

    bool operator==(const TextKey& o) const
    {
        return size == o.size && weight == o.weight && style == o.style &&
               absoluteSize == o.absoluteSize && variant == o.variant && stretch == o.stretch &&
               underlined == o.underlined && struckThrough == o.struckThrough && at == o.at &&
               family == o.family && Text() == o.Text();
    }
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const
    {
        size_t h = std::hash<wxString>()(k.Text());
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int>()(k.size));
        mix(std::hash<int>()(k.weight));
        mix(std::hash<double>()(k.at.xx));
        mix(std::hash<double>()(k.at.yy));
        mix(std::hash<unsigned long>()(k.at.fontOptions));
        mix(std::hash<const void*>()(k.at.device));
        return h;
    }
};

const std::type_info* DeviceOf(const wxDC& dc)
{
    const wxDCImpl* impl = dc.GetImpl();
    return impl ? &typeid(*impl) : nullptr;
}

// Past this many the kept answers are dropped together: a few hundred shapes at a dozen zooms.
constexpr size_t kMaxExtents = 50000;

std::unordered_map<TextKey, wxSize, TextKeyHash>& Extents()
{
    static auto* kept = new std::unordered_map<TextKey, wxSize, TextKeyHash>();
    return *kept;
}

// Layouts are kept for the few transformations drawn under last (the zoom of the view, the
// steps of an animation before and after it, a picture being written): a layout holds its
// fonts, and the toolkit's font cache, grown with the fonts of every zoom ever shown, looked
// each font up more slowly at every new one.
constexpr size_t kMaxGroups = 14;
// Past this many under one transformation, that group is let go: every text of a large view,
// a few megabytes.
constexpr size_t kMaxLayoutsPerGroup = 6000;
// Past this many in all, the groups used longest ago are let go.
constexpr size_t kMaxLayouts = 40000;
// The font map keeps what it found for every size ever asked for, and every zoom asks for new
// sizes, which its look-up tells apart only by their whole pixels; after a few hundred zooms
// every text took half as long again. Past this many different transformations it is told to
// start afresh.
constexpr size_t kTransformsBeforeFontReset = 64;

int fontResets = 0;
size_t laidOut = 0;
size_t shaped = 0;

// The one scale of texts far out: about where they are laid out, so that their places are
// those of the zooms they are drawn at give or take a hinted pixel.
constexpr double kOneScale = 0.3;
double oneScaleBelow = 0;

// A text of one line in one font and one direction, shaped without a layout: Pango's layout
// itemizes and shapes it just so, and then breaks it into lines and measures the lines, which
// took as long again as the shaping. Its glyphs, places, size and baseline are the layout's, and
// it is drawn as the layout's renderer draws that line.
struct ShapedLine {
    PangoFont* font = nullptr;
    PangoGlyphString* glyphs = nullptr;
    int width = 0, height = 0; // in whole units, as pango_layout_get_pixel_size gives them
    int baseline = 0;          // in Pango units, as pango_layout_get_baseline gives it

    ShapedLine() = default;
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;
    ~ShapedLine()
    {
        if (font)
            g_object_unref(font);
        if (glyphs)
            pango_glyph_string_free(glyphs);
    }
};

// Whether a text is sure to make one line of one script and direction in a font that has its
// letters: Latin letters, digits, blanks and marks, nothing that breaks a line, joins with its
// neighbours or is hyphenated softly. Any other text goes through a layout.
bool ShapesAsOneLine(const wxString& shown)
{
    if (shown.empty())
        return false;
    for (wxUniChar c : shown) {
        const wxUint32 v = c.GetValue();
        if (!((v >= 0x20 && v <= 0x7E) || (v >= 0xA0 && v <= 0x17F && v != 0xAD)))
            return false;
    }
    return true;
}

// The one item Pango's itemizing makes of a text that ShapesAsOneLine takes, made without
// itemizing it, which took as long as shaping it: the script is Latin where the text has a Latin
// letter and common otherwise (digits, blanks and signs take the script around them), the
// language the context's where it writes that script and the script's own otherwise, and the
// font the one the fontset for that language gives every letter of the text. Each letter is
// looked up once for each description and script of one context.
class OneLineItems {
public:
    OneLineItems() = default;
    OneLineItems(const OneLineItems&) = delete;
    OneLineItems& operator=(const OneLineItems&) = delete;
    ~OneLineItems()
    {
        for (Entry& e : entries) {
            pango_font_description_free(e.desc);
            if (e.fontset)
                g_object_unref(e.fontset);
            if (e.font)
                g_object_unref(e.font);
        }
    }

    // The item for text in desc on side; null where the text is to be itemized after all.
    PangoItem* For(PangoContext* side, const PangoFontDescription* desc, const char* text,
                   int length)
    {
        // Turned text may stand upright in another gravity.
        if (pango_context_get_gravity(side) != PANGO_GRAVITY_SOUTH)
            return nullptr;
        PangoScript script = PANGO_SCRIPT_COMMON;
        for (const char* p = text; p < text + length; p = g_utf8_next_char(p))
            if (g_unichar_get_script(g_utf8_get_char(p)) == G_UNICODE_SCRIPT_LATIN)
                script = PANGO_SCRIPT_LATIN;
        Entry& e = Find(side, desc, script);
        if (!e.fontset)
            return nullptr;
        int chars = 0;
        for (const char* p = text; p < text + length; p = g_utf8_next_char(p), ++chars) {
            const gunichar c = g_utf8_get_char(p);
            if (c >= kLetters)
                return nullptr;
            if (!e.looked[c]) {
                PangoFont* f = pango_fontset_get_font(e.fontset, c);
                if (f && !e.font)
                    e.font = PANGO_FONT(g_object_ref(f));
                e.same[c] = f && f == e.font;
                e.looked[c] = true;
                if (f)
                    g_object_unref(f);
            }
            if (!e.same[c])
                return nullptr;
        }
        if (!e.font)
            return nullptr;
        PangoItem* item = pango_item_new();
        item->offset = 0;
        item->length = length;
        item->num_chars = chars;
        item->analysis.font = PANGO_FONT(g_object_ref(e.font));
        item->analysis.level = 0;
        item->analysis.gravity = PANGO_GRAVITY_SOUTH;
        item->analysis.flags = 0;
        item->analysis.script = script;
        item->analysis.language = e.language;
        item->analysis.extra_attrs = nullptr;
        return item;
    }

private:
    // Past the letters ShapesAsOneLine takes.
    static constexpr gunichar kLetters = 0x180;

    struct Entry {
        PangoFontDescription* desc;
        PangoScript script;
        PangoLanguage* language;
        PangoFontset* fontset;
        // The font of the first letter looked up; each letter looked up, and whether the
        // fontset gives it that font.
        PangoFont* font = nullptr;
        std::bitset<kLetters> looked;
        std::bitset<kLetters> same;
    };

    Entry& Find(PangoContext* side, const PangoFontDescription* desc, PangoScript script)
    {
        for (Entry& e : entries)
            if (e.script == script && pango_font_description_equal(e.desc, desc))
                return e;
        // The language set on the context, or the default one it takes without.
        PangoLanguage* language = pango_context_get_language(side);
        if (!language)
            language = pango_language_get_default();
        if (!language || !pango_language_includes_script(language, script)) {
            language = pango_script_get_sample_language(script);
            if (!language)
                language = pango_language_from_string("xx");
        }
        Entry e{pango_font_description_copy(desc),
                script,
                language,
                pango_context_load_fontset(side, desc, language),
                nullptr,
                {},
                {}};
        entries.push_back(e);
        return entries.back();
    }

    std::vector<Entry> entries;
};

#ifndef NDEBUG
// The itemizer's items carry their offset in characters (a flag Pango keeps to itself).
constexpr guint8 kItemizerOwnFlags = 1 << 7;

// An item that is not the itemizer's would shape the text otherwise than the toolkit's layout.
// The builds the tests run compare every one and stop at the first that differs.
void CheckOneLineItem(PangoContext* side, const char* text, int length, const PangoItem* item)
{
    GList* items = pango_itemize(side, text, 0, length, nullptr, nullptr);
    const PangoItem* theirs =
        items && !items->next ? static_cast<const PangoItem*>(items->data) : nullptr;
    const PangoAnalysis& a = item->analysis;
    if (!theirs || theirs->offset != item->offset || theirs->length != item->length ||
        theirs->num_chars != item->num_chars || theirs->analysis.font != a.font ||
        theirs->analysis.level != a.level || theirs->analysis.gravity != a.gravity ||
        // What the itemizer keeps of its own beside the analysis is no matter to shaping.
        (theirs->analysis.flags & ~kItemizerOwnFlags) != a.flags ||
        theirs->analysis.script != a.script || theirs->analysis.language != a.language ||
        theirs->analysis.extra_attrs) {
        std::fprintf(stderr, "The item made for \"%.*s\" is not the itemizer's\n", length, text);
        std::abort();
    }
    for (GList* i = items; i; i = i->next)
        pango_item_free(static_cast<PangoItem*>(i->data));
    g_list_free(items);
}
#endif

// text (UTF-8, shown as it is) shaped in desc by the context side, which lays nothing else out:
// its font description is set for each text. Null when it does not come out as one run in one
// font, left to right, with a glyph for every letter.
std::unique_ptr<ShapedLine> ShapeOneLine(PangoContext* side, const PangoFontDescription* desc,
                                         const char* text, int length, OneLineItems& known)
{
    pango_context_set_font_description(side, desc);
    GList* items = nullptr;
    if (PangoItem* item = known.For(side, desc, text, length)) {
#ifndef NDEBUG
        CheckOneLineItem(side, text, length, item);
#endif
        items = g_list_prepend(nullptr, item);
    } else
        items = pango_itemize(side, text, 0, length, nullptr, nullptr);
    std::unique_ptr<ShapedLine> line;
    if (items && !items->next) {
        auto* item = static_cast<PangoItem*>(items->data);
        if (item->analysis.level == 0 && item->analysis.font && item->offset == 0 &&
            item->length == length) {
            line = std::make_unique<ShapedLine>();
            line->glyphs = pango_glyph_string_new();
            pango_shape_item(item, text, length, nullptr, line->glyphs,
                             pango_context_get_round_glyph_positions(side)
                                 ? PANGO_SHAPE_ROUND_POSITIONS
                                 : PANGO_SHAPE_NONE);
            line->font = PANGO_FONT(g_object_ref(item->analysis.font));
            // A letter no font has is drawn as a box of its code by the layout's renderer.
            const PangoGlyphString* glyphs = line->glyphs;
            if (std::any_of(glyphs->glyphs, glyphs->glyphs + glyphs->num_glyphs,
                            [](const PangoGlyphInfo& g) {
                                return (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
                            }))
                line.reset();
        }
    }
    for (GList* i = items; i; i = i->next)
        pango_item_free(static_cast<PangoItem*>(i->data));
    g_list_free(items);
    if (!line)
        return nullptr;
    // The layout's rectangle: the line's, with its top at the layout's.
    PangoRectangle logical;
    pango_glyph_string_extents(line->glyphs, line->font, nullptr, &logical);
    line->baseline = -logical.y;
    PangoRectangle box = {logical.x, 0, logical.width, logical.height};
    pango_extents_to_pixels(&box, nullptr);
    line->width = box.width;
    line->height = box.height;
    return line;
}

void SetTextColour(cairo_t* cr, const wxColour& colour)
{
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}

// Draws line with the top of its layout at (x, y), as pango_cairo_show_layout draws the layout.
// The renderer reads the point back from cairo (which keeps it in fixed point), sets the
// baseline below it in Pango's units and places each glyph from there; so does this.
void DrawShapedLine(cairo_t* cr, const ShapedLine& line, const wxColour& colour, double x, double y)
{
    SetTextColour(cr, colour);
    cairo_move_to(cr, x, y);
    double px = 0, py = 0;
    cairo_get_current_point(cr, &px, &py);
    // A layout's one line starts at its left edge.
    const double baseX = px;
    const double baseY = py + static_cast<double>(line.baseline) / PANGO_SCALE;
    cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(line.font));
    if (font && cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS) {
        std::vector<cairo_glyph_t> glyphs;
        glyphs.reserve(static_cast<size_t>(line.glyphs->num_glyphs));
        int position = 0;
        for (int i = 0; i < line.glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = line.glyphs->glyphs[i];
            if (g.glyph != PANGO_GLYPH_EMPTY) {
                const double cx =
                    baseX + static_cast<double>(position + g.geometry.x_offset) / PANGO_SCALE;
                const double cy =
                    g.geometry.y_offset == 0
                        ? baseY
                        : baseY + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE;
                glyphs.push_back({g.glyph, cx, cy});
            }
            position += g.geometry.width;
        }
        cairo_save(cr);
        cairo_set_scaled_font(cr, font);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        cairo_restore(cr);
    }
    cairo_move_to(cr, px, py);
}

class Layouts {
public:
    ~Layouts() { Clear(); }

    // The text shaped as one line for drawing and measuring on cr, as For's layout would be;
    // null for a text that needs a layout.
    const ShapedLine* LineFor(cairo_t* cr, const wxString& text, const wxFont& font)
    {
        if (!font.IsOk() || font.GetUnderlined() || font.GetStrikethrough() ||
            !font.GetNativeFontInfo())
            return nullptr;
        TextKey key(text, font, Transform::Of(cr));
        Group& group = GroupOf(cr, key);
        auto it = group.lines.find(key);
        if (it != group.lines.end())
            return it->second.get();
        if (group.lines.size() + group.layouts.size() >= kMaxLayoutsPerGroup)
            group.Release();
        if (Count() >= kMaxLayouts)
            ReleaseOldestBut(group);
        std::unique_ptr<ShapedLine> line;
        const wxString shown = TextToShow(text);
        if (ShapesAsOneLine(shown)) {
            const wxScopedCharBuffer utf8 = shown.utf8_str();
            line = ShapeOneLine(group.side, font.GetNativeFontInfo()->description, utf8.data(),
                                static_cast<int>(utf8.length()), group.items);
            if (line) {
                ++laidOut;
                ++shaped;
            }
        }
        const ShapedLine* made = line.get();
        group.lines.emplace(std::move(key).Kept(), std::move(line));
        return made;
    }

    // The layout of text in font on cr's surface under cr's current transformation, as the
    // toolkit makes it for drawing text: laid out once, drawn again at every paint.
    PangoLayout* For(cairo_t* cr, const wxString& text, const wxFont& font)
    {
        TextKey key(text, font, Transform::Of(cr));
        Group& group = GroupOf(cr, key);
        auto it = group.layouts.find(key);
        if (it != group.layouts.end())
            return it->second;
        if (group.lines.size() + group.layouts.size() >= kMaxLayoutsPerGroup)
            group.Release();
        if (Count() >= kMaxLayouts)
            ReleaseOldestBut(group);
        // What the toolkit does for each text, but in one context for every layout of the
        // group: a context of its own for each layout looked every font up again.
        ++laidOut;
        PangoLayout* layout = pango_layout_new(group.context);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        // Kept alive while its bytes are used: the buffer may point into the string.
        const wxString shown = TextToShow(text);
        const wxScopedCharBuffer utf8 = shown.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        group.layouts.emplace(std::move(key).Kept(), layout);
        return layout;
    }

    void Clear()
    {
        groups.clear();
        farGroup.reset();
    }

    size_t Count() const
    {
        size_t n = farGroup ? farGroup->Count() : 0;
        for (const auto& g : groups)
            n += g->Count();
        return n;
    }

private:
    struct Group {
        Transform at;
        PangoContext* context;
        // Shapes the group's one-line texts: a context of its own, since a context whose font
        // changes has every layout made in it laid out again.
        PangoContext* side;
        OneLineItems items;
        unsigned long lastUse = 0;
        std::unordered_map<TextKey, PangoLayout*, TextKeyHash> layouts;
        // Null for a text that needs a layout.
        std::unordered_map<TextKey, std::unique_ptr<ShapedLine>, TextKeyHash> lines;

        size_t Count() const { return layouts.size() + lines.size(); }
        void Release()
        {
            for (auto& entry : layouts)
                g_object_unref(entry.second);
            layouts.clear();
            lines.clear();
        }
        ~Group()
        {
            Release();
            g_object_unref(context);
            g_object_unref(side);
        }
    };

    // The group texts under key's transformation are kept in; texts drawn far out share one.
    Group& GroupOf(cairo_t* cr, TextKey& key)
    {
        // Only what is drawn far out: a measurement at the model's own scale is no less exact
        // while a far view is being drawn.
        const bool far = std::max(std::hypot(key.at.xx, key.at.yx),
                                  std::hypot(key.at.xy, key.at.yy)) < oneScaleBelow;
        if (far) {
            key.at.xx = key.at.yy = kOneScale;
            key.at.xy = key.at.yx = 0;
        }
        return far ? OneScaleGroup(cr, key.at) : GroupFor(cr, key.at);
    }

    // Lets the layouts of the group used longest ago go, other than keep.
    void ReleaseOldestBut(const Group& keep)
    {
        Group* oldest = nullptr;
        for (auto& g : groups)
            if (g.get() != &keep && g->Count() != 0 && (!oldest || g->lastUse < oldest->lastUse))
                oldest = g.get();
        if (oldest)
            oldest->Release();
        else if (farGroup && farGroup.get() != &keep)
            farGroup->Release();
    }

    // The group of texts far out, kept apart from the zooms' groups: it serves every far zoom,
    // and is not to be let go as they come and go.
    Group& OneScaleGroup(cairo_t* cr, const Transform& at)
    {
        if (farGroup && farGroup->at == at)
            return *farGroup;
        farGroup = std::make_unique<Group>();
        farGroup->at = at;
        farGroup->context = pango_cairo_create_context(cr);
        farGroup->side = pango_cairo_create_context(cr);
        PangoMatrix matrix = PANGO_MATRIX_INIT;
        pango_matrix_scale(&matrix, at.xx, at.yy);
        pango_context_set_matrix(farGroup->context, &matrix);
        pango_context_set_matrix(farGroup->side, &matrix);
        return *farGroup;
    }

    Group& GroupFor(cairo_t* cr, const Transform& at)
    {
        ++uses;
        for (auto& g : groups) {
            if (g->at == at) {
                g->lastUse = uses;
                return *g;
            }
        }
        seen.insert(at);
        if (seen.size() > kTransformsBeforeFontReset) {
            seen.clear();
            groups.clear();
            farGroup.reset();
            PangoFontMap* map = pango_cairo_font_map_get_default();
            if (PANGO_IS_FC_FONT_MAP(map)) {
                pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(map));
                ++fontResets;
            }
        }
        if (groups.size() >= kMaxGroups) {
            auto oldest = std::min_element(groups.begin(), groups.end(), [](auto& a, auto& b) {
                return a->lastUse < b->lastUse;
            });
            groups.erase(oldest);
        }
        auto group = std::make_unique<Group>();
        group->at = at;
        group->context = pango_cairo_create_context(cr);
        group->side = pango_cairo_create_context(cr);
        group->lastUse = uses;
        groups.push_back(std::move(group));
        return *groups.back();
    }

    std::vector<std::unique_ptr<Group>> groups;
    std::unique_ptr<Group> farGroup;
    unsigned long uses = 0;
    // The transformations laid out under since the font map last started afresh.
    std::set<Transform> seen;
};

Layouts& KeptLayouts()
{
    static auto* layouts = new Layouts();
    return *layouts;
}

void ShowLayout(cairo_t* cr, PangoLayout* layout, const wxColour& colour, double x, double y)
{
    SetTextColour(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

// The shaped line that draws text on cr; null where the layout must draw it. A surface that
// keeps text as text (a PDF page) takes each run's characters with its glyphs from the layout's
// renderer, and a shaped line gives it glyphs only.
const ShapedLine* LineToDraw(cairo_t* cr, const wxString& text, const wxFont& font)
{
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
        return nullptr;
    return KeptLayouts().LineFor(cr, text, font);
}

// FreeType refuses a glyph when its size in pixels times the scale it is drawn under reaches
// 2^16 (a 12-point text at a scale of 64, a 100-point one at 22), and cairo then keeps the font
// in error: every text of that face, the window's own included, draws blank from then on. The
// glyphs' pixel size alone is no trouble far beyond anything shown, so such a text is drawn
// with its font made as much larger as the scale is made smaller: the same pixels, under a
// scale of one.
constexpr double kMaxSizeTimesScale = 32768;

double ScaleOf(cairo_t* cr)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(cairo_get_target(cr), &sx, &sy);
    return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy)) * std::max(sx, sy);
}

// The text's size in user units, as pango takes a point size (96 dots to the inch).
double UserSize(const wxFont& font)
{
    return font.GetFractionalPointSize() * 96.0 / 72.0;
}

bool FontsHandle(const wxFont& font, double scale)
{
    return scale <= 1 || UserSize(font) * scale * scale < kMaxSizeTimesScale;
}

// Draws text in font at (x, y) of cr's user space, as ShowLayout of its kept layout does, but
// never under a scale FreeType refuses.
void ShowText(cairo_t* cr, const wxString& text, const wxFont& font, const wxColour& colour,
              double x, double y)
{
    const double scale = ScaleOf(cr);
    if (FontsHandle(font, scale)) {
        if (const ShapedLine* line = LineToDraw(cr, text, font))
            DrawShapedLine(cr, *line, colour, x, y);
        else
            ShowLayout(cr, KeptLayouts().For(cr, text, font), colour, x, y);
        return;
    }
    wxFont larger(font);
    larger.SetFractionalPointSize(font.GetFractionalPointSize() * scale);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1 / scale, 1 / scale);
    ShowLayout(cr, KeptLayouts().For(cr, text, larger), colour, 0, 0);
    cairo_restore(cr);
}

// The texts being laid out ahead, if any: what MeasuringDC's layouts would say of them.
struct AheadSize {
    int width = 0, height = 0, baseline = 0;
};
bool LaidOutAhead(cairo_t* cr, const wxString& text, const wxFont& font, AheadSize& size);

// The size of text in font in cr's user units, measured on the layout that draws it.
wxSize KeptExtent(cairo_t* cr, const wxString& text, const wxFont& font)
{
    int w = 0, h = 0;
    const double scale = ScaleOf(cr);
    if (FontsHandle(font, scale)) {
        AheadSize ahead;
        if (LaidOutAhead(cr, text, font, ahead))
            return wxSize(ahead.width, ahead.height);
        if (const ShapedLine* line = KeptLayouts().LineFor(cr, text, font))
            return wxSize(line->width, line->height);
        pango_layout_get_pixel_size(KeptLayouts().For(cr, text, font), &w, &h);
        return wxSize(w, h);
    }
    // Measured as ShowText draws it, in units as many times smaller as the font is larger.
    wxFont larger(font);
    larger.SetFractionalPointSize(font.GetFractionalPointSize() * scale);
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    pango_layout_get_pixel_size(KeptLayouts().For(cr, text, larger), &w, &h);
    cairo_restore(cr);
    return wxSize(static_cast<int>(std::lround(w / scale)),
                  static_cast<int>(std::lround(h / scale)));
}

} // namespace

namespace {

// More lines than any element can show at once: a text of tens of thousands of lines was laid
// out line by line, every time it was drawn.
constexpr size_t kMaxShownLines = 2000;

} // namespace

wxString TextToShow(const wxString& text)
{
    // Most texts are short and have few tabs: they go to the toolkit as they are.
    if (text.length() <= kMaxShownLines && text.find('\t') == wxString::npos)
        return text;
    wxString shown;
    wxString line;
    size_t tabs = 0;
    auto endLine = [&] {
        if (tabs > kMaxLaidOutTabs) {
            // Eight columns to a tab stop, as Pango places them in a fixed-width font.
            wxString spaced;
            for (wxUniChar c : line) {
                if (c == '\t')
                    spaced.append(8 - spaced.length() % 8, ' ');
                else
                    spaced += c;
                if (spaced.length() > kMaxShownLine)
                    break;
            }
            line.swap(spaced);
        }
        if (line.length() > kMaxShownLine)
            line.Truncate(kMaxShownLine);
        shown += line;
    };
    size_t lines = 1;
    for (wxUniChar c : text) {
        if (c == '\n') {
            endLine();
            if (++lines > kMaxShownLines)
                return shown;
            shown += '\n';
            line.clear();
            tabs = 0;
            continue;
        }
        tabs += c == '\t';
        line += c;
    }
    endLine();
    return shown;
}

wxSize MeasuredTextExtent(wxDC& dc, const wxString& text)
{
    // Measured on the layout that will draw the text: a line is shaped once for both.
    cairo_t* cr = CairoOf(dc.GetGraphicsContext());
    if (cr && dc.GetFont().IsOk() && !text.empty())
        return KeptExtent(cr, text, dc.GetFont());
    Transform at;
    dc.GetUserScale(&at.xx, &at.yy);
    at.deviceScale = dc.GetContentScaleFactor();
    at.device = DeviceOf(dc);
    TextKey key(text, dc.GetFont(), at);
    auto& kept = Extents();
    auto it = kept.find(key);
    if (it != kept.end())
        return it->second;
    const wxSize size = dc.GetTextExtent(TextToShow(text));
    if (kept.size() >= kMaxExtents)
        kept.clear();
    kept.emplace(std::move(key).Kept(), size);
    return size;
}

void MeasuredTextExtent(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxString& text,
                        double* width, double* height)
{
    // The toolkit measures the layout it would draw; the kept one is made the same way.
    cairo_t* cr = CairoOf(gc);
    if (!cr || !font.IsOk() || text.empty()) {
        gc->SetFont(font, *wxBLACK);
        gc->GetTextExtent(TextToShow(text), width, height);
        return;
    }
    const wxSize extent = KeptExtent(cr, text, font);
    *width = extent.x;
    *height = extent.y;
}

void DrawTextLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    // The toolkit lays a text out afresh every time it draws it, and the device context then
    // measures it once more for a bounding box nobody here asks for. The same layout, made the
    // same way, is kept and drawn again.
    cairo_t* cr = CairoOf(dc.GetGraphicsContext());
    if (!cr || !dc.GetFont().IsOk() || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
        dc.GetLogicalFunction() != wxCOPY || text.empty() || text.find('\n') != wxString::npos) {
        dc.DrawText(TextToShow(text), x, y);
        return;
    }
    ShowText(cr, text, dc.GetFont(), dc.GetTextForeground(), x, y);
}

void MeasuredMultiLineExtent(wxDC& dc, const wxString& whole, wxCoord* width, wxCoord* height,
                             wxCoord* lineHeight)
{
    const wxString text = TextToShow(whole);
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
    if (width)
        *width = widthText;
    if (height)
        *height = heightText;
    if (lineHeight)
        *lineHeight = heightLine;
}

void DrawCentredLabel(wxDC& dc, const wxString& whole, const wxRect& rect)
{
    const wxString text = TextToShow(whole);
    wxCoord widthText = 0, heightText = 0, heightLine = 0;
    MeasuredMultiLineExtent(dc, text, &widthText, &heightText, &heightLine);
    const wxCoord x = (rect.GetLeft() + rect.GetRight() + 1 - widthText) / 2;
    wxCoord y = (rect.GetTop() + rect.GetBottom() + 1 - heightText) / 2;
    wxString line;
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

void DrawTurnedText(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxColour& colour,
                    const wxString& text, const wxPoint2DDouble& origin, double angle, double x,
                    double y)
{
    if (text.empty())
        return;
    cairo_t* cr = CairoOf(gc);
    if (!cr || !font.IsOk()) {
        gc->SetFont(font, colour);
        gc->PushState();
        gc->Translate(origin.m_x, origin.m_y);
        gc->Rotate(angle);
        gc->DrawText(TextToShow(text), x, y);
        gc->PopState();
        return;
    }
    // Laid out before the turn: the glyphs keep their shapes and advances and are turned as
    // they are drawn, where a layout made under the turn would need a font of its own for every
    // angle, at every zoom.
    cairo_save(cr);
    if (FontsHandle(font, ScaleOf(cr))) {
        const ShapedLine* line = LineToDraw(cr, text, font);
        PangoLayout* layout = line ? nullptr : KeptLayouts().For(cr, text, font);
        cairo_translate(cr, origin.m_x, origin.m_y);
        cairo_rotate(cr, angle);
        if (line)
            DrawShapedLine(cr, *line, colour, x, y);
        else
            ShowLayout(cr, layout, colour, x, y);
    } else {
        cairo_translate(cr, origin.m_x, origin.m_y);
        cairo_rotate(cr, angle);
        ShowText(cr, text, font, colour, x, y);
    }
    cairo_restore(cr);
}

void SetOneScaleTextBelow(double scale)
{
    oneScaleBelow = scale;
}

double OneScaleTextBelow()
{
    return oneScaleBelow;
}

int FontCacheResets()
{
    return fontResets;
}

size_t LaidOutTextCount()
{
    return laidOut;
}

size_t ShapedTextCount()
{
    return shaped;
}

size_t KeptLayoutCount()
{
    return KeptLayouts().Count();
}

size_t MeasuredTextCount()
{
    return Extents().size() + KeptLayouts().Count();
}

void ForgetMeasuredText()
{
    Extents().clear();
    KeptLayouts().Clear();
}

struct TextLayoutSurface::Native {
    cairo_surface_t* surface = nullptr;
    cairo_font_options_t* options = nullptr;
    // What the surface was made after: the paint's surface kind, density and font options.
    cairo_surface_type_t type = CAIRO_SURFACE_TYPE_IMAGE;
    double deviceScale = 1;
    unsigned long fontOptions = 0;

    ~Native()
    {
        if (options)
            cairo_font_options_destroy(options);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

TextLayoutSurface::TextLayoutSurface() = default;
TextLayoutSurface::~TextLayoutSurface() = default;

void TextLayoutSurface::Follow(wxDC& dc)
{
    cairo_t* cr = CairoOf(dc.GetGraphicsContext());
    if (!cr)
        return;
    cairo_surface_t* target = cairo_get_target(cr);
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(target, &sx, &sy);
    const unsigned long key = FontOptionsKey(cr);
    const cairo_surface_type_t type = cairo_surface_get_type(target);
    if (native && native->type == type && native->deviceScale == sx && native->fontOptions == key)
        return;
    // A surface of the same kind, on the same screen, takes the screen's font options and
    // density; the paint context's own options go onto every context made on it.
    auto made = std::make_unique<Native>();
    made->surface = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, 1, 1);
    if (cairo_surface_status(made->surface) != CAIRO_STATUS_SUCCESS)
        return;
    made->options = cairo_font_options_create();
    cairo_get_font_options(cr, made->options);
    made->type = type;
    made->deviceScale = sx;
    made->fontOptions = key;
    native = std::move(made);
}

bool TextLayoutSurface::IsReady() const
{
    return native != nullptr;
}

std::unique_ptr<wxDC> TextLayoutSurface::NewDC() const
{
    if (!native)
        return nullptr;
    cairo_t* cr = cairo_create(native->surface);
    cairo_set_font_options(cr, native->options);
    // Nothing drawn may reach the surface: with everything clipped away cairo gives up on each
    // stroke, fill and glyph run before any work, and text is still laid out to be placed.
    cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    wxGraphicsContext* gc =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    // The graphics context holds a reference of its own.
    cairo_destroy(cr);
    if (!gc)
        return nullptr;
    return std::make_unique<wxGCDC>(gc);
}

wxFont ElementBaseFont()
{
    return ElementFont(10, false);
}

const wxFont& ElementFont(int pointSize, bool bold)
{
    // A copy shares the font made here; one that is changed takes a copy of its own. Fonts are
    // shared by reference counts that are not thread-safe: elements are drawn and made on the
    // GUI thread only. Point sizes are held to a small range, so this stays small.
    static auto* made = new std::map<std::pair<int, bool>, wxFont>();
    const std::pair<int, bool> key(std::max(1, pointSize), bold);
    auto it = made->find(key);
    if (it == made->end())
        it = made->emplace(key, wxFont(wxFontInfo(key.first).Family(wxFONTFAMILY_SWISS).Bold(bold)))
                 .first;
    return it->second;
}

void SetElementFontSize(wxFont& font, int pointSize)
{
    if (font.IsOk() && font.GetPointSize() == pointSize)
        return;
    font = ElementFont(pointSize, font.IsOk() && font.GetWeight() == wxFONTWEIGHT_BOLD);
}

void StartFontLookup()
{
    // Pango reads the fontconfig set-up on a thread it starts with its first font map.
    pango_cairo_font_map_get_default();
}

wxGraphicsContext* NewMeasuringContext()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    wxGraphicsContext* gc =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    // The context holds a reference of its own.
    cairo_destroy(cr);
    return gc;
}

namespace {

// Measuring sets the same few fonts over and over: an element's base font to wrap its text, then
// its own to measure it. The toolkit makes a graphics font anew at every change, which took more
// than the measurement once the text's layout is kept; the few fonts set are kept made instead.
class MeasuringDCImpl : public wxGCDCImpl {
public:
    MeasuringDCImpl(wxDC* owner, wxGraphicsContext* gc) : wxGCDCImpl(owner, gc) {}

    void SetFont(const wxFont& font) override
    {
        wxGraphicsContext* gc = GetGraphicsContext();
        if (!gc || !font.IsOk()) {
            wxGCDCImpl::SetFont(font);
            return;
        }
        m_font = font;
        for (const Made& f : made) {
            if (f.font.IsSameAs(font) && f.colour == m_textForegroundColour) {
                gc->SetFont(f.graphics);
                return;
            }
        }
        if (made.size() >= kMaxMade)
            made.erase(made.begin());
        made.push_back(
            Made{font, m_textForegroundColour, gc->CreateFont(font, m_textForegroundColour)});
        gc->SetFont(made.back().graphics);
    }

private:
    struct Made {
        wxFont font; // held, so that the font it is the same as is never another one
        wxColour colour;
        wxGraphicsFont graphics;
    };
    static constexpr size_t kMaxMade = 8;
    std::vector<Made> made;
};

class MeasuringGCDC : public wxDC {
public:
    explicit MeasuringGCDC(wxGraphicsContext* gc) : wxDC(new MeasuringDCImpl(this, gc)) {}
};

} // namespace

wxDC& MeasuringDC()
{
    static wxDC* dc = new MeasuringGCDC(NewMeasuringContext());
    return *dc;
}

void MeasureUnscaledText(const wxFont& font, const wxString& text, double* width, double* height,
                         double* descent)
{
    int w = 0, h = 0, baseline = 0;
    cairo_t* cr = CairoOf(MeasuringDC().GetGraphicsContext());
    AheadSize ahead;
    if (cr && font.IsOk() && !text.empty() && LaidOutAhead(cr, text, font, ahead)) {
        w = ahead.width;
        h = ahead.height;
        baseline = ahead.baseline;
    } else if (cr && font.IsOk() && !text.empty()) {
        if (const ShapedLine* line = KeptLayouts().LineFor(cr, text, font)) {
            w = line->width;
            h = line->height;
            baseline = line->baseline;
        } else {
            PangoLayout* layout = KeptLayouts().For(cr, text, font);
            pango_layout_get_pixel_size(layout, &w, &h);
            baseline = pango_layout_get_baseline(layout);
        }
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    // As the toolkit counts it: from the first line's baseline, rounded, to the layout's foot.
    if (descent)
        *descent = h - PANGO_PIXELS(baseline);
}

struct TextsLaidOutAhead::Work {
    // A text is waiting, being laid out by the thread, taken by the caller, or ready.
    enum State : int { Waiting, Laying, Taken, Ready };
    struct Slot {
        // The text (the index's key holds it) and font as the drawing asks for them, for the
        // drawing's own layout of a text it takes; only the drawing's thread touches them.
        const TextKey* key = nullptr;
        wxFont wxfont;
        std::string utf8;
        const PangoFontDescription* font = nullptr;
        bool oneLine = false; // shaped without a layout, as the drawing's own would be
        AheadSize size;
        std::atomic<int> state{Waiting};
    };
    // Slots are added while the thread reads those before them, so they never move: they are
    // made a block at a time, and the table of blocks is made whole at the start.
    static constexpr size_t kBlock = 1024;
    static constexpr size_t kMaxBlocks = 4096;

    cairo_t* cr = nullptr; // MeasuringDC's, which the sizes are those of
    Transform at;
    // The caller's alone.
    std::unordered_map<TextKey, size_t, TextKeyHash> index;
    std::vector<wxFont> described;
    std::vector<std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)>> fonts;
    size_t count = 0;
    // Shared with the thread: the slots below published are whole.
    std::unique_ptr<std::unique_ptr<Slot[]>[]> blocks =
        std::make_unique<std::unique_ptr<Slot[]>[]>(kMaxBlocks);
    std::mutex mutex;
    std::condition_variable more;
    size_t published = 0;
    bool closed = false;
    std::atomic<bool> stop{false};
    cairo_font_options_t* options = nullptr;
    cairo_matrix_t matrix;
    double resolution = 96;
    std::thread thread;

    Slot& At(size_t i) { return blocks[i / kBlock][i % kBlock]; }

    // The slot the thread is to lay out after i others, or null when there are no more.
    Slot* Next(size_t i)
    {
        std::unique_lock<std::mutex> lock(mutex);
        more.wait(lock, [&] { return i < published || closed || stop.load(); });
        return i < published && !stop.load() ? &At(i) : nullptr;
    }

    void Run()
    {
        // The export's interruptions are the drawing thread's to answer.
        sigset_t set;
        sigfillset(&set);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        PangoFontMap* map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), resolution);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        cairo_t* own = cairo_create(surface);
        cairo_set_font_options(own, options);
        cairo_set_matrix(own, &matrix);
        PangoContext* context = pango_font_map_create_context(map);
        pango_cairo_update_context(own, context);
        PangoContext* side = pango_font_map_create_context(map);
        pango_cairo_update_context(own, side);
        auto items = std::make_unique<OneLineItems>();
        for (size_t i = 0;; ++i) {
            Slot* slot = Next(i);
            if (!slot)
                break;
            int waiting = Waiting;
            if (!slot->state.compare_exchange_strong(waiting, Laying, std::memory_order_acq_rel))
                continue;
            if (slot->oneLine) {
                const auto line = ShapeOneLine(side, slot->font, slot->utf8.data(),
                                               static_cast<int>(slot->utf8.size()), *items);
                if (line) {
                    slot->size.width = line->width;
                    slot->size.height = line->height;
                    slot->size.baseline = line->baseline;
                    slot->state.store(Ready, std::memory_order_release);
                    continue;
                }
            }
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, slot->font);
            pango_layout_set_text(layout, slot->utf8.data(), static_cast<int>(slot->utf8.size()));
            pango_layout_get_pixel_size(layout, &slot->size.width, &slot->size.height);
            slot->size.baseline = pango_layout_get_baseline(layout);
            g_object_unref(layout);
            slot->state.store(Ready, std::memory_order_release);
        }
        items.reset();
        g_object_unref(side);
        g_object_unref(context);
        cairo_destroy(own);
        cairo_surface_destroy(surface);
        g_object_unref(map);
    }
};

namespace {

TextsLaidOutAhead::Work* ahead = nullptr;

bool LaidOutAhead(cairo_t* cr, const wxString& text, const wxFont& font, AheadSize& size)
{
    if (!ahead || cr != ahead->cr)
        return false;
    auto it = ahead->index.find(TextKey(text, font, Transform::Of(cr)));
    if (it == ahead->index.end())
        return false;
    auto& slot = ahead->At(it->second);
    int waiting = TextsLaidOutAhead::Work::Waiting;
    // Not come to yet: the caller lays it out, and the thread passes it by.
    if (slot.state.compare_exchange_strong(waiting, TextsLaidOutAhead::Work::Taken,
                                           std::memory_order_acq_rel))
        return false;
    // Being laid out: its size is a moment away, where laying it out here as well would take
    // as long again. A drawing that has caught up with the thread would then wait at every
    // text; it lays the one after out meanwhile (the texts come in drawing order), which the
    // thread then passes by, so that the two share the texts from there on.
    if (waiting == TextsLaidOutAhead::Work::Laying && it->second + 1 < ahead->count) {
        auto& next = ahead->At(it->second + 1);
        int free = TextsLaidOutAhead::Work::Waiting;
        // Measured as the drawing will measure it, which keeps what it made; the thread's
        // answer for it is no more, and this one passes it by.
        if (next.state.compare_exchange_strong(free, TextsLaidOutAhead::Work::Taken,
                                               std::memory_order_acq_rel))
            (void)KeptExtent(cr, next.key->Text(), next.wxfont);
        waiting = slot.state.load(std::memory_order_acquire);
    }
    // It spins a while before it gives the processor up, since a layout takes microseconds.
    for (int spins = 0; waiting == TextsLaidOutAhead::Work::Laying; ++spins) {
        if (spins >= 4096)
            std::this_thread::yield();
#if defined(__x86_64__) || defined(__i386__)
        else
            __builtin_ia32_pause();
#endif
        waiting = slot.state.load(std::memory_order_acquire);
    }
    if (waiting != TextsLaidOutAhead::Work::Ready)
        return false;
    size = slot.size;
    return true;
}

} // namespace

TextsLaidOutAhead::TextsLaidOutAhead() : work(new Work)
{
    cairo_t* cr = CairoOf(MeasuringDC().GetGraphicsContext());
    if (!cr || ahead)
        return;
    work->cr = cr;
    work->at = Transform::Of(cr);
    work->options = cairo_font_options_create();
    cairo_get_font_options(cr, work->options);
    cairo_get_matrix(cr, &work->matrix);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    work->resolution = pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(map));
    try {
        work->thread = std::thread([w = work.get()] { w->Run(); });
    } catch (const std::system_error&) {
        // No thread: every text is laid out where it is measured.
        return;
    }
    ahead = work.get();
}

TextsLaidOutAhead::TextsLaidOutAhead(const std::vector<Text>& texts) : TextsLaidOutAhead()
{
    for (const Text& t : texts)
        Add(t.text, t.font);
    Close();
}

void TextsLaidOutAhead::Add(const wxString& text, const wxFont& font)
{
    Work& w = *work;
    // Underlined and struck-through texts take attributes of the toolkit's as well.
    if (ahead != &w || w.closed || text.empty() || !font.IsOk() || font.GetUnderlined() ||
        font.GetStrikethrough() || !font.GetNativeFontInfo())
        return;
    if (w.count == Work::kBlock * Work::kMaxBlocks)
        return;
    TextKey key(text, font, w.at);
    if (w.index.count(key))
        return;
    size_t f = 0;
    while (f < w.described.size() && w.described[f].GetRefData() != font.GetRefData())
        ++f;
    if (f == w.described.size()) {
        w.described.push_back(font);
        w.fonts.emplace_back(pango_font_description_copy(font.GetNativeFontInfo()->description),
                             pango_font_description_free);
    }
    if (w.count % Work::kBlock == 0)
        w.blocks[w.count / Work::kBlock].reset(new Work::Slot[Work::kBlock]);
    Work::Slot& slot = w.At(w.count);
    slot.wxfont = font;
    const wxString shown = TextToShow(text);
    slot.utf8 = shown.utf8_string();
    slot.oneLine = ShapesAsOneLine(shown);
    slot.font = w.fonts[f].get();
    // The index's keys stay where they are made: a slot can point at its own.
    slot.key = &w.index.emplace(std::move(key).Kept(), w.count++).first->first;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.published = w.count;
    }
    w.more.notify_one();
}

void TextsLaidOutAhead::Close()
{
    {
        std::lock_guard<std::mutex> lock(work->mutex);
        work->closed = true;
    }
    work->more.notify_one();
}

void TextsLaidOutAhead::Wait()
{
    Close();
    if (work->thread.joinable())
        work->thread.join();
}

TextsLaidOutAhead::~TextsLaidOutAhead()
{
    if (ahead == work.get())
        ahead = nullptr;
    {
        std::lock_guard<std::mutex> lock(work->mutex);
        work->stop = true;
    }
    work->more.notify_one();
    if (work->thread.joinable())
        work->thread.join();
    if (work->options)
        cairo_font_options_destroy(work->options);
}
