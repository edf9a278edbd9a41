// The model file format: a model with every kind of element comes back as it was saved, the
// edge cases of reading, and the element classes' own writers.
#include <map>
#include <typeinfo>

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/ShapeXml.h"
#include "document/StringStream.h"
#include "frame/VorlentFrame.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

using filetest::ExpectMessage;

namespace {

// A model with every kind of element and arrow style, clusters expanded and collapsed, and texts
// that XML must escape.
void BuildEveryKind(VorlentCanvas* c)
{
    // The order of the seven loose shapes matters: the document test finds the HEX and the LINE by
    // counting siblings on from this rectangle, which comes first.
    Shape* rect = c->model->AddRectangle(wxPoint(300, 300), 0);
    rect->text = wxString::FromUTF8("Idée \"one\" & <two>\nsecond line\tand a tab");
    rect->note = wxString::FromUTF8("A note with ümlauts, 漢字 and 'quotes'");
    rect->URL = "https://example.org/?a=1&b=2";
    // A colour without a name; the document test expects it in the file as rgb(10, 20, 30).
    rect->fillColor = wxColour(10, 20, 30);
    Shape* rounded = c->model->AddRectangle(wxPoint(600, 300), 2);
    rounded->fileName = "/tmp/some file.vmf";
    rounded->textColor = *wxRED;
    Shape* hex = c->model->AddHexagon(wxPoint(900, 300));
    hex->text = "pointy";
    hex->fontsize = 17;
    Shape* flat = c->model->AddFlatHexagon(wxPoint(1200, 300));
    flat->numberfontsize = 9;
    Shape* circle = c->model->AddCircle(wxPoint(300, 700));
    circle->penColor = *wxBLUE;
    auto* title =
        new Title(wxString::FromUTF8("Free title « x »"), wxPoint(600, 650), c->model.get());
    title->LayoutText();
    // The title and the line are built by hand and not through one of the model's Add calls, so
    // each has to be put in the shape list here to be saved with the rest.
    c->model->shapes.push_back(title);
    auto* line = new Line(wxPoint(100, 900), wxPoint(500, 1000), c->model.get());
    line->text = "along & <the> line";
    line->lineWidth = 5;
    line->fillColor = wxColour(0x12, 0xAB, 0xEF);
    c->model->shapes.push_back(line);

    Shape* m1 = c->model->AddHexagon(wxPoint(1600, 300));
    Shape* m2 = c->model->AddCircle(wxPoint(1600, 650));
    Cluster* open = build::ClusterAround(c->model.get(), {m1, m2}, 2);
    open->text = "Expanded";

    Shape* m3 = c->model->AddRectangle(wxPoint(1500, 1200), 0);
    Shape* m4 = c->model->AddRectangle(wxPoint(1900, 1200), 2);
    Cluster* shut = build::ClusterAround(c->model.get(), {m3, m4}, 4);
    shut->text = "Collapsed";
    // The collapsed state is set up field by field: hidden members, IsExpanded off and a small
    // rectangle. The round trip compares all three, so a reader that worked any of them out anew
    // would show up.
    for (Shape* m : shut->members)
        m->IsVisible = false;
    shut->IsExpanded = false;
    // Collapsed around m3 but not centred on it, leaving m4's centre outside.
    const wxPoint c3 = m3->GetCentre();
    // The centre of this rectangle is c3 plus (20, 10), since -40 + 60 = 20 and -30 + 40 = 10. Its
    // right edge is 80 past c3, while m4 was placed 400 further right than m3.
    shut->rect = wxRect(c3.x - 40, c3.y - 30, 120, 80);

    // An arrow is stored as a style, two end points and a text, with no reference to the elements
    // it joins, so the reader has to find them again by position. The nine arrows therefore cover
    // all four styles and the ends that are hard to find: hidden members, a member outside its
    // cluster's rectangle, and the clusters themselves.
    build::Connect(c->model.get(), rect, rounded, 1, wxString::FromUTF8("straight « a »"));
    build::Connect(c->model.get(), hex, flat, 2, "stairs");
    build::Connect(c->model.get(), circle, title, 3, "curved");
    build::Connect(c->model.get(), flat, circle, 4, "");
    build::Connect(c->model.get(), m1, m2, 1, "between members");
    build::Connect(c->model.get(), rect, open, 1, "to the cluster");
    build::Connect(c->model.get(), rounded, m3, 1, "to a hidden member");
    build::Connect(c->model.get(), hex, m4, 2, "to a member outside its collapsed cluster");
    build::Connect(c->model.get(), title, shut, 4, "to the collapsed cluster");

    // The zoom is held both in view.zoom and in the scale of the scrolled window, so both are set
    // to the same value.
    c->view.zoom = 1.5;
    c->SetScale(1.5, 1.5);
    // A file counts its scroll position in the units of a canvas that reads it, whatever units
    // the canvas that writes it scrolls by.
    c->UpdateVirtualSize();
    // A scrolled window cannot scroll past its virtual size, so that is brought up to date first.
    // Three units across and five down are saved as scrollposH 3 and scrollposV 5; two different
    // numbers would show the axes swapped.
    c->ScrollToOrigin(wxPoint(3, 5) * kReadScrollUnit);
    c->model->solidColour = true;
    // A file without this attribute gives 0, so 42 can come back only if it was really written and
    // read.
    c->model->lastNumber = 42;
}

// Turns a shape into text that can be compared between two canvases, where the pointers of equal
// shapes differ.
wxString Where(VorlentCanvas* c, Shape* s)
{
    return build::Where(c->model.get(), s);
}

// Gives one text per arrow in the order of the model's list, so comparing two summaries checks the
// joined elements, the styles, the texts and the order at once, and a failure prints readably.
std::vector<std::string> ArrowSummary(VorlentCanvas* c)
{
    std::vector<std::string> out;
    for (Arrow* a : c->model->arrows)
        out.push_back(wxString::Format("%s->%s style %d '%s'", Where(c, a->tailShape),
                                       Where(c, a->headShape), a->arrowStyle, a->text)
                          .utf8_string());
    return out;
}

// Compares a shape as saved (a) with the one read back (b), field by field. The checks do not stop
// at the first difference, so one run shows every field that was lost. Clusters and their members
// go through here too, but their links to each other are left to the caller.
void ExpectSameShape(Shape* a, Shape* b)
{
    // Many shapes pass through the same lines, so the kind and text are added to each failure to
    // tell which one it was.
    SCOPED_TRACE(modelxml::KindName(a->Kind()) + (" " + a->text));
    EXPECT_EQ(b->Kind(), a->Kind());
    EXPECT_EQ(b->style, a->style);
    EXPECT_EQ(b->rect, a->rect);
    EXPECT_EQ(b->text, a->text);
    EXPECT_EQ(b->note, a->note);
    EXPECT_EQ(b->fileName, a->fileName);
    EXPECT_EQ(b->URL, a->URL);
    EXPECT_EQ(b->fillColor, a->fillColor);
    EXPECT_EQ(b->textColor, a->textColor);
    EXPECT_EQ(b->penColor, a->penColor);
    EXPECT_EQ(b->penWidth, a->penWidth);
    EXPECT_EQ(b->fontsize, a->fontsize);
    EXPECT_EQ(b->numberfontsize, a->numberfontsize);
    EXPECT_EQ(b->number, a->number);
    EXPECT_EQ(b->IsVisible, a->IsVisible);
    EXPECT_EQ(b->IsClustered, a->IsClustered);
    // Checks the class of the object as well as the kind it reports, so that building a different
    // class with the same Kind() fails too.
    EXPECT_EQ(typeid(*b), typeid(*a));
    // The corners of a hexagon are child elements of their own in the file, so an equal rectangle
    // does not show that they came back.
    if (a->Kind() == ElementKind::Hexagon || a->Kind() == ElementKind::FlatHexagon) {
        EXPECT_EQ(static_cast<Hex*>(b)->vertices, static_cast<Hex*>(a)->vertices);
    }
    // A line's entry in the file holds only its style, end points, width, fill colour and text.
    // The common fields compared above match only while BuildEveryKind leaves the others alone: a
    // note set on the line, for example, would not be saved and would fail here.
    if (a->Kind() == ElementKind::Line) {
        auto* la = static_cast<Line*>(a);
        auto* lb = static_cast<Line*>(b);
        EXPECT_EQ(lb->start, la->start);
        EXPECT_EQ(lb->end, la->end);
        EXPECT_EQ(lb->lineWidth, la->lineWidth);
    }
}

// The tests never delete the canvases they get from here, because wxWidgets destroys a child
// window together with its parent.
class ModelFile : public FrameTest {
protected:
    // A canvas that is not a tab, as the main window makes one before a load.
    VorlentCanvas* Fresh()
    {
        VorlentCanvas* c = frame->NewCanvas();
        c->Hide();
        return c;
    }

