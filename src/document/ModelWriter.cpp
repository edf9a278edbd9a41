// Writing a model file: the root values in their order, then clusters, shapes and arrows.
#include "document/ModelDocument.h"
#include "document/XmlElements.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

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
    out.clear();
    // About 360 bytes an element: one allocation for most models.
    out.reserve(512 + 384 * (clusters.size() + shapes.size() + arrows.size()));
    XmlWriter xml(out);
    xml.Open("VorlentModel");
    xml.Ascii("version", "1.6.10");
    xml.Fixed6("zoom", header.zoom);
    xml.Int("scrollposV", header.scrollV);
    xml.Int("scrollposH", header.scrollH);
    xml.Bool("solidColor", header.solidColour);
    xml.Int("defaultClusterShape", header.defaultClusterShape);
    xml.Int("lastnumber", header.lastNumber);
    for (const auto& attribute : extra)
        xml.Text(attribute.first, attribute.second);

    auto write = [&](const char* name, Shape* element) {
        xml.Open(name);
        element->Save(xml);
        xml.Close();
    };
    for (Cluster* c : clusters)
        write("Cluster", c);
    for (Shape* s : shapes)
        write("Shape", s);
    for (Arrow* a : arrows) {
        // An arrow that lost an end cannot be attached again; it is not part of the model.
        if (a->tailShape && a->headShape)
            write("Arrow", a);
    }
    xml.Finish();
    return true;
}
