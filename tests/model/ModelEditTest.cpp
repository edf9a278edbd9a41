// One edit as a scope: a change leaves one undo step and a modified model; no change leaves
// neither.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/Model.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"

namespace {

class Edit : public ModelTest {};

} // namespace

TEST_F(Edit, AChangeIsOneUndoStepAndMarksTheModel)
{
    Shape* s = model->AddRectangle(wxPoint(100, 100), 0);
    model->modified = false;
    const wxRect before = s->rect;
    {
        ModelEdit edit(*model);
        s->MoveBy(wxPoint(30, 0));
        s->MoveBy(wxPoint(0, 40));
    }
    wxRect moved = before;
    moved.Offset(30, 40);
    EXPECT_TRUE(model->modified);
    EXPECT_EQ(s->rect, moved);
    ASSERT_TRUE(model->Undo());
    ASSERT_EQ(model->shapes.size(), 1u);
    EXPECT_EQ(model->shapes.front()->rect, before);
    ASSERT_TRUE(model->Redo());
    EXPECT_EQ(model->shapes.front()->rect, moved);
}

TEST_F(Edit, NothingChangedLeavesNoStepAndNoQuestion)
{
    Shape* s = model->AddRectangle(wxPoint(100, 100), 0);
    model->AddCircle(wxPoint(400, 100));
    model->SaveUndoState();
    model->modified = false;
    const size_t steps = model->undoHistory.undo.size();
    {
        // Selecting and raising change no content.
        ModelEdit edit(*model);
        model->Select(s);
        model->BringToFront(s);
        EXPECT_FALSE(edit.Commit());
    }
    EXPECT_FALSE(model->modified);
    EXPECT_EQ(model->undoHistory.undo.size(), steps);
}
