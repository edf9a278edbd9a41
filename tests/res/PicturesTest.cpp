// The compiled-in pictures: every one must load, rasterise at the sizes the program asks for, keep
// its transparent background, and put the cursors' points where the hot spots are declared.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "res/Pictures.h"

namespace {

// The size each picture is drawn for, as the program asks for it.
wxSize DesignSize(const wxString& name)
{
    if (name == "splash")
        return wxSize(225, 223);
    if (name == "cursor-paint" || name == "icon-note")
        return wxSize(24, 24);
    return wxSize(32, 32);
}

wxImage Render(const wxString& name, const wxSize& size, double scale)
{
    const wxBitmap bmp = PictureBitmap(name, size, scale);
    return bmp.IsOk() ? bmp.ConvertToImage() : wxImage();
}

struct AlphaStats {
    int visible = 0;     // alpha > 0
    int transparent = 0; // alpha < 255
};

AlphaStats Alpha(const wxImage& img)
{
    AlphaStats s;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const unsigned char a = img.GetAlpha(x, y);
            s.visible += a > 0;
            s.transparent += a < 255;
        }
    return s;
}

// Every identifier of a ribbon button or picture button, page by page.
const int kRibbonIds[] = {
    6002, 6003, 6001, 6004, 6000, 6005, 6076,                         // Shapes
    5032, 5033, 6006, 6007, 6008, 6009, 6014, 6015, 6016, 6017, 6042, // Actions
    6045, 6046,                                                       // Colours
    6018, 6022, 6019, 6020, 6021,                                     // Cluster
    6074, 6072, 6073,                                                 // Connection
    6031, 6030, 6043, 6044, 6075, 6032, 6033, 6034, 6041, 6078,       // Model
    5010, 5013, 6088, 6023, 6024, 6025, 6026, 6060, 6061, 6077, 6120, //
    6050, 6010, 6011, 6012, 6013,                                     // Display
    6082, 6083, 6084, 6085, 6086, 6087,                               // Alignment
};

struct CursorCase {
    const char* name;
    int size;
    wxPoint hotSpot;
};

// The hot spots the canvas gives each cursor.
const CursorCase kCursors[] = {
    {"cursor-circle", 32, {0, 0}},   {"cursor-rectangle", 32, {0, 0}},
    {"cursor-hexagon", 32, {0, 0}},  {"cursor-roundrect", 32, {0, 0}},
    {"cursor-move", 32, {0, 0}},     {"cursor-flathex", 32, {5, 5}},
    {"cursor-delete", 32, {5, 5}},   {"cursor-hand", 32, {5, 5}},
    {"cursor-link", 32, {5, 5}},     {"cursor-breaklink", 32, {5, 5}},
    {"cursor-addnote", 32, {5, 5}},  {"cursor-erasenote", 32, {5, 5}},
    {"cursor-pointer", 32, {16, 0}}, {"cursor-paint", 24, {5, 5}},
};

} // namespace

TEST(Pictures, NamesAreUniqueAndCoverRibbonCursorsAndIcons)
{
    const std::vector<wxString> names = PictureNames();
    std::set<wxString> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a duplicate name hides the second picture";

    std::set<wxString> expectedRibbon;
    for (int id : kRibbonIds)
        expectedRibbon.insert(wxString::Format("ribbon-%d", id));
    std::set<wxString> expectedCursors;
    for (const CursorCase& c : kCursors)
        expectedCursors.insert(c.name);

    std::set<wxString> ribbon, cursors;
    for (const wxString& n : names) {
        if (n.StartsWith("ribbon-"))
            ribbon.insert(n);
        else if (n.StartsWith("cursor-"))
            cursors.insert(n);
    }
    EXPECT_EQ(ribbon, expectedRibbon);
    EXPECT_EQ(cursors, expectedCursors);
    for (const char* other : {"splash", "app-icon", "icon-link", "icon-note"})
        EXPECT_TRUE(unique.count(other)) << other;
}

