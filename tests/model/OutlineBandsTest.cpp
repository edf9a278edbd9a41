// Outlines too tall for one column of the tidy layout: bands of top-level subtrees and children
// wrapped into columns of their own, every box within the model file's coordinates, apart from
// every other and in its order, through a save and a read back.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "document/ModelDocument.h"
#include "document/ModelLimits.h"
#include "document/Outline.h"
#include "document/OutlineImport.h"
#include "document/OutlineLayout.h"
#include "document/ShapeXml.h"
#include "document/TextImport.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"

namespace {

// The pairs of boxes that overlap, found through a grid of cells so that ten thousand boxes take
// no more than a moment.
size_t Overlaps(const std::vector<wxRect>& boxes)
{
    const int cell = 256;
    std::unordered_map<uint64_t, std::vector<size_t>> grid;
    size_t found = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const wxRect& box = boxes[i];
        for (int cx = box.x / cell - 1; cx <= box.GetRight() / cell + 1; ++cx)
            for (int cy = box.y / cell - 1; cy <= box.GetBottom() / cell + 1; ++cy) {
                const uint64_t key =
                    uint64_t{static_cast<uint32_t>(cx)} << 32 | static_cast<uint32_t>(cy);
                std::vector<size_t>& seen = grid[key];
                for (size_t j : seen)
                    found += boxes[j].Intersects(box) ? 1 : 0;
                seen.push_back(i);
            }
    }
    return found;
}

// Every box within height of the top, apart from every other, each child right of its parent,
// and every child after the one before it: below it in the same column or in a column further
// right. The pairs of overlapping boxes counted once per cell they share, so zero is the test.
void ExpectBanded(const Outline& outline, const std::vector<wxRect>& boxes, int height)
{
    ASSERT_EQ(boxes.size(), outline.nodes.size());
    int upper = INT_MAX, lower = INT_MIN;
    for (const wxRect& box : boxes) {
        upper = std::min(upper, box.y);
        lower = std::max(lower, box.GetBottom() + 1);
    }
    EXPECT_LE(lower - upper, height);
    EXPECT_EQ(Overlaps(boxes), 0u);
    auto inOrder = [&](const std::vector<int>& kids) {
        for (size_t k = 1; k < kids.size(); ++k) {
            const wxRect& before = boxes[static_cast<size_t>(kids[k - 1])];
            const wxRect& after = boxes[static_cast<size_t>(kids[k])];
            EXPECT_TRUE(after.y > before.GetBottom() || after.x > before.GetRight())
                << kids[k - 1] << " then " << kids[k];
        }
    };
    inOrder(outline.roots);
    for (size_t i = 0; i < outline.nodes.size(); ++i) {
        inOrder(outline.nodes[i].children);
        for (int kid : outline.nodes[i].children)
            EXPECT_GT(boxes[static_cast<size_t>(kid)].x, boxes[i].GetRight()) << i;
    }
}

// One root and leaves under it; or a chain as deep as outlines go with the leaves under its
// last link; or a forest of bushes, each a parent of a few leaves.
Outline OneColumn(int leaves)
{
    Outline outline;
    const int root = outline.Add(-1, "Root");
    for (int i = 0; i < leaves; ++i)
        outline.Add(root, wxString::Format("Leaf %d", i));
    return outline;
}

Outline DeepChain(int leaves)
{
    Outline outline;
    int last = -1;
    for (int level = 1; level < OutlineLimits::kMaxDepth; ++level)
        last = outline.Add(last, wxString::Format("Level %d", level));
    for (int i = 0; i < leaves; ++i)
        outline.Add(last, wxString::Format("Leaf %d", i));
    return outline;
}

Outline Bushes(int bushes, int leaves)
{
    Outline outline;
    for (int b = 0; b < bushes; ++b) {
        const int bush = outline.Add(-1, wxString::Format("Bush %d", b));
        for (int i = 0; i < leaves; ++i)
            outline.Add(bush, wxString::Format("Leaf %d.%d", b, i));
    }
    return outline;
}

// Arrows report ends 10000 pixels or more from the origin through the toolkit's assertions and
// keep them, and a model of ten thousand ideas has many such ends. Any other assertion still
// fails the test.
class FarArrowEndsReported {
public:
    FarArrowEndsReported() : previous(wxSetAssertHandler(Report)) {}
    ~FarArrowEndsReported() { wxSetAssertHandler(previous); }
    FarArrowEndsReported(const FarArrowEndsReported&) = delete;
    FarArrowEndsReported& operator=(const FarArrowEndsReported&) = delete;

private:
    static void Report(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg)
    {
        if (!func.StartsWith("Arrow::Find") || !msg.EndsWith("< 10000"))
            testsupport::FailOnAssert(file, line, func, cond, msg);
    }
    wxAssertHandler_t previous;
};

} // namespace

