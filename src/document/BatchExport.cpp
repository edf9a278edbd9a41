#include "document/BatchExport.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <optional>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

#include "document/ModelDocument.h"
#include "document/ModelPicture.h"
#include "document/OutlineExport.h"
#include "document/OutlineImport.h"
#include "document/PictureType.h"
#include "document/SafeFile.h"
#include "document/TextImport.h"
#include "model/Model.h"
#include "shapes/Cluster.h"
#include "shapes/TextMeasure.h"

namespace {

constexpr int kMargin = 20;

enum class Format { None, Model, Text, Outline, Png, Image, Svg, Pdf };

struct FormatInfo {
    const char* ext;
    Format format;
    std::optional<PictureType> picture; // for the toolkit's encoders
    const char* name;                   // as users know the format
    int maxSide;                        // pixels a side the format allows
};

// PNG and TIFF count in 32 bits, GIF in 16 and JPEG stops at 65500; BMP and XPM are held whole
// in memory, which sets their limit first.
const FormatInfo kFormats[] = {
    {"vmf", Format::Model, std::nullopt, "model", 0},
    {"vmt", Format::Model, std::nullopt, "model", 0},
    {"txt", Format::Text, std::nullopt, "text", 0},
    // Outlines and diagrams for other tools; the first three are read as well.
    {"opml", Format::Outline, std::nullopt, "OPML", 0},
    {"mm", Format::Outline, std::nullopt, "mind map", 0},
    {"md", Format::Outline, std::nullopt, "Markdown", 0},
    {"mmd", Format::Outline, std::nullopt, "Mermaid", 0},
    {"dot", Format::Outline, std::nullopt, "Graphviz", 0},
    {"png", Format::Png, PictureType::Png, "PNG", INT_MAX},
    {"bmp", Format::Image, PictureType::Bmp, "BMP", INT_MAX},
    {"gif", Format::Image, PictureType::Gif, "GIF", 65535},
    {"jpg", Format::Image, PictureType::Jpeg, "JPEG", 65500},
    {"jpeg", Format::Image, PictureType::Jpeg, "JPEG", 65500},
    {"tif", Format::Image, PictureType::Tiff, "TIFF", INT_MAX},
    {"tiff", Format::Image, PictureType::Tiff, "TIFF", INT_MAX},
    {"xpm", Format::Image, PictureType::Xpm, "XPM", INT_MAX},
    {"svg", Format::Svg, std::nullopt, "SVG", INT_MAX},
    {"pdf", Format::Pdf, std::nullopt, "PDF", INT_MAX},
};

const FormatInfo* FormatOf(const wxString& outPath)
{
    const wxString ext = wxFileName(outPath).GetExt().Lower();
    for (const FormatInfo& f : kFormats)
        if (ext == f.ext)
            return &f;
    return nullptr;
}

int Fail(const wxString& file, const wxString& reason)
{
    std::fprintf(stderr, "vorlent: %s: %s\n", static_cast<const char*>(file.utf8_str()),
                 static_cast<const char*>(reason.utf8_str()));
    return 1;
}

// The picture's size against what the format can hold; false with the reason.
bool FitsFormat(const PictureLayout& layout, const FormatInfo& format, double zoom,
                wxString& reason)
{
    const wxSize& size = layout.size;
    if (size.x <= format.maxSide && size.y <= format.maxSide)
        return true;
    reason = wxString::Format("at zoom %g the picture would be %d x %d pixels, more than %s "
                              "allows (%d a side); choose a smaller --zoom",
                              zoom, size.x, size.y, format.name, format.maxSide);
    return false;
}

// The texts an element's box is measured with as it is drawn, as far as they can be told
// beforehand: the words of its text on one line, in the base font its wrapping is measured in
// and in its own; a cluster's members' with it. A text that wraps otherwise is measured where it
// is drawn.
void AddTextsToMeasure(TextsLaidOutAhead& ahead, const Shape& s)
{
    // Words are split at single blanks, as the wrapping splits them.
    wxString line;
    bool blank = false;
    for (wxUniChar c : s.text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !line.empty())
            line += ' ';
        blank = false;
        line += c;
    }
    if (!line.empty()) {
        // A single word is never measured to be wrapped.
        if (line.find(' ') != wxString::npos)
            ahead.Add(line, ElementBaseFont());
        ahead.Add(line, ElementFont(s.fontsize, s.Kind() == ElementKind::Title));
    }
    if (s.Kind() == ElementKind::Cluster)
        for (const Shape* m : static_cast<const Cluster&>(s).members)
            AddTextsToMeasure(ahead, *m);
}

