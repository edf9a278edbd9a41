// The model as a diagram for documents: a Mermaid flowchart that Markdown viewers render, and a
// Graphviz graph with every shape where it stands (neato -n2 draws it as the model shows it).
// Texts are escaped for each language, so any text comes out as itself.
#pragma once

#include <string>

#include <wx/string.h>

class Model;

// "flowchart LR": a node per shape in the shape of its kind, with its text and colours, a
// subgraph per cluster holding its members, an edge per arrow with its label. Free lines are
// left out.
std::string MermaidText(const Model& model);

// A digraph: a node per shape with its text, kind, colours, size and position (in points, the
// model's pixels, y upwards), a cluster_ subgraph per cluster, an edge per arrow with its label.
std::string GraphvizText(const Model& model, const wxString& title);

// The escaping of each language, for its quoted strings.
std::string MermaidQuoted(const wxString& text);
std::string GraphvizQuoted(const wxString& text);
