// Reading model files into a model of no window: the class of each element, hexagons rebuilt
// from their rectangle, and the order in which arrows find their ends.
#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "ModelGenerator.h"
#include "TestSupport.h"
#include "document/ModelDocument.h"
#include "document/ModelLimits.h"
#include "document/ShapeXml.h"
#include "document/XmlElements.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace {

// Writes short XML texts to files, reads them through ReadModelFile and checks the resulting
// elements. LoadText gives back a plain pointer while the fixture keeps the model, so clusters,
// members and arrows stay valid until the test ends. The cases feed in contradictory, unknown or
// out-of-range values to pin down which part of the file decides: the name for the class, the
// nesting for membership, the rectangle for a broken hexagon. One case also writes the model out
// again, and the last one reads by itself because it needs the header.
class ModelRead : public ::testing::Test {
protected:
    // Reads text given as a file into a new model; null when it does not read.
    Model* LoadText(const std::string& xml)
    {
        const wxString path = filetest::FreshFolder() + "/model.vmf";
        filetest::WriteBytes(path, xml);
        auto model = std::make_unique<Model>();
        ModelHeader header;
        wxString reason;
        // On failure the half-filled model is still owned by the local pointer and is destroyed on
        // return, so the list holds only models that were read.
        if (ReadModelFile(path, *model, header, reason) != ModelReadStatus::Ok)
            return nullptr;
        models.push_back(std::move(model));
        // Stays valid when a later call makes the vector grow, because only the owning pointers
        // move, not the models.
        return models.back().get();
    }
    // Owns the models handed out by LoadText; a test must not delete them.
    std::vector<std::unique_ptr<Model>> models;
};

} // namespace

TEST_F(ModelRead, ElementsAreOfTheClassTheirKindNamesWithMembershipFromTheirPlace)
{
    // The IsClustered attributes contradict the nesting on purpose: the title inside the cluster
    // says 0 and the circle outside says 1. The cluster has five children, of which the nested
    // CLUSTER and ARROW are to be refused.
    const std::string xml =
        "<VorlentModel>"
        "<Cluster ObjName=\"CLUSTER\" x=\"0\" y=\"0\" width=\"900\" height=\"900\" IsVisible=\"1\" "
        "IsExpanded=\"1\">"
        "<Shape ObjName=\"TITLE\" x=\"10\" y=\"10\" width=\"80\" height=\"30\" IsVisible=\"1\" "
        "IsClustered=\"0\" text=\"t\"/>"
        "<Shape ObjName=\"LINE\" startX=\"5\" startY=\"6\" endX=\"70\" endY=\"80\" "
        "lineWidth=\"3\"/>"
        "<Shape ObjName=\"CLUSTER\" x=\"1\" y=\"1\" width=\"10\" height=\"10\"/>"
        "<Shape ObjName=\"ARROW\" x=\"1\" y=\"1\" width=\"10\" height=\"10\"/>"
        "<Shape ObjName=\"RECTANGLE\" x=\"100\" y=\"100\" width=\"10\" height=\"10\"/>"
        "</Cluster>"
        "<Shape ObjName=\"CIRCLE\" x=\"1000\" y=\"0\" width=\"180\" height=\"180\" "
        "IsClustered=\"1\" "
        "IsVisible=\"1\"/>"
        "</VorlentModel>";
    Model* c = LoadText(xml);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->clusters.size(), 1u);
    Cluster* cluster = c->clusters.front();
    // A member that claims to be a cluster or an arrow would be cast to one by whoever goes by
    // its name; such members are refused.
    ASSERT_EQ(cluster->members.size(), 3u);
    // Members keep their file order once the refused ones are left out: title, line, rectangle.
    // The checks by index depend on that.
    EXPECT_NE(dynamic_cast<Title*>(cluster->members[0]), nullptr);
    // Must hold before the static casts below, which would otherwise treat another class as a
    // Line.
    ASSERT_NE(dynamic_cast<Line*>(cluster->members[1]), nullptr);
    EXPECT_EQ(static_cast<Line*>(cluster->members[1])->end, wxPoint(70, 80));
    EXPECT_EQ(static_cast<Line*>(cluster->members[1])->lineWidth, 3);
    EXPECT_EQ(cluster->members[2]->Kind(), ElementKind::Rectangle);
    // A member needs all three to agree: the flag, the way back to its cluster and the model it
    // belongs to.
    for (Shape* m : cluster->members) {
        EXPECT_TRUE(m->IsClustered);
        EXPECT_EQ(m->cluster, cluster);
        EXPECT_EQ(m->model, c);
    }
    ASSERT_EQ(c->shapes.size(), 1u);
    EXPECT_NE(dynamic_cast<Circle*>(c->shapes.front()), nullptr);
    EXPECT_FALSE(c->shapes.front()->IsClustered);
    // The flag in the file alone must not leave the circle clustered or pointing at a cluster.
    EXPECT_EQ(c->shapes.front()->cluster, nullptr);
}

