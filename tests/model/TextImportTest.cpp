// Shapes from lines of text, reading a text file's bytes, and a model written out as text.
#include <random>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "TestSupport.h"
#include "document/Grouping.h"
#include "document/ShapeXml.h"
#include "document/TextImport.h"
#include "model/Model.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

namespace {

// Turns lines of text into shapes, decodes the bytes of text files into such lines, and writes a
// model out as text. The import tests check which lines become shapes, where these land, and how
// numbering, selection and undo treat the batch. Placement is compared with a second model that is
// filled one shape at a time. The decoding test needs no model, and the export tests compare the
// whole text, tabs and line ends included.
class TextImport : public ModelTest {};

std::vector<wxString> Lines(std::initializer_list<const char*> texts)
{
    std::vector<wxString> lines;
    for (const char* t : texts)
        lines.push_back(wxString::FromUTF8(t));
    return lines;
}

// Copies the pointers so that shapes can be indexed. The model still owns the shapes, so the
// result is stale once they are destroyed.
std::vector<Shape*> ShapesOf(Model* m)
{
    return std::vector<Shape*>(m->shapes.begin(), m->shapes.end());
}

} // namespace

TEST_F(TextImport, EmptyLinesAreSkippedAndEverythingElseKeptAsWritten)
{
    AddShapesFromLines(model, Lines({"A", "", "B", "   ", "\t\tdeep"}), ChoiceRectangle, false);
    const std::vector<Shape*> shapes = ShapesOf(model);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0]->text, "A");
    EXPECT_EQ(shapes[1]->text, "B");
    EXPECT_EQ(shapes[2]->text, "   ");
    EXPECT_EQ(shapes[3]->text, "\t\tdeep");
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Numbers count the shapes made, not the lines read: "B" is the third line but gets number
        // 2.
        EXPECT_EQ(shapes[i]->number, static_cast<int>(i) + 1);
        EXPECT_EQ(shapes[i]->model, model);
        EXPECT_FALSE(shapes[i]->selected);
    }
    EXPECT_TRUE(model->modified);
    EXPECT_TRUE(model->selection.empty());

    // One batch is one undo step.
    model->Undo();
    EXPECT_TRUE(model->shapes.empty());
}

TEST_F(TextImport, AnEmptyListChangesNothing)
{
    AddShapesFromLines(model, {}, ChoicePointyHexagon, true);
    EXPECT_TRUE(model->shapes.empty());
    EXPECT_FALSE(model->modified);
    // An empty batch must not leave an undo step that would undo nothing.
    EXPECT_FALSE(model->undoHistory.CanUndo());
}

