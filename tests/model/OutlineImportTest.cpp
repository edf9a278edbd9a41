// Outlines read from other tools' files: each format into the same tree, what the nodes carry,
// the models built from them, the tidy layout, and the files that must be refused.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "document/BatchExport.h"
#include "document/ModelDocument.h"
#include "document/Outline.h"
#include "document/OutlineImport.h"
#include "document/OutlineLayout.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"

namespace {

// The tree as text: every node's text, its children in parentheses after it.
std::string TreeOf(const Outline& outline, const std::vector<int>& level)
{
    // Built afresh in each call, so the emptiness test below sees just the current level: siblings
    // get one space between them and the first node on a level gets none.
    std::string out;
    for (int v : level) {
        const OutlineNode& node = outline.nodes[static_cast<size_t>(v)];
        if (!out.empty())
            out += ' ';
        // Node text goes in unquoted, so a text with blanks reads like several siblings. "Feed
        // Only a title" in the expectations stands for two nodes.
        out += node.text.utf8_string();
        if (!node.children.empty())
            out += "(" + TreeOf(outline, node.children) + ")";
    }
    return out;
}

// Starts the recursion at the roots, so a forest prints as several top-level entries: roots A and
// E, with B under A, give "A(B) E".
std::string TreeOf(const Outline& outline)
{
    return TreeOf(outline, outline.roots);
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. After a failed parse the caller goes on with whatever the outline holds, and
// the reason is in the test's output.
Outline Parsed(const std::string& bytes, OutlineFormat format)
{
    Outline outline;
    wxString reason;
    EXPECT_TRUE(ParseOutline(bytes, format, outline, reason)) << reason;
    return outline;
}

// A hand-written map in the form mind-map tools write: a root with a branch seven levels deep,
// a link, node colours and a note in XHTML.
const char* const kMindMap = R"(<map version="1.0.1">
<!-- written by hand -->
<node CREATED="1700000000000" ID="ID_1" MODIFIED="1700000000000" TEXT="Plan">
<node CREATED="1700000000000" ID="ID_2" MODIFIED="1700000000000" POSITION="right" TEXT="Level 2" COLOR="#990000" BACKGROUND_COLOR="#ffff66">
<node ID="ID_3" TEXT="Level 3">
<node ID="ID_4" TEXT="Level 4">
<node ID="ID_5" TEXT="Level 5">
<node ID="ID_6" TEXT="Level 6">
<node ID="ID_7" LINK="https://example.org/a?b=1&amp;c=2" TEXT="Level 7">
<richcontent TYPE="NOTE"><html>
  <head>

  </head>
  <body>
    <p>
      First   line
    </p>
    <p>
      Second &amp; last
    </p>
  </body>
</html>
</richcontent>
</node>
</node>
</node>
</node>
</node>
<font NAME="SansSerif" SIZE="12"/>
<icon BUILTIN="idea"/>
</node>
<node ID="ID_8" POSITION="left" TEXT="Other" LINK="notes/other.vmf"/>
<node ID="ID_9" POSITION="left"><richcontent TYPE="NODE"><html><head/><body><p>Rich <b>text</b></p></body></html></richcontent></node>
</node>
</map>
)";

// A hand-written OPML 2.0 file with notes, as outliners write them.
const char* const kOpml = R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0">
  <head>
    <title>Week</title>
    <expansionState>0,1</expansionState>
  </head>
  <body>
    <outline text="Monday" _note="Start early.&#10;Bring the slides.">
      <outline text="Review" _note="Twenty minutes"/>
      <outline text="Blog" type="link" url="http://example.com/blog"/>
    </outline>
    <outline text="Tuesday">
      <outline text="Feed" type="rss" xmlUrl="http://example.com/rss" htmlUrl="http://example.com/"/>
      <outline title="Only a title"/>
    </outline>
  </body>
</opml>
)";

} // namespace