// Whoever reads along is told of every top-level shape and cluster once, in file order, when it
// is whole: its text and size read, a hexagon's points and a cluster's members with it. Arrows
// and elements the file refuses are not told of; a document that turns out broken leaves the
// model as it was, whatever was told of on the way.
TEST(ModelReadAlong, EachElementIsToldOfOnceAndWholeAsItIsBuilt)
{
    const std::string xml =
        "<VorlentModel>"
        "<Shape ObjName=\"RECTANGLE\" x=\"0\" y=\"0\" width=\"90\" height=\"40\" "
        "text=\"first\" fontsize=\"14\"/>"
        "<Cluster ObjName=\"CLUSTER\" x=\"200\" y=\"0\" width=\"400\" height=\"400\" "
        "IsExpanded=\"1\" text=\"group\">"
        "<Shape ObjName=\"CIRCLE\" x=\"210\" y=\"10\" width=\"80\" height=\"80\" "
        "text=\"member\"/>"
        "</Cluster>"
        "<Shape ObjName=\"NOTHING\" x=\"0\" y=\"0\" width=\"9\" height=\"9\"/>"
        "<Arrow ObjName=\"ARROW\" tailX=\"45\" tailY=\"20\" headX=\"250\" headY=\"50\"/>"
        "<Shape ObjName=\"HEX\" x=\"0\" y=\"100\" width=\"80\" height=\"90\" text=\"six\">"
        "<Point x=\"0\" y=\"120\"/><Point x=\"40\" y=\"100\"/><Point x=\"80\" y=\"120\"/>"
        "<Point x=\"80\" y=\"170\"/><Point x=\"40\" y=\"190\"/><Point x=\"0\" y=\"170\"/>"
        "</Shape>"
        "</VorlentModel>";
    std::vector<std::string> told;
    const ElementBuilt along = [&told](const Shape& s) {
        std::string seen = s.text.utf8_string() + " " + std::to_string(s.fontsize);
        if (s.Kind() == ElementKind::Cluster)
            for (const Shape* m : static_cast<const Cluster&>(s).members)
                seen += " with " + m->text.utf8_string();
        if (s.Kind() == ElementKind::Hexagon)
            seen += " of " + std::to_string(static_cast<const Hex&>(s).vertices.size());
        told.push_back(seen);
    };
    Model model;
    ModelHeader header;
    wxString reason;
    ASSERT_TRUE(ReadModelText(xml, &model, header, reason, nullptr, &along)) << reason;
    EXPECT_EQ(told, (std::vector<std::string>{"first 14", "group 12 with member", "six 12 of 6"}));

    told.clear();
    Model untouched;
    const std::string broken = xml.substr(0, xml.size() - 10);
    EXPECT_FALSE(ReadModelText(broken, &untouched, header, reason, nullptr, &along));
    EXPECT_FALSE(told.empty());
    EXPECT_TRUE(untouched.shapes.empty());
    EXPECT_TRUE(untouched.clusters.empty());
}

