// The shape properties dialog: its controls, what OK changes on the first selected element and,
// when asked, on the whole model, and that the change is one undo step.
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "DialogSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/PropertyDlg.h"
#include "document/ShapeXml.h"
#include "frame/VorlentFrame.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

using testsupport::LabelsOf;
using testsupport::SendCommand;

// Fills the dialog as a user would, then OK through the dialog's own handler, or Cancel.
template <> class wxExpectModal<PropertyDlg> : public testsupport::FilledDialog<PropertyDlg> {
public:
    using FilledDialog::FilledDialog;
};

namespace {

// Shared ground for the dialog tests. SetUp finds the canvas and nothing else, so hex, rect, title
// and cluster stay null until a test calls BuildModel. Tests that make a shape of their own must
// leave them alone.
class PropertiesTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        ASSERT_NE(canvas, nullptr);
    }

    // A hexagon, a rectangle, a free title and a cluster of two circles, none selected.
    void BuildModel()
    {
        hex = canvas->model->AddHexagon(wxPoint(200, 200));
        rect = canvas->model->AddRectangle(wxPoint(500, 200), 0);
        // The title is built by hand and pushed into the model's list, whereas the hexagon,
        // rectangle and circles come from the model's own Add functions.
        title = new Title("Heading", wxPoint(800, 100), canvas->model.get());
        canvas->model->shapes.push_back(title);
        Shape* a = canvas->model->AddCircle(wxPoint(300, 600));
        Shape* b = canvas->model->AddCircle(wxPoint(600, 600));
        cluster = new Cluster(wxPoint(100, 450), 2);
        // The constructor gets just a position and a number, so the owning model has to be set
        // separately.
        cluster->model = canvas->model.get();
        cluster->InitDefaults();
        // Set after InitDefaults so that this rectangle is the one that stays. It reaches from
        // (100, 450) to (800, 750) and so takes in both points where the circles were added.
        cluster->rect = wxRect(100, 450, 700, 300);
        cluster->AddMember(a);
        cluster->AddMember(b);
        canvas->model->clusters.push_back(cluster);
        // Building the model must not count as a change: the OK test later expects the flag to be
        // set and the Cancel test expects it to be clear, and both would prove nothing without
        // this reset.
        canvas->model->modified = false;
    }

    // Gathers the free shapes and the members of the clusters, but not the clusters themselves,
    // which keep their own fill. The lists are read at the moment of the call, so a call after an
    // undo sees the restored model.
    std::vector<Shape*> AllShapes() const
    {
        std::vector<Shape*> all(canvas->model->shapes.begin(), canvas->model->shapes.end());
        for (Cluster* c : canvas->model->clusters)
            all.insert(all.end(), c->members.begin(), c->members.end());
        return all;
    }

    VorlentCanvas* canvas = nullptr;
    Shape* hex = nullptr;
    Shape* rect = nullptr;
    Shape* title = nullptr;
    Cluster* cluster = nullptr;
};

