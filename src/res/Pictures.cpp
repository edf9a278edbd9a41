/*
 * Finds SVG text by picture name and turns it into bitmaps at the size asked for. A request runs
 * down a chain: PictureBitmap asks PictureBundle, which asks PictureSvg, which walks the list from
 * Tables; an unknown name travels back up as a null pointer, then an invalid bundle, then a null
 * bitmap. SplashBitmap sits on top of that chain and draws two lines of text onto the rendered
 * splash. The shared state is constant picture data, so the functions can be called in whatever
 * order suits the caller.
 */
#include "res/Pictures.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

// The pictures live in three tables: the ribbon buttons and the cursors have files of their own,
// the few one-off pictures are below. Each row is {name, SVG text}.
extern const char* const kRibbonPictures[][2];
// The count travels beside its table because the array is declared here without a bound, so sizeof
// cannot be applied to it.
extern const std::size_t kRibbonPictureCount;
extern const char* const kCursorPictures[][2];
extern const std::size_t kCursorPictureCount;

namespace {

// The splash leaves the band between y 146 and 204 empty: SplashBitmap writes the program's name
// and version there.
const char* const kSplashSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="225" height="223" viewBox="0 0 225 223">
<defs>
<linearGradient id="bg" x1="0" y1="0" x2="0" y2="223" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#E8F0F5"/></linearGradient>
<linearGradient id="cy" x1="0" y1="30" x2="0" y2="114" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#9BEBF3"/><stop offset="1" stop-color="#1CB5CC"/></linearGradient>
<linearGradient id="or" x1="0" y1="14" x2="0" y2="74" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#EDC8F3"/><stop offset="1" stop-color="#AD58C2"/></linearGradient>
<linearGradient id="gr" x1="0" y1="68" x2="0" y2="124" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#CDEDB8"/><stop offset="1" stop-color="#6DBA5C"/></linearGradient>
</defs>
<rect x="0" y="0" width="225" height="223" fill="#F4F8FB"/>
<rect x="4" y="4" width="217" height="215" rx="18" fill="url(#bg)" stroke="#B7C6CF" stroke-width="2"/>
<g fill="none" stroke="#D3DFE6" stroke-width="1.5">
<path d="M28 114 L40.1 121 V135 L28 142 L15.9 135 V121 Z"/>
<path d="M197 114 L209.1 121 V135 L197 142 L184.9 135 V121 Z"/>
<path d="M30 14 L38.7 19 V29 L30 34 L21.3 29 V19 Z"/>
</g>
<g fill="#37474F" opacity="0.13">
<path d="M69 34 L105.4 55 L105.4 97 L69 118 L32.6 97 L32.6 55 Z"/>
<path d="M163 18 L189 33 L189 63 L163 78 L137 63 L137 33 Z"/>
<path d="M155 72 L179.2 86 L179.2 114 L155 128 L130.8 114 L130.8 86 Z"/>
</g>
<g stroke="#37474F" stroke-width="2.5" stroke-linejoin="round">
<path d="M66 30 L102.4 51 L102.4 93 L66 114 L29.6 93 L29.6 51 Z" fill="url(#cy)"/>
<path d="M160 14 L186 29 L186 59 L160 74 L134 59 L134 29 Z" fill="url(#or)"/>
<path d="M152 68 L176.2 82 L176.2 110 L152 124 L127.8 110 L127.8 82 Z" fill="url(#gr)" opacity="0.94"/>
</g>
<g fill="#37474F">
<rect x="48" y="62" width="36" height="5" rx="2.5" opacity="0.55"/>
<rect x="53" y="73" width="26" height="5" rx="2.5" opacity="0.55"/>
<rect x="146" y="38" width="28" height="4.5" rx="2.25" opacity="0.5"/>
<rect x="139" y="92" width="26" height="4.5" rx="2.25" opacity="0.5"/>
</g>
<g fill="none" stroke="#1E88E5" stroke-width="3" stroke-linecap="round">
<path d="M106 64 C114 52 118 44 125 44"/>
<path d="M106 84 C112 92 114 96 119 96"/>
</g>
<g fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round">
<path d="M132.5 44 L124 39 V49 Z"/>
<path d="M126 96 L118 91 V101 Z"/>
</g>
<circle cx="96" cy="208" r="3" fill="#26C6DA"/>
<circle cx="112.5" cy="208" r="3" fill="#BA68C8"/>
<circle cx="129" cy="208" r="3" fill="#81C784"/>
</svg>)svg";

