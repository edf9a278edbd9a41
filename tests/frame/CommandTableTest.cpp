// The command table against the window built from it: every command has its row, every row can
// be reached by a user, and every command that changes the model marks it modified and is taken
// back by one Undo.
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "DialogSupport.h"
#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/BrainstormingDlg.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/NoteDlg.h"
#include "dialogs/PropertyDlg.h"
#include "frame/CommandTable.h"
#include "frame/TrackedButtonBar.h"
#include "frame/VorlentFrame.h"
#include "model/UndoSnapshot.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using namespace testsupport;
using filetest::ExpectMessage;

namespace {

// Every command identifier the program answers to.
const int kEveryCommand[] = {
    ID_FIND,
    ID_OVERVIEW,
    ID_QUIT,
    ID_TUTORIAL,
    ID_PRINT,
    ID_PRINT_PREVIEW,
    ID_ABOUT,
    ID_PREFERENCES,
    ID_CUT,
    ID_COPY,
    ID_PASTE,
    ID_TOOL_CIRCLE,
    ID_TOOL_RECTANGLE,
    ID_TOOL_HEXAGON,
    ID_TOOL_FLAT_HEXAGON,
    ID_TOOL_ROUNDED_RECTANGLE,
    ID_TOOL_TITLE,
    ID_UNDO,
    ID_REDO,
    ID_TOOL_SELECTION,
    ID_TOOL_DELETE,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_ZOOM_FIT,
    ID_TOOL_PANNING,
    ID_TOOL_LINK,
    ID_TOOL_BREAK_LINK,
    ID_TOOL_ADD_NOTE,
    ID_TOOL_ERASE_NOTE,
    ID_CLUSTER,
    ID_UNCLUSTER,
    ID_GROUP,
    ID_UNGROUP,
    ID_REORGANISE,
    ID_COLLAPSE_ALL,
    ID_EXPAND_ALL,
    ID_DISTILL,
    ID_BRAINSTORMING,
    ID_KEYBOARD_SHORTCUTS,
    ID_ALL_FUNCTIONS,
    ID_NEW_WITH_SHAPES,
    ID_NEW,
    ID_SAVE,
    ID_SAVE_AS,
    ID_SAVE_PICTURE,
    ID_SAVE_BMP,
    ID_SAVE_GIF,
    ID_SAVE_PNG,
    ID_SAVE_JPEG,
    ID_SAVE_XPM,
    ID_SAVE_TIFF,
    ID_SAVE_TEXT,
    ID_PROPERTIES,
    ID_OPEN,
    ID_OPEN_TEMPLATE,
    ID_TOOL_SHAPE_COLOUR,
    ID_TOOL_TEXT_COLOUR,
    ID_CLUSTER_RECTANGLE,
    ID_CLUSTER_ROUNDED,
    ID_CLUSTER_ELLIPSE,
    ID_FULL_SCREEN,
    ID_SHOW_ICONS,
    ID_SHOW_NUMBERS,
    ID_TOOL_STAIRS_ARROW,
    ID_TOOL_CURVED_ARROW,
    ID_TOOL_STRAIGHT_ARROW,
    ID_IMPORT_TEXT,
    ID_TOOL_LINE,
    ID_PARAMETERS,
    ID_SNAP,
    ID_ALIGN_LEFT,
    ID_ALIGN_HCENTRE,
    ID_ALIGN_RIGHT,
    ID_ALIGN_TOP,
    ID_ALIGN_VCENTRE,
    ID_ALIGN_BOTTOM,
    ID_PAGE_SETUP,
    ID_CHECK_UPDATES,
    ID_HOW_TO,
    ID_LINE_1PX,
    ID_LINE_2PX,
    ID_LINE_5PX,
    ID_LINE_10PX,
    ID_EXPORT_MODEL,
    ID_IMPORT_OUTLINE,
    ID_EXPORT_OUTLINE,
    ID_RECENT_MODELS,
    ID_RECENT_MODEL_1,
    ID_RECENT_MODEL_1 + 1,
    ID_RECENT_MODEL_1 + 2,
    ID_RECENT_MODEL_1 + 3,
    ID_RECENT_MODEL_1 + 4,
    ID_RECENT_MODEL_1 + 5,
    ID_RECENT_MODEL_1 + 6,
    ID_RECENT_MODEL_1 + 7,
    ID_RECENT_MODEL_1 + 8,
};

// The commands of the canvas's context menu, as it offers them over an element and over nothing.
std::set<int> ContextMenuCommands(VorlentCanvas* canvas, const wxPoint& onElement)
{
    std::set<int> ids;
    auto saved = VorlentCanvas::chooseFromMenu;
    VorlentCanvas::chooseFromMenu = [&ids](wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                ids.insert(item->GetId());
        return wxID_NONE;
    };
    for (const wxPoint& at : {onElement, wxPoint(5, 5)}) {
        wxMouseEvent right(wxEVT_RIGHT_DOWN);
        right.SetPosition(canvas->ToDevice(at));
        canvas->OnRightDown(right);
    }
    VorlentCanvas::chooseFromMenu = saved;
    return ids;
}

} // namespace

