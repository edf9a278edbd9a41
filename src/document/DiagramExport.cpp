/*
 * Writes a model as Mermaid or Graphviz source. Both writers first build a Names table, which
 * decides what appears at all: an element without an identifier is left out, and so is an arrow
 * that ends on one. Clusters are written first with their members inside them, then the free
 * shapes, then the arrows. Texts pass through the quoting function of their language. Mermaid
 * leaves the layout to the reader's tool, while Graph also records each element's position and
 * size.
 */
#include "document/DiagramExport.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

// What both diagram languages do with the rest: a tab becomes a space and the other control
// characters are left out.
void AppendPlain(std::string& out, char c)
{
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
    // negative there and be dropped as control characters.
    if (static_cast<unsigned char>(c) >= 0x20)
        out += c;
    else if (c == '\t')
        out += ' ';
}

} // namespace

std::string MermaidQuoted(const wxString& text)
{
    // Inside quotes Mermaid reads #code; as a character: every character that could end the
    // string, start markup or an entity is written so. Labels are HTML, so a line break is <br>.
    std::string out = "\"";
    // Going byte by byte cannot split a character, since every case below is ASCII and no byte of
    // a multi-byte UTF-8 sequence is.
    for (const char c : text.utf8_string()) {
        switch (c) {
        case '"':
        case '#':
        case '&':
        case '<':
        case '>':
        case '`':
        case '|':
        case '\\':
        case '[':
        case ']':
        case '{':
        case '}':
        case '(':
        case ')':
        case ';':
            // The number is the character's decimal code, so a"b becomes "a#34;b". The # is itself
            // escaped, as #35;, or a typed #34; would turn into a quote.
            out += "#" + std::to_string(static_cast<int>(c)) + ";";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            AppendPlain(out, c);
        }
    }
    return out + "\"";
}

std::string GraphvizQuoted(const wxString& text)
{
    // In a quoted string a backslash starts an escape (\n, \l, \N...) and labels decode HTML
    // entities, so both are written as themselves.
    std::string out = "\"";
    for (const char c : text.utf8_string()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '&':
            // A typed &lt; is written as &amp;lt; and so shows as typed instead of as <.
            out += "&amp;";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            AppendPlain(out, c);
        }
    }
    return out + "\"";
}

namespace {

// Gives #rrggbb, or an empty string for a colour that is not set; callers test IsOk first where an
// empty value would spoil the attribute.
std::string Hex(const wxColour& c)
{
    return c.IsOk() ? c.GetAsString(wxC2S_HTML_SYNTAX).Lower().utf8_string() : std::string();
}

// Identifiers by element: c1, c2... for clusters and s1, s2... for shapes, in list order.
class Names {
public:
    // Members and free shapes share one counter, so a cluster of two members followed by a free
    // shape gives c1, s1, s2 and s3. Lines get no identifier and use up no number.
    explicit Names(const Model& model)
    {
        int clusters = 0, shapes = 0;
        for (const Cluster* c : model.clusters) {
            ids[c] = "c" + std::to_string(++clusters);
            for (const Shape* m : c->members)
                if (m->Kind() != ElementKind::Line)
                    ids[m] = "s" + std::to_string(++shapes);
        }
        for (const Shape* s : model.shapes)
            if (s->Kind() != ElementKind::Line)
                ids[s] = "s" + std::to_string(++shapes);
    }
    // Null for a line, for an element outside the model's lists and for a null pointer, so callers
    // can pass an arrow's end unchecked. The string belongs to this table and must not be used
    // after it.
    const std::string* Of(const Shape* s) const
    {
        const auto found = ids.find(s);
        return found == ids.end() ? nullptr : &found->second;
    }

private:
    std::map<const Shape*, std::string> ids;
};

// ---- Mermaid

std::string MermaidNode(const Shape* s, const std::string& id)
{
    // An empty text becomes one space, so that the label is never an empty string.
    const std::string label = MermaidQuoted(s->text.empty() ? wxString(" ") : s->text);
    switch (s->Kind()) {
    // The brackets choose the outline in Mermaid: {{ }} is a hexagon, (( )) a circle, ( ) a
    // rounded box and [ ] a plain one.
    case ElementKind::Hexagon:
    case ElementKind::FlatHexagon:
        return id + "{{" + label + "}}";
    case ElementKind::Circle:
        return id + "((" + label + "))";
    case ElementKind::Rectangle:
        if (s->RectStyle() == RectangleStyle::Rounded)
            return id + "(" + label + ")";
        return id + "[" + label + "]";
    default:
        return id + "[" + label + "]";
    }
}

std::string MermaidStyle(const Shape* s, const std::string& id)
{
    // A title shows as bare text: its box has neither fill nor border.
    if (s->Kind() == ElementKind::Title)
        return "    style " + id + " fill:none,stroke:none,color:" + Hex(s->textColor) + "\n";
    return "    style " + id + " fill:" + Hex(s->fillColor) + ",color:" + Hex(s->textColor) + "\n";
}

} // namespace

