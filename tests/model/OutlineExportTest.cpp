// Models written for other tools: the tree a model makes, the outline formats read back as the
// same tree, and the diagram formats accepted by their own tools with every text intact.
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "document/BatchExport.h"
#include "document/DiagramExport.h"
#include "document/ModelDocument.h"
#include "document/Outline.h"
#include "document/OutlineExport.h"
#include "document/OutlineImport.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

// The tree with everything a format carries: text, note and link of every node.
std::string Described(const Outline& outline, const std::vector<int>& level, bool full)
{
    std::string out;
    for (int v : level) {
        const OutlineNode& n = outline.nodes[static_cast<size_t>(v)];
        out += "[" + n.text.utf8_string();
        if (full)
            out += "|" + n.note.utf8_string() + "|" + n.url.utf8_string() + "|" +
                   n.fileName.utf8_string();
        if (!n.children.empty())
            out += " " + Described(outline, n.children, full);
        out += "]";
    }
    return out;
}

std::string Described(const Outline& outline, bool full = true)
{
    return Described(outline, outline.roots, full);
}

Outline Parsed(const std::string& bytes, OutlineFormat format)
{
    Outline outline;
    wxString reason;
    EXPECT_TRUE(ParseOutline(bytes, format, outline, reason)) << reason;
    return outline;
}

// Texts that break every format that does not escape them.
const char* const kNasty[] = {
    "Say \"hi\" & <b>bye</b>",
    "[link](x) *em* _u_ `code` \\ back",
    "# not a heading",
    "1. not a list",
    "- not an item",
    "+ plus",
    "=====",
    "> quote",
    "Two\nlines",
    "  padded  ",
    "{curly} (round) |pipe| ;semi #hash &amp; %%",
    "caf\xC3\xA9 \xE2\x9C\x93",
    "",
};

wxString Utf8(const char* s)
{
    return wxString::FromUTF8(s);
}

class OutlineExport : public ModelTest {
protected:
    Shape* Hexagon(const wxString& text)
    {
        Shape* s = model->AddHexagon(wxPoint(300, 300));
        s->text = text;
        return s;
    }
};

} // namespace

TEST_F(OutlineExport, ClustersAndArrowsMakeTheTree)
{
    Shape* a = Hexagon("A");
    Shape* b = Hexagon("B");
    Shape* c = Hexagon("C");
    Shape* d = Hexagon("D");
    Shape* e = Hexagon("E");
    Shape* m1 = Hexagon("M1");
    Shape* m2 = Hexagon("M2");
    model->AddElement(ElementKind::Line, wxPoint(5, 5));
    Cluster* k = build::MakeCluster(model, {m1, m2}, 2, wxRect(0, 0, 400, 300));
    k->text = "K";
    model->AddArrow(a, b, ArrowStyle::Straight);
    model->AddArrow(a, c, ArrowStyle::Straight);
    // B already has a parent: this arrow makes no branch.
    model->AddArrow(c, b, ArrowStyle::Straight);
    // A cycle is broken where it would close.
    model->AddArrow(b, a, ArrowStyle::Straight);
    model->AddArrow(c, d, ArrowStyle::Straight);
    model->AddArrow(d, c, ArrowStyle::Straight);
    // A member keeps its cluster; the cluster itself may hang under a shape.
    model->AddArrow(e, m1, ArrowStyle::Straight);
    model->AddArrow(m2, k, ArrowStyle::Straight);
    model->AddArrow(e, k, ArrowStyle::Straight);
    model->AddArrow(m2, e, ArrowStyle::Straight);
    EXPECT_EQ(Described(ModelOutline(*model), false), "[A [B][C [D]]][E [K [M1][M2]]]");
}

TEST_F(OutlineExport, OutlinesComeBackAsTheSameTree)
{
    const char* const opml = R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0"><head><title>T</title></head><body>
<outline text="Monday" _note="Start early.&#10;Bring the slides.">
  <outline text="Review" _note="Twenty minutes"/>
  <outline text="Blog" type="link" url="http://example.com/blog?a=1&amp;b=2"/>
  <outline text="File" url="../notes/a b.vmf"/>
</outline>
<outline text="Tuesday"><outline text="Feed"><outline text="Deeper"/></outline></outline>
</body></opml>)";
    const char* const map = R"(<map version="1.0.1">
