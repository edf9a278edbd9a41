// "Save as picture" and its drop-down: the picture is what the canvas shows, pixel for pixel,
// in each of the six formats, and a picture that cannot be written is reported, not left half.
#include <cerrno>
#include <cstdlib>

#include <cstring>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/testing.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/PictureExport.h"
#include "document/SafeFile.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using filetest::ExpectFile;
using filetest::ExpectMessage;
using testsupport::GrabClient;
using testsupport::Pump;
using testsupport::SendCommand;

namespace {

// A model larger than the window: shapes of several kinds with texts, a cluster, arrows and a
// selected shape, so that the picture has gradients, text, outlines and selection marks.
void FillModel(VorlentCanvas* canvas)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(260, 200), 0);
    a->text = "First idea";
    Shape* b = canvas->model->AddHexagon(wxPoint(620, 260));
    b->text = "Second idea";
    Shape* c = canvas->model->AddCircle(wxPoint(420, 520));
    c->text = "Third";
    Shape* far = canvas->model->AddFlatHexagon(wxPoint(1900, 1500));
    far->text = "Far away";
    Shape* member = canvas->model->AddRectangle(wxPoint(1000, 400), 2);
    member->text = "Member";
    auto* cluster = new Cluster(wxPoint(850, 280), 2);
    cluster->model = canvas->model.get();
    cluster->InitDefaults();
    cluster->text = "Cluster";
    cluster->rect = wxRect(850, 280, 320, 260);
    RemoveFrom(canvas->model->shapes, member);
    cluster->AddMember(member);
    canvas->model->clusters.push_back(cluster);
    for (auto ends : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, far)}) {
        auto* arrow = new Arrow(ends.first, ends.second, 1);
        arrow->model = canvas->model.get();
        arrow->text = "leads to";
        canvas->model->arrows.push_back(arrow);
    }
    canvas->model->Select(b);
}

// The largest difference of one colour channel, and the mean difference over all channels.
struct Difference {
    int largest = 0;
    double mean = 0;
    size_t differing = 0; // colour values that differ at all
};

// The screen paints a gradient in the pieces the window system asks for and may round a value
// of it one step differently from a picture painted whole: a picture equals the screen when no
// value differs by more than one step and such steps are rare.
void ExpectSameAsScreen(const Difference& d)
{
    EXPECT_LE(d.largest, 1) << "mean " << d.mean;
    EXPECT_LT(d.mean, 0.001);
}

// Compares two pictures of one size. The toolkit's overlay scroll bars are drawn over the
// window's right and bottom edges, so what the screen shows there is covered: those strips are
// left out unless the whole picture is asked for.
Difference Compare(const wxImage& a, const wxImage& b, bool wholePicture = false)
{
    Difference d;
    const int edge = wholePicture ? 0 : 12;
    const int w = a.GetWidth() - edge;
    const int h = a.GetHeight() - edge;
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* p = a.GetData() + size_t(y) * a.GetWidth() * 3;
        const unsigned char* q = b.GetData() + size_t(y) * b.GetWidth() * 3;
        for (int i = 0; i < w * 3; ++i) {
            const int diff = std::abs(int(p[i]) - int(q[i]));
            d.differing += diff != 0;
            d.largest = std::max(d.largest, diff);
            sum += diff;
        }
    }
    d.mean = sum / (double(w) * h * 3);
    return d;
}

std::string Head(const wxString& path, size_t n)
{
    return filetest::ReadBytes(path).substr(0, n);
}

struct Format {
    PictureType type;
    int dropDown; // the drop-down item that chooses it, 0 for none
    const char* filter;
    const char* extension;
    const char* magic;
    bool exact; // lossless: the picture reads back as the canvas, byte for byte
};

const Format kFormats[] = {
    {PictureType::Bmp, ID_SAVE_BMP, "BMP files (*.bmp)|*.bmp", "bmp", "BM", true},
    {PictureType::Xpm, ID_SAVE_XPM, "XPM files (*.xpm)|*.xpm", "xpm", "/* XPM */", true},
    {PictureType::Tiff, ID_SAVE_TIFF, "TIFF files (*.tif)|*.tif", "tif", "II*", true},
    {PictureType::Gif, ID_SAVE_GIF, "GIF files (*.gif)|*.gif", "gif", "GIF8", false},
    {PictureType::Png, ID_SAVE_PNG, "PNG files (*.png)|*.png", "png", "\x89PNG", true},
    {PictureType::Jpeg, ID_SAVE_JPEG, "JPEG files (*.jpg)|*.jpg", "jpg", "\xff\xd8\xff", false},
};

class PictureTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dir = filetest::FreshFolder();
        canvas = frame->ActiveCanvas();
        ASSERT_TRUE(canvas);
        FillModel(canvas);
        canvas->model->modified = false;
        // A zoom and a scroll of our own: the picture is the part scrolled into view.
        canvas->view.zoom = 1.25;
        canvas->Scroll(3, 2);
        canvas->Refresh();
        Pump(50);
    }

    // What the canvas shows on the screen right now.
    wxImage Screen() { return GrabClient(canvas); }

    wxString dir;
    VorlentCanvas* canvas = nullptr;
};

} // namespace

TEST(PictureFilterTest, EachTypeHasItsFilterAndOthersNone)
{
    for (const Format& f : kFormats) {
        EXPECT_EQ(PictureFilter(f.type), f.filter);
        EXPECT_EQ(PictureExtension(f.type), f.extension);
    }
    for (int other : {0, 2, 10, 16, 18, -1})
        EXPECT_TRUE(PictureFilter(static_cast<PictureType>(other)).empty()) << other;
}

TEST_F(PictureTest, PictureIsWhatTheCanvasShowsPixelForPixel)
{
    const wxImage shown = Screen();
    const wxImage picture = PictureOfView(*canvas);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), canvas->GetClientSize());
    ASSERT_EQ(picture.GetSize(), shown.GetSize());
    ExpectSameAsScreen(Compare(picture, shown));

    // Covering the canvas with another window changes the screen, not the picture.
    auto* cover = new wxFrame(frame, wxID_ANY, "cover", canvas->GetScreenPosition(),
                              canvas->GetClientSize(), wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    cover->SetBackgroundColour(*wxGREEN);
    cover->Show();
    Pump(100);
    EXPECT_EQ(Compare(PictureOfView(*canvas), picture, true).largest, 0);
    cover->Destroy();
    Pump(20);
    // Neither the zoom, the scroll nor the modified flag moved.
    EXPECT_EQ(canvas->view.zoom, 1.25);
    int vx = 0, vy = 0;
    canvas->GetViewStart(&vx, &vy);
    EXPECT_EQ(wxPoint(vx, vy), wxPoint(3, 2));
}

TEST_F(PictureTest, EveryFormatFromTheDialogAndTheDropDownReadsBackAsTheCanvas)
{
    const wxImage shown = Screen();
    for (const Format& f : kFormats) {
        for (bool fromDropDown : {false, true}) {
            if (fromDropDown && !f.dropDown)
                continue;
            SCOPED_TRACE(
                wxString::Format("%s %s", f.extension, fromDropDown ? "drop-down" : "plain command")
                    .utf8_string());
            const wxString path =
                wxString::Format("%s/%s.%s", dir, fromDropDown ? "menu" : "plain", f.extension);
            auto seen = filetest::NewFileDialogLog();
            if (fromDropDown) {
                wxTEST_DIALOG(SendCommand(frame, f.dropDown), ExpectFile(path, wxID_OK, seen));
            } else {
                frame->pictureType = f.type;
                wxTEST_DIALOG(SendCommand(frame, ID_SAVE_PICTURE), ExpectFile(path, wxID_OK, seen));
            }
            EXPECT_EQ(frame->pictureType, f.type);
            ASSERT_EQ(seen->size(), 1u);
            EXPECT_EQ((*seen)[0].title, "Save as a Picture");
            EXPECT_EQ((*seen)[0].wildcard, f.filter);
            EXPECT_TRUE((*seen)[0].directory.empty());
            EXPECT_TRUE((*seen)[0].filename.empty());
            EXPECT_TRUE((*seen)[0].save);
            EXPECT_TRUE((*seen)[0].overwritePrompt);

            // The file is of the format its type names, whatever reads it.
            const std::string magic = f.magic;
            EXPECT_EQ(Head(path, magic.size()), magic);
            wxImage back;
            ASSERT_TRUE(back.LoadFile(path, static_cast<wxBitmapType>(f.type)));
            ASSERT_EQ(back.GetSize(), canvas->GetClientSize());
            const Difference d = Compare(back, shown);
            if (f.exact) {
                ExpectSameAsScreen(d);
            } else {
                // Lossy encoders: close everywhere on average.
                EXPECT_LT(d.mean, 3.0);
            }
        }
    }
    EXPECT_FALSE(canvas->model->modified);
}