namespace {

// A model written as the program writes it, large enough that its tail is parsed on a thread of
// its own; from 9/20 of the way in it holds nothing but shapes and arrows.
const std::string& LargeModelText()
{
    static const std::string text = [] {
        Model model;
        GenerateModel(&model, 1800);
        // Notes make it large without reaching where its arrows may not go.
        for (Shape* shape : model.shapes)
            shape->note = wxString('n', 600);
        std::string out;
        EXPECT_TRUE(SerializeModel(&model, ModelHeaderOf(model), out));
        EXPECT_GT(out.size(), size_t(1) << 20);
        ClearModel(&model);
        return out;
    }();
    return text;
}

struct LargeRead {
    bool ok = false;
    wxString reason;
    std::string written;
    std::vector<std::string> told;
    size_t shapes = 0;
    bool apart = false;
};

LargeRead ReadLarge(const std::string& text)
{
    LargeRead r;
    const ElementBuilt along = [&r](const Shape& s) {
        r.told.push_back(s.text.utf8_string() + "@" + std::to_string(s.BodyExtent().x));
    };
    const size_t before = ModelTailsParsedApart();
    Model model;
    ModelHeader header;
    r.ok = ReadModelText(text, &model, header, r.reason, nullptr, &along);
    r.apart = ModelTailsParsedApart() > before;
    r.shapes = model.shapes.size() + model.clusters.size() + model.arrows.size();
    if (r.ok) {
        EXPECT_TRUE(SerializeModel(&model, header, r.written));
    }
    ClearModel(&model);
    return r;
}

// The same text with no place where the writer puts a top-level element: one parser reads it.
std::string WithoutCut(std::string text)
{
    for (size_t at = text.find("\n  <"); at != std::string::npos; at = text.find("\n  <", at))
        text.replace(at, 4, "\n\t<");
    return text;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with,
                     bool last = true)
{
    const size_t at = last ? text.rfind(what) : text.find(what, text.size() / 2);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

// A large text read by two parsers at once makes the very model one parser makes: every element,
// in file order, each told of as it is built, and the text written back byte for byte.
TEST(ModelReadApart, ALargeTextReadsAsOneParserReadsIt)
{
    const std::string& text = LargeModelText();
    const LargeRead apart = ReadLarge(text);
    ASSERT_TRUE(apart.ok) << apart.reason;
    EXPECT_TRUE(apart.apart);
    EXPECT_EQ(apart.written, text);

    const LargeRead whole = ReadLarge(WithoutCut(text));
    ASSERT_TRUE(whole.ok) << whole.reason;
    EXPECT_FALSE(whole.apart);
    EXPECT_EQ(whole.written, text);
    EXPECT_EQ(apart.told, whole.told);
    EXPECT_EQ(apart.shapes, whole.shapes);
    EXPECT_GT(apart.told.size(), 1500u);

    // Lines ended as another system ends them, and a byte order mark, change nothing.
    std::string crlf;
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::string& other : {crlf, "\xEF\xBB\xBF" + text}) {
        const LargeRead r = ReadLarge(other);
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_TRUE(r.apart);
        EXPECT_EQ(r.written, text);
        EXPECT_EQ(r.told, whole.told);
    }
}

// A fault in the tail is found as one parser finds it, and the model is left as it was.
TEST(ModelReadApart, AFaultInTheTailRefusesTheWholeText)
{
    const std::string& text = LargeModelText();
    const std::string end = "</VorlentModel>";
    const struct {
        const char* fault;
        std::string text;
    } cases[] = {
        {"cut short", text.substr(0, text.size() - 40)},
        {"an element after the root", text + "<Shape/>"},
        {"an end tag of another name", Replaced(text, end, "</VorlentModelX>")},
        {"an element left open", Replaced(text, "\"/>", "\">")},
        {"an undeclared entity", Replaced(text, "text=\"", "text=\"&nothing;")},
        {"a stray end tag", Replaced(text, "\n  <", "\n  </Shape><")},
        {"a malformed UTF-8 byte", Replaced(text, "text=\"", "text=\"\xC3(")},
    };
    for (const auto& c : cases) {
        const LargeRead r = ReadLarge(c.text);
        EXPECT_FALSE(r.ok) << c.fault;
        EXPECT_EQ(r.reason, "not a well-formed XML document") << c.fault;
        EXPECT_EQ(r.shapes, 0u) << c.fault;
        EXPECT_FALSE(r.apart) << c.fault;
    }
}

// Where the writer's indentation is seen but the head's parser does not stand between top-level
// elements there, the tail's parse would have read something else; one parser reads on.
TEST(ModelReadApart, WhereTheCutIsNotBetweenTopLevelElementsOneParserReadsOn)
{
    const std::string& text = LargeModelText();
    const std::string end = "\n</VorlentModel>";
    const std::string head = text.substr(0, text.size() / 4);
    const std::string mid = head.substr(0, head.rfind("\n  <"));
    // From a quarter of the way in, everything else is hidden in a comment, a CDATA section
    // or an instruction whose text looks like elements.
    const std::string hidden = text.substr(mid.size(), text.size() - end.size() - mid.size() - 1);
    const struct {
        const char* wrap;
        std::string open, close;
    } hides[] = {
        {"comment", "\n  <!--", "-->"},
        {"CDATA", "\n  <![CDATA[", "]]>"},
        {"instruction", "\n  <?note", "?>"},
    };
    for (const auto& h : hides) {
        const LargeRead r = ReadLarge(mid + h.open + hidden + h.close + end + "\n");
        ASSERT_TRUE(r.ok) << h.wrap << ": " << r.reason;
        EXPECT_FALSE(r.apart) << h.wrap;
        const LargeRead expected = ReadLarge(mid + end + "\n");
        ASSERT_TRUE(expected.ok);
        EXPECT_EQ(r.told, expected.told) << h.wrap;
        EXPECT_EQ(r.shapes, expected.shapes) << h.wrap;
    }

    // Hexagons whose points are indented as top-level elements would be, with the elements
    // themselves run together on a line: every place that looks like a cut is inside one.
    std::string nested = WithoutCut(text);
    for (size_t at = nested.find("\n\t<Shape"); at != std::string::npos;
         at = nested.find("\n\t<Shape", at))
        nested.erase(at, 2);
    for (size_t at = nested.find("\n      <Point"); at != std::string::npos;
         at = nested.find("\n      <Point", at))
        nested.replace(at, 7, "\n  ");
    for (size_t at = nested.find("\n    <Point"); at != std::string::npos;
         at = nested.find("\n    <Point", at))
        nested.replace(at, 5, "\n  ");
    ASSERT_NE(nested.find("\n  <Point", nested.size() / 2), std::string::npos);
    const LargeRead r = ReadLarge(nested);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_FALSE(r.apart);
    EXPECT_EQ(r.written, text);
}

// The tail's parser reads UTF-8: a text in another encoding is read by one parser, so that its
// bytes mean what its declaration says.
TEST(ModelReadApart, ATextInLatin1IsReadInLatin1)
{
    std::string text = Replaced(LargeModelText(), "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    // In Latin-1 these two bytes are two letters; in UTF-8 they would be one.
    text = Replaced(text, "text=\"", "text=\"\xC3\xA9");
    Model model;
    ModelHeader header;
    wxString reason;
    const size_t before = ModelTailsParsedApart();
    ASSERT_TRUE(ReadModelText(text, &model, header, reason)) << reason;
    EXPECT_EQ(ModelTailsParsedApart(), before);
    bool found = false;
    for (const Arrow* a : model.arrows)
        found = found || a->text.StartsWith(wxString::FromUTF8("\xC3\x83\xC2\xA9"));
    for (const Shape* s : model.shapes)
        found = found || s->text.StartsWith(wxString::FromUTF8("\xC3\x83\xC2\xA9"));
    EXPECT_TRUE(found);
    ClearModel(&model);
}

// The names are the file format: they must never change, and no two kinds may share one.
TEST(KindNames, EachKindHasItsFileNameAndNothingElseNamesAKind)
{
    const struct {
        ElementKind kind;
        const char* name;
    } kinds[] = {
        {ElementKind::Rectangle, "RECTANGLE"}, {ElementKind::Hexagon, "HEX"},
        {ElementKind::FlatHexagon, "FLATHEX"}, {ElementKind::Circle, "CIRCLE"},
        {ElementKind::Title, "TITLE"},         {ElementKind::Line, "LINE"},
        {ElementKind::Arrow, "ARROW"},         {ElementKind::Cluster, "CLUSTER"},
    };
    // Checks both directions, since writing goes from kind to name and reading from name to kind;
    // a name changed in only one of them would break the round trip.
    for (const auto& k : kinds) {
        EXPECT_STREQ(modelxml::KindName(k.kind), k.name);
        EXPECT_EQ(modelxml::KindNamed(k.name), k.kind) << k.name;
    }
    // Near misses show that the match is exact: lower case, mixed case and a trailing space all
    // give no kind.
    for (const char* other : {"", "BLOB", "hex", "Rectangle", "RECTANGLE ", "SHAPE"})
        EXPECT_FALSE(modelxml::KindNamed(other).has_value()) << other;
}

// The reader's own number and text decoding gives what the C library and the toolkit give for
// the same value, on the values a writer makes and on everything else a file may hold.
TEST(AttributeValues, NumbersAndTextsReadAsTheLibrariesReadThem)
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::vector<std::string> numbers = {"0",
                                              "-0",
                                              "+0",
                                              "7",
                                              "007",
                                              "-007",
                                              "+42",
                                              "-42",
                                              "2147483647",
                                              "2147483648",
                                              "-2147483648",
                                              "-2147483649",
                                              "999999999999999",
                                              "-999999999999999",
                                              "1000000000000000",
                                              "9007199254740993",
                                              "-9007199254740993",
                                              "123456789012345678",
                                              "-123456789012345678",
                                              "1234567890123456789",
                                              "-1234567890123456789",
                                              "9223372036854775807",
                                              "9223372036854775808",
                                              "-9223372036854775808",
                                              "-9223372036854775809",
                                              "0000000000000000000000000000007",
                                              "-0000000000000000000000000000007",
                                              "",
                                              "-",
                                              "+",
                                              "+-1",
                                              "--1",
                                              "- 1",
                                              " 12",
                                              "\t-3",
                                              "\n7",
                                              "1 ",
                                              "12abc",
                                              "12.5",
                                              "-12.9",
                                              "3.",
                                              ".5",
                                              "1e3",
                                              "1E+06",
                                              "-1e-3",
                                              "0x1A",
                                              "0x",
                                              "inf",
                                              "-inf",
                                              "nan",
                                              "1,5",
                                              "\xD9\xA3"};
    for (const std::string& value : numbers) {
        const char* pairs[] = {"v", value.c_str(), nullptr};
        const XmlElement element("E", pairs);
        const long long integer = std::strtoll(value.c_str(), nullptr, 10);
        const int clamped =
            static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(INT_MIN, integer)));
        EXPECT_EQ(modelxml::Int(element, "v", -5), clamped) << '"' << value << '"';
        const double real = strtod_l(value.c_str(), nullptr, cLocale);
        const double read = modelxml::Double(element, "v", -5);
        if (std::isnan(real)) {
            EXPECT_TRUE(std::isnan(read)) << '"' << value << '"';
        } else {
            EXPECT_EQ(read, real) << '"' << value << '"';
            EXPECT_EQ(std::signbit(read), std::signbit(real)) << '"' << value << '"';
        }
        const int truncated = std::isnan(real)          ? 0
                              : real <= double(INT_MIN) ? INT_MIN
                              : real >= double(INT_MAX) ? INT_MAX
                                                        : static_cast<int>(real);
        EXPECT_EQ(modelxml::IntFromDouble(element, "v", -5), truncated) << '"' << value << '"';
    }
    freelocale(cLocale);

    // Texts around the length the decoder keeps on its stack, with characters of every UTF-8
    // length, also where they cross that length.
    std::vector<std::string> texts = {"",
                                      "a",
                                      "abc",
                                      "abcd",
                                      "\xC3\xA9",
                                      "\xE6\xBC\xA2\xE5\xAD\x97",
                                      "\xF0\x9F\x98\x80 x",
                                      "tab\tand\nnewline"};
    for (const size_t n : {size_t{255}, size_t{256}, size_t{257}, size_t{1000}})
        for (const char* tail : {"", "\xC3\xA9", "\xF0\x9F\x98\x80"})
            texts.push_back(std::string(n - 1, 'x') + tail);
    for (const std::string& value : texts) {
        const char* pairs[] = {"v", value.c_str(), nullptr};
        const XmlElement element("E", pairs);
        EXPECT_EQ(modelxml::Text(element, "v"), wxString::FromUTF8(value.c_str()))
            << value.size() << " bytes";
    }
}