<node TEXT="Root" COLOR="#112233"><node TEXT="A" LINK="https://a.example/"><node TEXT="A1"/>
<richcontent TYPE="NOTE"><html><head/><body><p>note one</p><p>note &lt;two&gt;</p></body></html></richcontent>
</node><node TEXT="B" BACKGROUND_COLOR="#ff0000"/></node></map>)";
    struct Case {
        const char* name;
        OutlineFormat format;
        std::string bytes;
        const char* out;
    } cases[] = {{"OPML", OutlineFormat::Opml, opml, "x.opml"},
                 {"map", OutlineFormat::FreeMind, map, "x.mm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline original = Parsed(c.bytes, c.format);
        Model built;
        BuildOutlineModel(&built, original, 1);
        const wxString path = filetest::FreshFolder() + "/" + c.out;
        wxString reason;
        ASSERT_TRUE(WriteOutlineOrDiagram(built, path, "Doc", reason)) << reason;
        const Outline back = Parsed(filetest::ReadBytes(path), c.format);
        EXPECT_EQ(Described(back), Described(original));
        // Colours too, where the format has them.
        for (size_t i = 0; i < back.nodes.size() && c.format == OutlineFormat::FreeMind; ++i) {
            EXPECT_EQ(back.nodes[i].textColour, original.nodes[i].textColour) << i;
            EXPECT_EQ(back.nodes[i].fillColour, original.nodes[i].fillColour) << i;
        }
    }
}

TEST_F(OutlineExport, AModelComesBackAsTheSameTreeOfTexts)
{
    Shape* root = Hexagon("Root");
    Shape* a = Hexagon(Utf8(kNasty[0]));
    Shape* m = Hexagon("Member");
    Cluster* k = build::MakeCluster(model, {m}, 2, wxRect(0, 0, 400, 300));
    k->text = "Cluster";
    model->AddArrow(root, a, ArrowStyle::Straight);
    model->AddArrow(a, k, ArrowStyle::Straight);
    Shape* previous = root;
    // Deep enough for list items below the headings, each with a text that needs escaping.
    for (const char* text : kNasty) {
        Shape* s = Hexagon(Utf8(text));
        // A map's notes are HTML, where blanks at either end of a line are not kept.
        s->note = Utf8(text).Trim(true).Trim(false);
        model->AddArrow(previous, s, ArrowStyle::Straight);
        previous = s;
    }
    a->URL = "https://example.com/a_(b)?c=<d>";
    Hexagon("Alone")->fileName = "some file.vmf";

    const Outline expected = ModelOutline(*model);
    for (const char* out : {"x.opml", "x.mm", "x.md"}) {
        SCOPED_TRACE(out);
        const wxString path = filetest::FreshFolder() + "/" + out;
        wxString reason;
        ASSERT_TRUE(WriteOutlineOrDiagram(*model, path, "Doc", reason)) << reason;
        Model back;
        ASSERT_TRUE(ImportOutlineFile(&back, path, reason)) << reason;
        Outline got = ModelOutline(back);
        // A map holds one root: several top-level ideas come back under one named after it.
        if (wxString(out) == "x.mm") {
            ASSERT_EQ(got.roots.size(), 1u);
            EXPECT_EQ(got.nodes[static_cast<size_t>(got.roots[0])].text, "Doc");
            got.roots = got.nodes[static_cast<size_t>(got.roots[0])].children;
        }
        EXPECT_EQ(Described(got), Described(expected));
    }
}

