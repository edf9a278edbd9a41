// Kept text measurements must answer exactly what the toolkit answers, for every font and scale,
// and the centred label drawn from them must be the toolkit's label, pixel for pixel.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

#include "TestSupport.h"
#include "model/Model.h"
#include "shapes/ElementFactory.h"
#include "shapes/Shape.h"
#include "shapes/TextMeasure.h"

namespace {

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

wxFont FontOf(int points, bool bold)
{
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(bold));
}

} // namespace

TEST(TextMeasure, CentredLabelPaintsWhatTheToolkitsLabelPaints)
{
    const wxString texts[] = {
        "idea",
        "market growth\ncustomer risk\nvision",
        "first\n\nafter an empty line",
        "\nstarts with a break",
        "ends with a break\n",
        "Supercalifragilisticexpialidocious",
    };
    const double scales[] = {1.0, 0.35, 0.5, 0.9083, 2.0};
    // Odd and even widths and heights, so that every halving in the placement is exercised.
    const wxRect rects[] = {wxRect(20, 30, 181, 120), wxRect(15, 11, 60, 41)};
    for (const wxString& text : texts)
        for (double scale : scales)
            for (const wxRect& rect : rects)
                for (bool bold : {false, true}) {
                    auto draw = [&](bool ours) {
                        return testsupport::DrawOnWhite(
                            [&](wxDC& dc, wxGraphicsContext*) {
                                dc.SetUserScale(scale, scale);
                                dc.SetFont(FontOf(12, bold));
                                dc.SetTextForeground(*wxBLACK);
                                if (ours)
                                    DrawCentredLabel(dc, text, rect);
                                else
                                    dc.DrawLabel(text, wxNullBitmap, rect,
                                                 wxALIGN_CENTRE_HORIZONTAL |
                                                     wxALIGN_CENTRE_VERTICAL);
                            },
                            wxSize(500, 400));
                    };
                    const wxImage toolkit = draw(false);
                    ForgetMeasuredText();
                    const wxImage measuring = draw(true);
                    const wxImage kept = draw(true);
                    const std::string where = "\"" + text.utf8_string() + "\" at " +
                                              std::to_string(scale) + (bold ? " bold" : "");
                    EXPECT_TRUE(SameImage(toolkit, measuring)) << where;
                    EXPECT_TRUE(SameImage(toolkit, kept)) << where << " from kept answers";
                }
}

// A one-line text is shaped without a layout of its own; it must measure and draw exactly as
// the toolkit's layout does, for Latin letters beyond ASCII, kerning pairs, blanks and marks, in
// every style and family, at odd scales and at places between pixels. A text that needs a
// layout (other scripts, a tab, a soft hyphen) is left to one and gives the same.
TEST(TextMeasure, ShapedLinesMeasureAndDrawAsTheToolkitsLayouts)
{
    const wxString shaped[] = {"box 17",
                               "AV Wa To LT yy ff fi",
                               "  blanks around  ",
                               "{[(|)]}~!@#$%^&*_+-=;:'\",.<>/?`",
                               wxString::FromUTF8("d\xc3\xa9j\xc3\xa0 \xc5\x81\xc3\xb3\x64\xc5\xba "
                                                  "\xc5\x92uvre \xc3\x9f"),
                               "Supercalifragilisticexpialidocious"};
    const wxString laidOut[] = {wxString::FromUTF8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc"),
                                wxString::FromUTF8("\xe6\xbc\xa2\xe5\xad\x97 kanji"), "tab\tstop",
                                wxString::FromUTF8("soft\xc2\xadhyphen")};
    wxFont italic = FontOf(14, false);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    const wxFont fonts[] = {FontOf(12, false),
                            FontOf(12, true),
                            italic,
                            FontOf(33, false),
                            FontOf(3, false),
                            wxFont(wxFontInfo(11).Family(wxFONTFAMILY_ROMAN)),
                            wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE))};
    const double scales[] = {1.0, 0.3601, 0.5, 0.7777, 1.5, 3.3};
    const size_t before = ShapedTextCount();
    auto check = [&](const wxString& text) {
        for (const wxFont& font : fonts)
            for (double scale : scales) {
                auto draw = [&](bool ours, wxSize* extent) {
                    return testsupport::DrawOnWhite(
                        [&](wxDC& dc, wxGraphicsContext*) {
                            dc.SetUserScale(scale, scale);
                            dc.SetFont(font);
                            dc.SetTextForeground(wxColour(20, 40, 160));
                            // Between pixels once scaled.
                            const wxCoord x = 7, y = 13;
                            if (ours) {
                                *extent = MeasuredTextExtent(dc, text);
                                DrawTextLine(dc, text, x, y);
                            } else {
                                *extent = dc.GetTextExtent(text);
                                dc.DrawText(text, x, y);
                            }
                        },
                        wxSize(700, 160));
                };
                const std::string where = "\"" + text.utf8_string() + "\" in " +
                                          font.GetNativeFontInfoDesc().utf8_string() + " at " +
                                          std::to_string(scale);
                wxSize toolkitSize, ourSize, keptSize;
                const wxImage toolkit = draw(false, &toolkitSize);
                ForgetMeasuredText();
                const wxImage ours = draw(true, &ourSize);
                const wxImage kept = draw(true, &keptSize);
                EXPECT_EQ(ourSize, toolkitSize) << where;
                EXPECT_EQ(keptSize, toolkitSize) << where << " from kept answers";
                EXPECT_TRUE(SameImage(toolkit, ours)) << where;
                EXPECT_TRUE(SameImage(toolkit, kept)) << where << " from kept answers";
            }
    };
    for (const wxString& text : shaped)
        check(text);
    // Each shaped once for each font and scale, and found again the second time.
    EXPECT_EQ(ShapedTextCount() - before, std::size(shaped) * std::size(fonts) * std::size(scales));
    const size_t shapedSoFar = ShapedTextCount();
    for (const wxString& text : laidOut)
        check(text);
    EXPECT_EQ(ShapedTextCount(), shapedSoFar);
    ForgetMeasuredText();
}

