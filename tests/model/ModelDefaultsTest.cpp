// One set of defaults: a fresh model, a new cluster and every new element carry the built-in
// values, the configuration store changes them in one place, and a changed default reaches each.
#include <memory>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "document/ShapeXml.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Title.h"
#include "system/ConfigStore.h"

namespace {

// What each kind takes of the defaults.
struct Taken {
    wxColour fill;
    wxColour text;
    int fontSize;
    int numberFontSize;
};

Taken Expected(ElementKind kind, const ModelDefaults& d)
{
    if (kind == ElementKind::Cluster)
        return {d.clusterColour, d.textColour, d.clusterFontSize, d.numberFontSize};
    if (kind == ElementKind::Title)
        return {*wxWHITE, d.textColour, d.titleFontSize, d.numberFontSize};
    return {d.shapeColour, d.textColour, d.shapeFontSize, d.numberFontSize};
}

const ElementKind kKinds[] = {ElementKind::Rectangle,   ElementKind::Hexagon,
                              ElementKind::FlatHexagon, ElementKind::Circle,
                              ElementKind::Title,       ElementKind::Cluster};

void ExpectElementsTake(Model& model, const ModelDefaults& d)
{
    for (const ElementKind kind : kKinds) {
        SCOPED_TRACE(modelxml::KindName(kind));
        Shape* e = model.AddElement(
            kind, wxPoint(300, 300),
            kind == ElementKind::Cluster ? StyleNumber(ClusterOutline::Rounded) : 0);
        ASSERT_NE(e, nullptr);
        const Taken want = Expected(kind, d);
        EXPECT_EQ(e->fillColor, want.fill);
        EXPECT_EQ(e->textColor, want.text);
        EXPECT_EQ(e->fontsize, want.fontSize);
        EXPECT_EQ(e->numberfontsize, want.numberFontSize);
    }
    auto* line = static_cast<Line*>(model.AddElement(ElementKind::Line, wxPoint(10, 10)));
    EXPECT_EQ(line->lineWidth, d.lineWidth);
    EXPECT_EQ(line->fillColor, d.lineColour);
}

} // namespace

TEST(ModelDefaults, BuiltInValuesReachAFreshModelAndEveryNewElement)
{
    const ModelDefaults d;
    EXPECT_EQ(d.shapeColour, wxColour(0, 255, 255));
    EXPECT_EQ(d.clusterColour, wxColour(147, 112, 219));
    EXPECT_EQ(d.textColour, wxColour(0, 0, 0));
    EXPECT_EQ(d.lineColour, wxColour(0, 0, 0));
    EXPECT_EQ(d.clusterShape, 2);
    EXPECT_EQ(d.shapeFontSize, 12);
    EXPECT_EQ(d.clusterFontSize, 16);
    EXPECT_EQ(d.titleFontSize, 18);
    EXPECT_EQ(d.numberFontSize, 12);
    EXPECT_EQ(d.lineWidth, 2);

    Model model;
    EXPECT_EQ(model.defaults, d);
    ExpectElementsTake(model, d);
}

TEST(ModelDefaults, ElementsOfNoModelTakeTheBuiltInValuesToo)
{
    // Clones, clipboard copies and snapshot copies belong to no model; a cluster made alone
    // used to take blue text and a title 30 points.
    const ModelDefaults d;
    Cluster cluster(wxPoint(0, 0), 2);
    EXPECT_EQ(cluster.fillColor, d.clusterColour);
    EXPECT_EQ(cluster.textColor, d.textColour);
    EXPECT_EQ(cluster.fontsize, d.clusterFontSize);
    Title title("t", wxPoint(0, 0), nullptr);
    EXPECT_EQ(title.fontsize, d.titleFontSize);
    EXPECT_EQ(title.textColor, d.textColour);
    Shape rect(wxPoint(0, 0), 0, nullptr);
    EXPECT_EQ(rect.fillColor, d.shapeColour);
    EXPECT_EQ(rect.fontsize, d.shapeFontSize);
    Line line(wxPoint(0, 0), wxPoint(9, 9), nullptr);
    EXPECT_EQ(line.lineWidth, d.lineWidth);
    EXPECT_EQ(line.fillColor, d.lineColour);
}

TEST(ModelDefaults, AChangedDefaultReachesEveryNewElement)
{
    ModelDefaults d;
    d.shapeColour = wxColour(1, 2, 3);
    d.clusterColour = wxColour(4, 5, 6);
    d.textColour = wxColour(7, 8, 9);
    d.lineColour = wxColour(10, 11, 12);
    d.shapeFontSize = 21;
    d.clusterFontSize = 22;
    d.titleFontSize = 23;
    d.numberFontSize = 9;
    d.lineWidth = 5;
    Model model(d);
    ExpectElementsTake(model, d);

    // A default changed on a model that exists already reaches what it makes next.
    Model later;
    later.defaults = d;
    ExpectElementsTake(later, d);
}

TEST(ModelDefaults, TheStoreFillsTheRecordInOnePlaceAndKeepsWhatItLacks)
{
    struct Case {
        const char* text; // the store's contents
        ModelDefaults want;
    };
    ModelDefaults red;
    red.textColour = *wxRED;
    ModelDefaults some;
    some.clusterShape = 4;
    some.shapeFontSize = 30;
    some.lineWidth = 10;
    some.lineColour = wxColour(0, 0, 255);
    // Sizes a hand-edited store gives beyond what the dialog offers are held to its range.
    ModelDefaults held;
    held.shapeFontSize = 100;
    held.clusterFontSize = 1;
    held.titleFontSize = 100;
    held.numberFontSize = 1;
    const Case cases[] = {
        {"", ModelDefaults()},
        {"textcolor=#FF0000\n", red},
        {"shapefontsize=100000\nclusterfontsize=-5\ntitlefontsize=101\nnumberfontsize=0\n", held},
        {"clustershape=4\nshapefontsize=30\nlinewidth=10\nlinecolor=rgb(0, 0, 255)\n", some},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxStringInputStream in(wxString::FromUTF8(c.text));
        wxFileConfig store(in);
        EXPECT_EQ(ReadModelDefaults(&store), c.want);
    }

    // What is written reads back the same.
    wxStringInputStream empty("");
    wxFileConfig store(empty);
    WriteModelDefaults(&store, some);
    EXPECT_EQ(ReadModelDefaults(&store), some);
    wxString text;
    EXPECT_TRUE(store.Read("clusterfillcolor", &text));
    EXPECT_EQ(text, "medium orchid");
}
