// A model written out for other tools: as an outline (OPML, mind-map XML, Markdown) or as a
// diagram for documents (Mermaid, Graphviz). An operation over a model and a path; the command
// that asks for the path lives with the main window, and the batch mode calls the same.
#pragma once

#include <string>

#include <wx/string.h>

struct Outline;
class Model;

// The model as a tree. Clusters are the parents of their members; then, in the order of the
// arrows, an arrow makes its tail the parent of its head when the head has no parent yet and
// the tail does not descend from the head (a cycle is broken where it would close). Elements
// left without a parent are the top level: clusters in their order, then shapes in theirs.
// Free lines, which hold no idea, are left out. Colours are kept only where they differ from
// the model's defaults.
Outline ModelOutline(const Model& model);

// The texts of the three outline formats, in UTF-8. title names the document (OPML's title, and
// the root a mind map needs when the outline has several top-level ideas).
std::string OpmlText(const Outline& outline, const wxString& title);
std::string MindMapText(const Outline& outline, const wxString& title);
std::string MarkdownText(const Outline& outline);

// Whether the path's extension names a format WriteOutlineOrDiagram writes: .opml, .mm, .md,
// .mmd or .dot (compared without regard to case).
bool IsOutlineOrDiagramFormat(const wxString& path);

// Writes the model in the format the path's extension names, whole or not at all; title names
// the document. False with the reason (which names no file) when the model is empty, its tree is
// deeper than an outline file may be, or the file cannot be written.
bool WriteOutlineOrDiagram(const Model& model, const wxString& path, const wxString& title,
                           wxString& reason);