TEST(TextMeasure, KeptAnswersBelongToTheirFontAndScale)
{
    ForgetMeasuredText();
    wxBitmap bmp(50, 50, 24);
    wxMemoryDC dc(bmp);
    struct Case {
        int points;
        bool bold;
        double scale;
    } cases[] = {{12, false, 1.0}, {12, true, 1.0},  {18, true, 1.0},
                 {12, false, 0.4}, {12, false, 2.5}, {30, false, 0.35}};
    // Twice round, alternating fonts and scales: a key that left anything out would hand one
    // case the answer of another on the second round.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            dc.SetUserScale(c.scale, c.scale);
            dc.SetFont(FontOf(c.points, c.bold));
            for (const char* text : {"customer risk", "W", "a"})
                EXPECT_EQ(MeasuredTextExtent(dc, text), dc.GetTextExtent(text))
                    << c.points << (c.bold ? " bold at " : " at ") << c.scale << " round " << round;
            for (const char* text : {"two\nlines", "\nafter a break", "gap\n\nbelow", "end\n"}) {
                wxCoord w = 0, h = 0, line = 0, tw = 0, th = 0, tline = 0;
                MeasuredMultiLineExtent(dc, text, &w, &h, &line);
                dc.GetMultiLineTextExtent(text, &tw, &th, &tline);
                EXPECT_EQ(wxSize(w, h), wxSize(tw, th)) << text << " at " << c.scale;
                EXPECT_EQ(line, tline) << text << " at " << c.scale;
            }
        }
    EXPECT_GT(MeasuredTextCount(), 0u);
    ForgetMeasuredText();
    EXPECT_EQ(MeasuredTextCount(), 0u);
}

// A vector picture places its texts by what a measuring context answers; the kept layouts must
// answer the same, descent included, for every font and text, and a second time from the store.
TEST(TextMeasure, UnscaledAnswersAreTheMeasuringContexts)
{
    ForgetMeasuredText();
    std::unique_ptr<wxGraphicsContext> gc(NewMeasuringContext());
    ASSERT_TRUE(gc);
    wxFont underlined = FontOf(12, false);
    underlined.SetUnderlined(true);
    wxFont italic = FontOf(14, false);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    const wxFont fonts[] = {FontOf(10, false), FontOf(12, true), FontOf(33, false),
                            FontOf(1, false),  underlined,       italic};
    const wxString texts[] = {
        "box 17",    "Mg",
        "W",         "two\nlines",
        "tab\tstop", wxString::FromUTF8("d\xc3\xa9j\xc3\xa0 \xe6\xbc\xa2\xe5\xad\x97")};
    for (int round = 0; round < 2; ++round)
        for (const wxFont& font : fonts)
            for (const wxString& text : texts) {
                double w = -1, h = -1, descent = -1, tw = 0, th = 0, tdescent = 0, tlead = 0;
                MeasureUnscaledText(font, text, &w, &h, &descent);
                gc->SetFont(font, *wxBLACK);
                gc->GetTextExtent(text, &tw, &th, &tdescent, &tlead);
                const std::string what =
                    text.utf8_string() + " in " + font.GetNativeFontInfoDesc().utf8_string();
                EXPECT_EQ(w, tw) << what;
                EXPECT_EQ(h, th) << what;
                EXPECT_EQ(descent, tdescent) << what;
            }
    ForgetMeasuredText();
}