TEST_F(PictureTest, AfterZoomingOutThePictureHoldsTheWholeModel)
{
    // The whole model (up to the far hexagon near 1900, 1500) fitted into the window.
    const wxSize client = canvas->GetClientSize();
    canvas->view.zoom = std::min(client.x / 2100.0, client.y / 1700.0);
    canvas->Scroll(0, 0);
    canvas->Refresh();
    Pump(50);
    const wxString path = dir + "/whole.png";
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_PNG), ExpectFile(path));
    wxImage back;
    ASSERT_TRUE(back.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(back.GetSize(), client);
    ExpectSameAsScreen(Compare(back, Screen()));
    // The far shape's centre is inside the picture and not background.
    Shape* far = nullptr;
    for (Shape* s : canvas->model->shapes)
        if (s->text == "Far away")
            far = s;
    ASSERT_TRUE(far);
    const wxPoint at = canvas->ToDevice(far->GetCentre());
    ASSERT_TRUE(wxRect(back.GetSize()).Contains(at));
    EXPECT_NE(testsupport::Pixel(back, at.x, at.y), canvas->GetBackgroundColour());
}

TEST_F(PictureTest, ANameWithoutExtensionGetsTheTypesOne)
{
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_GIF), ExpectFile(dir + "/plan"));
    EXPECT_TRUE(wxFileName::FileExists(dir + "/plan.gif"));
    EXPECT_FALSE(wxFileName::Exists(dir + "/plan"));

    // Replacing that file is asked here, since the chooser asked about "plan"; No keeps it.
    const std::string before = filetest::ReadBytes(dir + "/plan.gif");
    canvas->Scroll(0, 0);
    auto seen = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_GIF), ExpectFile(dir + "/plan"),
                  ExpectMessage(wxID_NO, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].message, "plan.gif already exists.\nDo you want to replace it?");
    EXPECT_EQ(filetest::ReadBytes(dir + "/plan.gif"), before);
}

// The name typed wins over the filter shown: saved from the JPEG filter as plan.png, the file
// holds PNG. A name of no picture format keeps the chosen type.
TEST_F(PictureTest, ANameWithAnotherFormatsExtensionIsWrittenInThatFormat)
{
    const struct {
        const char* name;
        const char* magic;
    } cases[] = {
        {"plan.png", "\x89PNG"},      {"plan.PNG", "\x89PNG"},       {"plan.bmp", "BM"},
        {"plan.gif", "GIF8"},         {"plan.xpm", "/* XPM */"},     {"plan.tif", "II*"},
        {"plan.tiff", "II*"},         {"plan.jpeg", "\xff\xd8\xff"}, {"plan.jpg", "\xff\xd8\xff"},
        {"plan.txt", "\xff\xd8\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir + "/" + c.name;
        wxTEST_DIALOG(SendCommand(frame, ID_SAVE_JPEG), ExpectFile(path));
        const std::string magic = c.magic;
        EXPECT_EQ(Head(path, magic.size()), magic);
        // The choice of the drop-down stays what the user picked.
        EXPECT_EQ(frame->pictureType, PictureType::Jpeg);
    }
}

TEST_F(PictureTest, CancellingTheDialogWritesNothing)
{
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_PICTURE), ExpectFile("", wxID_CANCEL));
    EXPECT_TRUE(filetest::Entries(dir).empty());
}