std::string MermaidText(const Model& model)
{
    const Names names(model);
    std::string out = "flowchart LR\n";
    // Style lines are gathered apart while the nodes are written and follow the arrows at the end,
    // which keeps them out of the subgraph blocks.
    std::string styles;
    auto node = [&](const Shape* s, const char* indent) {
        const std::string* id = names.Of(s);
        if (!id)
            return;
        out += indent + MermaidNode(s, *id) + "\n";
        if (s->fillColor.IsOk() && s->textColor.IsOk())
            styles += MermaidStyle(s, *id);
    };
    for (const Cluster* c : model.clusters) {
        // Names numbered every cluster of this same model, so the pointer is not null here.
        const std::string& id = *names.Of(c);
        out += "    subgraph " + id + " [" + MermaidQuoted(c->text.empty() ? " " : c->text) + "]\n";
        for (const Shape* m : c->members)
            node(m, "        ");
        out += "    end\n";
        if (c->fillColor.IsOk())
            styles += "    style " + id + " fill:" + Hex(c->fillColor) + "\n";
    }
    for (const Shape* s : model.shapes)
        node(s, "    ");
    for (const Arrow* a : model.arrows) {
        const std::string* tail = names.Of(a->tailShape);
        const std::string* head = names.Of(a->headShape);
        if (!tail || !head)
            continue;
        // A labelled arrow reads s1 -->|"why"| s2; an end on a cluster uses the subgraph's
        // identifier, as Mermaid allows.
        out += "    " + *tail + " -->";
        if (!a->text.empty())
            out += "|" + MermaidQuoted(a->text) + "|";
        out += " " + *head + "\n";
    }
    return out + styles;
}

// ---- Graphviz

namespace {

std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // Trims 12.50 to 12.5 and 3.00 to 3. The point stops the loop, so the zeros of 100.00 before
    // it stay.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string GraphvizShape(const Shape* s)
{
    switch (s->Kind()) {
    case ElementKind::FlatHexagon:
        return "shape=hexagon";
    case ElementKind::Hexagon:
        // Graphviz's own hexagon has a flat top; a six-sided polygon turned by 30 degrees stands
        // on a corner.
        return "shape=polygon, sides=6, orientation=30";
    case ElementKind::Circle:
        return "shape=ellipse";
    case ElementKind::Title:
        return "shape=plaintext";
    default:
        return "shape=box";
    }
}

// Formats nodes and clusters in Graphviz coordinates. It keeps a reference to the Names given to
// it, which must therefore outlive it.
class Graph {
public:
    Graph(const Model& model, const Names& ids) : names(ids)
    {
        // GetBottom is the last row inside a rectangle, so the edge is one further: y 10 and
        // height 40 give 49 + 1 = 50. The lowest such edge becomes Graphviz's y = 0.
        for (const Shape* s : model.shapes)
            bottom = std::max(bottom, s->rect.GetBottom() + 1);
        for (const Cluster* c : model.clusters)
            bottom = std::max(bottom, c->rect.GetBottom() + 1);
    }

    // Model pixels are points; Graphviz counts y upwards from the bottom.
    std::string Point(double x, double y) const { return Number(x) + "," + Number(bottom - y); }