TEST(Pictures, EveryPictureRendersAtItsSizeOnEveryScale)
{
    for (const wxString& name : PictureNames()) {
        SCOPED_TRACE(name.utf8_string());
        ASSERT_NE(PictureSvg(name), nullptr);
        const wxSize size = DesignSize(name);
        EXPECT_TRUE(PictureBundle(name, size).IsOk());

        for (double scale : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(scale);
            const wxImage img = Render(name, size, scale);
            ASSERT_TRUE(img.IsOk());
            EXPECT_EQ(img.GetWidth(), wxRound(size.x * scale));
            EXPECT_EQ(img.GetHeight(), wxRound(size.y * scale));
            ASSERT_TRUE(img.HasAlpha());
            const AlphaStats a = Alpha(img);
            EXPECT_GT(a.visible, 0) << "nothing was drawn";
            // At 1.5 the splash's last column is only half covered, which is fine.
            if (name == "splash" && scale != 1.5) {
                EXPECT_EQ(a.transparent, 0) << "the splash window has no transparent parts";
            } else if (name != "splash") {
                EXPECT_GT(a.transparent, 0) << "the background must stay transparent";
            }
        }
    }
}

// The rasteriser silently drops what it does not know, so a picture using such a feature would
// lose parts without any error. The declared size must be the design size too: the bundle scales
// by the smaller ratio without centring, so a mismatch would leave an empty strip.
TEST(Pictures, SvgTextUsesOnlyWhatTheRasteriserDraws)
{
    const char* unsupported[] = {"<text",  "<use",   "<filter", "<mask", "clip-path", "clipPath",
                                 "class=", "<style", "<image",  "href=", "<symbol",   "<pattern"};
    for (const wxString& name : PictureNames()) {
        SCOPED_TRACE(name.utf8_string());
        const std::string svg = PictureSvg(name);
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << "the text must start with the svg element";
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        for (const char* token : unsupported)
            EXPECT_EQ(svg.find(token), std::string::npos) << token;

        const wxSize size = DesignSize(name);
        const std::string dims =
            "width=\"" + std::to_string(size.x) + "\" height=\"" + std::to_string(size.y) + "\"";
        if (name != "app-icon") {
            EXPECT_NE(svg.find(dims), std::string::npos) << "expected " << dims;
        }
    }
}

// Ribbon pictures keep their margin: nothing may touch the outermost ring of pixels, or it would
// be cut off at the button's edge and look clipped next to its neighbours.
TEST(Pictures, RibbonPicturesKeepATransparentMargin)
{
    for (int id : kRibbonIds) {
        const wxString name = wxString::Format("ribbon-%d", id);
        SCOPED_TRACE(name.utf8_string());
        for (double scale : {1.0, 2.0}) {
            const wxImage img = Render(name, wxSize(32, 32), scale);
            ASSERT_TRUE(img.IsOk());
            const int last = img.GetWidth() - 1;
            int touching = 0;
            for (int i = 0; i <= last; ++i)
                touching += (img.GetAlpha(i, 0) > 0) + (img.GetAlpha(i, last) > 0) +
                            (img.GetAlpha(0, i) > 0) + (img.GetAlpha(last, i) > 0);
            EXPECT_EQ(touching, 0) << "at scale " << scale;
        }
        // At 16 pixels the picture must still show something substantial.
        const wxImage small = Render(name, wxSize(32, 32), 0.5);
        ASSERT_TRUE(small.IsOk());
        EXPECT_EQ(small.GetWidth(), 16);
        EXPECT_GT(Alpha(small).visible, 16);
    }
}

