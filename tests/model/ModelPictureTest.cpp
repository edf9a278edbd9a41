// Pictures of a whole model drawn piece by piece: the bands and tiles never show, the streamed
// PNG is the picture, a failed write stops everything and leaves no file, and the SVG is XML
// that keeps the texts as text.
#include <cerrno>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "FileTestSupport.h"
#include "ModelGenerator.h"
#include "TestSupport.h"
#include "document/ModelPicture.h"
#include "document/SafeFile.h"
#include "document/SvgPicture.h"
#include "model/Model.h"
#include "shapes/Shape.h"

namespace {

class ModelPicture : public ModelTest {
protected:
    void TearDown() override
    {
        SetWriteFaultHook(nullptr);
        ClearModel(model);
    }
};

std::string Bytes(const wxImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.GetData()),
                       size_t(image.GetWidth()) * image.GetHeight() * 3);
}

} // namespace

TEST_F(ModelPicture, BandsLeaveNoSeam)
{
    // Every kind of element, curved and stairs arrows with texts, clusters: many of them cross
    // the band edges below, which fall at odd places. (At fractional zooms a few antialiased
    // pixels of text and thin lines still come out a shade different.)
    GenerateModel(model, 90);
    struct Case {
        double zoom;
        int bandRows;
    } cases[] = {{1.0, 37}, {1.0, 7}, {1.0, 1}, {2.0, 53}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom << ", bands of " << k.bandRows);
        const PictureLayout layout = WholeModelLayout(model, k.zoom, 20);
        wxString reason;
        const wxImage whole = DrawPictureImage(*model, layout, reason, layout.size.y);
        ASSERT_TRUE(whole.IsOk()) << reason;
        const wxImage banded = DrawPictureImage(*model, layout, reason, k.bandRows);
        ASSERT_TRUE(banded.IsOk()) << reason;
        ASSERT_EQ(banded.GetSize(), layout.size);
        // Not a blank page on both sides.
        EXPECT_NE(Bytes(whole), std::string(Bytes(whole).size(), '\xff'));
        EXPECT_TRUE(Bytes(banded) == Bytes(whole));
    }
}

TEST_F(ModelPicture, StreamedPngIsThePictureAndAFailedWriteStopsIt)
{
    GenerateModel(model, 90);
    const PictureLayout layout = WholeModelLayout(model, 1.0, 20);
    wxString reason;
    // Whole rows, packed by the encoder, and tiles (as for pictures too wide to draw at once),
    // packed as drawn; bands much smaller than the picture, so that drawing and compressing
    // overlap many times.
    for (int tileColumns : {0, 1000}) {
        SCOPED_TRACE(tileColumns);
        const wxImage picture = DrawPictureImage(*model, layout, reason, 23, tileColumns);
        ASSERT_TRUE(picture.IsOk()) << reason;
        std::string png;
        const PictureSink keep = [&png](const void* data, size_t size) {
            png.append(static_cast<const char*>(data), size);
            return true;
        };
        ASSERT_TRUE(WritePng(*model, layout, keep, reason, 23, tileColumns)) << reason;
        wxMemoryInputStream in(png.data(), png.size());
        wxImage read;
        ASSERT_TRUE(read.LoadFile(in, wxBITMAP_TYPE_PNG));
        EXPECT_TRUE(Bytes(read) == Bytes(picture));
    }

    // A sink that fails half-way: the encoder stops, its thread ends and the reason is the
    // sink's to give.
    size_t taken = 0;
    const PictureSink full = [&taken](const void*, size_t size) {
        taken += size;
        return taken < 1000;
    };
    reason.clear();
    EXPECT_FALSE(WritePng(*model, layout, full, reason, 23));
    EXPECT_TRUE(reason.empty()) << reason;

    // Through the durable write, a disk that fills up leaves no file at all.
    const wxString dir = filetest::FreshFolder();
    SetWriteFaultHook([](WriteStep s) { return s == WriteStep::Write ? ENOSPC : 0; });
    const bool written = WriteFileAtomicallyInPieces(
        dir + "/out.png",
        [&](const PieceWriter& write, wxString& why) {
            return WritePng(*model, layout, write, why, 23);
        },
        reason);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, wxSysErrorMsgStr(ENOSPC));
    EXPECT_TRUE(filetest::Entries(dir).empty());
}

TEST_F(ModelPicture, SvgIsXmlWithTheTextsAsText)
{
    struct Case {
        wxString text;
        wxString expected; // as it reads back from the SVG
    } cases[] = {
        {"plain words", "plain words"},
        {"a < b & \"c\" > d", "a < b & \"c\" > d"},
        {wxString::FromUTF8("d\xc3\xa9j\xc3\xa0 vu \xe2\x86\x92 \xf0\x9f\x99\x82"),
         wxString::FromUTF8("d\xc3\xa9j\xc3\xa0 vu \xe2\x86\x92 \xf0\x9f\x99\x82")},
        // A control character cannot stand in XML at all; the rest of the text stays.
        {wxString("bell") + wxUniChar(7) + "rings", "bellrings"},
    };
    int x = 200;
    for (const Case& k : cases) {
        Shape* s = model->AddRectangle(wxPoint(x, 200), 0);
        s->text = k.text;
        x += 400;
    }
    const PictureLayout layout = WholeModelLayout(model, 1.0, 20);
    std::string svg;
    wxString reason;
    ASSERT_TRUE(WriteVectorPicture(
        *model, layout, VectorFormat::Svg,
        [&svg](const void* data, size_t size) {
            svg.append(static_cast<const char*>(data), size);
            return true;
        },
        reason))
        << reason;

    wxMemoryInputStream in(svg.data(), svg.size());
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(in)) << svg.substr(0, 2000);
    ASSERT_EQ(doc.GetRoot()->GetName(), "svg");
    EXPECT_EQ(doc.GetRoot()->GetAttribute("width"), wxString::Format("%d", layout.size.x));
    std::vector<wxString> texts;
    int gradients = 0;
    std::function<void(wxXmlNode*)> walk = [&](wxXmlNode* node) {
        for (wxXmlNode* n = node->GetChildren(); n; n = n->GetNext()) {
            if (n->GetName() == "text")
                texts.push_back(n->GetNodeContent());
            if (n->GetName() == "linearGradient")
                ++gradients;
            walk(n);
        }
    };
    walk(doc.GetRoot());
    for (const Case& k : cases)
        EXPECT_NE(std::find(texts.begin(), texts.end(), k.expected), texts.end())
            << k.expected.utf8_string();
    EXPECT_EQ(gradients, 4);
}