// Drawn on a 64 grid with heavy strokes so that the network inside still reads at 16 pixels.
const char* const kAppIconSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs>
<linearGradient id="hx" x1="0" y1="2" x2="0" y2="62" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#42A5F5"/><stop offset="1" stop-color="#1565C0"/></linearGradient>
</defs>
<path d="M32 2 L58 17 V47 L32 62 L6 47 V17 Z" fill="url(#hx)" stroke="#0D47A1" stroke-width="3" stroke-linejoin="round"/>
<g stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round">
<path d="M32 19 L19 41 H45 Z" fill="none" stroke-linejoin="round"/>
</g>
<circle cx="32" cy="19" r="7.5" fill="#4DD0E1" stroke="#FFFFFF" stroke-width="3.5"/>
<circle cx="19" cy="41" r="7.5" fill="#CE93D8" stroke="#FFFFFF" stroke-width="3.5"/>
<circle cx="45" cy="41" r="7.5" fill="#A5D6A7" stroke="#FFFFFF" stroke-width="3.5"/>
</svg>)svg";

// Drawn over shapes of any colour, hence the white rim. The chain sits in the upper part of the
// square because the hit box for a double click on it covers only the top 20 rows.
const char* const kLinkIconSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<g fill="none" stroke-linecap="round">
<rect x="3" y="5" width="16" height="12" rx="6" stroke="#FFFFFF" stroke-width="6"/>
<rect x="13" y="5" width="16" height="12" rx="6" stroke="#FFFFFF" stroke-width="6"/>
<rect x="3" y="5" width="16" height="12" rx="6" stroke="#1565C0" stroke-width="3"/>
<rect x="13" y="5" width="16" height="12" rx="6" stroke="#1E88E5" stroke-width="3"/>
<path d="M13.5 5 H13" stroke="#1565C0" stroke-width="3"/>
<path d="M19 11 V10" stroke="#1565C0" stroke-width="3"/>
</g>
</svg>)svg";

// The folded corner is painted after the sheet and shares its slanted edge from (15.5, 2.5) to
// (20.5, 7.5). With half of the 1.5 stroke added, the outline reaches 21.25 across and 22.25 down,
// so nothing is clipped by the 24 grid.
const char* const kNoteIconSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M4 2.5 H15.5 L20.5 7.5 V21.5 H4 Z" fill="#FFE082" stroke="#5D4037" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M15.5 2.5 V7.5 H20.5 Z" fill="#FFB300" stroke="#5D4037" stroke-width="1.5" stroke-linejoin="round"/>
<g stroke="#8D6E63" stroke-width="1.5" stroke-linecap="round">
<path d="M7.5 8.5 H12.5"/>
<path d="M7.5 12 H17"/>
<path d="M7.5 15.5 H17"/>
<path d="M7.5 19 H14"/>
</g>
</svg>)svg";

// A row added here is found by PictureSvg and listed by PictureNames without further changes,
// since Tables takes the length from sizeof.
const char* const kOtherPictures[][2] = {
    {"splash", kSplashSvg},
    {"app-icon", kAppIconSvg},
    {"icon-link", kLinkIconSvg},
    {"icon-note", kNoteIconSvg},
};

// A view of one picture table that owns nothing. A null rows pointer marks the end of the list,
// whatever count says.
struct Table {
    const char* const (*rows)[2];
    std::size_t count;
};

// Returns the first entry of a list that callers walk until rows is null. The null entry must
// therefore stay last: a table placed after it would never be searched, and without it the loops
// would run past the array.
const Table* Tables()
{
    // Static, so the list is filled on the first call and the returned pointer stays valid after
    // the function returns.
    static const Table tables[] = {
        {kRibbonPictures, kRibbonPictureCount},
        {kCursorPictures, kCursorPictureCount},
        {kOtherPictures, sizeof(kOtherPictures) / sizeof(kOtherPictures[0])},
        {nullptr, 0},
    };
    return tables;
}

// These match the width, height and viewBox of the splash SVG. SplashBitmap renders at scale 1, so
// they are also pixel sizes, and centring can use the width directly.
constexpr int kSplashWidth = 225;
constexpr int kSplashHeight = 223;
// Tops of the two text lines, inside the band the splash artwork keeps free.
constexpr int kNameTop = 150;
// The 34-pixel name font starting at 150 leads to 184, where this line begins; 13 more pixels end
// at 197, above the band's lower edge at 204 and the row of dots that starts at 205.
constexpr int kVersionTop = 184;

} // namespace

