#include "document/TextImport.h"
#include "model/ModelEdit.h"

#include <algorithm>
#include <cmath>

#include <wx/convauto.h>

#include "document/FreePlace.h"
#include "document/ModelDocument.h"
#include "model/Model.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

wxPoint CreationPoint(int shapeChoice)
{
    // Pointy hexagons are the tallest kind: they start lower so that their top stays in view.
    return shapeChoice == ChoiceFlatHexagon || shapeChoice == ChoiceRectangle ||
                   shapeChoice == ChoiceRoundedRectangle || shapeChoice == ChoiceCircle
               ? wxPoint(50, 100)
               : wxPoint(50, 150);
}

Shape* AddShapeOfChoice(Model* model, int shapeChoice, const wxPoint& pt)
{
    switch (shapeChoice) {
    case ChoiceFlatHexagon:
        return model->AddFlatHexagon(pt);
    case ChoiceRectangle:
        return model->AddRectangle(pt, RectangleStyle::Square);
    case ChoiceRoundedRectangle:
        return model->AddRectangle(pt, RectangleStyle::Rounded);
    case ChoiceCircle:
        return model->AddCircle(pt);
    default:
        return model->AddHexagon(pt);
    }
}

void BatchPlacer::TakeModel(Shape* excluded)
{
    occupied.clear();
    bottom = 0;
    auto keep = [&](const Shape* s) {
        if (s && s != excluded) {
            occupied.push_back(s->rect);
            bottom = std::max(bottom, s->rect.GetBottom() + 1);
        }
    };
    for (Shape* s : model->shapes)
        keep(s);
    for (Cluster* c : model->clusters)
        keep(c);
    fromY = 0;
}

wxPoint BatchPlacer::Search(const wxSize& size, const wxSize& area)
{
    // What ends above the first row searched can block nothing, now or later in the batch; the
    // rest is moved up so that the search starts at its row 0.
    occupied.erase(std::remove_if(occupied.begin(), occupied.end(),
                                  [this](const wxRect& r) { return r.GetBottom() < fromY; }),
                   occupied.end());
    shifted.clear();
    for (const wxRect& r : occupied)
        shifted.emplace_back(r.x, r.y - fromY, r.width, r.height);
    const wxPoint found = FindFreePlaceIn(shifted, wxSize(area.x, area.y - fromY), size);
    return found == wxPoint(-1, -1) ? found : wxPoint(found.x, found.y + fromY);
}

void BatchPlacer::WidenForBatch(const Shape* first)
{
    // Each shape lands 50 device-independent pixels from its neighbours, as its creation point
    // lies that far inside its place.
    const double gap = model->DipToPixels(50);
    const double w = first->rect.width + gap, h = first->rect.height + gap;
    const double rows = std::max(1.0, std::floor(kBatchHeight / h));
    const double columns = std::ceil(static_cast<double>(expected) / rows);
    searchArea.x = static_cast<int>(
        std::min(static_cast<double>(kBatchHeight), std::max<double>(searchArea.x, columns * w)));
}

bool BatchPlacer::Place(Shape* s)
{
    const wxSize size = s->rect.GetSize();
    // The rows skipped so far were full for this size only.
    if (!started || size != searchedSize) {
        TakeModel(s);
        searchedSize = size;
        started = true;
    }
    if (searchArea == wxSize()) {
        searchArea = model->placementArea;
        searchArea.IncTo(model->View().clientSize);
        WidenForBatch(s);
    }
    wxPoint place = Search(size, searchArea);
    if (place == wxPoint(-1, -1)) {
        // A full area would leave every further shape piled on the creation point, hidden
        // under the others; the area grows downwards by a row instead.
        searchArea.y = std::max(searchArea.y, bottom + 2 * size.y + std::max(0, s->rect.y));
        place = Search(size, searchArea);
    }
    if (place == wxPoint(-1, -1))
        return false;
    fromY = place.y;
    s->MoveBy(wxPoint(place.x + size.x / 2, place.y));
    occupied.push_back(s->rect);
    bottom = std::max(bottom, s->rect.GetBottom() + 1);
    // The shape lands below the place found by as much as its top lay below 0 when it was made.
    searchArea.y = std::max(searchArea.y, s->rect.GetBottom() + 1);
    return true;
}

