/*
 * Turns the titled clusters of one model into hexagons in another, reading the source and adding
 * to the target. DistillInto takes one centre per cluster from DistillSlots and walks both lists
 * in step. It does not call CheckDistill; without a titled cluster it adds nothing.
 */
#include "document/Distill.h"

#include <algorithm>
#include <cmath>

#include <wx/filename.h>

#include "model/Model.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

constexpr int kStep = 200;
// Where the first hexagon is centred, in device-independent pixels.
constexpr int kFirstDip = 150;

} // namespace

DistillCheck CheckDistill(const Model* source)
{
    // Tested first, since any_of over no clusters is false and would give NoTitledCluster.
    if (source->clusters.empty())
        return DistillCheck::NoCluster;
    const bool titled = std::any_of(source->clusters.begin(), source->clusters.end(),
                                    [](const Cluster* c) { return !c->text.empty(); });
    return titled ? DistillCheck::Ok : DistillCheck::NoTitledCluster;
}

std::vector<wxPoint> DistillSlots(size_t count, int first, int halfWidth, int wrapWidth)
{
    const int room = wrapWidth - first - halfWidth;
    // With first 150, halfWidth 87 and wrapWidth 1000, room is 763 and a row holds 763 / 200 + 1 =
    // 4. Negative room is caught beforehand: at -300 the sum would be 0, and i % perRow would
    // divide by zero.
    const size_t perRow = room < 0 ? 1 : static_cast<size_t>(room / kStep) + 1;
    std::vector<wxPoint> slots;
    slots.reserve(count);
    for (size_t i = 0; i < count; ++i)
        slots.emplace_back(first + static_cast<int>(i % perRow) * kStep,
                           first + static_cast<int>(i / perRow) * kStep);
    return slots;
}

void DistillInto(const Model* source, const wxString& sourcePath, Model* target, int wrapWidth)
{
    const int first = target->DipToPixels(kFirstDip);
    // Half the width of a pointy hexagon: its outline radius is two thirds of its base size.
    const int halfWidth =
        static_cast<int>(std::lround(target->DipToPixels(150) / 1.5 * std::cos(M_PI / 6)));
    const std::vector<wxPoint> slots =
        DistillSlots(source->clusters.size(), first, halfWidth, wrapWidth);
    size_t slot = 0;
    for (const Cluster* cluster : source->clusters) {
        // The slot is used up before the title is checked, which keeps slots and clusters paired.
        const wxPoint centre = slots[slot++];
        if (cluster->text.empty())
            continue;
        Shape* hex = target->AddHexagon(centre);
        hex->text = cluster->text;
        hex->fileName = sourcePath;
    }
}

wxString DistillCaption(const wxString& sourcePath)
{
    // GetName drops the folder and the extension.
    return wxString::Format("Distill from %s",
                            sourcePath.empty() ? wxString() : wxFileName(sourcePath).GetName());
}
