// A model file as a whole: the checks a file passes before it is parsed, the document's root
// values, and building a model's elements from a document or a document from them. The window's
// file commands (SaveModel, LoadModel) and the batch export are made of these steps.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "document/ModelLimits.h"
#include "shapes/ElementKind.h"

class wxXmlDocument;
class wxWindow;
class Model;
class Shape;
class Cluster;
class Arrow;

// The root element's values.
struct ModelHeader {
    double zoom = 1.0;
    int scrollV = 0;
    int scrollH = 0;
    bool solidColour = false;
    int defaultClusterShape = StyleNumber(ClusterOutline::Rounded);
    int lastNumber = 0;
};

enum class ModelReadStatus { Ok, OpenFailed, ReadFailed };

// Which files a read takes: any regular file the path leads to, or (for the program's own
// files, the recovery copies) only a regular file of the user's that the path itself names.
enum class ReadSource { AnyFile, OwnFile };

// Reads the file's bytes. OpenFailed when it cannot be opened or is no regular file (so a pipe
// or a device is never read), ReadFailed when reading fails or the file is too large.
ModelReadStatus ReadModelBytes(const wxString& path, std::string& bytes, wxString& reason,
                               ReadSource source = ReadSource::AnyFile);

// Refuses, without parsing, text that would be unsafe to give the XML parser: too large,
// not in an encoding whose markup is plain ASCII, with a document type declaration (entity
// definitions can inflate values), nested too deeply (the toolkit frees its tree recursively)
// or with too many nodes.
bool CheckModelText(const std::string& bytes, wxString& reason);

// Whether text the writer made passes the same checks: nothing is written that could not be
// read again. False with the reason, for the user.
bool CheckWrittenModel(const std::string& bytes, wxString& reason);

// Parses checked text into the toolkit's document tree; the toolkit's log stays quiet. False
// (with a reason) when the text is not well-formed XML. For XML files that are not models.
bool ParseModelText(const std::string& bytes, wxXmlDocument& doc, wxString& reason);

// The root element of a model file as the file gives it: its name and every attribute.
struct ModelRoot {
    std::string name;
    std::vector<std::pair<std::string, wxString>> attributes;
    // The attribute's value; empty when missing.
    wxString Attribute(const char* name) const;
};

// Told of each shape and cluster (a cluster with its members) as soon as the reader has built
// it, so that work on the elements can begin while the rest of the file is being read. An
// element may still be repaired or dropped afterwards: what is done with it must hold nothing
// of it.
using ElementBuilt = std::function<void(const Shape&)>;

// Checks and parses a model file's text, appending its clusters, shapes, lines and arrows to
// model's lists (when not null) in file order as their tags arrive, each arrow re-attached to the
// elements read before it. header gets the root's values, each with its default, and the model
// its fill style, last number and cluster shape; root, when given, the root as it is; built,
// when given, each shape and cluster as it is made. False with a reason when the text is refused
// or not well-formed: then the model is as it was.
bool ReadModelText(const std::string& bytes, Model* model, ModelHeader& header, wxString& reason,
                   ModelRoot* root = nullptr, const ElementBuilt* built = nullptr);

// How many texts have been read so far with their tail parsed on a thread of its own, as a
// large one is when it is cut where the writer puts a top-level element.
size_t ModelTailsParsedApart();
// The size from which a text is read so, a mebibyte unless set: a check of the reader may have
// small texts read so as well.
void SetModelTailParsedApartFrom(size_t bytes);

// Gives a model the values of a file's root that are the model's own.
void ApplyModelHeader(Model& model, const ModelHeader& header);

// The header a model saves as it stands: the zoom of its view, its fill style, cluster shape and
// last number. A window adds its scroll position.
ModelHeader ModelHeaderOf(const Model& model);
// A model file read whole into a model (normally empty); nothing changes unless it reads.
ModelReadStatus ReadModelFile(const wxString& path, Model& model, ModelHeader& header,
                              wxString& reason, ReadSource source = ReadSource::AnyFile,
                              ModelRoot* root = nullptr, const ElementBuilt* built = nullptr);
// The model written to path in one step: the old file stays whole unless the new one is.
bool WriteModelFile(Model& model, const ModelHeader& header, const wxString& path,
                    wxString& reason);

// The whole document as UTF-8 text, indented by two spaces.
bool SerializeModel(Model* canvas, const ModelHeader& header, std::string& out);

// Root attributes a document carries beyond the model's own, written after them in this order.
using ModelAttributes = std::vector<std::pair<const char*, wxString>>;

// The same document from element lists that need not belong to a model (a snapshot's copies):
// writing reads nothing but the elements themselves, so it may run on any thread that alone
// uses them.
bool SerializeElements(const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                       const std::vector<Arrow*>& arrows, const ModelHeader& header,
                       const ModelAttributes& extra, std::string& out);