// Linear search with an exact, case-sensitive comparison. The first match wins, so a name repeated
// in a later table would be hidden by the earlier one. The result points into constant program
// data: the caller must not free it, and it stays valid for the whole run.
const char* PictureSvg(const wxString& name)
{
    for (const Table* t = Tables(); t->rows; ++t)
        for (std::size_t i = 0; i < t->count; ++i)
            if (name == t->rows[i][0])
                return t->rows[i][1];
    return nullptr;
}

wxBitmapBundle PictureBundle(const wxString& name, const wxSize& size)
{
    const char* svg = PictureSvg(name);
    // A null pointer must not reach FromSVG, so an unknown name ends here as an empty bundle that
    // callers detect with IsOk().
    if (!svg)
        return wxBitmapBundle();
    return wxBitmapBundle::FromSVG(svg, size);
}

wxBitmap PictureBitmap(const wxString& name, const wxSize& size, double scale)
{
    const wxBitmapBundle bundle = PictureBundle(name, size);
    if (!bundle.IsOk())
        return wxNullBitmap;
    // Each side is rounded to the nearest whole pixel by itself. The splash at scale 1.25 gives
    // 281.25 by 278.75, hence 281 x 279, so the proportions can shift by a fraction of a pixel.
    const wxSize physical(wxRound(size.x * scale), wxRound(size.y * scale));
    // The bundle keeps size as its default size, and wxWidgets derives the bitmap's scale factor
    // from the two: 40 physical pixels for a default of 32 gives 1.25.
    return bundle.GetBitmap(physical);
}

// Names come out in search order: ribbon, cursors, then the one-off pictures. Nothing is sorted or
// filtered, so a duplicated name would appear twice.
std::vector<wxString> PictureNames()
{
    std::vector<wxString> names;
    for (const Table* t = Tables(); t->rows; ++t)
        for (std::size_t i = 0; i < t->count; ++i)
            names.emplace_back(t->rows[i][0]);
    return names;
}

wxBitmap SplashBitmap(const wxString& version)
{
    wxBitmap bmp = PictureBitmap("splash", wxSize(kSplashWidth, kSplashHeight));
    // Leaves before a DC is attached, because an invalid bitmap cannot be drawn on. The caller
    // receives it as it is and can test IsOk().
    if (!bmp.IsOk())
        return bmp;

    // The DC draws straight into the pixels of bmp, so the text becomes part of the bitmap that is
    // returned.
    wxMemoryDC dc(bmp);
    // If no graphics context can be created, the splash is still returned, just without its text.
    // The context lives only inside this if, so it is destroyed, and its drawing finished, before
    // the DC lets go of the bitmap below.
    if (std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)}) {
        // Pixel sizes rather than points: the splash is a fixed-size picture, whatever the screen.
        const wxFont nameFont(wxFontInfo(wxSize(0, 34)).Family(wxFONTFAMILY_SWISS).Bold());
        // A width of 0 leaves the character width to the platform, which picks one to suit the
        // height.
        const wxFont versionFont(wxFontInfo(wxSize(0, 13)).Family(wxFONTFAMILY_SWISS));
        // Draws one line centred across the splash. A text 120.5 wide starts at (225 - 120.5) / 2
        // = 52.25, floored to 52 so that it begins on a whole pixel. A text wider than the splash
        // gets a negative start and is cut at both sides: 235 wide starts at -5.
        auto centred = [&](const wxString& text, const wxFont& font, const wxColour& colour,
                           int top) {
            // The font has to be set before measuring, since GetTextExtent uses the context's
            // current font.
            gc->SetFont(font, colour);
            double w = 0, h = 0;
            gc->GetTextExtent(text, &w, &h);
            gc->DrawText(text, std::floor((kSplashWidth - w) / 2), top);
        };
        centred("Vorlent", nameFont, wxColour(0x37, 0x47, 0x4F), kNameTop);
        centred("Version " + version, versionFont, wxColour(0x60, 0x7D, 0x8B), kVersionTop);
    }
    // Detaches the bitmap before it is handed out; on Windows a bitmap still selected into one DC
    // cannot be selected into another.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}