// The check before parsing finds where a start tag ends past quoted values that hold what would
// end it or close it, in either kind of quotes: its depth is the parser's.
TEST(ModelTextCheck, QuotedValuesNeitherEndNorCloseATag)
{
    const struct {
        const char* tag;
        bool opens;
    } cases[] = {
        {"<a v=\"/>\">", true},         {"<a v='/>'>", true},    {"<a v='\"/>' w=\"'/>\">", true},
        {"<a v=\"=>\" w='a=b'>", true}, {"<a v=\"x\"/>", false}, {"<a v='/>'/>", false},
        {"<a v=\"'\" w='\"'/>", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tag);
        for (const int n : {ModelLimits::kMaxDepth - 1, ModelLimits::kMaxDepth}) {
            std::string text = "<VorlentModel>";
            for (int i = 0; i < n; ++i)
                text += k.tag;
            wxString reason;
            const bool tooDeep = k.opens && n == ModelLimits::kMaxDepth;
            EXPECT_EQ(CheckModelText(text, reason), !tooDeep) << n << " " << reason;
        }
    }
    // A value left open runs to the end of the text: nothing after its quote is markup.
    std::string open = "<VorlentModel><a v=\"";
    for (int i = 0; i < 2 * ModelLimits::kMaxDepth; ++i)
        open += "<a>";
    wxString reason;
    EXPECT_TRUE(CheckModelText(open, reason)) << reason;
}