TEST(CommandTable, EveryCommandHasOneRowWithAHandler)
{
    std::set<int> rows;
    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(rows.insert(row.id).second) << "a second row";
        EXPECT_NE(row.handler, nullptr);
        EXPECT_NE(row.tip, nullptr);
        // A control that follows a rule must exist where the rule applies.
        if (row.ruleOn == RuleOn::MenuItem || row.ruleOn == RuleOn::Both) {
            EXPECT_NE(row.menuLabel, nullptr);
        }
        if (row.ruleOn == RuleOn::Button || row.ruleOn == RuleOn::Both) {
            EXPECT_NE(row.ribbonKind, RibbonKind::None);
        }
    }
    for (int id : kEveryCommand) {
        SCOPED_TRACE(id);
        EXPECT_NE(FindCommand(id), nullptr);
    }
    EXPECT_EQ(rows.size(), sizeof kEveryCommand / sizeof kEveryCommand[0]);
    EXPECT_EQ(FindCommand(4242), nullptr);
}

TEST_F(FrameTest, EveryRowIsReachableFromAMenuOrTheRibbon)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    Shape* shape = build::Rectangle(canvas->model.get(), wxRect(200, 200, 80, 60));
    const std::set<int> contextMenu =
        ContextMenuCommands(canvas, shape->rect.GetPosition() + wxPoint(10, 10));
    // Every place of the recent models' submenu filled, so that each has its item.
    for (int i = 0; i < kRecentModelCount; ++i)
        frame->recentModels->AddFileToHistory(wxString::FromUTF8(testsupport::TestHome()) +
                                              wxString::Format("/recent%d.vmf", i));

    std::set<int> inMenuBar;
    for (size_t m = 0; m < kMenuBarCount; ++m)
        for (size_t i = 0; i < kMenuBar[m].count; ++i)
            if (kMenuBar[m].ids[i] != 0) {
                EXPECT_NE(frame->GetMenuBar()->FindItem(kMenuBar[m].ids[i]), nullptr);
                inMenuBar.insert(kMenuBar[m].ids[i]);
            }

    // A button of any bar of the ribbon, or a shown push button in one of its panels.
    auto inAnyBar = [&](int id) {
        std::function<bool(wxWindow*)> walk = [&](wxWindow* w) {
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(w))
                if (bar->GetItemById(id))
                    return true;
            for (wxWindow* child : w->GetChildren())
                if (walk(child))
                    return true;
            return false;
        };
        return walk(frame->ribbon);
    };

    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        SCOPED_TRACE(row.id);
        const bool menu = inMenuBar.count(row.id) > 0;
        wxWindow* push = frame->ribbon->FindWindow(row.id);
        const bool ribbon = inAnyBar(row.id) || (push && push->IsShown());
        const bool dropDown = row.dropDownOf != 0 && inAnyBar(row.dropDownOf);
        const bool context = contextMenu.count(row.id) > 0;
        // An item of a submenu the menu bar builds (the recent models) rather than a row of it.
        const bool subMenu = !menu && frame->GetMenuBar()->FindItem(row.id) != nullptr;
        // The menu label says where the menu item is; the ribbon kind where the control is.
        EXPECT_EQ(menu, row.menuLabel != nullptr);
        if (row.ribbonKind != RibbonKind::None && row.id != ID_GROUP && row.id != ID_UNGROUP) {
            EXPECT_TRUE(ribbon);
        }
        if (row.id == ID_GROUP || row.id == ID_UNGROUP) {
            // Kept in the panel but hidden: they have no use a user could see.
            wxWindow* hidden = frame->ribbon->FindWindow(row.id);
            ASSERT_NE(hidden, nullptr);
            EXPECT_FALSE(hidden->IsShown());
            continue;
        }
        EXPECT_TRUE(menu || ribbon || dropDown || context || subMenu);
    }
}

