// Finding words in a model and going from shape to shape without the mouse, on models that no
// window shows: the folding of case and accents, where a match was found, the reading order,
// and the nearest shape in a direction.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ModelBuilders.h"
#include "TestSupport.h"
#include "document/ModelNavigation.h"
#include "document/ModelOverview.h"
#include "document/ModelSearch.h"
#include "model/UndoSnapshot.h"
#include "shapes/Title.h"

namespace {

class Search : public build::Builders<ModelTest> {
protected:
    Shape* AddTitle(const wxPoint& at, const wxString& text)
    {
        Shape* t = model->AddElement(ElementKind::Title, at);
        t->text = text;
        return t;
    }
    std::vector<Shape*> Found(const wxString& query)
    {
        std::vector<Shape*> out;
        for (const SearchMatch& m : FindInModel(*model, query))
            out.push_back(m.element);
        return out;
    }
};

} // namespace

TEST(FoldForSearch, CaseAndAccentsAreNoDifference)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"Caf\xC3\xA9", L"cafe"},
        {"\xC3\x89"
         "COLE",
         L"ecole"},
        {"na\xC3\xAFve", L"naive"},
        {"M\xC3\x9CNCHEN", L"munchen"},
        {"Stra\xC3\x9F"
         "e",
         L"strasse"},
        {"\xC5\x92uvre", L"oeuvre"},
        {"\xC3\x86r\xC3\xB8", L"aero"},
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         L"lodz"},
        // Written as a letter followed by its accent.
        {"e\xCC\x81t\xC3\xA9", L"ete"},
        {"\xCE\x86\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", L"\x03b1\x03b8\x03b7\x03bd\x03b1"},
        {"plain 42!", L"plain 42!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldForSearch(wxString::FromUTF8(c.first)), std::wstring(c.second)) << c.first;
}

TEST_F(Search, FindsEveryKindOfTextInReadingOrderOncePerElement)
{
    // Laid out so that the reading order differs from the order of the lists.
    Shape* lower = Rectangle(wxRect(100, 600, 80, 60));
    lower->text = "The HARBOUR wall";
    Shape* right = Rectangle(wxRect(600, 100, 80, 60));
    right->note = "Meet at the harbour";
    Shape* left = Rectangle(wxRect(100, 100, 80, 60));
    left->URL = "https://example.org/harbour";
    Shape* file = Rectangle(wxRect(350, 100, 80, 60));
    file->fileName = "/home/me/Harbour plans.vmf";
    Shape* title = AddTitle(wxPoint(100, 900), wxString::FromUTF8("H\xC3\xA1rbour"));
    Shape* member = Rectangle(wxRect(700, 700, 80, 60));
    Cluster* cluster = build::ClusterAround(model, {member});
    cluster->text = "harbour works";
    Arrow* arrow = Connect(lower, right);
    arrow->tailPt = wxPoint(180, 620);
    arrow->headPt = wxPoint(600, 140);
    arrow->text = "by the harbour";
    // Text, note and link all hold it: one match, for the text.
    Shape* all = Rectangle(wxRect(100, 1200, 80, 60));
    all->text = "harbour";
    all->note = "harbour";
    all->URL = "harbour";
    Rectangle(wxRect(400, 1200, 80, 60))->text = "nothing here";

    const std::vector<SearchMatch> found = FindInModel(*model, "  harbour ");
    struct Want {
        Shape* element;
        MatchPlace place;
        const char* placeName;
    } want[] = {
        {left, MatchPlace::Link, "link"},    {file, MatchPlace::Link, "link"},
        {right, MatchPlace::Note, "note"},   {arrow, MatchPlace::ArrowText, "arrow"},
        {lower, MatchPlace::Text, "text"},   {cluster, MatchPlace::ClusterTitle, "cluster title"},
        {title, MatchPlace::Title, "title"}, {all, MatchPlace::Text, "text"},
    };
    ASSERT_EQ(found.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].element, want[i].element);
        EXPECT_EQ(found[i].place, want[i].place);
        EXPECT_EQ(found[i].shown, want[i].element);
        EXPECT_EQ(MatchPlaceName(found[i].place), want[i].placeName);
    }
    EXPECT_TRUE(Found("   ").empty());
    EXPECT_TRUE(Found("").empty());
    EXPECT_TRUE(Found("harbours").empty());
    EXPECT_EQ(Found("WALL"), std::vector<Shape*>{lower});
}

TEST_F(Search, AMatchInACollapsedClusterShowsTheCluster)
{
    Shape* inside = Rectangle(wxRect(300, 300, 80, 60));
    inside->note = "secret plan";
    Shape* other = Rectangle(wxRect(500, 300, 80, 60));
    Cluster* cluster = build::ClusterAround(model, {inside, other});
    cluster->IsExpanded = false;
    inside->IsVisible = other->IsVisible = false;
    const std::vector<SearchMatch> found = FindInModel(*model, "PLAN");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].element, inside);
    EXPECT_EQ(found[0].place, MatchPlace::Note);
    EXPECT_EQ(found[0].shown, cluster);
}

TEST_F(Search, SearchingChangesNothing)
{
    Shape* a = Rectangle(wxRect(100, 100, 80, 60));
    a->text = "alpha";
    model->Select(a);
    model->modified = false;
    const std::unique_ptr<ModelSnapshot> before = ModelSnapshot::Take(*model);
    const bool couldUndo = model->undoHistory.CanUndo();
    EXPECT_EQ(FindInModel(*model, "alp").size(), 1u);
    EXPECT_FALSE(model->modified);
    EXPECT_EQ(model->undoHistory.CanUndo(), couldUndo);
    EXPECT_EQ(before->Compare(*model), ModelMatch::Identical);
    EXPECT_EQ(model->selection, std::vector<Shape*>{a});
}