TEST_F(PropertiesTest, DialogShowsTheElementInItsControls)
{
    Shape* s = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    s->fillColor = wxColour(10, 20, 30);
    s->textColor = wxColour(200, 100, 50);
    s->text = "An idea";
    s->note = "A note";
    // The two sizes differ, as do the two colours above, so that controls filled from the wrong
    // field would show up.
    s->fontsize = 14;
    s->numberfontsize = 9;
    s->fileName = "/home/user/plan.txt";
    PropertyDlg dlg(canvas, s);
    EXPECT_EQ(dlg.GetTitle(), "Edit shapes properties");
    EXPECT_TRUE(dlg.GetWindowStyleFlag() & wxRESIZE_BORDER);
    EXPECT_EQ(dlg.shapeColourPicker->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(dlg.textColourPicker->GetColour(), wxColour(200, 100, 50));
    EXPECT_EQ(dlg.ideaText->GetValue(), "An idea");
    EXPECT_EQ(dlg.linkText->GetValue(), "/home/user/plan.txt");
    EXPECT_EQ(dlg.noteText->GetValue(), "A note");
    EXPECT_EQ(dlg.fontSizeSpin->GetValue(), 14);
    EXPECT_EQ(dlg.numberSizeSpin->GetValue(), 9);
    // Both spins carry the same id, so code that has to tell them apart cannot go by it. The range
    // starts at 0, a value that FontSizeFromText answers with the previous size.
    for (wxSpinCtrl* spin : {dlg.fontSizeSpin, dlg.numberSizeSpin}) {
        EXPECT_EQ(spin->GetId(), 6062);
        EXPECT_EQ(spin->GetMin(), 0);
        EXPECT_EQ(spin->GetMax(), 100);
    }
    EXPECT_EQ(dlg.applyColourBox->GetLabel(), "Apply shape colour to all the shapes in the model");
    EXPECT_EQ(dlg.applyFontBox->GetLabel(), "Apply new font size to all the shapes in the model");
    EXPECT_FALSE(dlg.applyColourBox->GetValue());
    EXPECT_FALSE(dlg.applyFontBox->GetValue());
    // The whole set is compared, so an additional box fails the test too. The static texts below
    // are merely looked up, and others may stand beside them.
    EXPECT_EQ(LabelsOf<wxStaticBox>(&dlg),
              (std::set<wxString>{"Colour : :", "Idea :", "Link :", "Note :", "Font size :"}));
    const std::set<wxString> texts = LabelsOf<wxStaticText>(&dlg);
    for (const char* label :
         {"Shape colour:", "Text colour:", "Shape font size :", "Number font size :"})
        EXPECT_EQ(texts.count(label), 1u) << label;

    // Only a web link: that is what "Link :" shows.
    s->fileName.clear();
    // With fileName empty the link control falls back to URL. A second dialog is built because the
    // controls take their values from the shape at construction.
    s->URL = "https://example.org";
    PropertyDlg web(canvas, s);
    EXPECT_EQ(web.linkText->GetValue(), "https://example.org");
}

TEST_F(PropertiesTest, OkEditsOnlyTheFirstSelectedElementAndUndoTakesItBack)
{
    BuildModel();
    hex->text = "before";
    // Both fills are copied before the command runs: one to compare after the undo, the other to
    // show that the second selected shape was left alone.
    const wxColour hexFill = hex->fillColor;
    const wxColour rectFill = rect->fillColor;
    canvas->model->Select(hex);
    canvas->model->Select(rect);
    canvas->model->Select(title);
    // The hook answers the modal dialog while the command is still running, so the checks after it
    // see the finished edit.
    wxTEST_DIALOG(SendCommand(frame, ID_PROPERTIES),
                  wxExpectModal<PropertyDlg>([&](PropertyDlg* dlg) {
                      EXPECT_EQ(dlg->element, hex);
                      dlg->shapeColourPicker->SetColour(*wxRED);
                      dlg->ideaText->SetValue("after");
                      dlg->noteText->SetValue("explained");
                      dlg->fontSizeSpin->SetValue(20);
                  }));
    EXPECT_EQ(hex->fillColor, *wxRED);
    EXPECT_EQ(hex->text, "after");
    EXPECT_EQ(hex->note, "explained");
    EXPECT_EQ(hex->fontsize, 20);
    // The colour box was not ticked, so red stays with the hexagon.
    EXPECT_EQ(rect->fillColor, rectFill);
    EXPECT_TRUE(canvas->model->modified);

    // One step back gives the element as it was, not some earlier state.
    const size_t count = canvas->model->shapes.size();
    SendCommand(frame, ID_UNDO);
    ASSERT_EQ(canvas->model->shapes.size(), count);
    // The hexagon is looked up by its kind, with no reliance on hex still pointing to a shape of
    // the model after the undo. The flag keeps the loop from passing when there is no hexagon at
    // all.
    bool found = false;
    for (Shape* s : canvas->model->shapes) {
        if (s->Kind() == ElementKind::Hexagon) {
            found = true;
            EXPECT_EQ(s->text, "before");
            EXPECT_EQ(s->fillColor, hexFill);
            EXPECT_TRUE(s->note.empty());
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(PropertiesTest, BothBoxesSpreadColourAndFontSizeOverTheModel)
{
    BuildModel();
    const wxColour clusterFill = cluster->fillColor;
    const int titleSize = title->fontsize;
    canvas->model->Select(rect);
    wxTEST_DIALOG(SendCommand(frame, ID_PROPERTIES),
                  wxExpectModal<PropertyDlg>([](PropertyDlg* dlg) {
                      // An unusual colour on purpose: after the undo the test asks that no shape
                      // has it, which would fail if a default fill happened to be the same.
                      dlg->shapeColourPicker->SetColour(wxColour(1, 2, 3));
                      dlg->fontSizeSpin->SetValue(31);
                      dlg->applyColourBox->SetValue(true);
                      dlg->applyFontBox->SetValue(true);
                  }));
    for (Shape* s : AllShapes()) {
        SCOPED_TRACE(modelxml::KindName(s->Kind()));
        EXPECT_EQ(s->fillColor, wxColour(1, 2, 3));
        // Titles take the new colour but keep their own font size.
        EXPECT_EQ(s->fontsize, s == title ? titleSize : 31);
    }
    EXPECT_EQ(cluster->fillColor, clusterFill);

    // The whole of it is one undo step.
    SendCommand(frame, ID_UNDO);
    // Had the shapes been recorded as separate steps, a single undo would leave some of them in
    // the new colour.
    for (Shape* s : AllShapes())
        EXPECT_NE(s->fillColor, wxColour(1, 2, 3));
}

TEST_F(PropertiesTest, AWebLinkAloneIsKeptInBothFields)
{
    Shape* s = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    s->URL = "https://example.org";
    canvas->model->Select(s);
    wxTEST_DIALOG(SendCommand(frame, ID_PROPERTIES),
                  wxExpectModal<PropertyDlg>([](PropertyDlg*) {}));
    EXPECT_EQ(s->URL, "https://example.org");
    // OK without touching anything writes the text of the link control to both fields, so
    // fileName, empty before, now holds the address as well.
    EXPECT_EQ(s->fileName, "https://example.org");
}

TEST_F(PropertiesTest, FontSizesTheToolkitCannotDrawKeepThePreviousSize)
{
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "24pt" gives 24. Sizes from 1 to 100 count; zero, negative, larger, overflowing or
    // unreadable input gives the fallback, 12, which no accepted row expects.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"24", 24},
        {"24pt", 24},
        {" 8", 8},
        {"1", 1},
        {"100", 100},
        {"0", 12},
        {"", 12},
        {"abc", 12},
        {"-5", 12},
        {"101", 12},
        {"99999999999999999999", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyDlg::FontSizeFromText(c.text, 12), c.expected) << c.text;

    // Through the dialog, with the spreading box ticked: nobody's size becomes 0.
    BuildModel();
    const int hexSize = hex->fontsize;
    const int rectSize = rect->fontsize;
    canvas->model->Select(hex);
    wxTEST_DIALOG(SendCommand(frame, ID_PROPERTIES),
                  wxExpectModal<PropertyDlg>([](PropertyDlg* dlg) {
                      dlg->fontSizeSpin->SetValue(0);
                      dlg->numberSizeSpin->SetValue(0);
                      // With the box ticked a raw 0 would reach the rectangle too, which is why
                      // its size is checked along with the hexagon's.
                      dlg->applyFontBox->SetValue(true);
                  }));
    EXPECT_EQ(hex->fontsize, hexSize);
    EXPECT_GE(hex->numberfontsize, 1);
    EXPECT_EQ(rect->fontsize, rectSize);
}

TEST_F(PropertiesTest, CancelChangesNothing)
{
    BuildModel();
    canvas->model->Select(hex);
    const wxString text = hex->text;
    wxTEST_DIALOG(SendCommand(frame, ID_PROPERTIES), wxExpectModal<PropertyDlg>(
                                                         [](PropertyDlg* dlg) {
                                                             dlg->ideaText->SetValue("discarded");
                                                             dlg->applyColourBox->SetValue(true);
                                                         },
                                                         wxID_CANCEL));
    EXPECT_EQ(hex->text, text);
    // Relies on BuildModel having cleared the flag.
    EXPECT_FALSE(canvas->model->modified);
    // Nothing selected: no dialog at all.
    canvas->model->Unselect(nullptr);
    SendCommand(frame, ID_PROPERTIES);
}

} // namespace