TEST_F(FrameTest, RulesFollowTheModelInFront)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Model* model = canvas->model.get();
    auto enabled = [&](int id) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        const CommandRow* row = FindCommand(id);
        if (row->ruleOn == RuleOn::MenuItem)
            return frame->GetMenuBar()->FindItem(id)->IsEnabled();
        if (wxWindow* push = frame->ribbon->FindWindow(id))
            if (dynamic_cast<wxBitmapButton*>(push))
                return push->IsEnabled();
        for (wxRibbonButtonBar* bar : {frame->actionsBar, frame->saveBar, frame->clusterBar,
                                       frame->developBar, frame->magnetBar})
            if (bar->GetItemById(id))
                return frame->IsRibbonButtonEnabled(bar, id);
        return true;
    };
    // An empty model: nothing to delete, save, export, cluster or align.
    for (int id : {ID_TOOL_DELETE, ID_SAVE, ID_SAVE_PICTURE, ID_CLUSTER, ID_UNCLUSTER,
                   ID_COLLAPSE_ALL, ID_ALIGN_LEFT, ID_COPY, ID_PROPERTIES}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(id));
    }
    Shape* a = build::Rectangle(model, wxRect(100, 100, 80, 60));
    Shape* b = build::Rectangle(model, wxRect(300, 100, 80, 60));
    Shape* c = build::Rectangle(model, wxRect(500, 100, 80, 60));
    build::ClusterAround(model, {c});
    model->Select(a);
    model->Select(b);
    model->modified = true;
    for (int id : {ID_TOOL_DELETE, ID_SAVE, ID_SAVE_PICTURE, ID_CLUSTER, ID_UNCLUSTER,
                   ID_COLLAPSE_ALL, ID_ALIGN_LEFT, ID_COPY, ID_PROPERTIES}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(enabled(id));
    }
}

// Every command that changes the model, run on a model that gives it something to change.
class EditStepTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        ASSERT_NE(canvas, nullptr);
    }

    void TearDown() override
    {
        // What Fill copied must not reach the next test.
        VorlentCanvas::clipboard.Clear();
        FrameTest::TearDown();
    }

    // Two boxes apart, the second lower and with a link and a note, both selected; a cluster
    // of two boxes; a copy of a box in the clipboard; the model saved.
    void Fill()
    {
        Model* model = canvas->model.get();
        model->defaults.shapeColour = *wxWHITE;
        model->defaults.textColour = *wxBLACK;
        Shape* a = build::Rectangle(model, wxRect(100, 100, 150, 120));
        Shape* b = build::Rectangle(model, wxRect(400, 300, 150, 120));
        b->fileName = "/tmp/plan.txt";
        b->URL = "https://example.org/plan";
        b->note = "why";
        // Two members far apart, which reorganising brings together.
        Shape* c = build::Rectangle(model, wxRect(700, 500, 80, 60));
        Shape* d = build::Rectangle(model, wxRect(1000, 800, 80, 60));
        build::ClusterAround(model, {c, d});
        // The colour tools paint the selection in the model's colours.
        model->defaults.shapeColour = wxColour(10, 20, 30);
        model->defaults.textColour = wxColour(40, 50, 60);
        canvas->CopySelection({a});
        model->Select(a);
        model->Select(b);
        model->modified = false;
    }

    VorlentCanvas* canvas = nullptr;
};

