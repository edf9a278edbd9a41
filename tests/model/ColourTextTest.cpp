// Colour texts must come back as the colour that was written.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include "document/ColourText.h"

// Checks ColourToText and ColourFromText against each other, then each alone: the writer by its
// exact output, the reader by a table of spellings and one text it must refuse.
TEST(ColourText, WrittenTextsReadBackToTheSameColour)
{
    const wxColour colours[] = {wxColour(0, 255, 255),
                                wxColour(147, 112, 219),
                                *wxBLACK,
                                *wxWHITE,
                                wxColour(10, 20, 30),
                                *wxRED,
                                wxColour(89, 226, 133),
                                wxColour(200, 100, 0)};
    for (const wxColour& c : colours) {
        wxColour back;
        ASSERT_TRUE(ColourFromText(ColourToText(c), back)) << ColourToText(c);
        EXPECT_EQ(back, c) << ColourToText(c);
    }
    // A round trip would pass with any spelling both sides agree on, so the written form is pinned
    // here: a lower-case name for two colours, rgb() with spaces after the commas for the third.
    EXPECT_EQ(ColourToText(wxColour(0, 255, 255)), "cyan");
    EXPECT_EQ(ColourToText(wxColour(147, 112, 219)), "medium orchid");
    EXPECT_EQ(ColourToText(wxColour(10, 20, 30)), "rgb(10, 20, 30)");
}

TEST(ColourText, AcceptsEveryStoredForm)
{
    // Names match in either case, and so do hex digits: #00ff7f gives 0, 255, 127.
    struct Case {
        const char* text;
        wxColour expected;
    } cases[] = {
        {"medium orchid", wxColour(147, 112, 219)},
        {"MEDIUM ORCHID", wxColour(147, 112, 219)},
        {"cyan", wxColour(0, 255, 255)},
        {"rgb(1, 2, 3)", wxColour(1, 2, 3)},
        {"#FF0000", wxColour(255, 0, 0)},
        {"#00ff7f", wxColour(0, 255, 127)},
    };
    for (const Case& c : cases) {
        wxColour out;
        ASSERT_TRUE(ColourFromText(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // Starts as blue so that a refused text which still wrote to its output would show.
    wxColour untouched(*wxBLUE);
    EXPECT_FALSE(ColourFromText("not a colour", untouched));
    EXPECT_EQ(untouched, *wxBLUE);
}