TEST_F(TextImport, EachChoiceMakesItsKindInARowFromItsCreationPoint)
{
    struct Case {
        int choice;
        const char* kind;
        int style;
        wxPoint creation;
    };
    const Case cases[] = {
        {ChoicePointyHexagon, "HEX", 0, {50, 150}},
        {ChoiceFlatHexagon, "FLATHEX", 1, {50, 100}},
        {ChoiceRectangle, "RECTANGLE", 0, {50, 100}},
        {ChoiceRoundedRectangle, "RECTANGLE", 2, {50, 100}},
        {ChoiceCircle, "CIRCLE", 0, {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + wxString::Format(" style %d", c.style));
        EXPECT_EQ(CreationPoint(c.choice), c.creation);
        // Where the factory puts the kind when given the creation point.
        model->DestroyAllElementsWithoutUndo();
        // The rectangle is copied by value, since the shape it comes from is destroyed next.
        const wxRect made = AddShapeOfChoice(model, c.choice, c.creation)->rect;
        model->DestroyAllElementsWithoutUndo();

        AddShapesFromLines(model, Lines({"one", "two", "three"}), c.choice, true);
        const std::vector<Shape*> shapes = ShapesOf(model);
        ASSERT_EQ(shapes.size(), 3u);
        for (Shape* s : shapes) {
            EXPECT_STREQ(modelxml::KindName(s->Kind()), c.kind);
            EXPECT_EQ(s->style, c.style);
            // The first free place on an empty canvas is its top-left corner: every shape stays
            // at the height it was made at.
            EXPECT_EQ(s->rect.y, made.y);
            EXPECT_TRUE(s->selected);
            EXPECT_EQ(s->penWidth, 4u);
        }
        // The free place is at x 0, and the shape ends up half its width right of where the
        // factory put it. The gaps below are measured from GetRight(), the last column inside a
        // shape, hence the extra 1: a shape at x 100 and 100 wide ends at 199, and after 50 free
        // pixels the next starts at 250, which is 51 further.
        EXPECT_EQ(shapes[0]->rect.x, made.x + made.width / 2);
        // Each next one 50 device-independent pixels right of the one before.
        for (size_t i = 1; i < shapes.size(); ++i)
            EXPECT_NEAR(shapes[i]->rect.x - shapes[i - 1]->rect.GetRight(), 50 + 1, 1);
        // The selection holds the new shapes in the order of their lines.
        EXPECT_EQ(model->selection, shapes);
    }
}

// The import keeps its searches short by starting each one on the row of the previous find; it
// must place every shape exactly where a search of the whole canvas would.
TEST_F(TextImport, PlacesShapesAsTheWholeCanvasSearchDoesAmongOtherShapes)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pos(0, 1800);
    auto scatter = [&](Model* m) {
        // Seeding again on each call gives both models the same 25 rectangles; without it the
        // second model would continue the sequence and differ.
        random.seed(7);
        for (int i = 0; i < 25; ++i)
            m->AddRectangle(wxPoint(pos(random), pos(random)), 0);
    };
    scatter(model);
    Model reference;
    scatter(&reference);

    std::vector<wxString> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back(wxString::Format("idea %d", i));
    AddShapesFromLines(model, lines, ChoiceCircle, false);

    const wxPoint creation = CreationPoint(ChoiceCircle);
    // The slow way, as a yardstick: each shape is made at the creation point, a search runs over
    // the whole canvas, and the shape is moved before the next one is made.
    for (size_t i = 0; i < lines.size(); ++i) {
        Shape* s = AddShapeOfChoice(&reference, ChoiceCircle, creation);
        const wxPoint place = FindFreePlace(reference, s->rect.GetSize(), s);
        // (-1, -1) stands for no place found, and must not be used as an offset.
        ASSERT_NE(place, wxPoint(-1, -1));
        // The place is an offset from where the shape was made, not a target position. For a shape
        // 100 wide, a place of (150, 0) moves it by (200, 0).
        s->MoveBy(wxPoint(place.x + s->rect.width / 2, place.y));
    }
    const std::vector<Shape*> got = ShapesOf(model), want = ShapesOf(&reference);
    // Both models hold 55 shapes, the 25 scattered ones and the 30 from the lines.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i]->rect, want[i]->rect) << "shape " << i;
}

// A full area used to leave every further shape piled on the creation point.
TEST_F(TextImport, AFullAreaGrowsDownwardsInsteadOfPilingShapesUp)
{
    std::vector<wxString> lines(400, "idea");
    AddShapesFromLines(model, lines, ChoiceRectangle, false);
    ASSERT_EQ(model->shapes.size(), 400u);
    std::vector<wxRect> seen;
    // Each shape is checked against all those before it, so every pair is compared once.
    for (Shape* s : model->shapes) {
        for (const wxRect& r : seen)
            ASSERT_FALSE(r.Intersects(s->rect)) << "overlapping shapes at " << s->rect.y;
        seen.push_back(s->rect);
    }
    // Shows that the shapes really went past the area; if all 400 had fitted inside, the test
    // would say nothing about growing.
    EXPECT_GT(seen.back().GetBottom(), model->placementArea.y);
}