TEST_F(EditStepTest, EveryEditMarksTheModelAndOneUndoTakesItBack)
{
    using Run = std::function<void(VorlentFrame*, int)>;
    const Run plain = [](VorlentFrame* f, int id) { SendCommand(f, id); };
    const Run yes = [](VorlentFrame* f, int id) {
        wxTEST_DIALOG(SendCommand(f, id), ExpectMessage(wxID_YES));
    };
    const Run titled = [](VorlentFrame* f, int id) {
        wxTEST_DIALOG(SendCommand(f, id), ExpectTitle("Plans"));
    };
    // How a command that asks the user is answered, so that it makes its change.
    const std::map<int, Run> answers = {
        {ID_CLUSTER, titled},
        {ID_CLUSTER_RECTANGLE, titled},
        {ID_CLUSTER_ROUNDED, titled},
        {ID_CLUSTER_ELLIPSE, titled},
        {ID_TOOL_BREAK_LINK, yes},
        {ID_TOOL_ERASE_NOTE, yes},
        {ID_TOOL_LINK,
         [](VorlentFrame* f, int id) {
             wxTEST_DIALOG(SendCommand(f, id), FilledDialog<LinkDlg>([](LinkDlg* dlg) {
                               dlg->webRadio->SetValue(true);
                               wxCommandEvent chosen(wxEVT_RADIOBUTTON, dlg->webRadio->GetId());
                               chosen.SetEventObject(dlg->webRadio);
                               chosen.SetInt(1);
                               dlg->webRadio->GetEventHandler()->ProcessEvent(chosen);
                               dlg->webText->SetValue("https://example.org/other");
                           }));
         }},
        {ID_TOOL_ADD_NOTE,
         [](VorlentFrame* f, int id) {
             wxTEST_DIALOG(SendCommand(f, id), FilledDialog<NoteDlg>([](NoteDlg* dlg) {
                               dlg->noteText->SetValue("because");
                           }));
         }},
        {ID_PROPERTIES,
         [](VorlentFrame* f, int id) {
             wxTEST_DIALOG(SendCommand(f, id), FilledDialog<PropertyDlg>([](PropertyDlg* dlg) {
                               dlg->ideaText->SetValue("renamed");
                           }));
         }},
        {ID_BRAINSTORMING,
         [](VorlentFrame* f, int id) {
             wxTEST_DIALOG(
                 SendCommand(f, id),
                 FilledDialog<BrainstormingDlg>(
                     [](BrainstormingDlg* dlg) {
                         dlg->ideaField->ChangeValue("sea");
                         wxCommandEvent enter(wxEVT_TEXT_ENTER, dlg->ideaField->GetId());
                         enter.SetEventObject(dlg->ideaField);
                         dlg->ideaField->GetEventHandler()->ProcessEvent(enter);
                         wxCommandEvent create(wxEVT_BUTTON, BrainstormingDlg::ID_CREATE_SHAPES);
                         create.SetEventObject(dlg->FindWindow(BrainstormingDlg::ID_CREATE_SHAPES));
                         dlg->GetEventHandler()->ProcessEvent(create);
                     },
                     wxID_CANCEL));
         }},
    };

    int walked = 0;
    for (size_t i = 0; i < CommandRowCount(); ++i) {
        const CommandRow& row = CommandRows()[i];
        if (row.effect == Effect::None)
            continue;
        SCOPED_TRACE(row.id);
        ++walked;
        canvas->model->DestroyAllElementsWithoutUndo();
        canvas->model->undoHistory.Clear();
        // Brainstorming fills an empty model; the others change what Fill made.
        if (row.id != ID_BRAINSTORMING)
            Fill();
        // The reorganising and the unclustering act on a selected cluster.
        if (row.id == ID_REORGANISE || row.id == ID_UNCLUSTER) {
            canvas->model->Unselect(nullptr);
            canvas->model->Select(canvas->model->clusters.front());
        }
        canvas->model->modified = false;
        const std::unique_ptr<ModelSnapshot> before = ModelSnapshot::Take(*canvas->model);

        const auto answer = answers.find(row.id);
        (answer == answers.end() ? plain : answer->second)(frame, row.id);

        EXPECT_TRUE(canvas->model->modified);
        if (row.effect == Effect::MarksModified)
            continue;
        EXPECT_EQ(before->Compare(*canvas->model), ModelMatch::Different);
        SendCommand(frame, ID_UNDO);
        // The content comes back; the selection and drawing order need not.
        EXPECT_NE(before->Compare(*canvas->model), ModelMatch::Different);
        // One step only: a second Undo has nothing left of this command to take back.
        EXPECT_FALSE(canvas->model->undoHistory.CanUndo());
    }
    EXPECT_GE(walked, 20);
}