// The cursor's point must be drawn on the hot spot, and the corner opposite the point left
// clear so the cursor does not hide what lies under it.
TEST(Pictures, CursorPointsSitOnTheirHotSpots)
{
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.name);
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            const wxImage img = Render(c.name, wxSize(c.size, c.size), scale);
            ASSERT_TRUE(img.IsOk());
            const int hx = wxRound(c.hotSpot.x * scale);
            const int hy = wxRound(c.hotSpot.y * scale);
            const int a = img.GetAlpha(hx, hy);
            EXPECT_GE(a, 128) << "hot spot pixel is not drawn";
            // The point itself is dark, not only the white rim around it.
            if (a >= 128) {
                EXPECT_LT(img.GetRed(hx, hy) + img.GetGreen(hx, hy) + img.GetBlue(hx, hy), 3 * 200);
            }
            // A cross or arrow, not a blob: somewhere near the hot spot is see-through.
            int clearNearby = 0;
            const int reach = wxRound(4 * scale);
            for (int y = std::max(0, hy - reach); y <= hy + reach && y < img.GetHeight(); ++y)
                for (int x = std::max(0, hx - reach); x <= hx + reach && x < img.GetWidth(); ++x)
                    clearNearby += img.GetAlpha(x, y) == 0;
            EXPECT_GT(clearNearby, 0);
        }
    }
}

TEST(Pictures, AppIconRendersAtEveryWindowIconSize)
{
    for (int side : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        const wxImage img = Render("app-icon", wxSize(side, side), 1.0);
        ASSERT_TRUE(img.IsOk());
        EXPECT_EQ(img.GetSize(), wxSize(side, side));
        ASSERT_TRUE(img.HasAlpha());
        // A hexagon: the corners are empty, the centre is solid.
        EXPECT_EQ(img.GetAlpha(0, 0), 0);
        EXPECT_EQ(img.GetAlpha(side - 1, side - 1), 0);
        EXPECT_EQ(img.GetAlpha(side / 2, side / 2), 255);
        // The network inside shows as light pixels on the hexagon even at the smallest size.
        int light = 0;
        for (int y = side / 4; y < side * 3 / 4; ++y)
            for (int x = side / 4; x < side * 3 / 4; ++x)
                light +=
                    img.GetAlpha(x, y) == 255 && img.GetRed(x, y) > 200 && img.GetGreen(x, y) > 200;
        EXPECT_GT(light, 0);
    }
}

TEST(Pictures, UnknownNamesGiveNothing)
{
    for (const char* name : {"", "ribbon-9999", "RIBBON-6002", "ribbon-", "cursor", "splash "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PictureSvg(name), nullptr);
        EXPECT_FALSE(PictureBundle(name, wxSize(32, 32)).IsOk());
        EXPECT_FALSE(PictureBitmap(name, wxSize(32, 32)).IsOk());
        EXPECT_FALSE(PictureBitmap(name, wxSize(32, 32), 2.0).IsOk());
    }
}

// The splash artwork leaves rows 146 to 204 free; the name and the version line go there and
// nowhere else.
TEST(Pictures, SplashWritesNameAndVersionIntoItsBand)
{
    const wxImage art = Render("splash", wxSize(225, 223), 1.0);
    const wxBitmap bmp = SplashBitmap("1.7.0");
    ASSERT_TRUE(bmp.IsOk());
    const wxImage img = bmp.ConvertToImage();
    ASSERT_EQ(img.GetSize(), wxSize(225, 223));
    ASSERT_EQ(art.GetSize(), img.GetSize());

    auto differs = [](const wxImage& a, const wxImage& b, int x, int y) {
        return std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                   std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                   std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) >
               30;
    };

    int changedInBand = 0, changedOutside = 0;
    std::set<unsigned long> bandColours;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const bool inBand = y >= 146 && y <= 204;
            if (differs(art, img, x, y))
                (inBand ? changedInBand : changedOutside)++;
            if (inBand)
                bandColours.insert((img.GetRed(x, y) << 16) | (img.GetGreen(x, y) << 8) |
                                   img.GetBlue(x, y));
        }
    EXPECT_GT(changedInBand, 200) << "no text was drawn";
    EXPECT_EQ(changedOutside, 0) << "text ran over the artwork";
    EXPECT_GT(bandColours.size(), 10u);

    // The version line really carries the version.
    const wxImage other = SplashBitmap("22.0.9").ConvertToImage();
    int versionDiff = 0;
    for (int y = 146; y <= 204; ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            versionDiff += differs(img, other, x, y);
    EXPECT_GT(versionDiff, 10);
}
