// Every kind of element goes through its whole life through the canvas's lifecycle operations:
// made, copied, adopted by another canvas, moved, found, drawn, saved and read back, its
// creation undone and redone, and deleted. The sanitizers watch each step for a pointer left
// to a destroyed element and for a leak.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/ShapeXml.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

namespace {

// One row of the parameter table. `name` ends up in the test's name, `objName` is looked up by
// KindNamed and also steers the branches in the test body, `style` is handed on when the element
// is made, and `numbered` tells whether the new element must carry a non-zero number.
struct Kind {
    const char* name;
    const char* objName;
    int style;
    bool numbered;
};

// RECTANGLE and ARROW come up more than once and differ by style, so a row is identified by
// `name`, not by `objName`.
const Kind kKinds[] = {
    {"PointyHexagon", "HEX", 0, true},    {"FlatHexagon", "FLATHEX", 0, true},
    {"Rectangle", "RECTANGLE", 0, true},  {"RoundedRectangle", "RECTANGLE", 2, true},
    {"Circle", "CIRCLE", 0, true},        {"Title", "TITLE", 0, false},
    {"Line", "LINE", 0, false},           {"Cluster", "CLUSTER", 3, false},
    {"StraightArrow", "ARROW", 1, false}, {"StairsArrow", "ARROW", 2, false},
    {"CurvedArrow", "ARROW", 4, false},
};

// Members are held by their cluster and not in the model's shape list, so they are added
// separately. The cluster made below counts 1 + 2 members = 3, the arrow 2 rectangles + 1 = 3. The
// members of a member are not counted.
size_t ElementCount(const VorlentCanvas* c)
{
    size_t n = c->model->shapes.size() + c->model->clusters.size() + c->model->arrows.size();
    for (const Cluster* cl : c->model->clusters)
        n += cl->members.size();
    return n;
}

// A point where the element, and nothing above it, is hit.
wxPoint PointOn(Shape* e)
{
    if (e->Kind() == ElementKind::Line) {
        auto* l = static_cast<Line*>(e);
        return (l->start + l->end) / 2;
    }
    // Near the corner rather than in the middle, to keep clear of the members: with the rect set
    // in Make this is (160, 160), while the hexagons are centred at (300, 300) and (500, 300).
    if (e->Kind() == ElementKind::Cluster)
        return wxPoint(e->rect.x + 10, e->rect.y + 10);
    if (e->Kind() == ElementKind::Arrow) {
        auto* a = static_cast<Arrow*>(e);
        // The middle of the run between the second and third control points lies on the stairs
        // however long the outer runs are.
        if (a->arrowStyle == 2)
            return (a->controlPts[1] + a->controlPts[2]) / 2;
        // The curve bends away from the straight line between its ends, so the point is computed
        // on the curve itself, halfway along its parameter. Cutting to whole pixels shifts it by
        // less than one pixel on each axis.
        if (a->arrowStyle == 4) {
            const wxRealPoint c =
                CurveControlPoint(a->tailPt, a->headPt, DipToPixels(100, e->model));
            const wxRealPoint p =
                CurvePoint(wxRealPoint(a->tailPt), c, wxRealPoint(a->headPt), 0.5);
            return wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
        }
        return (a->tailPt + a->headPt) / 2;
    }
    return e->rect.GetPosition() + wxPoint(e->rect.width / 2, e->rect.height / 2);
}

// Each row of kKinds gets a fresh frame with two canvases: `canvas` is edited, `other` adopts the
// copies.
class ElementLifecycle : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        host = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(1200, 900));
        canvas = new VorlentCanvas(host);
        other = new VorlentCanvas(host);
        canvas->SetSize(1100, 800);
        host->Show();
        testsupport::Pump(20);
    }
    void TearDown() override
    {
        // A frame's Destroy is deferred to the event loop, so the pump has to follow for the frame
        // and its canvases to be deleted within this test.
        host->Destroy();
        testsupport::Pump(10);
    }

    // Made the way the program makes it; for a cluster and an arrow, with what they need.
    Shape* Make(const Kind& k)
    {
        // The result is dereferenced at once, so `objName` must be a name that KindNamed knows.
        const ElementKind kind = *modelxml::KindNamed(k.objName);
        if (kind == ElementKind::Cluster) {
            Shape* a = canvas->model->AddElement(ElementKind::Hexagon, wxPoint(300, 300));
            Shape* b = canvas->model->AddElement(ElementKind::Hexagon, wxPoint(500, 300));
            // The cluster goes into the model last, by AppendElement, once its rect is set and
            // both hexagons have moved in.
            auto* c =
                static_cast<Cluster*>(canvas->model->MakeElement(kind, wxPoint(400, 300), k.style));
            c->rect = wxRect(150, 150, 500, 300);
            canvas->model->MoveIntoCluster(a, c);
            canvas->model->MoveIntoCluster(b, c);
            canvas->model->AppendElement(c);
            return c;
        }
        if (kind == ElementKind::Arrow) {
            Shape* a = canvas->model->AddElement(ElementKind::Rectangle, wxPoint(200, 200));
            Shape* b = canvas->model->AddElement(ElementKind::Rectangle, wxPoint(700, 600));
            return canvas->model->AddArrow(a, b, k.style);
        }
        Shape* e = canvas->model->AddElement(kind, wxPoint(400, 300), k.style);
        if (kind == ElementKind::Line)
            static_cast<Line*>(e)->end = wxPoint(700, 400);
        if (kind == ElementKind::Title)
            e->text = "A free title";
        return e;
    }

    // The frame is the parent of both canvases and destroys them with itself; the test never
    // deletes them.
    wxFrame* host = nullptr;
    VorlentCanvas* canvas = nullptr;
    VorlentCanvas* other = nullptr;
};

} // namespace