// An element is written with the name it was read by, whatever its style says; a member whose
// name is no kind was read as a rectangle and is written as one.
TEST_F(ModelRead, KindsAreWrittenBackByTheNameTheyWereReadBy)
{
    // The two hexagons carry each other's usual style and proportions: HEX has style 1 and is
    // wider than high, FLATHEX has style 0 and is higher than wide. Only the name can therefore
    // give the expected kinds.
    Model* c = LoadText(
        "<VorlentModel>"
        "<Shape ObjName=\"HEX\" style=\"1\" x=\"200\" y=\"214\" width=\"201\" height=\"173\" "
        "IsVisible=\"1\"/>"
        "<Shape ObjName=\"FLATHEX\" style=\"0\" x=\"600\" y=\"214\" width=\"173\" "
        "height=\"201\" IsVisible=\"1\"/>"
        "<Shape ObjName=\"RECTANGLE\" style=\"7\" x=\"1000\" y=\"0\" width=\"90\" "
        "height=\"60\" IsVisible=\"1\"/>"
        "<Cluster ObjName=\"CLUSTER\" style=\"9\" x=\"0\" y=\"500\" width=\"400\" height=\"400\" "
        "IsVisible=\"1\" IsExpanded=\"1\">"
        "<Shape ObjName=\"BLOB\" style=\"2\" x=\"100\" y=\"600\" width=\"50\" height=\"50\"/>"
        "</Cluster>"
        "</VorlentModel>");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->shapes.size(), 3u);
    // Walks the free shapes in file order; the cluster and its member are not among them.
    auto it = c->shapes.begin();
    EXPECT_EQ((*it++)->Kind(), ElementKind::Hexagon);
    EXPECT_EQ((*it++)->Kind(), ElementKind::FlatHexagon);
    EXPECT_EQ((*it)->Kind(), ElementKind::Rectangle);
    ASSERT_EQ(c->clusters.size(), 1u);
    ASSERT_EQ(c->clusters.front()->members.size(), 1u);
    EXPECT_EQ(c->clusters.front()->members.front()->Kind(), ElementKind::Rectangle);

    std::string out;
    ASSERT_TRUE(SerializeModel(c, ModelHeaderOf(*c), out));
    // Style numbers such as 7 and 9 must come back unchanged even though they do not affect the
    // kind. The last entry is the former BLOB, found by its style 2 and x 100, now under the name
    // RECTANGLE.
    for (const char* written :
         {"<Shape ObjName=\"HEX\" style=\"1\" x=\"200\"", "<Shape ObjName=\"FLATHEX\" style=\"0\"",
          "<Shape ObjName=\"RECTANGLE\" style=\"7\"", "<Cluster ObjName=\"CLUSTER\" style=\"9\"",
          "<Shape ObjName=\"RECTANGLE\" style=\"2\" x=\"100\""})
        EXPECT_NE(out.find(written), std::string::npos) << written << "\n" << out;
    EXPECT_EQ(out.find("BLOB"), std::string::npos);
}