// Rectangles, circles and lines are drawn without a path of the toolkit's, and are written
// exactly as one would be: rounded to cairo's 256ths alike, with the empty and far-out ones that
// cairo trims or the toolkit leaves out treated alike.
TEST_F(ModelPicture, SvgShapesAreWrittenAsTheToolkitsPathsOfThem)
{
    const double boxes[][4] = {
        {20, 23, 180, 135},
        {0.5, -3.25, 10.125, 7},
        {1.0 / 3, 2.0 / 3, 5.1, 9.7},
        {10, 10, -4.5, -2.25},
        {1.0 / 512, 3.0 / 512, 1, 1},
        {7, 7, 0, 5},
        {7, 7, 5, 1.0 / 1024},
        {-1e6, 4, 3e6, 2},
        {1e-7, 0, 2, 2},
        {1, 1, INFINITY, 4},
        {1, 1, 4, NAN},
        {30, 40, 10, 10},
    };
    const wxPoint2DDouble polyline[] = {{0, 0}, {10.3, 4}, {10.3, 4}, {20.6, 8}, {-5, 1.0 / 3}};
    auto pathsOf = [&](bool direct) {
        std::string svg;
        SvgPicture picture(wxSize(10, 10), [&svg](const void* data, size_t size) {
            svg.append(static_cast<const char*>(data), size);
            return true;
        });
        wxGraphicsContext* gc = picture.Dc().GetGraphicsContext();
        gc->SetPen(wxPen(*wxBLUE, 2));
        gc->SetBrush(wxBrush(*wxRED));
        for (const auto& b : boxes) {
            if (direct) {
                gc->DrawRectangle(b[0], b[1], b[2], b[3]);
                gc->DrawEllipse(b[0], b[1], b[2], b[3]);
                gc->StrokeLine(b[0], b[1], b[2], b[3]);
                continue;
            }
            wxGraphicsPath rect = gc->CreatePath();
            rect.AddRectangle(b[0], b[1], b[2], b[3]);
            gc->DrawPath(rect);
            wxGraphicsPath ellipse = gc->CreatePath();
            ellipse.AddEllipse(b[0], b[1], b[2], b[3]);
            gc->DrawPath(ellipse);
            wxGraphicsPath line = gc->CreatePath();
            line.MoveToPoint(b[0], b[1]);
            line.AddLineToPoint(b[2], b[3]);
            gc->StrokePath(line);
        }
        if (direct) {
            gc->StrokeLines(std::size(polyline), polyline);
        } else {
            wxGraphicsPath lines = gc->CreatePath();
            lines.MoveToPoint(polyline[0]);
            for (size_t i = 1; i < std::size(polyline); ++i)
                lines.AddLineToPoint(polyline[i]);
            gc->StrokePath(lines);
        }
        EXPECT_TRUE(picture.Finish());
        std::vector<std::string> paths;
        for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
            paths.push_back(svg.substr(at, svg.find("/>", at) - at));
        return paths;
    };
    const std::vector<std::string> drawn = pathsOf(true);
    EXPECT_EQ(drawn, pathsOf(false));
    // Every box has its rectangle and line, and the ellipses of those of a positive, finite
    // size: one that cairo cannot take leaves the shapes after it as they are.
    EXPECT_EQ(drawn.size(), 2 * std::size(boxes) + 8 + 1);
}

// Every number of the page is written with at most four decimals and no trailing zeros, however
// large or small, and a number too small to show is 0, never -0.
TEST_F(ModelPicture, SvgNumbersKeepFourDecimals)
{
    struct Case {
        double value;
        const char* written;
    } cases[] = {
        {3, "3"},
        {-0.5, "-0.5"},
        {1.25, "1.25"},
        {12345.67891, "12345.6789"},
        {0.00004, "0"},
        {-0.00004, "0"},
        {0.00006, "0.0001"},
        {-0.99996, "-1"},
        {-7.10001, "-7.1"},
        {100.0907, "100.0907"},
        {2.5e9 + 0.25, "2500000000.25"},
        {-4e12, "-4000000000000"},
    };
    std::string svg;
    {
        SvgPicture picture(wxSize(10, 10), [&svg](const void* data, size_t size) {
            svg.append(static_cast<const char*>(data), size);
            return true;
        });
        wxGraphicsContext* gc = picture.Dc().GetGraphicsContext();
        ASSERT_TRUE(gc);
        gc->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxBLACK);
        for (const Case& c : cases)
            gc->DrawText("n", c.value, 0);
        ASSERT_TRUE(picture.Finish());
    }
    std::vector<std::string> xs;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const size_t start = svg.find(" x=\"", at) + 4;
        xs.push_back(svg.substr(start, svg.find('"', start) - start));
    }
    ASSERT_EQ(xs.size(), std::size(cases)) << svg;
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(xs[i], cases[i].written) << cases[i].value;
}
