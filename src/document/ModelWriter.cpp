// Writing a model file: the root values in their order, then clusters, shapes and arrows.
#include <wx/xml/xml.h>

#include "document/ModelDocument.h"
#include "document/ShapeXml.h"
#include "document/StringStream.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

using namespace modelxml;

bool SerializeModel(Model* source, const ModelHeader& header, std::string& out)
{
    const Model& model = *source;
    const std::vector<Cluster*> clusters(model.clusters.begin(), model.clusters.end());
    const std::vector<Shape*> shapes(model.shapes.begin(), model.shapes.end());
    const std::vector<Arrow*> arrows(model.arrows.begin(), model.arrows.end());
    return SerializeElements(clusters, shapes, arrows, header, {}, out);
}

bool SerializeElements(const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                       const std::vector<Arrow*>& arrows, const ModelHeader& header,
                       const ModelAttributes& extra, std::string& out)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "VorlentModel");
    wxXmlDocument doc;
    doc.SetVersion("1.0");
    doc.SetFileEncoding("UTF-8");
    doc.SetRoot(root);

    AddText(root, "version", "1.6.10");
    // "%f" with a point whatever the user's locale.
    root->AddAttribute("zoom", wxString::FromCDouble(header.zoom, 6));
    AddInt(root, "scrollposV", header.scrollV);
    AddInt(root, "scrollposH", header.scrollH);
    AddBool(root, "solidColor", header.solidColour);
    AddInt(root, "defaultClusterShape", header.defaultClusterShape);
    AddInt(root, "lastnumber", header.lastNumber);
    for (const auto& attribute : extra)
        AddText(root, attribute.first, attribute.second);

    wxXmlNode* last = nullptr;
    auto append = [&](const char* name) { return AppendChildElement(root, last, name); };
    for (Cluster* c : clusters)
        c->Save(append("Cluster"));
    for (Shape* s : shapes)
        s->Save(append("Shape"));
    for (Arrow* a : arrows) {
        // An arrow that lost an end cannot be attached again; it is not part of the model.
        if (a->tailShape && a->headShape)
            a->Save(append("Arrow"));
    }

    out.clear();
    StringOutputStream stream(out);
    return doc.Save(stream, 2);
}