TEST_F(PictureTest, APictureThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    const std::string old = "an older picture";
    ASSERT_TRUE(filetest::WriteBytes(dir + "/kept.png", old));
    const struct {
        const char* name;
        wxString path;
        WriteStep failing;
        int error;
    } cases[] = {
        {"missing folder", dir + "/no/such/folder/p.png", WriteStep::Open, 0},
        {"disk full", dir + "/full.png", WriteStep::Write, ENOSPC},
        {"disk full over an old file", dir + "/kept.png", WriteStep::Sync, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWriteFaultHook([&](WriteStep step) { return step == c.failing ? c.error : 0; });
        auto seen = filetest::NewMessageLog();
        wxTEST_DIALOG(SendCommand(frame, ID_SAVE_PNG), ExpectFile(c.path),
                      ExpectMessage(wxID_OK, seen));
        SetWriteFaultHook(nullptr);
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].message, "Error writing : " + c.path);
        EXPECT_EQ((*seen)[0].caption, "Error");
        EXPECT_TRUE((*seen)[0].style & wxICON_ERROR);
        EXPECT_FALSE((*seen)[0].detail.empty());
    }
    // No partial picture and no temporary file; the old picture is whole.
    const std::vector<wxString> expected = {"kept.png"};
    EXPECT_EQ(filetest::Entries(dir), expected);
    EXPECT_EQ(filetest::ReadBytes(dir + "/kept.png"), old);
}

TEST_F(PictureTest, TypesWithoutAnEncoderAreRefusedNotWritten)
{
    wxString reason;
    EXPECT_FALSE(WritePicture(PictureOfView(*canvas), dir + "/x.ico",
                              static_cast<PictureType>(wxBITMAP_TYPE_ICO), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(WritePicture(wxImage(), dir + "/x.png", PictureType::Png, reason));
    EXPECT_TRUE(filetest::Entries(dir).empty());
}

// A canvas whose window was never shown has no window surface to take after: its picture is
// painted on a plain bitmap and still has the canvas's size and contents.
class HiddenCanvasPicture : public CanvasOnHost {};

TEST_F(HiddenCanvasPicture, IsPaintedOnABitmapOfTheClientSize)
{
    canvas->SetSize(400, 300);
    canvas->model->solidColour = true;
    Shape* s = canvas->model->AddRectangle(wxPoint(150, 120), 0);
    s->fillColor = *wxRED;
    const wxImage picture = PictureOfView(*canvas);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), canvas->GetClientSize());
    EXPECT_EQ(testsupport::Pixel(picture, 150, 120), *wxRED);
    EXPECT_EQ(Compare(picture, testsupport::RenderCanvas(canvas), true).largest, 0);
}

// The whole model, not only the view, at the zoom shown, in the format the name's extension
// names; a name without one is a PNG picture.
TEST_F(PictureTest, ExportingTheWholeModelWritesEveryElementAtTheZoomShown)
{
    const struct {
        const char* name;
        const char* written;
        const char* magic;
    } cases[] = {
        {"whole.png", "whole.png", "\x89PNG"},
        {"whole.svg", "whole.svg", "<?xml"},
        {"whole.pdf", "whole.pdf", "%PDF"},
        {"plain", "plain.png", "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto seen = filetest::NewFileDialogLog();
        wxTEST_DIALOG(SendCommand(frame, ID_EXPORT_MODEL),
                      ExpectFile(dir + "/" + c.name, wxID_OK, seen));
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].title, "Export the whole model");
        const std::string bytes = filetest::ReadBytes(dir + "/" + c.written);
        EXPECT_EQ(bytes.compare(0, std::strlen(c.magic), c.magic), 0);
    }
    // Every element, the far hexagon well out of view included, at 1.25 times.
    wxRect box;
    for (Shape* s : canvas->model->shapes)
        box = box.IsEmpty() ? s->rect : box.Union(s->rect);
    for (Cluster* c : canvas->model->clusters)
        box = box.Union(c->rect);
    const wxImage whole(dir + "/whole.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(whole.IsOk());
    EXPECT_GE(whole.GetWidth(), static_cast<int>(box.width * 1.25));
    EXPECT_GE(whole.GetHeight(), static_cast<int>(box.height * 1.25));
    EXPECT_GT(whole.GetWidth(), canvas->GetClientSize().x);
    EXPECT_FALSE(canvas->model->modified);
}