TEST(TextDecoding, EncodingsLineEndsAndFilesThatAreNoText)
{
    struct Case {
        const char* name;
        // A std::string, because some cases contain NUL bytes. Those are built with an explicit
        // length: two bytes of mark and seven UTF-16 units, for example, make 16.
        std::string bytes;
        TextReadStatus status;
        std::vector<const char*> lines; // UTF-8
    };
    const std::string e = "\xC3\xA9"; // é in UTF-8
    const Case cases[] = {
        {"UTF-8", "caf" + e + "\nB", TextReadStatus::Ok, {"caf\xC3\xA9", "B"}},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "caf" +
             e + "\r\n",
         TextReadStatus::Ok,
         {"caf\xC3\xA9"}},
        {"Latin-1", "caf\xE9\r\nna\xEFve", TextReadStatus::Ok, {"caf\xC3\xA9", "na\xC3\xAFve"}},
        {"UTF-16 LE with mark",
         std::string("\xFF\xFE"
                     "c\0a\0f\0\xE9\0\r\0\n\0B\0",
                     16),
         TextReadStatus::Ok,
         {"caf\xC3\xA9", "B"}},
        {"UTF-16 BE with mark",
         std::string("\xFE\xFF\0c\0a\0f\0\xE9\0\n\0B", 14),
         TextReadStatus::Ok,
         {"caf\xC3\xA9", "B"}},
        {"lone CR, blank and empty lines",
         "A\r\r  \nB\n\n",
         TextReadStatus::Ok,
         {"A", "", "  ", "B", ""}},
        {"empty", "", TextReadStatus::Ok, {}},
        {"PNG header",
         std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         TextReadStatus::NotText,
         {}},
        {"NUL in plain text", std::string("A\0B", 3), TextReadStatus::NotText, {}},
        {"UTF-16 with a broken surrogate",
         std::string("\xFF\xFE"
                     "A\0\x00\xD8"
                     "B\0",
                     8),
         TextReadStatus::NotText,
         {}},
        {"UTF-16 with a NUL character",
         std::string("\xFF\xFE"
                     "A\0\0\0B\0",
                     8),
         TextReadStatus::NotText,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leftover entry shows that decoding replaces the list instead of adding to it; even
        // the empty text must end with no lines.
        std::vector<wxString> lines{"stale"};
        EXPECT_EQ(DecodeTextLines(c.bytes, lines), c.status);
        // After a refusal only the status is checked, not what the list holds.
        if (c.status != TextReadStatus::Ok)
            continue;
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], wxString::FromUTF8(c.lines[i])) << "line " << i;
    }
    // Only the empty strings are left out. The single space counts, just as a line of blanks
    // becomes a shape in the import.
    EXPECT_EQ(CountIdeaLines({"A", "", " ", ""}), 2u);
}

TEST_F(TextImport, TextExportWritesClustersThenMembersThenTopLevelElements)
{
    Shape* a = model->AddRectangle(wxPoint(100, 100), 0);
    a->text = "A";
    Shape* b = model->AddRectangle(wxPoint(300, 100), 0);
    b->text = "B";
    Shape* c = model->AddCircle(wxPoint(600, 500));
    c->text = "C";
    model->Select(a);
    model->Select(b);
    TitleCluster(*model, ClusterSelection(*model, 3), "Plan");
    ASSERT_EQ(model->clusters.size(), 1u);
    // Cleared so that the check at the end shows whether the export itself marks the model as
    // modified.
    model->modified = false;
    // One tab for the top level and two for members, so "Plan" stands above A and B, and C follows
    // at the level of the cluster.
    EXPECT_EQ(ModelAsText(model), "\tPlan\r\n\t\tA\r\n\t\tB\r\n\tC\r\n");
    EXPECT_FALSE(model->modified);
}

TEST_F(TextImport, TextExportOfLinesAndOfTextsWithAccentsAndBreaks)
{
    for (int i = 0; i < 2; ++i)
        model->shapes.push_back(
            new Line(wxPoint(10, 10 + 20 * i), wxPoint(90, 10 + 20 * i), model));
    // An element without text still gets its line, a lone tab.
    EXPECT_EQ(ModelAsText(model), "\t\r\n\t\r\n");

    // Empties the model so that the two lines do not turn up in the next text.
    model->DestroyAllElementsWithoutUndo();
    model->AddHexagon(wxPoint(200, 200))->text = wxString::FromUTF8("Caf\xC3\xA9\nsuite");
    // UTF-8 without a byte-order mark; a text's own line break stays as it is.
    EXPECT_EQ(ModelAsText(model), "\tCaf\xC3\xA9\nsuite\r\n");
}
