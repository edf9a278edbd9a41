#include "document/BatchExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "canvas/ModelDrawing.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/SafeFile.h"
#include "document/StringStream.h"
#include "document/TextImport.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

namespace {

constexpr int kMargin = 20;
// Past this the bitmap alone would take gigabytes, or exceed what the graphics library draws.
constexpr int kMaxPictureSide = 32000;
constexpr long long kMaxPicturePixels = 100LL * 1000 * 1000;

enum class Format { None, Model, Png, Text };

Format FormatOf(const wxString& outPath)
{
    const wxString ext = wxFileName(outPath).GetExt().Lower();
    if (ext == "vmf" || ext == "vmt")
        return Format::Model;
    if (ext == "png")
        return Format::Png;
    if (ext == "txt")
        return Format::Text;
    return Format::None;
}

int Fail(const wxString& file, const wxString& reason)
{
    std::fprintf(stderr, "vorlent: %s: %s\n", static_cast<const char*>(file.utf8_str()),
                 static_cast<const char*>(reason.utf8_str()));
    return 1;
}

void Extend(wxRect& box, bool& any, const wxRect& r)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    box = any ? box.Union(r) : r;
    any = true;
}

wxRect PointsBox(const std::vector<wxPoint>& pts)
{
    return BoundingBox(pts.data(), pts.size());
}

// Where the arrow runs; a curve is sampled, since it bows away from its end points.
wxRect ArrowBox(Arrow* a)
{
    std::vector<wxPoint> pts = {a->tailPt, a->headPt};
    if (a->arrowStyle == 2) {
        pts.assign(a->controlPts, a->controlPts + 4);
    } else if (a->arrowStyle == 3 || a->arrowStyle == 4) {
        const wxRealPoint c = CurveControlPoint(a->tailPt, a->headPt, 100);
        for (int i = 0; i <= 32; ++i) {
            const wxRealPoint p =
                CurvePoint(wxRealPoint(a->tailPt), c, wxRealPoint(a->headPt), i / 32.0);
            pts.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    }
    return PointsBox(pts);
}

wxRect ModelBox(VorlentCanvas* canvas, bool& any)
{
    wxRect box;
    any = false;
    for (Shape* s : canvas->shapes) {
        if (!s->IsVisible)
            continue;
        if (s->ObjName == "LINE") {
            auto* line = static_cast<Line*>(s);
            const int half = line->lineWidth / 2 + 1;
            Extend(box, any, PointsBox({line->start, line->end}).Inflate(half, half));
        } else {
            // A title's box follows its text only once it has been laid out.
            if (s->ObjName == "TITLE")
                s->LayoutText();
            Extend(box, any, s->rect);
        }
    }
    for (Cluster* c : canvas->clusters) {
        if (!c->IsVisible)
            continue;
        Extend(box, any, c->rect);
        // A member normally lies inside its cluster, but a file may say otherwise.
        for (Shape* m : c->members)
            if (m->IsVisible && m->ObjName != "LINE")
                Extend(box, any, m->rect);
    }
    for (Arrow* a : canvas->arrows)
        if (a->IsVisible && !a->hidden)
            Extend(box, any, ArrowBox(a));
    return box;
}

} // namespace

bool IsBatchExportFormat(const wxString& outPath)
{
    return FormatOf(outPath) != Format::None;
}

wxBitmap RenderWholeModel(VorlentCanvas* canvas)
{
    bool any = false;
    wxRect box = ModelBox(canvas, any);
    if (!any)
        box = wxRect(0, 0, 1, 1);
    box.Inflate(kMargin, kMargin);
    if (box.width > kMaxPictureSide || box.height > kMaxPictureSide ||
        static_cast<long long>(box.width) * box.height > kMaxPicturePixels)
        return wxBitmap();

    wxBitmap bitmap(box.width, box.height, 24);
    if (!bitmap.IsOk())
        return wxBitmap();
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetDeviceOrigin(-box.x, -box.y);
    ModelDrawOptions options;
    options.selectionMarks = false;
    DrawModel(*canvas, dc, options);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

int RunBatchExport(const wxString& outPath, const wxString& modelPath)
{
    // Whatever the toolkit has to say must not open a window; our own line says it all.
    wxLogNull quiet;
    const Format format = FormatOf(outPath);
    if (format == Format::None)
        return Fail(outPath, "unknown output format (use .vmf, .vmt, .png or .txt)");

    // A text file as input is a list of ideas, one pointy hexagon per line.
    const bool fromText = FormatOf(modelPath) == Format::Text;
    wxXmlDocument doc;
    wxString reason;
    switch (fromText ? ModelReadStatus::Ok : ReadModelDocument(modelPath, doc, reason)) {
    case ModelReadStatus::OpenFailed:
        return Fail(modelPath, "cannot open: " + reason);
    case ModelReadStatus::ReadFailed:
        return Fail(modelPath, "cannot read: " + reason);
    case ModelReadStatus::Ok:
        break;
    }

    // A canvas needs a parent window; this one is never shown.
    auto* host = new wxFrame(nullptr, wxID_ANY, wxEmptyString);
    auto* canvas = new VorlentCanvas(host);
    canvas->LoadDefaults();
    ModelHeader header;
    if (fromText) {
        if (!ImportTextFile(canvas, modelPath, reason)) {
            delete host;
            return Fail(modelPath, reason);
        }
        header = CurrentModelHeader(canvas);
    } else {
        header = ReadModelHeader(doc.GetRoot());
        canvas->solidColour = header.solidColour;
        canvas->lastNumber = header.lastNumber;
        BuildModel(canvas, doc.GetRoot());
    }

    std::string bytes;
    int status = 0;
    if (format == Format::Model) {
        // The view values pass through as read: this canvas has no view to take them from.
        if (!SerializeModel(canvas, header, bytes))
            status = Fail(outPath, "the model could not be converted to XML");
    } else if (format == Format::Text) {
        if (canvas->shapes.empty() && canvas->clusters.empty())
            status = Fail(outPath, "Nothing to write");
        else
            bytes = ModelAsText(canvas);
    } else {
        const wxBitmap picture = RenderWholeModel(canvas);
        StringOutputStream stream(bytes);
        if (!picture.IsOk()) {
            status = Fail(outPath, "the model is too large for a picture");
        } else if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) ||
                   !picture.ConvertToImage().SaveFile(stream, wxBITMAP_TYPE_PNG)) {
            status = Fail(outPath, "the picture could not be encoded");
        }
    }
    delete host;
    if (status == 0 && !WriteFileAtomically(outPath, bytes, reason))
        status = Fail(outPath, "cannot write: " + reason);
    return status;
}