TEST_P(ElementLifecycle, EveryStepLeavesNoPointerBehind)
{
    const Kind k = GetParam();
    // Taken while the canvas is empty, so that the single Undo further down removes the element
    // together with whatever Make added for it.
    canvas->SaveUndoState();
    Shape* e = Make(k);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(modelxml::KindName(e->Kind()), k.objName);
    EXPECT_EQ(e->model, canvas->model.get());
    EXPECT_EQ(e->number != 0, k.numbered);
    if (k.numbered) {
        EXPECT_EQ(e->number, canvas->model->lastNumber);
    }
    if (auto* c = dynamic_cast<Cluster*>(e)) {
        EXPECT_EQ(c->fillColor, canvas->model->defaults.clusterColour);
        // Back pointer, flag and absence from the top-level list must agree; a member left in
        // `shapes` would also be counted twice by ElementCount.
        for (Shape* m : c->members) {
            EXPECT_EQ(m->cluster, c);
            EXPECT_TRUE(m->IsClustered);
            EXPECT_EQ(std::count(canvas->model->shapes.begin(), canvas->model->shapes.end(), m), 0);
        }
    }
    const size_t made = ElementCount(canvas);

    // A copy belongs to no canvas until a canvas adopts it.
    std::unique_ptr<Shape> copy(e->Clone());
    EXPECT_EQ(copy->model, nullptr);
    EXPECT_TRUE(copy->arrows.empty());
    // The wxString makes this a comparison of text; two plain char pointers would be compared by
    // address. The refused arrow stays with the unique_ptr, which frees it.
    if (k.objName == wxString("ARROW")) {
        EXPECT_FALSE(other->model->AdoptElement(copy.get()));
    } else {
        ASSERT_TRUE(other->model->AdoptElement(copy.get()));
        // From here the adopting model owns the copy, and a unique_ptr still holding it would
        // delete it a second time.
        Shape* adopted = copy.release();
        EXPECT_EQ(adopted->model, other->model.get());
        if (auto* c = dynamic_cast<Cluster*>(adopted)) {
            for (Shape* m : c->members)
                EXPECT_EQ(m->model, other->model.get());
        }
        EXPECT_EQ(other->FindShapeAt(PointOn(adopted)), adopted);
    }

    // Moved, found where it went, drawn.
    const wxImage empty = testsupport::RenderCanvas(other);
    if (k.objName != wxString("ARROW"))
        e->MoveBy(wxPoint(10, 10));
    EXPECT_TRUE(e->HitTest(PointOn(e)));
    if (k.objName != wxString("ARROW")) {
        EXPECT_EQ(canvas->FindShapeAt(PointOn(e)), e);
    }
    const wxImage drawn = testsupport::RenderCanvas(canvas);
    // Image data is three bytes a pixel with no terminator, so the length is given and zero bytes
    // do not cut the comparison short.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(drawn.GetData()),
                          drawn.GetWidth() * drawn.GetHeight() * 3),
              std::string(reinterpret_cast<const char*>(empty.GetData()),
                          empty.GetWidth() * empty.GetHeight() * 3));

    // Saved and read back into a third canvas: the same elements.
    std::string xml;
    ASSERT_TRUE(SerializeModel(canvas->model.get(), CurrentModelHeader(canvas), xml));
    wxString reason;
    ModelHeader header;
    auto* read = new VorlentCanvas(host);
    ASSERT_TRUE(ReadModelText(xml, read->model.get(), header, reason)) << reason;
    EXPECT_EQ(ElementCount(read), made);
    std::string again;
    // Written with the same header as the first text, so a difference can come only from the
    // model; it shows lost fields that the count would miss.
    ASSERT_TRUE(SerializeModel(read->model.get(), CurrentModelHeader(canvas), again));
    EXPECT_EQ(again, xml);
    read->Destroy();

    // Undo takes the creation back, redo gives it again; the old pointers are gone.
    canvas->Undo();
    EXPECT_EQ(ElementCount(canvas), 0u);
    canvas->Redo();
    ASSERT_EQ(ElementCount(canvas), made);

    // Deleted as the user deletes it.
    Shape* restored = nullptr;
    // `e` may not be used after the undo, so the element is taken anew from the list that holds
    // its kind.
    if (k.objName == wxString("ARROW"))
        restored = canvas->model->arrows.front();
    else if (k.objName == wxString("CLUSTER"))
        restored = canvas->model->clusters.front();
    else
        restored = canvas->model->shapes.back();
    EXPECT_TRUE(restored->HitTest(PointOn(restored)));
    canvas->model->Select(restored);
    canvas->model->DeleteSelection();
    // Not an exact number, since how many elements go along with a deleted cluster is left open
    // here.
    EXPECT_LT(ElementCount(canvas), made);
    EXPECT_TRUE(canvas->model->selection.empty());
    // The test saves no state before deleting, so DeleteSelection itself has to record the step
    // undone here.
    canvas->Undo();
    EXPECT_EQ(ElementCount(canvas), made);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ElementLifecycle, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(param.param.name);
                         });