TEST_F(Search, ReadingOrderGoesByRowsThenLeftToRightWithClustersBeforeTheirMembers)
{
    // A row of three whose tops differ by a few pixels, a cluster in the second row, and below
    // them a title and a shape.
    Shape* r1c3 = Rectangle(wxRect(700, 104, 80, 60));
    Shape* r1c1 = Rectangle(wxRect(100, 110, 80, 60));
    Shape* r1c2 = Rectangle(wxRect(400, 100, 80, 60));
    Shape* m2 = Rectangle(wxRect(600, 420, 80, 60));
    Shape* m1 = Rectangle(wxRect(400, 430, 80, 60));
    Cluster* cluster = build::ClusterAround(model, {m2, m1});
    Shape* r2 = Rectangle(wxRect(100, 400, 80, 60));
    Shape* title = AddTitle(wxPoint(100, 800), "end");
    Shape* r3 = Rectangle(wxRect(50, 780, 40, 60));
    auto* line = model->AddElement(ElementKind::Line, wxPoint(10, 10));
    Connect(r1c1, r2);

    const std::vector<Shape*> order = ReadingOrder(*model);
    EXPECT_EQ(order, (std::vector<Shape*>{r1c1, r1c2, r1c3, r2, cluster, m1, m2, r3, title}));
    EXPECT_EQ(std::count(order.begin(), order.end(), line), 0);

    // Tab goes round; Shift+Tab the other way.
    EXPECT_EQ(NextInReadingOrder(*model, nullptr, false), r1c1);
    EXPECT_EQ(NextInReadingOrder(*model, nullptr, true), title);
    EXPECT_EQ(NextInReadingOrder(*model, cluster, false), m1);
    EXPECT_EQ(NextInReadingOrder(*model, title, false), r1c1);
    EXPECT_EQ(NextInReadingOrder(*model, r1c1, true), title);
    EXPECT_EQ(NextInReadingOrder(*model, line, false), r1c1);

    // Collapsed, the cluster hides its members from Tab.
    cluster->IsExpanded = false;
    m1->IsVisible = m2->IsVisible = false;
    EXPECT_EQ(NextInReadingOrder(*model, cluster, false), r3);
}

TEST_F(Search, NearestShapeInEachDirection)
{
    // A centre with one shape straight ahead far away and one nearer but well aside, on every
    // side.
    Shape* centre = Rectangle(wxRect(1000, 1000, 100, 100));
    Shape* farRight = Rectangle(wxRect(1400, 1010, 100, 100));
    Rectangle(wxRect(1200, 1300, 100, 100)); // nearer, but far down
    Shape* farLeft = Rectangle(wxRect(600, 990, 100, 100));
    Rectangle(wxRect(800, 700, 100, 100)); // nearer, but far up
    Shape* up = Rectangle(wxRect(1020, 500, 100, 100));
    Shape* down = Rectangle(wxRect(980, 1500, 100, 100));
    const struct {
        Direction direction;
        Shape* want;
    } cases[] = {
        {Direction::Right, farRight},
        {Direction::Left, farLeft},
        {Direction::Up, up},
        {Direction::Down, down},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestInDirection(*model, centre, c.direction), c.want)
            << static_cast<int>(c.direction);
    EXPECT_EQ(NearestInDirection(*model, farRight, Direction::Right), nullptr);
    EXPECT_EQ(NearestInDirection(*model, nullptr, Direction::Down), ReadingOrder(*model).front());
}

TEST_F(Search, OverviewMapsTheModelBoxIntoThePictureAndBack)
{
    Rectangle(wxRect(-400, 100, 100, 100));
    Rectangle(wxRect(3500, 1900, 100, 100));
    const wxRect area = OverviewArea(*model);
    EXPECT_TRUE(area.Contains(wxRect(-400, 100, 4000, 1900)));
    const OverviewLayout layout = LayOutOverview(area, wxSize(240, 180));
    // Wider than the picture: the width fills it and the height is centred.
    const wxRect whole = layout.ToPicture(area);
    EXPECT_NEAR(whole.x, 0, 1);
    EXPECT_NEAR(whole.width, 240, 1);
    EXPECT_NEAR(whole.y, 180 - whole.GetBottom() - 1, 1);
    for (const wxPoint p : {wxPoint(-400, 100), wxPoint(3600, 2000), wxPoint(1000, 1000)}) {
        const wxPoint back = layout.ToModel(layout.ToPicture(p));
        EXPECT_NEAR(back.x, p.x, 1 / layout.scale + 1);
        EXPECT_NEAR(back.y, p.y, 1 / layout.scale + 1);
    }
    // What the picture shows changes the fingerprint; which shape is selected does not.
    model->Select(model->shapes.front());
    const auto before = OverviewFingerprint(*model);
    model->Unselect(nullptr);
    model->Select(model->shapes.back());
    EXPECT_EQ(OverviewFingerprint(*model), before);
    model->shapes.front()->MoveBy(wxPoint(5, 0));
    EXPECT_NE(OverviewFingerprint(*model), before);
    EXPECT_TRUE(OverviewArea(Model()).IsEmpty());
}
