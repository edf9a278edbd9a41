// Models from plain text: one shape per line of a text file (or per idea typed in brainstorming),
// and a model written out as an indented list of its ideas. These are operations over a model
// and over bytes; the commands that ask the user live with the main window.
#pragma once

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class Shape;
class Model;

// The shape kinds a text becomes, numbered as the shape-choice dialogs number their buttons.
enum ShapeChoice {
    ChoicePointyHexagon = 1,
    ChoiceFlatHexagon = 2,
    ChoiceRectangle = 3,
    ChoiceRoundedRectangle = 4,
    ChoiceCircle = 5,
};

// Past either of these a file is no list of ideas anyone typed, and importing it would bury the
// editor under shapes: the user is asked first.
constexpr size_t kLargeImportLines = 10000;
constexpr size_t kLargeImportBytes = 1024 * 1024;

// Where a shape of that kind is created before it goes to the first free place, in
// device-independent pixels.
wxPoint CreationPoint(int shapeChoice);

// Creates one shape of the chosen kind (1 to 5, anything else a pointy hexagon) through the
// model's factories, centred on pt.
Shape* AddShapeOfChoice(Model* model, int shapeChoice, const wxPoint& pt);

// Puts the shapes of one batch, one after the other, at the first free place of the model and
// moves each from its creation point by (x + w / 2, y) from there. During a batch nothing but its
// own shapes changes in the model and the model only fills up, so the placer keeps the occupied
// rectangles itself and starts each search on the row of the previous find: the rows above were
// full then and are full now. Asking the model's whole-model search for every line made a long
// import slower with every shape. When no place is left the area grows downwards.
class BatchPlacer {
public:
    explicit BatchPlacer(Model* target) : model(target) {}
    // How many shapes the batch will place. A batch that would run down further than
    // kBatchHeight in rows as wide as the area gets wider rows instead: a model file holds no
    // coordinate past a million pixels, and a hundred thousand shapes in the rows of a window
    // would reach nearly three times as far.
    void Expect(size_t count) { expected = count; }
    // False when the shape stays where it was made (only for a shape wider than the area).
    bool Place(Shape* shape);

private:
    void TakeModel(Shape* excluded);
    wxPoint Search(const wxSize& size, const wxSize& area);

    static constexpr int kBatchHeight = 250000;
    void WidenForBatch(const Shape* first);

    Model* model;
    size_t expected = 0;
    // Where the shapes are placed: the model's placement area or its view's, grown downwards
    // as the batch needs.
    wxSize searchArea;
    bool started = false;
    wxSize searchedSize;
    int fromY = 0;
    int bottom = 0; // below every occupied rectangle
    std::vector<wxRect> occupied;
    std::vector<wxRect> shifted;
};

// One shape per line of non-zero length, each at the next free place of the model, as one undo
// step. With select the new shapes join the model's selection.
void AddShapesFromLines(Model* model, const std::vector<wxString>& lines, int shapeChoice,
                        bool select);

// Reading a text file's bytes.
enum class TextReadStatus {
    Ok,
    // NUL characters, or bytes that the encoding named by a byte-order mark does not allow:
    // a picture or an archive chosen by mistake.
    NotText,
};

// Decodes bytes as the toolkit's automatic detection does (a byte-order mark, else UTF-8, else
// the single-byte fallback) and splits them into lines at CR LF, LF or a lone CR.
TextReadStatus DecodeTextLines(const std::string& bytes, std::vector<wxString>& lines);

// Lines of non-zero length: those that become shapes.
size_t CountIdeaLines(const std::vector<wxString>& lines);

// Whether a text file of that many bytes, or holding that many lines of non-zero length, may be
// imported: within the limits a model file holds (ModelLimits). False with the reason.
bool TextImportFits(size_t bytes, size_t ideas, wxString& reason);

// Reads a text file into the model as pointy hexagons, one per line, without asking anything
// (the batch mode). False, with a reason, when the file cannot be read or holds no text.
bool ImportTextFile(Model* model, const wxString& path, wxString& reason);

// The model as indented text: each cluster's title after one tab and its members after two, then
// every top-level element after one tab, each line ended by CR LF, in UTF-8 without a byte-order
// mark. Arrows are left out.
std::string ModelAsText(const Model* model);