    std::string Node(const Shape* s) const
    {
        const wxRect& r = s->rect;
        std::string style = "filled";
        if (s->Kind() == ElementKind::Rectangle && s->RectStyle() == RectangleStyle::Rounded)
            style = "rounded,filled";
        // The shape must have an identifier, which callers check. The position is the shape's
        // centre, and sizes are in inches of 72 points, so 144 pixels give a width of 2. With
        // fixedsize a long label cannot enlarge the node.
        std::string out = *names.Of(s) + " [label=" + GraphvizQuoted(s->text) + ", " +
                          GraphvizShape(s) + ", pos=\"" +
                          Point(r.x + r.width / 2.0, r.y + r.height / 2.0) +
                          "\", width=" + Number(r.width / 72.0) +
                          ", height=" + Number(r.height / 72.0) + ", fixedsize=true";
        if (s->Kind() != ElementKind::Title) {
            out += ", style=\"" + style + "\"";
            if (s->fillColor.IsOk())
                out += ", fillcolor=\"" + Hex(s->fillColor) + "\"";
            if (s->penColor.IsOk())
                out += ", color=\"" + Hex(s->penColor) + "\"";
        }
        if (s->textColor.IsOk())
            out += ", fontcolor=\"" + Hex(s->textColor) + "\"";
        return out + "];\n";
    }

    std::string Subgraph(const Cluster* c) const
    {
        const wxRect& r = c->rect;
        const std::string id = *names.Of(c);
        std::string style = "filled";
        if (c->Outline() == ClusterOutline::Rounded)
            style = "rounded,filled";
        // Graphviz draws a subgraph as a box only when its name starts with cluster, hence the
        // prefix; the bare identifier is left for the point node below.
        std::string out = "    subgraph cluster_" + id +
                          " {\n        graph [label=" + GraphvizQuoted(c->text) + ", style=\"" +
                          style + "\"";
        if (c->fillColor.IsOk())
            out += ", fillcolor=\"" + Hex(c->fillColor) + "\"";
        if (c->penColor.IsOk())
            out += ", color=\"" + Hex(c->penColor) + "\"";
        // The box is given by its lower left and upper right corners. With bottom at 100, a
        // cluster at y 10 of height 40 runs from 100 - 50 = 50 up to 90.
        out += ", bb=\"" + Point(r.x, r.GetBottom() + 1) + "," + Point(r.GetRight() + 1, r.y) +
               "\"];\n";
        // The cluster itself, for the arrows that end on it.
        out += "        " + id + " [label=\"\", shape=point, style=invis, width=0, pos=\"" +
               Point(r.x + r.width / 2.0, r.y + r.height / 2.0) + "\"];\n";
        for (const Shape* m : c->members)
            if (names.Of(m))
                out += "        " + Node(m);
        return out + "    }\n";
    }

private:
    const Names& names;
    int bottom = 0;
};

} // namespace

std::string GraphvizText(const Model& model, const wxString& title)
{
    const Names names(model);
    const Graph graph(model, names);
    std::string out = "digraph " + GraphvizQuoted(title) +
                      " {\n    graph [splines=true, compound=true];\n"
                      "    node [fontname=\"Sans\", fontsize=12];\n";
    for (const Cluster* c : model.clusters)
        out += graph.Subgraph(c);
    for (const Shape* s : model.shapes)
        if (names.Of(s))
            out += "    " + graph.Node(s);
    for (const Arrow* a : model.arrows) {
        const std::string* tail = names.Of(a->tailShape);
        const std::string* head = names.Of(a->headShape);
        if (!tail || !head)
            continue;
        std::string attributes;
        if (!a->text.empty())
            attributes += "label=" + GraphvizQuoted(a->text);
        // An edge can only join nodes, so one that ends on a cluster runs to its hidden point, and
        // ltail or lhead cuts it off at the box. This needs compound=true in the graph's
        // attributes. An arrow from a cluster to a shape becomes c1 -> s3 [ltail=cluster_c1];
        if (a->tailShape->Kind() == ElementKind::Cluster)
            attributes += std::string(attributes.empty() ? "" : ", ") + "ltail=cluster_" + *tail;
        if (a->headShape->Kind() == ElementKind::Cluster)
            attributes += std::string(attributes.empty() ? "" : ", ") + "lhead=cluster_" + *head;
        out += "    " + *tail + " -> " + *head;
        out += attributes.empty() ? ";\n" : " [" + attributes + "];\n";
    }
    return out + "}\n";
}