// Sizes laid out ahead on the other thread are the ones the measuring context's own layouts
// give, and a text it has laid out is not laid out again where it is measured; one it was not
// given, or in a font it leaves alone (underlined), is measured as ever.
TEST(TextMeasure, TextsLaidOutAheadAnswerAsTheMeasuringContext)
{
    wxFont underlined = FontOf(12, false);
    underlined.SetUnderlined(true);
    wxFont italic = FontOf(14, false);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    wxString tabs;
    for (int i = 0; i < 100; ++i)
        tabs += "a\t";
    const wxString hostile[] = {"box 17",
                                "Mg",
                                "two\nlines",
                                "tab\tstop",
                                tabs,
                                wxString::FromUTF8("d\xc3\xa9j\xc3\xa0 \xe6\xbc\xa2\xe5\xad\x97"),
                                wxString::FromUTF8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc"),
                                wxString::FromUTF8("\xf0\x9f\x98\x80 emoji")};
    std::vector<TextsLaidOutAhead::Text> given;
    for (const wxFont& font : {ElementBaseFont(), ElementFont(12, true), FontOf(33, false),
                               FontOf(1, false), italic, underlined})
        for (const wxString& text : hostile)
            given.push_back({text, font});
    struct Answer {
        double w = -1, h = -1, descent = -1;
        wxSize extent;
    };
    auto measure = [](const TextsLaidOutAhead::Text& t) {
        Answer a;
        MeasureUnscaledText(t.font, t.text, &a.w, &a.h, &a.descent);
        MeasuringDC().SetFont(t.font);
        a.extent = MeasuredTextExtent(MeasuringDC(), t.text);
        return a;
    };
    ForgetMeasuredText();
    std::vector<Answer> expected;
    for (const auto& t : given)
        expected.push_back(measure(t));
    ForgetMeasuredText();

    TextsLaidOutAhead ahead(given);
    ahead.Wait();
    const size_t laidOut = LaidOutTextCount();
    for (size_t i = 0; i < given.size(); ++i) {
        const Answer a = measure(given[i]);
        const std::string what = given[i].text.utf8_string() + " in " +
                                 given[i].font.GetNativeFontInfoDesc().utf8_string();
        EXPECT_EQ(a.w, expected[i].w) << what;
        EXPECT_EQ(a.h, expected[i].h) << what;
        EXPECT_EQ(a.descent, expected[i].descent) << what;
        EXPECT_EQ(a.extent, expected[i].extent) << what;
    }
    // Every underlined text (two single lines among them) is laid out here; no other is.
    EXPECT_EQ(LaidOutTextCount(), laidOut + std::size(hostile));
    measure({"not given", ElementBaseFont()});
    EXPECT_EQ(LaidOutTextCount(), laidOut + std::size(hostile) + 1);
    ForgetMeasuredText();
}