    // Loads text given as a file and returns the canvas, or null when the load failed.
    VorlentCanvas* LoadText(const std::string& xml, bool expectError = false)
    {
        const wxString path = filetest::FreshFolder() + "/model.vmf";
        filetest::WriteBytes(path, xml);
        VorlentCanvas* c = Fresh();
        bool loaded = false;
        if (expectError) {
            wxTEST_DIALOG(loaded = c->LoadModel(path, true), ExpectMessage(wxID_OK));
        } else {
            loaded = c->LoadModel(path, true);
        }
        return loaded ? c : nullptr;
    }
};

} // namespace

// Saves one canvas, loads the file into a second, compares the two models element by element and
// then saves the second one. The last step compares bytes, which also covers whatever the file
// holds and the field checks leave out.
TEST_F(ModelFile, EveryKindOfElementComesBackAndSavesToTheSameBytes)
{
    VorlentCanvas* a = frame->ActiveCanvas();
    frame->defaults.clusterShape = 3;
    BuildEveryKind(a);
    // Set by hand so that the check after the save shows that saving cleared it.
    a->model->modified = true;
    const wxString dir = filetest::FreshFolder();
    ASSERT_TRUE(a->SaveModel(dir + "/first.vmf"));
    EXPECT_FALSE(a->model->modified);
    EXPECT_EQ(a->modelPath, dir + "/first.vmf");

    // The default cluster shape belongs to the frame that both canvases share, not to the model.
    // It is changed between saving and loading, so finding 3 again below shows that it came from
    // the file.
    frame->defaults.clusterShape = 4;
    VorlentCanvas* b = Fresh();
    ASSERT_TRUE(b->LoadModel(dir + "/first.vmf", true));
    EXPECT_EQ(b->modelPath, dir + "/first.vmf");
    // Loading adds elements to the model, yet the result must not count as an unsaved change.
    EXPECT_FALSE(b->model->modified);

    EXPECT_DOUBLE_EQ(b->view.zoom, 1.5);
    int x = 0, y = 0;
    // GetViewStart counts in scroll units and not in pixels, so the result can be compared with
    // the saved (3, 5) directly.
    b->GetViewStart(&x, &y);
    EXPECT_EQ(wxPoint(x, y), wxPoint(3, 5));
    EXPECT_TRUE(b->model->solidColour);
    EXPECT_EQ(b->model->lastNumber, 42);
    EXPECT_EQ(frame->defaults.clusterShape, 3);

    // The loop below walks both lists but tests only the first for its end, so equal sizes are a
    // precondition and need an ASSERT. The same holds for the clusters and their members further
    // down.
    ASSERT_EQ(b->model->shapes.size(), a->model->shapes.size());
    for (auto ia = a->model->shapes.begin(), ib = b->model->shapes.begin();
         ia != a->model->shapes.end(); ++ia, ++ib)
        ExpectSameShape(*ia, *ib);
    ASSERT_EQ(b->model->clusters.size(), a->model->clusters.size());
    for (auto ia = a->model->clusters.begin(), ib = b->model->clusters.begin();
         ia != a->model->clusters.end(); ++ia, ++ib) {
        ExpectSameShape(*ia, *ib);
        EXPECT_EQ((*ib)->IsExpanded, (*ia)->IsExpanded);
        ASSERT_EQ((*ib)->members.size(), (*ia)->members.size());
        for (size_t k = 0; k < (*ia)->members.size(); ++k) {
            ExpectSameShape((*ia)->members[k], (*ib)->members[k]);
            // The back pointer has to lead to the cluster that was read, not merely to an equal
            // one.
            EXPECT_EQ((*ib)->members[k]->cluster, *ib);
        }
    }
    // Every arrow joins the same elements as before: between members, to a cluster, to hidden
    // members of a collapsed cluster.
    EXPECT_EQ(ArrowSummary(b), ArrowSummary(a));
    // The summaries are only text and cannot show which model an arrow belongs to, so the back
    // pointer is checked separately.
    for (Arrow* arrow : b->model->arrows)
        EXPECT_EQ(arrow->model, b->model.get());

    ASSERT_TRUE(b->SaveModel(dir + "/second.vmf"));
    EXPECT_EQ(filetest::ReadBytes(dir + "/second.vmf"), filetest::ReadBytes(dir + "/first.vmf"));
}