void AddShapesFromLines(Model* model, const std::vector<wxString>& lines, int shapeChoice,
                        bool select)
{
    if (!model || lines.empty())
        return;
    ModelEdit edit(*model);
    const wxPoint dip = CreationPoint(shapeChoice);
    const wxPoint creation(model->DipToPixels(dip.x), model->DipToPixels(dip.y));
    BatchPlacer placer(model);
    placer.Expect(CountIdeaLines(lines));
    for (const wxString& line : lines) {
        if (line.empty())
            continue;
        Shape* s = AddShapeOfChoice(model, shapeChoice, creation);
        placer.Place(s);
        s->text = line;
        if (select) {
            s->selected = true;
            s->penWidth = 4;
            model->selection.push_back(s);
        }
    }
    model->Changed();
}

TextReadStatus DecodeTextLines(const std::string& bytes, std::vector<wxString>& lines)
{
    lines.clear();
    if (bytes.empty())
        return TextReadStatus::Ok;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // Without a byte-order mark a NUL byte is in no text: UTF-8 and the single-byte encodings
    // never write one. With a UTF-16 or UTF-32 mark NUL bytes are ordinary, NUL characters not.
    const bool wideMark =
        (n >= 2 &&
         ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) ||
        (n >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0xFE && data[3] == 0xFF);
    if (!wideMark && bytes.find('\0') != std::string::npos)
        return TextReadStatus::NotText;

    wxConvAuto conv;
    const size_t wideLen = conv.ToWChar(nullptr, 0, bytes.data(), n);
    if (wideLen == wxCONV_FAILED)
        return TextReadStatus::NotText;
    std::wstring wide(wideLen, L'\0');
    if (conv.ToWChar(&wide[0], wideLen, bytes.data(), n) == wxCONV_FAILED)
        return TextReadStatus::NotText;
    // Given an explicit length the conversion adds no terminator, but be sure.
    while (!wide.empty() && wide.back() == L'\0')
        wide.pop_back();
    if (wide.find(L'\0') != std::wstring::npos)
        return TextReadStatus::NotText;

    size_t begin = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        if (c != L'\r' && c != L'\n')
            continue;
        lines.emplace_back(wide.data() + begin, i - begin);
        if (c == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < wide.size())
        lines.emplace_back(wide.data() + begin, wide.size() - begin);
    return TextReadStatus::Ok;
}

size_t CountIdeaLines(const std::vector<wxString>& lines)
{
    return std::count_if(lines.begin(), lines.end(), [](const wxString& l) { return !l.empty(); });
}

bool TextImportFits(size_t bytes, size_t ideas, wxString& reason)
{
    if (bytes > ModelLimits::kMaxImportBytes) {
        reason = wxString::Format("larger than %zu MB, the most a text import takes",
                                  ModelLimits::kMaxImportBytes >> 20);
        return false;
    }
    if (ideas > ModelLimits::kMaxImportLines) {
        reason = wxString::Format("%zu lines, more than the %zu shapes a model holds", ideas,
                                  ModelLimits::kMaxImportLines);
        return false;
    }
    return true;
}

bool ImportTextFile(Model* model, const wxString& path, wxString& reason)
{
    std::string bytes;
    if (ReadModelBytes(path, bytes, reason) != ModelReadStatus::Ok) {
        reason = "cannot read: " + reason;
        return false;
    }
    if (!TextImportFits(bytes.size(), 0, reason))
        return false;
    std::vector<wxString> lines;
    if (DecodeTextLines(bytes, lines) != TextReadStatus::Ok) {
        reason = "not a text file (NUL bytes, or bytes its encoding does not allow)";
        return false;
    }
    if (!TextImportFits(bytes.size(), CountIdeaLines(lines), reason))
        return false;
    AddShapesFromLines(model, lines, ChoicePointyHexagon, false);
    return true;
}

std::string ModelAsText(const Model* model)
{
    std::string out;
    auto line = [&out](const char* indent, const wxString& text) {
        out += indent;
        out += text.utf8_string();
        out += "\r\n";
    };
    for (const Cluster* c : model->clusters) {
        line("\t", c->text);
        for (const Shape* member : c->members)
            line("\t\t", member->text);
    }
    for (const Shape* s : model->shapes)
        line("\t", s->text);
    return out;
}