// Texts given one by one while the thread works (as a model being read gives them) are answered
// as the measuring context answers them, whether the thread had them ready, was laying them out
// as they were asked for, or had gone to sleep waiting for more; once it has been through them,
// none is laid out again where it is measured. One given after the last is left to the caller,
// and a thread never told there are no more does not hold up its end.
TEST(TextMeasure, TextsGivenWhileTheThreadWorksAreAnsweredAsTheMeasuringContext)
{
    std::vector<TextsLaidOutAhead::Text> given;
    for (int i = 0; i < 600; ++i)
        given.push_back({wxString::Format("idea %d of the %s", i, i % 3 ? "plan" : "risks"),
                         i % 2 ? ElementBaseFont() : ElementFont(8 + i % 7, i % 5 == 0)});
    auto measure = [](const TextsLaidOutAhead::Text& t) {
        double w = -1, h = -1, descent = -1;
        MeasureUnscaledText(t.font, t.text, &w, &h, &descent);
        return std::make_tuple(w, h, descent);
    };
    ForgetMeasuredText();
    std::vector<std::tuple<double, double, double>> expected;
    for (const auto& t : given)
        expected.push_back(measure(t));
    ForgetMeasuredText();

    {
        TextsLaidOutAhead ahead;
        for (size_t i = 0; i < given.size(); ++i) {
            ahead.Add(given[i].text, given[i].font);
            // Now and then the thread runs dry and sleeps; now and then a text is asked for
            // at once, most likely while the thread is laying it out.
            if (i % 100 == 99)
                wxMilliSleep(20);
            if (i % 7 == 3) {
                EXPECT_EQ(measure(given[i]), expected[i]) << given[i].text;
            }
        }
        ahead.Wait();
        const size_t laidOut = LaidOutTextCount();
        for (size_t i = 0; i < given.size(); ++i)
            EXPECT_EQ(measure(given[i]), expected[i]) << given[i].text;
        EXPECT_EQ(LaidOutTextCount(), laidOut);
        ahead.Add("after the last", ElementBaseFont());
        measure({"after the last", ElementBaseFont()});
        EXPECT_EQ(LaidOutTextCount(), laidOut + 1);
    }
    ForgetMeasuredText();
    {
        TextsLaidOutAhead open;
        for (const auto& t : given)
            open.Add(t.text, t.font);
    }
    ForgetMeasuredText();
}

// The element fonts are shared: a shape that changes its copy (its size, its weight) must leave
// the shared font, and every other shape's copy, as they were.
TEST(TextMeasure, ElementFontsAreTheFontsTheyStandFor)
{
    for (int points : {1, 10, 12, 48})
        for (bool bold : {false, true})
            EXPECT_EQ(ElementFont(points, bold), FontOf(points, bold)) << points << bold;
    EXPECT_EQ(ElementFont(0, false), FontOf(1, false));
    EXPECT_EQ(ElementBaseFont(), FontOf(10, false));

    wxFont mine = ElementBaseFont();
    const wxFont other = ElementBaseFont();
    mine.SetPointSize(30);
    mine.SetWeight(wxFONTWEIGHT_BOLD);
    EXPECT_EQ(other, FontOf(10, false));
    EXPECT_EQ(ElementBaseFont(), FontOf(10, false));
    EXPECT_EQ(mine, FontOf(30, true));
}

TEST(TextMeasure, GraphicsContextAnswersFollowItsTransform)
{
    ForgetMeasuredText();
    wxBitmap bmp(50, 50, 24);
    wxMemoryDC dc(bmp);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    const wxFont font = FontOf(12, false);
    gc->SetFont(font, *wxBLACK);
    for (int round = 0; round < 2; ++round)
        for (double scale : {1.0, 0.35, 3.0}) {
            gc->PushState();
            gc->Scale(scale, scale);
            double w = 0, h = 0, tw = 0, th = 0;
            MeasuredTextExtent(dc, gc.get(), font, "label", &w, &h);
            gc->GetTextExtent("label", &tw, &th);
            EXPECT_DOUBLE_EQ(w, tw) << scale;
            EXPECT_DOUBLE_EQ(h, th) << scale;
            gc->PopState();
        }
}

