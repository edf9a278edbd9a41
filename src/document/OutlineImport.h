// Outlines made in other tools, read into models: OPML 1.0 and 2.0, mind-map XML (.mm),
// Markdown headings and nested lists, and text indented by tabs or blanks. Each idea becomes a
// shape of the chosen kind joined to its parent by an arrow, and the tree is laid out left to
// right. These are operations over bytes and a model; the command that asks the user lives with
// the main window.
#pragma once

#include <optional>
#include <string>

#include <wx/string.h>

struct Outline;
class Model;

enum class OutlineFormat { Opml, FreeMind, Markdown, IndentedText };

// The format a file's extension names: .opml, .mm, .md (or .markdown) and .txt, compared
// without regard to case.
std::optional<OutlineFormat> OutlineFormatOf(const wxString& path);

// Reads a file's bytes into an outline. False, with a reason that names no file, when the bytes
// are no outline of the format: binary, empty, malformed, hostile (a document type, nesting or
// node counts past OutlineLimits) or holding no idea at all.
bool ParseOutline(const std::string& bytes, OutlineFormat format, Outline& outline,
                  wxString& reason);

// The same from a file, read as the model reader reads one (regular files only, bounded size).
bool ReadOutlineFile(const wxString& path, OutlineFormat format, Outline& outline,
                     wxString& reason);

// Adds a shape of the chosen kind (ShapeChoice, 1 to 5) for every node, with its text, note,
// links and colours, an arrow from every parent to each of its children, and lays the tree out
// left to right from the model's top left corner, as one undo step. The shapes and arrows are
// appended in the outline's order, parents before children.
void BuildOutlineModel(Model* model, const Outline& outline, int shapeChoice);

// A file of a format OutlineFormatOf names, read into the model as pointy hexagons (the batch
// mode). False, with a reason, when it cannot be read or holds no outline.
bool ImportOutlineFile(Model* model, const wxString& path, wxString& reason);
