// Distilling a model: a new model in which every titled cluster of the source is one pointy
// hexagon carrying the cluster's title and linking back to the source's file.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class Model;

enum class DistillCheck {
    Ok,
    NoCluster,       // "Nothing to distill !"
    NoTitledCluster, // "Cluster  has no text !\nNothing to distill."
};

DistillCheck CheckDistill(const Model* source);

// The centres of count hexagons, one slot per cluster of the source (an untitled cluster keeps
// its slot empty): from (first, first) to the right in steps of 200, and on to a new row 200
// lower once a hexagon of half-width halfWidth would cross wrapWidth. A row always holds one.
std::vector<wxPoint> DistillSlots(size_t count, int first, int halfWidth, int wrapWidth);

// Adds the hexagons of the source's titled clusters to target, each linking to sourcePath (the
// source's file), wrapping the row at wrapWidth.
void DistillInto(const Model* source, const wxString& sourcePath, Model* target, int wrapWidth);

// The tab caption of a model distilled from the model at that path.
wxString DistillCaption(const wxString& sourcePath);