TEST_F(ModelFile, DocumentHasTheRootValuesAndElementsInTheirOrder)
{
    VorlentCanvas* a = frame->ActiveCanvas();
    frame->defaults.clusterShape = 4;
    BuildEveryKind(a);
    const wxString path = filetest::FreshFolder() + "/order.vmf";
    ASSERT_TRUE(a->SaveModel(path));
    const std::string text = filetest::ReadBytes(path);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // text begins with the given lines and does not scan the rest of the file.
    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VorlentModel version=\"1.6.10\" "
                   "zoom=\"1.500000\" scrollposV=\"5\" scrollposH=\"3\" solidColor=\"1\" "
                   "defaultClusterShape=\"4\" lastnumber=\"42\">\n  <Cluster ObjName=\"CLUSTER\"",
                   0),
        0u)
        << text.substr(0, 300);

    // From here on the file is read with the toolkit's own parser, so the checks do not depend on
    // the model reader.
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    std::vector<wxString> names;
    // wxXmlDocument drops text nodes of mere white space by default, so the indentation does not
    // appear among the siblings, and stepping with GetNext below can count elements.
    for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext())
        names.push_back(n->GetName());
    // Two clusters, seven loose shapes and nine arrows. The four members do not count here because
    // they are nested in their clusters. Arrows have to come last, since the reader drops an arrow
    // that stands before the shapes it joins.
    std::vector<wxString> expected(2, "Cluster");
    expected.insert(expected.end(), 7, "Shape");
    expected.insert(expected.end(), 9, "Arrow");
    EXPECT_EQ(names, expected);

    // Attribute order of each writer.
    auto attributes = [](wxXmlNode* n) {
        // Each name is followed by a blank, the last one too, which is why the expected texts end
        // in a blank.
        wxString all;
        for (wxXmlAttribute* at = n->GetAttributes(); at; at = at->GetNext())
            all += at->GetName() + " ";
        return all;
    };
    const wxString common = "ObjName style x y width height text note penColor fillColor "
                            "textColor penWidth IsClustered IsVisible fileName URL fontsize "
                            "numberfontsize number ";
    wxXmlNode* cluster = doc.GetRoot()->GetChildren();
    EXPECT_EQ(attributes(cluster), common + "IsExpanded ");
    // One step leads to the second cluster, the next to the first loose shape, the rectangle.
    wxXmlNode* shape = cluster->GetNext()->GetNext();
    EXPECT_EQ(attributes(shape), common);
    wxXmlNode* hex = shape->GetNext()->GetNext();
    ASSERT_EQ(hex->GetAttribute("ObjName"), "HEX");
    int points = 0;
    for (wxXmlNode* p = hex->GetChildren(); p; p = p->GetNext(), ++points)
        EXPECT_EQ(attributes(p), "x y ");
    EXPECT_EQ(points, 6);
    // Four steps on from the pointy hexagon, past the flat hexagon, the circle and the title.
    wxXmlNode* line = hex->GetNext()->GetNext()->GetNext()->GetNext();
    ASSERT_EQ(line->GetAttribute("ObjName"), "LINE");
    EXPECT_EQ(attributes(line), "ObjName style startX startY endX endY lineWidth fillColor text ");
    // A line writes its colour in hexadecimal, so 0x12, 0xAB, 0xEF becomes #12ABEF, while the
    // rectangle below uses the rgb() form or a name.
    EXPECT_EQ(line->GetAttribute("fillColor"), "#12ABEF");
    wxXmlNode* arrow = line->GetNext();
    EXPECT_EQ(attributes(arrow), "ObjName style headX headY tailX tailY text ");
    // Colours by name when the colour has one.
    EXPECT_EQ(shape->GetAttribute("fillColor"), "rgb(10, 20, 30)");
    EXPECT_EQ(shape->GetAttribute("textColor"), "black");
    // BuildEveryKind sets no pen colour on the rectangle. An unset colour still gets its
    // attribute, with an empty value.
    EXPECT_EQ(shape->GetAttribute("penColor"), "");
}