TEST_F(OutlineExport, TreesTooDeepForAnOutlineAreNotWritten)
{
    Shape* previous = Hexagon("0");
    for (int i = 1; i <= OutlineLimits::kMaxDepth; ++i) {
        Shape* s = Hexagon(wxString::Format("%d", i));
        model->AddArrow(previous, s, ArrowStyle::Straight);
        previous = s;
    }
    const wxString dir = filetest::FreshFolder();
    wxString reason;
    EXPECT_FALSE(WriteOutlineOrDiagram(*model, dir + "/deep.opml", "Doc", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(wxFileName::Exists(dir + "/deep.opml"));
    // The diagrams need no tree.
    EXPECT_TRUE(WriteOutlineOrDiagram(*model, dir + "/deep.dot", "Doc", reason)) << reason;
    Model empty;
    EXPECT_FALSE(WriteOutlineOrDiagram(empty, dir + "/empty.md", "Doc", reason));
    EXPECT_EQ(reason, "Nothing to write");
}

namespace {

// What a Mermaid viewer shows for a quoted label: the text between the quotes with its
// character codes read and <br> as a line break. Fails on a character that would end or break
// the string.
wxString MermaidShown(const std::string& quoted)
{
    EXPECT_GE(quoted.size(), 2u);
    EXPECT_EQ(quoted.front(), '"');
    EXPECT_EQ(quoted.back(), '"');
    const std::string body = quoted.substr(1, quoted.size() - 2);
    std::string shown;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        EXPECT_EQ(std::string("\"<>&`|").find(c) == std::string::npos ||
                      body.compare(i, 4, "<br>") == 0,
                  true)
            << "raw " << c << " in " << body;
        if (body.compare(i, 4, "<br>") == 0) {
            shown += '\n';
            i += 3;
        } else if (c == '#') {
            const size_t end = body.find(';', i);
            EXPECT_NE(end, std::string::npos);
            shown += static_cast<char>(std::atoi(body.substr(i + 1, end - i - 1).c_str()));
            i = end;
        } else {
            shown += c;
        }
    }
    return wxString::FromUTF8(shown);
}

} // namespace

TEST(DiagramEscaping, EveryTextSurvivesMermaidQuoting)
{
    for (const char* text : kNasty) {
        const wxString t = Utf8(text);
        EXPECT_EQ(MermaidShown(MermaidQuoted(t)), t) << text;
    }
    EXPECT_EQ(MermaidQuoted("a\"b#c"), "\"a#34;b#35;c\"");
    EXPECT_EQ(GraphvizQuoted("a\"b\\c\nd&e"), "\"a\\\"b\\\\c\\nd&amp;e\"");
}

namespace {

// A model of every kind of element, each with a text that needs escaping.
void FillWithEveryKind(Model* model)
{
    std::vector<Shape*> made;
    int i = 0;
    auto place = [&](Shape* s) {
        s->MoveBy(wxPoint(200 * (i % 4), 200 * (i / 4)) - s->rect.GetPosition());
        s->text = Utf8(kNasty[i % (sizeof kNasty / sizeof kNasty[0])]);
        ++i;
        made.push_back(s);
        return s;
    };
    place(model->AddHexagon(wxPoint(300, 300)));
    place(model->AddFlatHexagon(wxPoint(300, 300)));
    place(model->AddRectangle(wxPoint(300, 300), RectangleStyle::Square));
    place(model->AddRectangle(wxPoint(300, 300), RectangleStyle::Rounded));
    place(model->AddCircle(wxPoint(300, 300)));
    place(model->AddElement(ElementKind::Title, wxPoint(300, 300)));
    model->AddElement(ElementKind::Line, wxPoint(5, 5));
    Shape* m1 = place(model->AddHexagon(wxPoint(300, 300)));
    Shape* m2 = place(model->AddCircle(wxPoint(300, 300)));
    Cluster* k = build::MakeCluster(model, {m1, m2}, 2, wxRect(0, 380, 420, 220));
    k->text = Utf8(kNasty[1]);
    made[0]->fillColor = wxColour(10, 20, 30);
    made[0]->textColor = wxColour(200, 100, 0);
    for (size_t j = 0; j + 1 < made.size(); ++j)
        model->AddArrow(made[j], made[j + 1], static_cast<ArrowStyle>(1 + j % 4))->text =
            Utf8(kNasty[(j + 5) % (sizeof kNasty / sizeof kNasty[0])]);
    model->AddArrow(made[0], k, ArrowStyle::Straight);
    model->AddArrow(k, made[2], ArrowStyle::Straight);
}

int Shell(const wxString& command)
{
    return std::system(command.utf8_str());
}

} // namespace

TEST_F(OutlineExport, GraphvizAcceptsTheDiagramAndShowsEveryText)
{
    if (Shell("command -v dot >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Graphviz is not installed";
    FillWithEveryKind(model);
    const wxString dir = filetest::FreshFolder();
    wxString reason;
    ASSERT_TRUE(WriteOutlineOrDiagram(*model, dir + "/all.dot", "A \"model\"", reason)) << reason;
    ASSERT_TRUE(WriteOutlineOrDiagram(*model, dir + "/all.mmd", "A model", reason)) << reason;
    for (const char* layout : {"dot", "neato -n2"}) {
        SCOPED_TRACE(layout);
        const wxString svg = dir + "/all.svg";
        ASSERT_EQ(Shell(wxString::Format("%s -Tsvg '%s/all.dot' -o '%s' 2>'%s/errors'", layout, dir,
                                         svg, dir)),
                  0)
            << filetest::ReadBytes(dir + "/errors");
        // Graphviz's SVG holds each line of a label as an XML-escaped text.
        const std::string picture = filetest::ReadBytes(svg);
        for (const char* text : {"Say &quot;hi&quot; &amp; &lt;b&gt;bye&lt;/b&gt;",
                                 "[link](x) *em* _u_ `code` \\ back",
                                 "{curly} (round) |pipe| "
                                 ";semi #hash &amp;amp; %%",
                                 ">Two<", ">lines<"})
            EXPECT_NE(picture.find(text), std::string::npos) << text;
    }
    // With -n2 every shape stays where the model has it: the first hexagon (named after the
    // two members) has its centre where the model has it, in inches.
    ASSERT_EQ(Shell("neato -n2 -Tplain '" + dir + "/all.dot' -o '" + dir + "/all.plain'"), 0);
    const std::string plain = filetest::ReadBytes(dir + "/all.plain");
    const size_t line = plain.find("node s3 ");
    ASSERT_NE(line, std::string::npos) << plain;
    const Shape* first = model->shapes.front();
    EXPECT_NEAR(std::atof(plain.c_str() + line + 8), (first->rect.x + first->rect.width / 2.0) / 72,
                0.01);
    // Mermaid: every label of the flowchart is quoted as it should be.
    const std::string mermaid = filetest::ReadBytes(dir + "/all.mmd");
    EXPECT_EQ(mermaid.rfind("flowchart LR\n", 0), 0u);
    EXPECT_NE(mermaid.find("subgraph c1 "), std::string::npos);
    EXPECT_NE(mermaid.find("s3{{" + MermaidQuoted(Utf8(kNasty[0])) + "}}"), std::string::npos);
    EXPECT_NE(mermaid.find("s3 -->|"), std::string::npos);
    EXPECT_NE(mermaid.find("s3 --> c1"), std::string::npos);
}

TEST_F(OutlineExport, TheBatchModeWritesEveryFormat)
{
    FillWithEveryKind(model);
    const wxString dir = filetest::FreshFolder();
    wxString reason;
    ASSERT_TRUE(WriteModelFile(*model, ModelHeaderOf(*model), dir + "/all.vmf", reason));
    for (const char* out : {"all.opml", "all.mm", "all.md", "all.mmd", "all.dot"}) {
        SCOPED_TRACE(out);
        EXPECT_EQ(RunBatchExport(dir + "/" + out, dir + "/all.vmf"), 0);
        EXPECT_FALSE(filetest::ReadBytes(dir + "/" + out).empty());
    }
    // An outline goes straight from one format to another.
    EXPECT_EQ(RunBatchExport(dir + "/again.md", dir + "/all.opml"), 0);
    Model back;
    ASSERT_TRUE(ImportOutlineFile(&back, dir + "/again.md", reason)) << reason;
    EXPECT_EQ(Described(ModelOutline(back), false), Described(ModelOutline(*model), false));
}