TEST(OutlineRead, EveryFormatGivesItsTree)
{
    // The tree column is what TreeOf must give. The indented cases fix how depth is read: a tab
    // and four blanks both count as one level, blank lines are skipped, and an indent shared by
    // the top lines does not add a level. A jump of two levels makes just one child: in "A, two
    // tabs B, one tab C" both B and C end up under A. Skipped Markdown heading levels work alike.
    struct Case {
        const char* name;
        OutlineFormat format;
        std::string bytes;
        const char* tree;
    } cases[] = {
        {"OPML 1.0", OutlineFormat::Opml,
         "<opml version=\"1.0\"><head/><body><outline text=\"A\"><outline text=\"B\"/>"
         "<outline text=\"C\"><outline text=\"D\"/></outline></outline><outline text=\"E\"/>"
         "</body></opml>",
         "A(B C(D)) E"},
        {"OPML 2.0", OutlineFormat::Opml, kOpml, "Monday(Review Blog) Tuesday(Feed Only a title)"},
        {"mind map", OutlineFormat::FreeMind, kMindMap,
         "Plan(Level 2(Level 3(Level 4(Level 5(Level 6(Level 7))))) Other Rich text)"},
        {"Markdown headings and lists", OutlineFormat::Markdown,
         "# Plan\n\nSome words.\n\n## Goals\n\n- one\n- two\n  - two a\n  - two b\n\n"
         "## Risks\n\n1. late\n2. *costly*\n\n# Other\n",
         "Plan(Goals(one two(two a two b)) Risks(late costly)) Other"},
        {"Markdown list only", OutlineFormat::Markdown, "* a\n    * b\n* c\n", "a(b) c"},
        {"Markdown skipping a heading level", OutlineFormat::Markdown, "# A\n### B\n## C\n",
         "A(B C)"},
        {"tabs", OutlineFormat::IndentedText, "A\n\tB\n\t\tC\n\tD\nE\n", "A(B(C) D) E"},
        {"four blanks", OutlineFormat::IndentedText, "A\n    B\n        C\n    D\r\n\nE",
         "A(B(C) D) E"},
        {"the text export's own form", OutlineFormat::IndentedText,
         "\tPlan\r\n\t\tA\r\n\t\tB\r\n\tC\r\n", "Plan(A B) C"},
        {"a line two levels in", OutlineFormat::IndentedText, "A\n\t\tB\n\tC\n", "A(B C)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeOf(Parsed(c.bytes, c.format)), c.tree);
    }
    // The extension alone decides the format, whatever its case. The program's own .vmf is no
    // outline format and yields no value, which lets a caller tell the two kinds of file apart.
    EXPECT_EQ(OutlineFormatOf("a/b.OPML"), OutlineFormat::Opml);
    EXPECT_EQ(OutlineFormatOf("b.mm"), OutlineFormat::FreeMind);
    EXPECT_EQ(OutlineFormatOf("b.markdown"), OutlineFormat::Markdown);
    EXPECT_EQ(OutlineFormatOf("b.txt"), OutlineFormat::IndentedText);
    EXPECT_FALSE(OutlineFormatOf("b.vmf").has_value());
}

TEST(OutlineRead, NotesLinksAndColoursComeAlong)
{
    const Outline map = Parsed(kMindMap, OutlineFormat::FreeMind);
    // Returns a copy of the first node with that text, so the lambda's return type is a plain
    // OutlineNode in both branches. A missing text records a failure and hands back an empty node,
    // which lets the remaining checks still run.
    auto byText = [](const Outline& o, const char* text) {
        for (const OutlineNode& n : o.nodes)
            if (n.text == text)
                return n;
        ADD_FAILURE() << "no node " << text;
        return OutlineNode();
    };
    const OutlineNode deep = byText(map, "Level 7");
    // The file spells the ampersand as an entity, so this also shows that attribute values arrive
    // decoded.
    EXPECT_EQ(deep.url, "https://example.org/a?b=1&c=2");
    // The XHTML note is flattened: the run of blanks in "First   line" shrinks to one, the line
    // breaks and indents inside a paragraph vanish, and the two paragraphs are joined by a single
    // newline.
    EXPECT_EQ(deep.note, "First line\nSecond & last");
    const OutlineNode coloured = byText(map, "Level 2");
    EXPECT_EQ(coloured.textColour, wxColour(0x99, 0, 0));
    EXPECT_EQ(coloured.fillColour, wxColour(0xff, 0xff, 0x66));
    // "Plan" has no COLOR attribute. The colour must then stay invalid rather than become black,
    // since that is how a later step can tell "not given" from a real colour.
    EXPECT_FALSE(byText(map, "Plan").textColour.IsOk());
    // A link without a scheme is a file name and leaves the url empty, so a node's link lands in
    // one of the two fields and not in both.
    EXPECT_EQ(byText(map, "Other").fileName, "notes/other.vmf");
    EXPECT_TRUE(byText(map, "Other").url.empty());

    const Outline opml = Parsed(kOpml, OutlineFormat::Opml);
    // The line break is written as a character reference because XML turns a literal newline in an
    // attribute into a blank. It has to come out as a real newline.
    EXPECT_EQ(byText(opml, "Monday").note, "Start early.\nBring the slides.");
    EXPECT_EQ(byText(opml, "Review").note, "Twenty minutes");
    EXPECT_EQ(byText(opml, "Blog").url, "http://example.com/blog");
    // The feed carries two addresses, and the page address in htmlUrl is taken ahead of xmlUrl.
    EXPECT_EQ(byText(opml, "Feed").url, "http://example.com/");

    // Text below a heading or inside a list item becomes that node's note, while a link in the
    // heading gives the node both its text and its url. For the item, the paragraph "more" and the
    // fenced "code" are joined by one newline, and the fence marks are dropped.
    const Outline md = Parsed("# [Site](https://example.net)\n\nA note.\n\n- item\n\n  more\n\n"
                              "  ```\n  code\n  ```\n",
                              OutlineFormat::Markdown);
    EXPECT_EQ(byText(md, "Site").url, "https://example.net");
    EXPECT_EQ(byText(md, "Site").note, "A note.");
    EXPECT_EQ(byText(md, "item").note, "more\ncode");

    // Links as a shape holds them.
    struct LinkCase {
        const char* link;
        const char* url;
        const char* file;
    } links[] = {{"mailto:a@b.c", "mailto:a@b.c", ""},
                 {"C:\\notes\\a.vmf", "", "C:\\notes\\a.vmf"},
                 {"file:///tmp/a%20b.txt", "", "/tmp/a b.txt"},
                 {"#ID_12", "", ""},
                 {"../x.vmf", "", "../x.vmf"}};
    // Each link must fill the right string and leave the other empty. The drive letter in "C:\"
    // must not pass for a scheme, a file URL loses its prefix and has %20 decoded to a blank, and
    // a link to another node of the same map ("#ID_12") gives neither.
    for (const LinkCase& c : links) {
        wxString url, file;
        ClassifyOutlineLink(c.link, url, file);
        EXPECT_EQ(url, c.url) << c.link;
        EXPECT_EQ(file, c.file) << c.link;
    }
}

TEST(OutlineRead, HostileAndWrongFilesAreRefusedWithAReason)
{
    // The elements are opened and not closed: a reader that recursed once per level would meet the
    // full depth before it met the end of the text.
    const std::string deepXml = [] {
        std::string s = "<opml><body>";
        for (int i = 0; i < 100000; ++i)
            s += "<outline text=\"x\">";
        return s;
    }();
    // Here each node is closed again, so the XML is well-formed and the refusal cannot come from
    // missing end tags.
    const std::string deepMap = [] {
        std::string s = "<map>";
        for (int i = 0; i < 100000; ++i)
            s += "<node TEXT=\"x\">";
        for (int i = 0; i < 100000; ++i)
            s += "</node>";
        return s + "</map>";
    }();
    std::string deepList, deepQuote, deepText;
    // In Markdown each "- " on the same line opens a list inside the item before it, so one
    // short-looking line nests 100,000 lists. The next loop alternates quotes with lists, so that
    // depth made of mixed blocks is covered as well.
    for (int i = 0; i < 100000; ++i)
        deepList += "- ";
    deepList += "x\n";
    for (int i = 0; i < 100000; ++i)
        deepQuote += "> - ";
    // Line i starts with i tabs, so each line is the child of the one before it and the last is
    // the hundredth level. No level is skipped, which leaves depth as the ground for refusal.
    for (int i = 0; i < 100; ++i)
        deepText += std::string(static_cast<size_t>(i), '\t') + "x\n";
    const std::string entity = "<?xml version=\"1.0\"?><!DOCTYPE opml [<!ENTITY a \"aaaa\">]>"
                               "<opml><body><outline text=\"&a;\"/></body></opml>";
    static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
    // The length is passed because the bytes contain NULs: built from a plain pointer, the string
    // would end after the first eight bytes. The 1 taken off is the literal's own terminator.
    const std::string binary(kPng, sizeof kPng - 1);
    std::string tooMany;
    // The "<=" is deliberate: it writes kMaxNodes + 1 lines, one idea over the limit, all of them
    // at the top level so that depth plays no part.
    for (size_t i = 0; i <= OutlineLimits::kMaxNodes; ++i)
        tooMany += "x\n";
    // There is no column for the expected result, since each entry must fail in the same way.
    // Input that parses but holds no idea, such as an empty body or a lone Markdown rule, counts
    // as a failure too.
    struct Case {
        const char* name;
        OutlineFormat format;
        std::string bytes;
    } cases[] = {
        {"document type with an entity", OutlineFormat::Opml, entity},
        {"document type in a map", OutlineFormat::FreeMind,
         "<!DOCTYPE map SYSTEM \"x.dtd\"><map><node TEXT=\"a\"/></map>"},
        {"100,000-deep OPML", OutlineFormat::Opml, deepXml},
        {"100,000-deep map", OutlineFormat::FreeMind, deepMap},
        {"100,000-deep list", OutlineFormat::Markdown, deepList},
        {"100,000-deep quotes and lists", OutlineFormat::Markdown, deepQuote},
        {"100-deep text", OutlineFormat::IndentedText, deepText},
        {"too many ideas", OutlineFormat::IndentedText, tooMany},
        {"binary as OPML", OutlineFormat::Opml, binary},
        {"binary as map", OutlineFormat::FreeMind, binary},
        {"binary as Markdown", OutlineFormat::Markdown, binary},
        {"binary as text", OutlineFormat::IndentedText, binary},
        {"empty OPML", OutlineFormat::Opml, ""},
        {"empty map", OutlineFormat::FreeMind, "  \n"},
        {"empty Markdown", OutlineFormat::Markdown, ""},
        {"empty text", OutlineFormat::IndentedText, "\n\n"},
        {"OPML with an empty body", OutlineFormat::Opml, "<opml><body/></opml>"},
        {"a model file as OPML", OutlineFormat::Opml, "<Model><Shape/></Model>"},
        {"a model file as a map", OutlineFormat::FreeMind, "<Model><Shape/></Model>"},
        {"broken XML", OutlineFormat::FreeMind, "<map><node TEXT=\"a\"></map>"},
        {"Markdown of a rule only", OutlineFormat::Markdown, "---\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the checks below speak for this input alone: a refusal returns
        // false, gives a reason to show, and leaves no half-read tree behind.
        Outline outline;
        wxString reason;
        EXPECT_FALSE(ParseOutline(c.bytes, c.format, outline, reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(outline.Empty());
    }
}

namespace {

bool Overlap(const wxRect& a, const wxRect& b)
{
    // Boxes that merely touch do not count as overlapping: one at x 0 with width 10 covers columns
    // 0 to 9, and a neighbour at x 10 shares none of them.
    return a.Intersects(b);
}

// Every box apart from every other, each level in a column right of its parent's, children from
// top to bottom in their order, and each parent centred on its first and last child.
void ExpectTidy(const Outline& outline, const std::vector<wxRect>& boxes)
{
    // The loops below index boxes by node number, so a wrong count has to stop here. An ASSERT
    // leaves this helper only; the calling test carries on.
    ASSERT_EQ(boxes.size(), outline.nodes.size());
    // Compares each pair once, about half a million pairs for the tree of a thousand nodes. ASSERT
    // ends at the first overlap instead of reporting thousands.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            ASSERT_FALSE(Overlap(boxes[i], boxes[j])) << i << " and " << j;
    for (size_t i = 0; i < outline.nodes.size(); ++i) {
        const std::vector<int>& kids = outline.nodes[i].children;
        for (size_t k = 0; k < kids.size(); ++k) {
            const wxRect& child = boxes[static_cast<size_t>(kids[k])];
            // GetRight is the last column inside the box, so "greater" is already satisfied by a
            // child that starts directly beside its parent. The size of the gap is not checked
            // here.
            EXPECT_GT(child.x, boxes[i].GetRight());
            if (k > 0) {
                EXPECT_GT(child.y, boxes[static_cast<size_t>(kids[k - 1])].GetBottom());
            }
        }
    }
    for (size_t i = 0; i < outline.nodes.size(); ++i) {
        const OutlineNode& node = outline.nodes[i];
        if (node.children.empty())
            continue;
        // Centres are worked out in floating point, because an odd height puts the centre on a
        // half pixel that integer division would lose.
        const double first = boxes[static_cast<size_t>(node.children.front())].GetY() +
                             boxes[static_cast<size_t>(node.children.front())].height / 2.0;
        const double last = boxes[static_cast<size_t>(node.children.back())].GetY() +
                            boxes[static_cast<size_t>(node.children.back())].height / 2.0;
        // Boxes sit on whole pixels, so the parent may be off by up to one. With leaves of height
        // 10 at y 7 and 67 the centres are 12 and 72, their mean is 42, and a parent of height 10
        // belongs at y 37.
        EXPECT_NEAR(boxes[i].y + boxes[i].height / 2.0, (first + last) / 2, 1.0) << i;
    }
}

} // namespace

TEST(OutlineLayoutTest, TreesAreLaidOutTidily)
{
    // Three leaves of 10 pixels, 20 apart: their centres 30 apart, the parent beside the middle.
    Outline small = Parsed("R\n\tA\n\tB\n\tC\n", OutlineFormat::IndentedText);
    const std::vector<wxSize> sizes(small.nodes.size(), wxSize(40, 10));
    TreeSpacing spacing;
    spacing.levelGap = 10;
    spacing.siblingGap = 20;
    // The point is the top left corner of the whole drawing, not of the root's box: the root takes
    // its x of 5, but the topmost leaf takes its y of 7. Children start at 5 + 40 + 10 = 55, and
    // each leaf lies 10 + 20 = 30 below the last. Boxes come back in node order: R, A, B, C.
    const std::vector<wxRect> boxes = LayOutTree(small, sizes, wxPoint(5, 7), spacing);
    EXPECT_EQ(boxes[0], wxRect(5, 37, 40, 10));
    EXPECT_EQ(boxes[1], wxRect(55, 7, 40, 10));
    EXPECT_EQ(boxes[2], wxRect(55, 37, 40, 10));
    EXPECT_EQ(boxes[3], wxRect(55, 67, 40, 10));

    const char* const trees[] = {
        // A small subtree between two deep ones is spread between them, not piled on one.
        "A\n\tB\n\t\tC\n\t\t\tD\n\t\t\tE\n\t\t\tF\n\tG\n\tH\n\t\tI\n\t\t\tJ\n\t\t\tK\n",
        // A forest, with leaves between subtrees of every depth.
        "A\nB\n\tC\n\tD\n\t\tE\n\t\t\tF\n\t\t\tG\n\t\tH\n\tI\nJ\n\tK\n\t\tL\n\t\t\tM\n",
        // A wide level above a narrow one.
        "A\n\tB\n\tC\n\tD\n\tE\n\t\tF\n\tG\n\tH\n\t\tI\n\t\t\tJ\n",
    };
    for (const char* text : trees) {
        SCOPED_TRACE(text);
        const Outline outline = Parsed(text, OutlineFormat::IndentedText);
        std::vector<wxSize> varied;
        // Widths cycle through 30, 50 and 70 and heights through 10, 19, 28 and 37, so neighbours
        // differ in size and a layout that assumed equal boxes would fail ExpectTidy.
        for (size_t i = 0; i < outline.nodes.size(); ++i)
            varied.emplace_back(30 + static_cast<int>(i % 3) * 20,
                                10 + static_cast<int>(i % 4) * 9);
        ExpectTidy(outline, LayOutTree(outline, varied, wxPoint(0, 0)));
    }

    // A generated tree of a thousand nodes: every node under one of the ten before it.
    Outline big;
    // The parent is 1 to 10 places back, clamped to the root for the early nodes. For i = 12, 12 *
    // 7919 ends in 8, so the parent is 12 - 1 - 8 = 3. It is always a smaller index, so the parent
    // exists before its child is added, and the tree is the same on each run.
    for (int i = 0; i < 1000; ++i)
        big.Add(i == 0 ? -1 : std::max(0, i - 1 - (i * 7919) % 10));
    ExpectTidy(big, LayOutTree(big, std::vector<wxSize>(1000, wxSize(60, 40)), wxPoint(0, 0)));
}

// Adds nothing to ModelTest; it gives these tests that fixture's setup under a suite name of their
// own.
class OutlineModel : public ModelTest {};

TEST_F(OutlineModel, AnImportedMapIsAShapePerIdeaAndAnArrowPerBranch)
{
    const Outline outline = Parsed(kMindMap, OutlineFormat::FreeMind);
    // The structure, links, colours and left-to-right order checked below must hold for each of
    // the five choices. The model is made anew in each pass, so the counts are not carried over.
    for (int choice = 1; choice <= 5; ++choice) {
        SCOPED_TRACE(choice);
        Model built;
        BuildOutlineModel(&built, outline, choice);
        ASSERT_EQ(built.shapes.size(), outline.nodes.size());
        // Each node but a root has exactly one arrow, the one from its parent. This map has nine
        // nodes and one root, hence eight arrows.
        EXPECT_EQ(built.arrows.size(), outline.nodes.size() - outline.roots.size());
        EXPECT_TRUE(built.modified);
        // Finding shapes by text works because the nine texts in this map are all different; with
        // a repeated text the later shape would replace the earlier one.
        std::map<wxString, Shape*> byText;
        for (Shape* s : built.shapes)
            byText[s->text] = s;
        for (Shape* a : built.shapes)
            for (Shape* b : built.shapes)
                if (a != b) {
                    ASSERT_FALSE(a->rect.Intersects(b->rect)) << a->text << " / " << b->text;
                }
        // Parents before children, and every arrow from a parent to a child of its.
        const std::vector<int> order = outline.PreOrder();
        // Walks the arrows in step with the pre-order of the nodes, so the order of creation is
        // checked along with the ends. Roots are passed over without moving the iterator, as they
        // have no arrow: the first one expected runs from "Plan" to "Level 2".
        auto arrow = built.arrows.begin();
        for (int v : order) {
            const OutlineNode& node = outline.nodes[static_cast<size_t>(v)];
            if (node.parent < 0)
                continue;
            // Has to be an ASSERT, since the iterator is dereferenced straight after.
            ASSERT_NE(arrow, built.arrows.end());
            EXPECT_EQ((*arrow)->tailShape->text,
                      outline.nodes[static_cast<size_t>(node.parent)].text);
            EXPECT_EQ((*arrow)->headShape->text, node.text);
            ++arrow;
        }
        EXPECT_EQ(byText["Level 7"]->URL, "https://example.org/a?b=1&c=2");
        EXPECT_EQ(byText["Level 7"]->note, "First line\nSecond & last");
        EXPECT_EQ(byText["Level 2"]->fillColor, wxColour(0xff, 0xff, 0x66));
        EXPECT_EQ(byText["Level 2"]->textColor, wxColour(0x99, 0, 0));
        // A node without a colour in the file takes the model's default fill.
        EXPECT_EQ(byText["Plan"]->fillColor, built.defaults.shapeColour);
        EXPECT_LT(byText["Plan"]->rect.GetRight(), byText["Level 2"]->rect.x);
        EXPECT_LT(byText["Level 6"]->rect.GetRight(), byText["Level 7"]->rect.x);
    }
    // One step of undo gives the empty model back.
    Model built;
    BuildOutlineModel(&built, outline, 1);
    EXPECT_TRUE(built.Undo());
    EXPECT_TRUE(built.shapes.empty());
    EXPECT_TRUE(built.arrows.empty());
}

TEST_F(OutlineModel, TheBatchModeReadsOutlinesAndRefusesHostileOnes)
{
    const wxString dir = filetest::FreshFolder();
    ASSERT_TRUE(filetest::WriteBytes(dir + "/week.opml", kOpml));
    // The output path comes first and the input second; 0 means success. The result is then read
    // back from disk, so the check covers the written file and not just the model in memory.
    EXPECT_EQ(RunBatchExport(dir + "/week.vmf", dir + "/week.opml"), 0);
    Model loaded;
    ModelHeader header;
    wxString reason;
    ASSERT_EQ(ReadModelFile(dir + "/week.vmf", loaded, header, reason), ModelReadStatus::Ok);
    // Six outline elements make six shapes. "Monday" and "Tuesday" are roots, which leaves four
    // arrows.
    EXPECT_EQ(loaded.shapes.size(), 6u);
    EXPECT_EQ(loaded.arrows.size(), 4u);
    for (const Shape* s : loaded.shapes)
        EXPECT_EQ(s->Kind(), ElementKind::Hexagon);

    // One input for each way to fail: a document type, no content, binary data and, with
    // "absent.opml" in the list below, a file that was not written at all.
    ASSERT_TRUE(filetest::WriteBytes(dir + "/deep.mm", "<!DOCTYPE map><map/>"));
    ASSERT_TRUE(filetest::WriteBytes(dir + "/empty.md", ""));
    // The explicit length keeps the two NULs, which a plain literal would cut off.
    ASSERT_TRUE(filetest::WriteBytes(dir + "/picture.opml", std::string("\x89PNG\0\0", 6)));
    for (const char* in : {"deep.mm", "empty.md", "picture.opml", "absent.opml"}) {
        SCOPED_TRACE(in);
        EXPECT_EQ(RunBatchExport(dir + "/out.vmf", dir + "/" + in), 1);
        // A failed run must not leave an output file, not even an empty one, that a calling script
        // could take for a result.
        EXPECT_FALSE(wxFileName::Exists(dir + "/out.vmf"));
    }
}
