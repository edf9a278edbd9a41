// Writes the model of the export benchmark as a model file and as the Graphviz graph that draws
// the same picture (every node at its fixed position, 72 dpi so that a point is a pixel), for
// bench/export_vs_graphviz.sh: vorlent_gridmodel N MODEL.vmf GRAPH.dot. With a fourth argument
// "mixed" the model has elements of every kind instead (to look at pictures; its graph is only
// an approximation).
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include <wx/app.h>
#include <wx/ffile.h>

#include "ModelGenerator.h"
#include "app/BatchApp.h"
#include "document/ModelDocument.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"

namespace {

// Graphviz puts y upwards; the picture's height turns it over.
wxString Dot(const Model& model, const wxRect& box)
{
    wxString dot =
        "digraph G {\n  graph [dpi=72, pad=0.28, splines=line, outputorder=edgesfirst];\n"
        "  node [style=filled, gradientangle=315, fontname=\"DejaVu Sans\", "
        "fontsize=10, fixedsize=true, color=\"#9a9a9a\"];\n"
        "  edge [arrowsize=1.2];\n";
    auto x = [&](double v) { return v - box.x; };
    auto y = [&](double v) { return box.y + box.height - v; };
    std::unordered_map<Shape*, int> ids;
    for (Shape* s : model.shapes) {
        const wxRect& r = s->rect;
        dot += wxString::Format(
            "  n%d [label=\"%s\", shape=%s, width=%.4f, height=%.4f, pos=\"%.1f,%.1f!\", "
            "fillcolor=\"white:#6fa8dc\"];\n",
            int(ids.size()), s->text, s->Kind() == ElementKind::Hexagon ? "hexagon" : "box",
            r.width / 72.0, r.height / 72.0, x(r.x + r.width / 2.0), y(r.y + r.height / 2.0));
        ids.emplace(s, int(ids.size()));
    }
    for (Arrow* a : model.arrows)
        dot += wxString::Format("  n%d -> n%d;\n", ids[a->tailShape], ids[a->headShape]);
    return dot + "}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: vorlent_gridmodel N MODEL.vmf GRAPH.dot [mixed]\n");
        return 2;
    }
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    // Nothing is shown: the model is made and written without a display.
    if (!StartToolkitWithoutDisplay(wxArgc, wxArgv))
        return 2;
    wxSetAssertHandler(nullptr);
    int status = 0;
    {
        Model model;
        if (argc == 5)
            GenerateModel(&model, std::atoi(argv[1]));
        else
            GenerateGridModel(&model, std::atoi(argv[1]));
        wxString reason;
        if (!WriteModelFile(model, ModelHeaderOf(model), wxString::FromUTF8(argv[2]), reason))
            status = 1;
        wxRect box;
        for (Shape* s : model.shapes)
            box = box.IsEmpty() ? s->rect : box.Union(s->rect);
        wxFFile dot(wxString::FromUTF8(argv[3]), "w");
        if (!dot.IsOpened() || !dot.Write(Dot(model, box)))
            status = 1;
    }
    wxEntryCleanup();
    return status;
}