TEST_F(ModelFile, ReadingEdgeCases)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string rect =
        "<Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"100\" y=\"100\" width=\"180\" height=\"135\" "
        "IsVisible=\"1\"/>";
    const std::string rect2 =
        "<Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"400\" y=\"100\" width=\"180\" height=\"135\" "
        "IsVisible=\"1\"/>";
    // The ends lie on the centres of the two rectangles: 100 + 180 / 2 = 190 and 400 + 180 / 2 =
    // 490 across, 100 + 135 / 2 = 167 down in whole numbers. The tail therefore belongs to the
    // first and the head to the second.
    const std::string arrow = "<Arrow ObjName=\"ARROW\" style=\"1\" headX=\"490\" headY=\"167\" "
                              "tailX=\"190\" tailY=\"167\"/>";

    // An arrow before the shapes it joins is dropped; after them it is attached.
    VorlentCanvas* c = LoadText(head + "<VorlentModel>" + arrow + rect + rect2 + "</VorlentModel>");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->model->shapes.size(), 2u);
    EXPECT_TRUE(c->model->arrows.empty());
    c = LoadText(head + "<VorlentModel>" + rect + rect2 + arrow + "</VorlentModel>");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->model->arrows.size(), 1u);
    EXPECT_EQ(c->model->arrows.front()->tailShape, c->model->shapes.front());
    EXPECT_EQ(c->model->arrows.front()->headShape, c->model->shapes.back());

    // Missing attributes take the reading defaults, not the constructor's values; missing or
    // unreadable colours keep the element's defaults, so that it can be drawn.
    c = LoadText(head + "<VorlentModel><Shape ObjName=\"RECTANGLE\" x=\"5\" "
                        "textColor=\"no such colour\"/></VorlentModel>");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->model->shapes.size(), 1u);
    Shape* bare = c->model->shapes.front();
    // An absent flag reads as false, so a shape without IsVisible is hidden.
    EXPECT_FALSE(bare->IsVisible);
    EXPECT_EQ(bare->fillColor, c->model->defaults.shapeColour);
    EXPECT_EQ(bare->textColor, c->model->defaults.textColour);
    // Unlike the fill and text colours, a missing pen colour is not replaced and stays unset.
    EXPECT_FALSE(bare->penColor.IsOk());
    // Only x was given; the other three numbers read as 0.
    EXPECT_EQ(bare->rect, wxRect(5, 0, 0, 0));
    EXPECT_EQ(bare->fontsize, 12);
    EXPECT_EQ(bare->numberfontsize, 12);
    EXPECT_EQ(bare->penWidth, 0u);
    // The root element has no attributes either: a missing zoom becomes 1, while a missing last
    // number becomes 0.
    EXPECT_DOUBLE_EQ(c->view.zoom, 1.0);
    EXPECT_EQ(c->model->lastNumber, 0);

    // The cluster shape is kept from 1 to 4 and is 2 otherwise; version and root name are not
    // checked.
    struct Case {
        const char* value;
        // 1 and 4 are the ends of the accepted range, 0 and 5 lie just outside it, and the other
        // refused values are a word and a negative number.
        int expected;
    } cases[] = {{"0", 2}, {"5", 2}, {"text", 2}, {"-3", 2}, {"1", 1}, {"3", 3}, {"4", 4}};
    for (const Case& k : cases) {
        // 99 is not an expected result, so each load has to set the value itself. Otherwise the 2
        // left by one case would let the next one pass unread.
        frame->defaults.clusterShape = 99;
        c = LoadText(head + "<Other version=\"0.1\" defaultClusterShape=\"" + k.value + "\"/>");
        ASSERT_NE(c, nullptr) << k.value;
        EXPECT_EQ(frame->defaults.clusterShape, k.expected) << k.value;
    }

    // Unknown elements and kinds are skipped; a line without colour or width takes black and 1.
    c = LoadText(head +
                 "<VorlentModel><Thing/><Shape ObjName=\"BLOB\"/><Cluster ObjName=\"HEX\"/>"
                 "<Shape ObjName=\"LINE\" startX=\"1\" startY=\"2\" endX=\"30\" endY=\"40\"/>"
                 "</VorlentModel>");
    ASSERT_NE(c, nullptr);
    // Only the line is left: the tag Thing and the kind BLOB are unknown, and HEX is not a kind
    // that a Cluster tag may hold.
    ASSERT_EQ(c->model->shapes.size(), 1u);
    EXPECT_TRUE(c->model->clusters.empty());
    auto* line = static_cast<Line*>(c->model->shapes.front());
    EXPECT_EQ(line->start, wxPoint(1, 2));
    EXPECT_EQ(line->end, wxPoint(30, 40));
    EXPECT_EQ(line->fillColor, *wxBLACK);
    EXPECT_EQ(line->lineWidth, 1);

    // A file that leaves out every colour still gives a model that draws without a single
    // complaint from the toolkit (the test's assertion handler fails on any).
    c = LoadText(head +
                 "<VorlentModel>"
                 "<Cluster ObjName=\"CLUSTER\" style=\"4\" x=\"400\" y=\"10\" width=\"300\" "
                 "height=\"300\" IsVisible=\"1\" IsExpanded=\"1\" text=\"c\">"
                 "<Shape ObjName=\"CIRCLE\" x=\"450\" y=\"50\" width=\"100\" height=\"100\" "
                 "IsVisible=\"1\" text=\"m\"/></Cluster>"
                 "<Shape ObjName=\"RECTANGLE\" x=\"10\" y=\"10\" width=\"100\" height=\"100\" "
                 "IsVisible=\"1\" text=\"t\" number=\"3\"/>"
                 "<Shape ObjName=\"HEX\" x=\"10\" y=\"200\" width=\"173\" height=\"201\" "
                 "IsVisible=\"1\" text=\"h\"/>"
                 "<Shape ObjName=\"TITLE\" x=\"200\" y=\"200\" width=\"80\" height=\"30\" "
                 "IsVisible=\"1\" text=\"title\"/>"
                 "<Shape ObjName=\"LINE\" startX=\"0\" startY=\"500\" endX=\"300\" endY=\"500\" "
                 "fillColor=\"nope\" text=\"x\"/>"
                 "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"60\" tailY=\"60\" headX=\"96\" "
                 "headY=\"300\" text=\"a\"/>"
                 "</VorlentModel>");
    ASSERT_NE(c, nullptr);
    // The arrow runs from the rectangle's centre, 10 + 100 / 2 = 60 both ways, to the hexagon's,
    // 10 + 173 / 2 = 96 and 200 + 201 / 2 = 300. It is attached although the hexagon lists no
    // corner points.
    EXPECT_EQ(c->model->arrows.size(), 1u);
    // With numbers shown, the rectangle's number 3 is drawn as well.
    c->view.showNumbers = true;
    testsupport::RenderCanvas(c);
}