TEST(OutlineBands, TallTreesAreSetInColumnsNoTallerThanAllowed)
{
    TreeSpacing spacing;
    spacing.levelGap = 10;
    spacing.siblingGap = 5;
    spacing.maxHeight = 100;
    const std::vector<wxSize> sizes(2000, wxSize(30, 20));
    // Short trees are laid out as before.
    TreeSpacing unbounded = spacing;
    unbounded.maxHeight = INT_MAX;
    const Outline small = OneColumn(3);
    EXPECT_EQ(LayOutTree(small, sizes, wxPoint(0, 0), spacing),
              LayOutTree(small, sizes, wxPoint(0, 0), unbounded));

    struct Case {
        const char* name;
        Outline outline;
    } cases[] = {
        {"leaves in one column", OneColumn(50)},
        {"a deep chain ending in many leaves", DeepChain(40)},
        {"a forest of bushes of every size",
         [] {
             Outline forest = Bushes(6, 3);
             for (int i = 0; i < 30; ++i)
                 forest.Add(forest.roots[static_cast<size_t>(i % 6)]);
             forest.Add(-1);
             return forest;
         }()},
        {"a generated tree",
         [] {
             Outline big;
             for (int i = 0; i < 1000; ++i)
                 big.Add(i == 0 ? -1 : std::max(0, i - 1 - (i * 7919) % 10));
             return big;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int height : {100, 250, 1000}) {
            SCOPED_TRACE(height);
            spacing.maxHeight = height;
            ExpectBanded(c.outline, LayOutTree(c.outline, sizes, wxPoint(7, 9), spacing), height);
        }
    }

    // Three leaves of 20 pixels, 5 apart, fit 70 pixels: nine leaves make three columns, the
    // parent centred on the first.
    spacing.maxHeight = 70;
    const std::vector<wxRect> boxes = LayOutTree(OneColumn(9), sizes, wxPoint(0, 0), spacing);
    EXPECT_EQ(boxes[0], wxRect(0, 25, 30, 20));
    EXPECT_EQ(boxes[1], wxRect(40, 0, 30, 20));
    EXPECT_EQ(boxes[4], wxRect(80, 0, 30, 20));
    EXPECT_EQ(boxes[9], wxRect(120, 50, 30, 20));
}

class OutlineBandsModel : public ModelTest {};

TEST_F(OutlineBandsModel, TenThousandLeavesStayWithinTheFileAndReadBack)
{
    struct Case {
        const char* name;
        Outline outline;
    } cases[] = {
        {"10,000 leaves under one root", OneColumn(10000)},
        {"a deep chain ending in 10,000 leaves", DeepChain(10000)},
        {"200 bushes of 50 leaves", Bushes(200, 50)},
    };
    const wxString dir = filetest::FreshFolder();
    const FarArrowEndsReported far;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model built;
        BuildOutlineModel(&built, c.outline, ChoicePointyHexagon);
        ASSERT_EQ(built.shapes.size(), c.outline.nodes.size());
        ASSERT_EQ(built.arrows.size(), c.outline.nodes.size() - c.outline.roots.size());
        std::vector<wxRect> boxes;
        for (const Shape* s : built.shapes) {
            boxes.push_back(s->rect);
            EXPECT_GE(s->rect.x, 0);
            EXPECT_GE(s->rect.y, 0);
            ASSERT_LE(s->rect.GetRight(), modelxml::kCoordLimit) << s->text;
            ASSERT_LE(s->rect.GetBottom(), modelxml::kCoordLimit) << s->text;
        }
        EXPECT_EQ(Overlaps(boxes), 0u);
        for (const Arrow* a : built.arrows) {
            EXPECT_FALSE(a->hidden);
            for (const wxPoint& p : {a->tailPt, a->headPt}) {
                ASSERT_LE(std::max(std::abs(p.x), std::abs(p.y)), modelxml::kCoordLimit);
            }
        }

        const wxString path = dir + "/tall.vmf";
        wxString reason;
        ASSERT_TRUE(WriteModelFile(built, ModelHeaderOf(built), path, reason)) << reason;
        Model loaded;
        ModelHeader header;
        ASSERT_EQ(ReadModelFile(path, loaded, header, reason), ModelReadStatus::Ok) << reason;
        ASSERT_EQ(loaded.shapes.size(), built.shapes.size());
        ASSERT_EQ(loaded.arrows.size(), built.arrows.size());
        auto shape = built.shapes.begin();
        for (const Shape* s : loaded.shapes) {
            EXPECT_EQ(s->rect, (*shape)->rect);
            ASSERT_EQ(s->text, (*shape)->text);
            ++shape;
        }
        auto arrow = built.arrows.begin();
        for (const Arrow* a : loaded.arrows) {
            EXPECT_EQ(a->tailShape->text, (*arrow)->tailShape->text);
            EXPECT_EQ(a->headShape->text, (*arrow)->headShape->text);
            ++arrow;
        }
    }
}

TEST(OutlineBands, AnOutlineLargerThanAModelIsRefused)
{
    // A shape and an arrow per idea: the most ideas make a model of the most elements.
    EXPECT_LE(2 * OutlineLimits::kMaxNodes - 1, ModelLimits::kMaxElements);
    std::string most, tooMany;
    for (size_t i = 0; i < OutlineLimits::kMaxNodes; ++i)
        most += i == 0 ? "Root\n" : "\tx\n";
    tooMany = most + "\tone more\n";
    Outline outline;
    wxString reason;
    EXPECT_TRUE(ParseOutline(most, OutlineFormat::IndentedText, outline, reason)) << reason;
    EXPECT_FALSE(ParseOutline(tooMany, OutlineFormat::IndentedText, outline, reason));
    EXPECT_EQ(reason, wxString::Format("more than %zu ideas, the most a model holds with an "
                                       "arrow to each",
                                       OutlineLimits::kMaxNodes));
}