void AddTextsToMeasure(TextsLaidOutAhead& ahead, const Model& model)
{
    for (const Shape* s : model.shapes)
        AddTextsToMeasure(ahead, *s);
    for (const Cluster* c : model.clusters)
        AddTextsToMeasure(ahead, *c);
}

// The toolkit's encoders, for the formats they need whole.
bool EncodeImage(const wxImage& image, PictureType picture, const PieceWriter& write, wxString& why)
{
    const wxBitmapType type = BitmapTypeOf(picture);
    // Only the formats that need them load the toolkit's encoders (and their libraries' state).
    if (!wxImage::FindHandler(type))
        wxInitAllImageHandlers();
    // A memory stream, since the TIFF encoder seeks back over what it wrote.
    wxMemoryOutputStream stream;
    wxImage indexed;
    // GIF holds 256 colours, and its encoder takes only a picture already reduced to them.
    if (picture == PictureType::Gif &&
        !wxQuantize::Quantize(image, indexed, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE)) {
        why = "the picture could not be reduced to the 256 colours of GIF";
        return false;
    }
    const wxImage& encoded = indexed.IsOk() ? indexed : image;
    if (!wxImage::FindHandler(type) || !encoded.SaveFile(stream, type)) {
        why = "the picture could not be encoded";
        return false;
    }
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    return write(buffer->GetBufferStart(), static_cast<size_t>(stream.GetSize()));
}

// The picture of the model written to outPath, with its texts being laid out ahead already.
bool WritePicture(Model& model, const wxString& outPath, double zoom, wxString& reason);

} // namespace

bool IsBatchExportFormat(const wxString& outPath)
{
    return FormatOf(outPath) != nullptr;
}

int RunBatchExport(const wxString& outPath, const wxString& modelPath, double zoom,
                   ModelAfterExport after)
{
    // Whatever the toolkit has to say must not open a window; our own line says it all.
    wxLogNull quiet;
    const FormatInfo* format = FormatOf(outPath);
    if (!format)
        return Fail(outPath, "unknown output format (use .vmf, .vmt, .txt, .opml, .mm, .md, .mmd, "
                             ".dot, .png, .bmp, .gif, .jpg, .tif, .xpm, .svg or .pdf)");

    const bool picture = format->format == Format::Png || format->format == Format::Image ||
                         format->format == Format::Svg || format->format == Format::Pdf;
    // Drawing measures every element's text, and Pango's part of that is more than half of the
    // drawing: the texts are laid out on another thread, from the moment each element is read.
    std::optional<TextsLaidOutAhead> ahead;
    if (picture) {
        StartFontLookup();
        ahead.emplace();
    }
    const ElementBuilt built = [&ahead](const Shape& s) { AddTextsToMeasure(*ahead, s); };

    // A text file as input is a list of ideas, one pointy hexagon per line.
    const FormatInfo* input = FormatOf(modelPath);
    const bool fromText = input && input->format == Format::Text;
    // An outline as input is a tree of ideas, laid out left to right.
    const bool fromOutline =
        input && input->format == Format::Outline && OutlineFormatOf(modelPath).has_value();
    // A model of no window, with the built-in defaults: a batch run gives the same output on
    // every machine, whatever its user has chosen for the editor.
    auto owned = std::make_unique<Model>();
    Model& model = *owned;
    struct LeaveAtExit {
        std::unique_ptr<Model>& model;
        bool leave;
        ~LeaveAtExit()
        {
            if (leave)
                (void)model.release();
        }
    } leaveAtExit{owned, after == ModelAfterExport::LeftForExit};
    ModelHeader header;
    wxString reason;
    if (fromText) {
        if (!ImportTextFile(&model, modelPath, reason))
            return Fail(modelPath, reason);
        header = ModelHeaderOf(model);
    } else if (fromOutline) {
        if (!ImportOutlineFile(&model, modelPath, reason))
            return Fail(modelPath, reason);
        header = ModelHeaderOf(model);
    } else {
        switch (ReadModelFile(modelPath, model, header, reason, ReadSource::AnyFile, nullptr,
                              ahead ? &built : nullptr)) {
        case ModelReadStatus::OpenFailed:
            return Fail(modelPath, "cannot open: " + reason);
        case ModelReadStatus::ReadFailed:
            return Fail(modelPath, "cannot read: " + reason);
        case ModelReadStatus::Ok:
            break;
        }
    }
    // A model read from its file was told of element by element; an imported one is whole now.
    if (ahead && (fromText || fromOutline))
        AddTextsToMeasure(*ahead, model);

    // Our own reasons stand alone; a failed write says so first.
    bool ownReason = false;
    bool written = false;
    if (format->format == Format::Model) {
        // The view values pass through as read: this model has no view to take them from.
        std::string bytes;
        if (!SerializeModel(&model, header, bytes)) {
            reason = "the model could not be converted to XML";
            ownReason = true;
        } else if (!CheckWrittenModel(bytes, reason)) {
            ownReason = true;
        } else {
            written = WriteFileAtomically(outPath, bytes, reason);
        }
    } else if (format->format == Format::Text) {
        if (model.shapes.empty() && model.clusters.empty()) {
            reason = "Nothing to write";
            ownReason = true;
        } else {
            written = WriteFileAtomically(outPath, ModelAsText(&model), reason);
        }
    } else if (format->format == Format::Outline) {
        written = WriteOutlineOrDiagram(model, outPath, wxFileName(modelPath).GetName(), reason);
        ownReason = true;
    } else {
        ahead->Close();
        written = WritePicture(model, outPath, zoom, reason);
        ownReason = true;
    }
    if (written)
        return 0;
    return Fail(outPath, ownReason ? reason : "cannot write: " + reason);
}

