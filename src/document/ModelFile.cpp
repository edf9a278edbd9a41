// A model as a model file: the header a model saves, and a model filled from a document.
#include "document/ModelDocument.h"
#include "document/SafeFile.h"
#include "model/Model.h"

ModelHeader ModelHeaderOf(const Model& model)
{
    ModelHeader h;
    h.zoom = model.View().zoom;
    h.solidColour = model.solidColour;
    h.defaultClusterShape = model.defaults.clusterShape;
    h.lastNumber = model.lastNumber;
    return h;
}

bool WriteModelFile(Model& model, const ModelHeader& header, const wxString& path, wxString& reason)
{
    // The whole document is made in memory first: nothing touches the disk unless it is complete.
    std::string bytes;
    if (!SerializeModel(&model, header, bytes)) {
        reason = "the model could not be converted to XML";
        return false;
    }
    if (!CheckWrittenModel(bytes, reason))
        return false;
    return WriteFileAtomically(path, bytes, reason);
}
