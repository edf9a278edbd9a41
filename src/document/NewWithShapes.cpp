/*
 * Turns five counts into a list of kinds and points, then asks the model for one shape at each
 * point. NewWithShapesLayout does the arithmetic without a model, through the dip function it is
 * handed; FillWithShapes supplies that function and walks the result. A vertical offset carried
 * from kind to kind keeps the blocks apart.
 */
#include "document/NewWithShapes.h"

#include <algorithm>

#include "document/TextImport.h"
#include "model/Model.h"
#include "shapes/Shape.h"

namespace {

constexpr int kMaxColumns = 10;

} // namespace

std::vector<ShapePlace> NewWithShapesLayout(const std::array<int, 5>& counts,
                                            const std::function<int(int)>& dip)
{
    std::vector<ShapePlace> places;
    int base = 0;
    for (int kind = 0; kind < 5; ++kind) {
        const int n = counts[kind];
        if (n <= 0)
            continue;
        const int choice = kind + 1;
        const int columns = std::min(n, kMaxColumns);
        // Column step, row step and the shift of odd rows of each block; rectangles stand in
        // straight columns.
        int step = 0, rowStep = 0, shift = 0, x0 = dip(100), y0 = dip(100);
        switch (choice) {
        case ChoicePointyHexagon:
            step = 180;
            rowStep = 160;
            shift = 90;
            break;
        case ChoiceFlatHexagon:
            step = dip(50) + 150;
            rowStep = dip(30) + 150;
            shift = step / 2;
            break;
        case ChoiceRectangle:
        case ChoiceRoundedRectangle:
            step = dip(10) + 180;
            rowStep = step * 3 / 4 + dip(5);
            x0 = dip(10) + dip(100);
            y0 = dip(10) + dip(100);
            break;
        default:
            step = dip(35) + 150;
            rowStep = dip(10) + 150;
            shift = step / 2;
            break;
        }
        const int top = y0 + base;
        wxPoint last;
        for (int i = 0; i < n; ++i) {
            // Twelve shapes make a row of ten and a shifted row of two; fewer than ten make one
            // row.
            const int r = i / columns, j = i % columns;
            last = wxPoint(x0 + j * step + (r % 2 ? shift : 0), top + r * rowStep);
            places.push_back({choice, last});
        }
        // The next block adds its own y0 to this. With dip changing nothing, twelve pointy
        // hexagons end at y = 260, base becomes 310 and a block of flat hexagons starts at 410.
        base = last.y + dip(50);
    }
    return places;
}

void FillWithShapes(Model* model, const std::array<int, 5>& counts)
{
    const auto dip = [model](int n) { return model->DipToPixels(n); };
    for (const ShapePlace& place : NewWithShapesLayout(counts, dip))
        AddShapeOfChoice(model, place.shapeChoice, place.point);
}