TEST_F(ModelFile, TextsWithCharactersXmlCannotCarryStillGiveAReadableFile)
{
    VorlentCanvas* a = frame->ActiveCanvas();
    Shape* s = a->model->AddRectangle(wxPoint(300, 300), 0);
    // XML 1.0 does not allow these control characters even as character references, so a file that
    // contained them could not be parsed again.
    s->text = wxString::FromUTF8("bell\x07 escape\x1b[0m end");
    s->note = wxString(L"nul\x01note\xFFFE");
    const wxString path = filetest::FreshFolder() + "/controls.vmf";
    ASSERT_TRUE(a->SaveModel(path));
    VorlentCanvas* b = Fresh();
    ASSERT_TRUE(b->LoadModel(path, true));
    ASSERT_EQ(b->model->shapes.size(), 1u);
    // Just the forbidden character is dropped. The [0m that followed the escape is ordinary text
    // and stays.
    EXPECT_EQ(b->model->shapes.front()->text, "bell escape[0m end");
    EXPECT_EQ(b->model->shapes.front()->note, "nulnote");
}

// Files of earlier versions were written by the toolkit's document writer; the same document
// must still come out to the byte, whatever its texts hold.
TEST_F(ModelFile, TheWrittenTextIsWhatTheToolkitWritesForTheSameDocument)
{
    VorlentCanvas* c = frame->ActiveCanvas();
    BuildEveryKind(c);
    wxString every;
    // Every ASCII character from 1 to 127, so that markup characters, quotes, tabs, line breaks
    // and control characters all pass through the writer.
    for (wxUniChar::value_type ch = 1; ch < 0x80; ++ch)
        every += wxUniChar(ch);
    // Characters that take two, three and four bytes in UTF-8, then the neighbours of the
    // surrogate range, the last character XML allows below U+10000, and U+FFFE, which it does not
    // allow.
    every += wxString(L"\u00e9 \u6f22 \U0001F600 \xD7FF \xE000 \xFFFD \xFFFE end");
    // A shape, a cluster and an arrow each get the text, so that the escaping is tried in the
    // output for all three element types.
    c->model->shapes.front()->text = every;
    c->model->clusters.front()->note = every;
    c->model->arrows.back()->text = every;
    std::string ours;
    ASSERT_TRUE(SerializeModel(c->model.get(), CurrentModelHeader(c), ours));

    wxXmlDocument doc;
    wxString reason;
    // The toolkit's document is made from our own text, so the comparison below is about spelling
    // (escapes, line breaks, indentation) and not about whether content was lost.
    ASSERT_TRUE(ParseModelText(ours, doc, reason)) << reason;
    std::string theirs;
    StringOutputStream out(theirs);
    // The second argument is the indentation step, two blanks for each level.
    ASSERT_TRUE(doc.Save(out, 2));
    EXPECT_EQ(ours, theirs);
}

