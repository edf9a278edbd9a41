// Attribute values of a model file as the elements write and read them: integers in "%d",
// doubles in "%f", colours as text. Reading never fails: a missing or unreadable value gives
// the stated default, and numbers are kept in ranges that no geometry or font code can
// overflow on, whatever a file says.
#pragma once

#include <optional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "shapes/ElementKind.h"

class XmlElement;
class Line;

namespace modelxml {

// The name a model file gives each kind in its "ObjName" attribute.
const char* KindName(ElementKind kind);
// The kind a name in a file stands for; nothing for a name that is no kind.
std::optional<ElementKind> KindNamed(const char* name);

// Model coordinates and sizes are kept within this many pixels of the origin.
constexpr int kCoordLimit = 1000000;

bool Has(const XmlElement& node, const char* name);
wxString Text(const XmlElement& node, const char* name);
// The kind an element's ObjName names, if any.
std::optional<ElementKind> KindOf(const XmlElement& node);
// The C library's reading: leading blanks, a sign and the leading digits; anything else is 0.
int Int(const XmlElement& node, const char* name, int fallback);
// Read as a double (so "1e+06" is understood) and truncated toward zero.
int IntFromDouble(const XmlElement& node, const char* name, int fallback);
double Double(const XmlElement& node, const char* name, double fallback);
int Coord(const XmlElement& node, const char* name);
int CoordFromDouble(const XmlElement& node, const char* name);
// A point's two coordinates, x read before y: the order of a call's arguments is the compiler's
// choice, and lookups out of the written order cost a search each (see XmlElement::Find).
wxPoint CoordPoint(const XmlElement& node, const char* xName, const char* yName);
wxPoint CoordPointFromDouble(const XmlElement& node, const char* xName, const char* yName);
// Sets colour from its text; an empty or unrecognised text leaves it as it was.
void ReadColour(const XmlElement& node, const char* name, wxColour& colour);
int FontSize(const XmlElement& node, const char* name);

// A line keeps its own attribute set; the model reader uses this for lines at the top level and
// inside clusters.
void LoadLineElement(Line* line, const XmlElement& node);

} // namespace modelxml