bool WritePictureOfModel(Model& model, const wxString& outPath, double zoom, wxString& reason)
{
    // Drawing measures every element's text, and Pango's part of that is more than half of the
    // drawing: the texts are laid out on another thread meanwhile.
    TextsLaidOutAhead ahead;
    AddTextsToMeasure(ahead, model);
    ahead.Close();
    return WritePicture(model, outPath, zoom, reason);
}

namespace {

bool WritePicture(Model& model, const wxString& outPath, double zoom, wxString& reason)
{
    const FormatInfo* format = FormatOf(outPath);
    if (!format || format->format == Format::Model || format->format == Format::Text ||
        format->format == Format::Outline) {
        reason = "unknown picture format (use .png, .bmp, .gif, .jpg, .tif, .xpm, .svg or .pdf)";
        return false;
    }
    // Laying the model out for a picture lays its titles' texts out, which a model file must
    // not see: only pictures do it.
    const PictureLayout layout = WholeModelLayout(&model, zoom, kMargin);
    if (!FitsFormat(layout, *format, zoom, reason))
        return false;
    // Our own reasons (memory, encoding, size) stand alone; a failed write says so first.
    bool ownReason = false;
    auto produce = [&ownReason](bool done, wxString& why) {
        ownReason = !done && !why.empty();
        return done;
    };
    bool written = false;
    if (format->format == Format::Png) {
        written = WriteFileAtomicallyInPieces(
            outPath,
            [&](const PieceWriter& write, wxString& why) {
                return produce(WritePng(model, layout, write, why), why);
            },
            reason);
    } else if (format->format == Format::Image) {
        written = WriteFileAtomicallyInPieces(
            outPath,
            [&](const PieceWriter& write, wxString& why) {
                const wxImage image = DrawPictureImage(model, layout, why);
                return produce(image.IsOk() && format->picture &&
                                   EncodeImage(image, *format->picture, write, why),
                               why);
            },
            reason);
    } else {
        const VectorFormat vector =
            format->format == Format::Svg ? VectorFormat::Svg : VectorFormat::Pdf;
        written = WriteFileAtomicallyInPieces(
            outPath,
            [&](const PieceWriter& write, wxString& why) {
                return produce(WriteVectorPicture(model, layout, vector, write, why), why);
            },
            reason);
    }
    if (!written && !ownReason)
        reason = "cannot write: " + reason;
    return written;
}

} // namespace