// The reader builds elements as their tags arrive; a file that breaks off after some of them
// must leave no trace of them.
TEST_F(ModelFile, AFileThatBreaksOffHalfWayChangesNothing)
{
    VorlentCanvas* c = frame->ActiveCanvas();
    BuildEveryKind(c);
    std::string whole;
    ASSERT_TRUE(SerializeModel(c->model.get(), CurrentModelHeader(c), whole));
    // The saved text holds only the end points of arrows, so the elements they join are recorded
    // separately.
    const std::vector<std::string> arrows = ArrowSummary(c);
    const std::string cut = whole.substr(0, whole.size() * 3 / 4);

    const wxString path = filetest::FreshFolder() + "/cut.vmf";
    filetest::WriteBytes(path, cut);
    // Starts as true so that the check passes only if the load really ran and returned false. The
    // later tests do the same.
    bool loaded = true;
    wxTEST_DIALOG(loaded = c->LoadModel(path, true), ExpectMessage(wxID_OK));
    EXPECT_FALSE(loaded);
    std::string after;
    ASSERT_TRUE(SerializeModel(c->model.get(), CurrentModelHeader(c), after));
    // Writing the model again and comparing the whole text covers every value the file format
    // holds, zoom and scroll position included.
    EXPECT_EQ(after, whole);
    EXPECT_EQ(ArrowSummary(c), arrows);

    // Read into a model that has elements of its own: those stay, nothing is added.
    Model model;
    Shape* own = model.AddRectangle(wxPoint(10, 10), 0);
    ModelHeader header;
    wxString reason;
    EXPECT_FALSE(ReadModelText(cut, &model, header, reason));
    EXPECT_EQ(reason, "not a well-formed XML document");
    ASSERT_EQ(model.shapes.size(), 1u);
    // Compares the pointer, so the shape must be the same object and not an equal one put in its
    // place.
    EXPECT_EQ(model.shapes.front(), own);
    EXPECT_TRUE(model.clusters.empty());
    EXPECT_TRUE(model.arrows.empty());

    // The parser reads the Latin-1 a file may declare as what it stands for.
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "<VorlentModel><Shape ObjName=\"RECTANGLE\" text=\"caf\xE9\"/>"
                              "</VorlentModel>";
    Model read;
    ASSERT_TRUE(ReadModelText(latin, &read, header, reason)) << reason;
    ASSERT_EQ(read.shapes.size(), 1u);
    // The single byte E9 is é in Latin-1; the same character takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(read.shapes.front()->text, wxString::FromUTF8("caf\xC3\xA9"));
}