TEST_F(ModelRead, HexagonWithoutSixVerticesIsRebuiltFromItsRectangle)
{
    // Covers no points, one too few, one too many and far too many; any count other than six makes
    // the reader ignore the points.
    struct Case {
        const char* kind;
        int points;
    } cases[] = {{"HEX", 0}, {"HEX", 5}, {"FLATHEX", 7}, {"FLATHEX", 1000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(wxString::Format("%s with %d points", k.kind, k.points));
        const bool flat = wxString(k.kind) == "FLATHEX";
        std::string xml = std::string("<VorlentModel><Shape ObjName=\"") + k.kind + "\" style=\"" +
                          (flat ? "1" : "0") + "\" x=\"200\" y=\"214\" width=\"" +
                          (flat ? "201" : "173") + "\" height=\"" + (flat ? "173" : "201") +
                          "\" IsVisible=\"1\">";
        // These points lie at x 0, 1000, 2000 and so on with y -5, above the rectangle, so a
        // single one kept by the reader would fail the vertex comparison.
        for (int i = 0; i < k.points; ++i)
            xml += "<Point x=\"" + std::to_string(i * 1000) + "\" y=\"-5\"/>";
        xml += "</Shape></VorlentModel>";
        Model* c = LoadText(xml);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->shapes.size(), 1u);
        // Both hexagon names must produce a Hex, or this cast is invalid.
        auto* hex = static_cast<Hex*>(c->shapes.front());
        ASSERT_EQ(hex->vertices.size(), 6u);
        const wxRect r = flat ? wxRect(200, 214, 201, 173) : wxRect(200, 214, 173, 201);
        wxPoint expected[6];
        // Outline gives the corners around the origin, so each is moved to the centre of the
        // rectangle before comparing. For the flat one that is 200 + 201 / 2 = 300 and 214 + 173 /
        // 2 = 300; for the pointy one it is 286 and 314, with halves cut off.
        Hex::Outline(flat ? HexOrientation::FlatTop : HexOrientation::PointyTop, 100, expected);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(hex->vertices[i],
                      expected[i] + wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        EXPECT_EQ(hex->rect, r);
        // The rebuilt outline is usable: its centre hits.
        EXPECT_TRUE(hex->HitTest(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    }
}

TEST_F(ModelRead, ArrowEndsFollowTheFirstMatchOrder)
{
    // Overlapping rectangles: an end on the overlap goes to the first in the file. Inside a
    // cluster a member holding the end wins over the cluster, the member whose centre the end
    // is before any other, and the cluster itself when the end is the cluster's own centre.
    // An end on nothing drops the arrow.
    const std::string xml =
        "<VorlentModel>"
        "<Cluster ObjName=\"CLUSTER\" style=\"3\" x=\"1000\" y=\"0\" width=\"600\" height=\"400\" "
        "IsVisible=\"1\" IsExpanded=\"1\">"
        "<Shape ObjName=\"RECTANGLE\" x=\"1050\" y=\"50\" width=\"120\" height=\"120\" "
        "IsVisible=\"1\"/>"
        "<Shape ObjName=\"RECTANGLE\" x=\"1100\" y=\"100\" width=\"100\" height=\"100\" "
        "IsVisible=\"1\"/>"
        "<Shape ObjName=\"RECTANGLE\" x=\"1260\" y=\"150\" width=\"100\" height=\"100\" "
        "IsVisible=\"1\"/>"
        "</Cluster>"
        "<Shape ObjName=\"RECTANGLE\" x=\"0\" y=\"0\" width=\"200\" height=\"200\" "
        "IsVisible=\"1\"/>"
        "<Shape ObjName=\"RECTANGLE\" x=\"100\" y=\"100\" width=\"200\" height=\"200\" "
        "IsVisible=\"1\"/>"
        "<Shape ObjName=\"RECTANGLE\" x=\"1100\" y=\"100\" width=\"50\" height=\"50\" "
        "IsVisible=\"1\"/>"
        "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"150\" tailY=\"150\" headX=\"1150\" "
        "headY=\"150\"/>"
        "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"150\" tailY=\"150\" headX=\"1120\" "
        "headY=\"120\"/>"
        "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"250\" tailY=\"250\" headX=\"1300\" "
        "headY=\"200\"/>"
        "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"250\" tailY=\"250\" headX=\"1500\" "
        "headY=\"300\"/>"
        "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"150\" tailY=\"150\" headX=\"5000\" "
        "headY=\"5000\"/>"
        "</VorlentModel>";
    Model* c = LoadText(xml);
    ASSERT_NE(c, nullptr);
    // Each arrow becomes a text such as S0->C0.1: free shape 0 to member 1 of cluster 0. A C0
    // without a member number is the cluster itself.
    std::vector<std::string> summary;
    for (Arrow* a : c->arrows)
        summary.push_back(
            (build::Where(c, a->tailShape) + "->" + build::Where(c, a->headShape)).utf8_string());
    // The tail at 150,150 lies in both S0 and S1 and takes S0. The head at 1150,150 is the centre
    // of member 1, which beats member 0 although that holds it too. At 1120,120 no centre matches,
    // so member 0 wins as the first, also over the free rectangle there. The head at 1300,200 is
    // inside member 2 but is the cluster's centre, and 1500,300 touches no member, so both give
    // C0. The fifth arrow, with its head at 5000,5000, is gone.
    const std::vector<std::string> expected = {"S0->C0.1", "S0->C0.0", "S1->C0", "S1->C0"};
    EXPECT_EQ(summary, expected);
}

TEST_F(ModelRead, ZoomAndTextSizesAreHeldToWhatTheProgramItselfMakes)
{
    // Zoom is held to 0.01 to 10 and text sizes to 1 to 100. Each limit is passed at least once,
    // such as 10.5 becoming 10 and -3 becoming 1, while 0.5, 2 and 36 lie inside and must come
    // through unchanged.
    struct Case {
        const char* zoom;
        const char* fontSize;
        double wantZoom;
        int wantFontSize;
    } cases[] = {
        {"100", "1000", 10.0, 100}, {"10.5", "101", 10.0, 100}, {"0.001", "0", 0.01, 1},
        {"0.5", "-3", 0.5, 1},      {"2", "36", 2.0, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // The same size goes into both attributes, so the shape's text and its number must be
        // limited alike.
        const std::string xml = std::string("<VorlentModel zoom=\"") + c.zoom +
                                "\"><Shape ObjName=\"RECTANGLE\" x=\"10\" y=\"10\" "
                                "width=\"80\" height=\"60\" IsVisible=\"1\" fontsize=\"" +
                                c.fontSize + "\" numberfontsize=\"" + c.fontSize + "\"/>" +
                                "</VorlentModel>";
        const wxString path = filetest::FreshFolder() + "/model.vmf";
        filetest::WriteBytes(path, xml);
        // Read here rather than through LoadText, which drops the header, and the zoom is
        // delivered there.
        Model model;
        ModelHeader header;
        wxString reason;
        ASSERT_EQ(ReadModelFile(path, model, header, reason), ModelReadStatus::Ok) << reason;
        EXPECT_DOUBLE_EQ(header.zoom, c.wantZoom);
        ASSERT_EQ(model.shapes.size(), 1u);
        EXPECT_EQ(model.shapes.front()->fontsize, c.wantFontSize);
        EXPECT_EQ(model.shapes.front()->numberfontsize, c.wantFontSize);
    }
}
