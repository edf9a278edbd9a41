// Shapes made from lines of text, as a window shows them.
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/TextImport.h"
#include "shapes/Shape.h"

namespace {

class TextImportOnCanvas : public CanvasOnHost {};

} // namespace

// A full canvas used to leave every further shape piled on the creation point.
TEST_F(TextImportOnCanvas, AFullCanvasGrowsDownwardsInsteadOfPilingShapesUp)
{
    std::vector<wxString> lines(400, "idea");
    AddShapesFromLines(canvas->model.get(), lines, ChoiceRectangle, false);
    ASSERT_EQ(canvas->model->shapes.size(), 400u);
    std::vector<wxRect> seen;
    for (Shape* s : canvas->model->shapes) {
        for (const wxRect& r : seen)
            ASSERT_FALSE(r.Intersects(s->rect)) << "overlapping shapes at " << s->rect.y;
        seen.push_back(s->rect);
    }
    // The window's scrollable area catches up once the events of the moment are handled.
    wxTheApp->ProcessIdle();
    EXPECT_GT(canvas->GetVirtualSize().y, canvas->FromDIP(2000));
    EXPECT_LE(seen.back().GetBottom(), canvas->GetVirtualSize().y);
}