TEST_F(ModelFile, HostileFilesAreRefusedBeforeTheTreeIsBuilt)
{
    // Deep nesting would overflow the stack when the toolkit frees its tree; a document type can
    // define entities that blow attribute values up; a huge file is refused unread.
    std::string deep = "<VorlentModel>";
    for (int i = 0; i < 150000; ++i)
        deep += "<a>";
    // Fully expanded, this would give only 3 * 10 * 10 = 300 characters, so the size of the text
    // is no reason to refuse it.
    std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><VorlentModel><Shape ObjName=\"RECTANGLE\" "
        "text=\"&b;&b;&b;\"/></VorlentModel>";
    std::string utf16 = "\xFF\xFE<\0V\0/\0>\0";
    std::string declared = "<?xml version=\"1.0\" encoding=\"IBM037\"?><VorlentModel/>";
    std::string attributes = "<VorlentModel";
    // The loop includes the limit itself, so the one element carries kMaxNodes + 1 attributes.
    for (size_t i = 0; i <= ModelLimits::kMaxNodes; ++i)
        attributes += " a=''";
    attributes += "/>";
    const std::string cases[] = {deep, laughs, utf16, declared, attributes};

    // The toolkit's log must stay quiet: a log window would pop up over our own message.
    struct CountingLog : wxLog {
        int count = 0;
        // Counts records of every level and passes nothing on, so nothing is shown while this
        // target is active.
        void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
    };
    auto* counting = new CountingLog;
    // SetActiveTarget hands back the old target without deleting it, so both objects are the
    // test's to look after until the old one is put back.
    wxLog* previous = wxLog::SetActiveTarget(counting);

    for (const std::string& text : cases) {
        // The nested text is about 450,000 characters long, so only its beginning goes into the
        // failure message.
        SCOPED_TRACE(text.substr(0, 60));
        const wxString path = filetest::FreshFolder() + "/hostile.vmf";
        ASSERT_TRUE(filetest::WriteBytes(path, text));
        VorlentCanvas* c = Fresh();
        // Gives the canvas something to lose, so that the count of one shape after the refusal
        // means something.
        c->model->AddRectangle(wxPoint(100, 100), 0);
        auto log = filetest::NewMessageLog();
        bool loaded = true;
        wxTEST_DIALOG(loaded = c->LoadModel(path, true), ExpectMessage(wxID_OK, log));
        EXPECT_FALSE(loaded);
        // One entry in the log means one dialog: the refusal is reported once.
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ((*log)[0].message, "Error reading : " + path);
        EXPECT_EQ((*log)[0].caption, "Error");
        EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
        // The canvas is left as it was.
        EXPECT_EQ(c->model->shapes.size(), 1u);
        EXPECT_TRUE(c->modelPath.empty());
    }

    // Larger than the limit: a sparse file, so the test writes nothing to disk.
    const wxString big = filetest::FreshFolder() + "/big.vmf";
    {
        // The braces end the life of this object, which closes the file before LoadModel opens it.
        wxFFile f(big, "wb");
        ASSERT_TRUE(f.IsOpened());
        ASSERT_TRUE(f.Seek(ModelLimits::kMaxBytes));
        // One byte written at offset kMaxBytes makes the file kMaxBytes + 1 long, just past the
        // limit.
        ASSERT_EQ(f.Write("<", 1), 1u);
    }
    bool loaded = true;
    wxTEST_DIALOG(loaded = Fresh()->LoadModel(big, true), ExpectMessage(wxID_OK));
    EXPECT_FALSE(loaded);

    // Broken XML also gives our message only.
    const wxString broken = filetest::FreshFolder() + "/broken.vmf";
    // The text stops inside an attribute value, before the closing quote.
    filetest::WriteBytes(broken, "<VorlentModel><Shape ObjName=\"RECT");
    wxTEST_DIALOG(loaded = Fresh()->LoadModel(broken, true), ExpectMessage(wxID_OK));
    EXPECT_FALSE(loaded);

    // The old target has to be back before the counting one is deleted, or wxLog would be left
    // with a pointer to a dead object.
    wxLog::SetActiveTarget(previous);
    // The counting target was active all along, so this covers the five texts, the oversized file
    // and the broken one together.
    EXPECT_EQ(counting->count, 0);
    delete counting;
}

TEST_F(ModelFile, MissingFileIsReportedOnlyWhenAsked)
{
    const wxString path = filetest::FreshFolder() + "/absent.vmf";
    VorlentCanvas* c = Fresh();
    // Called without a dialog expectation, since with false the failure shows only in the return
    // value.
    EXPECT_FALSE(c->LoadModel(path, false));
    auto log = filetest::NewMessageLog();
    bool loaded = true;
    wxTEST_DIALOG(loaded = c->LoadModel(path, true), ExpectMessage(wxID_OK, log));
    EXPECT_FALSE(loaded);
    ASSERT_EQ(log->size(), 1u);
    // A file that cannot be opened is reported as "Error opening", while content that is refused
    // gives "Error reading".
    EXPECT_EQ((*log)[0].message, "Error opening : " + path);
    EXPECT_EQ((*log)[0].caption, "Error");
    // A folder is not a model either.
    wxTEST_DIALOG(loaded = c->LoadModel(filetest::FreshFolder(), true), ExpectMessage(wxID_OK));
    EXPECT_FALSE(loaded);
}