namespace {

// The box around every pixel that is not white, or an empty box.
wxRect InkBox(const wxImage& img)
{
    int left = img.GetWidth(), top = img.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const unsigned char* p = img.GetData() + (size_t(y) * img.GetWidth() + x) * 3;
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

} // namespace

// Turned text is laid out before the turn, so that every angle does not need a font of its own:
// unturned it is exactly the toolkit's text, turned it covers what the toolkit's turned text
// covers, give or take the hinting of a pixel or two.
TEST(TextMeasure, TurnedTextLandsWhereTheToolkitTurnsIt)
{
    const wxFont font = FontOf(12, false);
    for (double scale : {1.0, 0.5})
        for (double angle : {0.0, 0.3, -0.8, 1.5708, 2.5}) {
            auto draw = [&](bool ours) {
                return testsupport::DrawOnWhite(
                    [&](wxDC& dc, wxGraphicsContext* gc) {
                        gc->Scale(scale, scale);
                        if (ours) {
                            DrawTurnedText(dc, gc, font, *wxBLACK, "a label on an arrow",
                                           wxPoint2DDouble(300, 250), angle, -60, -20);
                        } else {
                            gc->SetFont(font, *wxBLACK);
                            gc->PushState();
                            gc->Translate(300, 250);
                            gc->Rotate(angle);
                            gc->DrawText("a label on an arrow", -60, -20);
                            gc->PopState();
                        }
                    },
                    wxSize(600, 500));
            };
            const wxImage toolkit = draw(false);
            const wxImage ours = draw(true);
            const wxRect a = InkBox(toolkit), b = InkBox(ours);
            ASSERT_FALSE(a.IsEmpty()) << angle;
            if (angle == 0.0) {
                EXPECT_TRUE(SameImage(toolkit, ours)) << "at scale " << scale;
                continue;
            }
            EXPECT_LE(std::abs(a.x - b.x), 2) << angle << " at " << scale;
            EXPECT_LE(std::abs(a.y - b.y), 2) << angle << " at " << scale;
            EXPECT_LE(std::abs(a.GetRight() - b.GetRight()), 2) << angle << " at " << scale;
            EXPECT_LE(std::abs(a.GetBottom() - b.GetBottom()), 2) << angle << " at " << scale;
        }
    EXPECT_GT(KeptLayoutCount(), 0u);
}

// Wrapping measures the whole text first and stops there when it fits; it must break exactly
// where trying every line, word by word, breaks.
TEST(TextMeasure, WrappingBreaksWhereTryingEveryLineBreaks)
{
    auto reference = [](wxDC& dc, const wxString& text, int width) {
        wxString result, line;
        for (const wxString& word : wxStringTokenize(text, " ", wxTOKEN_STRTOK)) {
            const wxString candidate = line.empty() ? word : line + " " + word;
            if (dc.GetTextExtent(candidate).x > width && !line.empty()) {
                result += (result.empty() ? "" : "\n") + line;
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty())
            result += (result.empty() ? "" : "\n") + line;
        return result;
    };
    wxBitmap bmp(50, 50, 24);
    wxMemoryDC dc(bmp);
    Shape shape(wxPoint(100, 100), 0, nullptr);
    const char* texts[] = {"idea market growth",
                           "  spaced   out  words ",
                           "one",
                           "",
                           "Supercalifragilisticexpialidocious and more",
                           "a b c d e f g h i j k l m n o p"};
    for (double scale : {1.0, 0.35, 0.6})
        for (int width : {20, 60, 120, 175, 400})
            for (const char* text : texts) {
                dc.SetUserScale(scale, scale);
                dc.SetFont(FontOf(12, false));
                EXPECT_EQ(shape.WrapText(dc, text, width), reference(dc, text, width))
                    << "\"" << text << "\" in " << width << " at " << scale;
            }
}

// Every zoom asks the font map for new sizes, so after many zooms it is told to start afresh:
// texts drawn after that are the same pixels as before, and the same as the toolkit's.
TEST(TextMeasure, AfterManyZoomsTheFontMapStartsAfreshAndTextsAreUnchanged)
{
    auto label = [](bool ours) {
        return testsupport::DrawOnWhite(
            [&](wxDC& dc, wxGraphicsContext*) {
                dc.SetFont(FontOf(12, false));
                dc.SetTextForeground(*wxBLACK);
                const wxRect rect(10, 10, 200, 80);
                if (ours)
                    DrawCentredLabel(dc, "market growth\ncustomer", rect);
                else
                    dc.DrawLabel("market growth\ncustomer", wxNullBitmap, rect,
                                 wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
            },
            wxSize(220, 100));
    };
    const wxImage before = label(true);
    const int resets = FontCacheResets();
    for (int step = 0; step < 100; ++step)
        testsupport::DrawOnWhite(
            [&](wxDC& dc, wxGraphicsContext*) {
                dc.SetUserScale(0.3 + step * 0.01, 0.3 + step * 0.01);
                dc.SetFont(FontOf(12, false));
                DrawTextLine(dc, "zooming", 5, 5);
            },
            wxSize(60, 30));
    EXPECT_GT(FontCacheResets(), resets);
    EXPECT_TRUE(SameImage(label(true), before));
    EXPECT_TRUE(SameImage(label(false), before));
}

TEST(TextMeasure, TextFarBeyondWhatFontsTakeIsDrawnAndLeavesTheFontsWorking)
{
    auto darkPixels = [](const wxImage& image) {
        size_t dark = 0;
        const unsigned char* p = image.GetData();
        for (size_t i = 0; i < size_t(image.GetWidth()) * image.GetHeight(); ++i, p += 3)
            dark += p[0] < 128 && p[1] < 128 && p[2] < 128;
        return dark;
    };
    auto label = [&](double scale, int points, const wxString& text) {
        return testsupport::DrawOnWhite(
            [&](wxDC& dc, wxGraphicsContext*) {
                dc.SetUserScale(scale, scale);
                dc.SetFont(FontOf(points, false));
                dc.SetTextForeground(*wxBLACK);
                DrawCentredLabel(dc, text, wxRect(0, 0, 4, 4));
            },
            wxSize(400, 300));
    };
    const size_t before = darkPixels(label(1, 12, "idea"));
    ASSERT_GT(before, 0u);
    // A 12-point text at 100 times (a zoom a file may ask for) and a 100-point one at 30: a
    // stroke of the glyph covers part of the picture.
    EXPECT_GT(darkPixels(label(100, 12, "I")), 1000u);
    EXPECT_GT(darkPixels(label(30, 100, "I")), 1000u);
    // A turned label as an arrow carries it.
    const wxImage turned = testsupport::DrawOnWhite(
        [&](wxDC& dc, wxGraphicsContext* gc) {
            gc->Scale(100, 100);
            // The letter's middle, about 9 units below and 3 right of where it starts, on
            // the picture's top left.
            DrawTurnedText(dc, gc, FontOf(12, false), *wxBLACK, "I", wxPoint2DDouble(1, 1), 0.1, -3,
                           -9);
        },
        wxSize(400, 300));
    EXPECT_GT(darkPixels(turned), 1000u);
    // The fonts still draw the ordinary text afterwards.
    EXPECT_EQ(darkPixels(label(1, 12, "idea")), before);
}

// What the toolkit is given of a text: untouched for every ordinary text, tabs beyond what
// Pango lays out in reasonable time turned into spaces to the next eighth column, and no line
// longer than can be seen.
TEST(TextMeasure, TextToShowTamesOnlyWhatTheToolkitCannotTake)
{
    const wxString manyTabs = "a" + wxString('\t', kMaxLaidOutTabs + 1) + "b";
    const struct {
        const char* name;
        wxString text;
        wxString shown;
    } cases[] = {
        {"plain", "an idea", "an idea"},
        {"a few tabs", "col\tcol\t\tcol", "col\tcol\t\tcol"},
        {"as many tabs as are laid out", wxString('\t', kMaxLaidOutTabs) + "x",
         wxString('\t', kMaxLaidOutTabs) + "x"},
        {"one tab too many", manyTabs, "a" + wxString(' ', 7 + 8 * kMaxLaidOutTabs) + "b"},
        {"only that line", "ab\tc\n" + manyTabs,
         "ab\tc\na" + wxString(' ', 7 + 8 * kMaxLaidOutTabs) + "b"},
        {"a long line", wxString('x', kMaxShownLine + 5) + "\nnext",
         wxString('x', kMaxShownLine) + "\nnext"},
        {"a thousand short lines", wxString('\n', 999) + "x", wxString('\n', 999) + "x"},
        // No more lines than any element can show: 2,000.
        {"tens of thousands of lines", wxString('\n', 30000), wxString('\n', 1999)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToShow(c.text), c.shown) << c.name;
}

// Texts that took minutes to lay out (100,000 tabs, a run of 100,000 blanks, which the word
// wrap took time with the square of) are drawn by every element kind in the time a test allows;
// the test's time limit fails a hang.
TEST(TextMeasure, HostileTextsAreDrawnByEveryKind)
{
    Model model;
    const wxString texts[] = {"a" + wxString('\t', 100000) + "b", "a" + wxString(' ', 100000) + "b",
                              wxString('w', 100000), wxString('\t', 50000) + "\n" + "x"};
    for (const wxString& text : texts) {
        std::vector<std::unique_ptr<Shape>> elements;
        for (ElementKind kind : {ElementKind::Rectangle, ElementKind::Hexagon, ElementKind::Circle,
                                 ElementKind::Title, ElementKind::Line}) {
            elements.emplace_back(NewElement(kind, wxPoint(150, 120), 0, &model));
            elements.back()->text = text;
        }
        const wxImage image = testsupport::DrawOnWhite(
            [&](wxDC& dc, wxGraphicsContext* gc) {
                for (auto& e : elements)
                    e->Draw(dc, gc);
            },
            wxSize(400, 300));
        EXPECT_TRUE(image.IsOk());
    }
}
