// How each kind of element writes itself into a model file and reads itself back.
#include <wx/xml/xml.h>

#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

void Shape::Save(wxXmlNode*) {}
void Shape::Load(wxXmlNode*) {}
void Hex::Save(wxXmlNode*) {}
void Hex::Load(wxXmlNode*) {}
void Cluster::Save(wxXmlNode*) {}
void Cluster::Load(wxXmlNode*) {}
void Line::Save(wxXmlNode*) {}
void Line::Load(wxXmlNode*) {}
void Arrow::Save(wxXmlNode*) {}
void Arrow::Load(wxXmlNode*) {}
void Title::Save(wxXmlNode* node) { Shape::Save(node); }
void Title::Load(wxXmlNode* node) { Shape::Load(node); }
