// Writing a model file: the root values in their order, then clusters, shapes and arrows.
#include <wx/xml/xml.h>

#include "canvas/CanvasModel.h"
#include "document/ModelDocument.h"
#include "document/ShapeXml.h"
#include "document/StringStream.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

using namespace modelxml;

bool SerializeModel(VorlentCanvas* canvas, const ModelHeader& header, std::string& out)
{
    const CanvasModel& model = *ModelOf(canvas);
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

    wxXmlNode* last = nullptr;
    auto append = [&](const char* name) { return AppendChildElement(root, last, name); };
    for (Cluster* c : model.clusters)
        c->Save(append("Cluster"));
    for (Shape* s : model.shapes)
        s->Save(append("Shape"));
    for (Arrow* a : model.arrows) {
        // An arrow that lost an end cannot be attached again; it is not part of the model.
        if (a->tailShape && a->headShape)
            a->Save(append("Arrow"));
    }

    out.clear();
    StringOutputStream stream(out);
    return doc.Save(stream, 2);
}
