// Every dialog of the program is at least as wide as its title bar needs, so that no window
// manager has to cut a title short ("Choose a shapes :" once showed as "Choos… apes :").
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/AddShapesDlg.h"
#include "dialogs/BrainstormingDlg.h"
#include "dialogs/ChooseShapeDlg.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/NoteDlg.h"
#include "dialogs/ParamDlg.h"
#include "dialogs/PropertyDlg.h"
#include "dialogs/RecoveryDlg.h"
#include "document/Recovery.h"
#include "frame/VorlentFrame.h"
#include "shapes/Shape.h"

TEST_F(FrameTest, EveryDialogIsAtLeastAsWideAsItsTitle)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    Shape* shape = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    RecoveryInfo offer;
    offer.modelName = "plan";
    offer.written = wxDateTime::Now();

    const std::vector<std::function<wxDialog*()>> makers = {
        [&] { return new AddShapesDlg(frame); },
        [&] { return new BrainstormingDlg(frame, canvas); },
        [&] { return new ChooseShapeDlg(frame, "Choose a shapes :"); },
        [&] { return new LinkDlg(canvas); },
        [&] { return new NoteDlg(canvas); },
        [&] { return new ParamDlg(frame); },
        [&] { return new PropertyDlg(frame, shape); },
        [&] { return new RecoveryDlg(frame, {offer}); },
    };
    for (const auto& make : makers) {
        wxDialog* dlg = make();
        SCOPED_TRACE(dlg->GetTitle().utf8_string());
        // Measured in the window's font made bold, as title bars draw it, with room for a
        // title bar button on either side of the centred title.
        const wxFont bold = frame->GetFont().Bold();
        int textWidth = 0;
        int textHeight = 0;
        frame->GetTextExtent(dlg->GetTitle(), &textWidth, &textHeight, nullptr, nullptr, &bold);
        const int titleWidth = textWidth + frame->FromDIP(2 * 48);
        dlg->Show();
        ASSERT_TRUE(testsupport::WaitFor([&] { return dlg->IsShownOnScreen(); }));
        testsupport::Pump(50);
        EXPECT_GE(dlg->GetSize().x, titleWidth);
        // Resizable dialogs cannot be made narrower than that either.
        if (dlg->HasFlag(wxRESIZE_BORDER)) {
            dlg->SetSize(wxSize(50, dlg->GetSize().y));
            testsupport::Pump(50);
            EXPECT_GE(dlg->GetSize().x, titleWidth);
        }
        dlg->Destroy();
        testsupport::Pump(20);
    }
}
