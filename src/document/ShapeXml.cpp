#include <wx/xml/xml.h>

#include "shapes/Shape.h"

void Shape::Save(wxXmlNode*) {}
void Shape::Load(wxXmlNode*) {}
