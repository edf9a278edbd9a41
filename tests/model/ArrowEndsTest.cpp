// Re-attaching arrow ends through the spatial index gives exactly the answers of a plain scan
// of the elements in their order, on a crowded model of every kind where elements overlap.
#include <random>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/ArrowEnds.h"
#include "model/Model.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace {

wxPoint Centre(const Shape* s)
{
    return wxPoint(s->rect.x + s->rect.width / 2, s->rect.y + s->rect.height / 2);
}

bool HitsAnyway(Shape* s, const wxPoint& pt)
{
    const bool visible = s->IsVisible;
    s->IsVisible = true;
    const bool hit = s->HitTest(pt);
    s->IsVisible = visible;
    return hit;
}

// The documented order, written as the plainest possible scan.
Shape* Scan(Model* model, const wxPoint& pt)
{
    for (Cluster* cluster : model->clusters) {
        if (!cluster->HitTest(pt))
            continue;
        Shape* first = nullptr;
        for (Shape* m : cluster->members) {
            const bool held =
                m->IsVisible ? m->HitTest(pt) : !cluster->IsExpanded && HitsAnyway(m, pt);
            if (!held)
                continue;
            if (Centre(m) == pt)
                return m;
            if (!first)
                first = m;
        }
        if (Centre(cluster) == pt)
            return cluster;
        return first ? first : cluster;
    }
    for (Shape* s : model->shapes)
        if (s->HitTest(pt))
            return s;
    for (Cluster* cluster : model->clusters)
        for (Shape* m : cluster->members)
            if (HitsAnyway(m, pt))
                return m;
    return nullptr;
}

Shape* RandomShape(Model* model, std::mt19937& rnd)
{
    std::uniform_int_distribution<int> pos(0, 1500);
    const wxPoint at(pos(rnd), pos(rnd));
    Shape* s = nullptr;
    switch (rnd() % 6) {
    case 0: {
        auto* hex = new Hex(at, rnd() % 2, model);
        // Also the outlines a file could give: a star through the same corners (its middle is
        // outside under the odd-even rule) and corners moved about.
        if (rnd() % 4 == 0) {
            const std::vector<wxPoint> v = hex->vertices;
            hex->vertices = {v[0], v[2], v[4], v[1], v[3], v[5]};
        } else if (rnd() % 4 == 0) {
            for (wxPoint& p : hex->vertices)
                p += wxPoint(int(rnd() % 120) - 60, int(rnd() % 120) - 60);
        }
        hex->GetBoundingRect();
        s = hex;
        break;
    }
    case 1:
        s = new Circle(at, model);
        break;
    case 2:
        s = new Title("a title", at, model);
        break;
    case 3:
        s = new Line(at, at + wxPoint(pos(rnd) / 3 - 250, pos(rnd) / 3 - 250), model);
        break;
    default:
        s = new Shape(at, rnd() % 3 == 0 ? 2 : 0, model);
        break;
    }
    s->IsVisible = rnd() % 10 != 0;
    return s;
}

class ArrowEnds : public ModelTest {};

} // namespace

TEST_F(ArrowEnds, IndexAnswersAsAPlainScanDoes)
{
    std::mt19937 rnd(2024);
    ArrowEndResolver resolver;
    for (int k = 0; k < 8; ++k) {
        auto* cluster = new Cluster(wxPoint(0, 0), 2 + k % 3);
        cluster->model = model;
        const int members = k == 0 ? 40 : 1 + k % 4;
        while (static_cast<int>(cluster->members.size()) < members) {
            Shape* m = RandomShape(model, rnd);
            if (m->Kind() == ElementKind::Line) {
                delete m;
                continue;
            }
            cluster->members.push_back(m);
            m->IsClustered = true;
            m->cluster = cluster;
        }
        wxRect box = cluster->members.front()->rect;
        for (Shape* m : cluster->members)
            box.Union(m->rect);
        cluster->rect = k % 4 == 3 ? wxRect(box).Deflate(box.width / 3, box.height / 3)
                                   : wxRect(box).Inflate(30, 30);
        cluster->IsExpanded = k % 4 != 3;
        if (!cluster->IsExpanded)
            for (Shape* m : cluster->members)
                m->IsVisible = false;
        model->clusters.push_back(cluster);
        resolver.AddCluster(cluster);
    }
    for (int i = 0; i < 150; ++i) {
        Shape* s = RandomShape(model, rnd);
        model->shapes.push_back(s);
        resolver.AddShape(s);
    }

    std::vector<wxPoint> points;
    for (Shape* s : model->shapes)
        points.push_back(Centre(s));
    for (Cluster* cluster : model->clusters) {
        points.push_back(Centre(cluster));
        for (Shape* m : cluster->members)
            points.push_back(Centre(m));
    }
    std::uniform_int_distribution<int> anywhere(-100, 1700);
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(anywhere(rnd), anywhere(rnd));

    int found = 0;
    for (const wxPoint& pt : points) {
        Shape* expected = Scan(model, pt);
        EXPECT_EQ(resolver.Resolve(pt), expected) << pt.x << "," << pt.y;
        found += expected != nullptr;
    }
    // The model is crowded enough for the comparison to mean something.
    EXPECT_GT(found, 1000);
}

// Twenty thousand members stacked on one another, every one holding every arrow end: an end
// that is no member's centre used to go through all of them, so that reading such a model took
// minutes. Each end is resolved as the plain scan resolves it (checked on a sample; the rest
// must only end, within the test's time limit).
TEST_F(ArrowEnds, StackedMembersAreResolvedWithoutGoingThroughThemAll)
{
    constexpr int kMembers = 20000;
    auto* cluster = new Cluster(wxPoint(0, 0), 2);
    cluster->model = model;
    for (int i = 0; i < kMembers; ++i) {
        auto* m = new Shape(wxPoint(1000 + i % 40, 1000 + (i / 40) % 40), 0, model);
        cluster->members.push_back(m);
        m->IsClustered = true;
        m->cluster = cluster;
    }
    cluster->rect = wxRect(800, 800, 600, 600);
    model->clusters.push_back(cluster);
    ArrowEndResolver resolver;
    resolver.AddCluster(cluster);

    std::mt19937 rnd(7);
    std::uniform_int_distribution<int> inside(1000, 1040);
    for (int i = 0; i < kMembers; ++i) {
        // Half the ends at some member's centre, half at points that are nobody's centre.
        const wxPoint pt = i % 2 ? Centre(cluster->members[rnd() % kMembers])
                                 : wxPoint(inside(rnd) + 70, inside(rnd) + 80);
        Shape* got = resolver.Resolve(pt);
        ASSERT_NE(got, nullptr);
        if (i % 100 == 0) {
            EXPECT_EQ(got, Scan(model, pt)) << pt.x << "," << pt.y;
        }
    }
}
