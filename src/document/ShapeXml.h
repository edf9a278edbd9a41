// Attribute values of a model file as the elements write and read them: integers in "%d",
// doubles in "%f", colours as text. Reading never fails: a missing or unreadable value gives
// the stated default, and numbers are kept in ranges that no geometry or font code can
// overflow on, whatever a file says.
#pragma once

#include <optional>

#include <wx/colour.h>
#include <wx/string.h>

#include "shapes/ElementKind.h"

class wxXmlNode;
class Line;

namespace modelxml {

// The name a model file gives each kind in its "ObjName" attribute.
const char* KindName(ElementKind kind);
// The kind a name in a file stands for; nothing for a name that is no kind.
std::optional<ElementKind> KindNamed(const wxString& name);

// Model coordinates and sizes are kept within this many pixels of the origin.
constexpr int kCoordLimit = 1000000;

void AddInt(wxXmlNode* node, const char* name, int value);
void AddBool(wxXmlNode* node, const char* name, bool value);
// Characters that XML 1.0 cannot carry (most control characters) are left out: written as they
// are, they would make the whole file unreadable.
void AddText(wxXmlNode* node, const char* name, const wxString& value);
// The colour's name, else rgb(R, G, B); an invalid colour writes as an empty text.
void AddShapeColour(wxXmlNode* node, const char* name, const wxColour& colour);
// #RRGGBB in upper case.
void AddLineColour(wxXmlNode* node, const char* name, const wxColour& colour);

// Appends a child element after `last` (null for the first child) and makes it the last one, in
// constant time: the toolkit's AddChild walks the whole list of children, which makes a large
// model quadratic to build.
wxXmlNode* AppendChildElement(wxXmlNode* parent, wxXmlNode*& last, const char* name);

bool Has(const wxXmlNode* node, const char* name);
wxString Text(const wxXmlNode* node, const char* name);
// The C library's reading: leading blanks, a sign and the leading digits; anything else is 0.
int Int(const wxXmlNode* node, const char* name, int fallback);
// Read as a double (so "1e+06" is understood) and truncated toward zero.
int IntFromDouble(const wxXmlNode* node, const char* name, int fallback);
double Double(const wxXmlNode* node, const char* name, double fallback);
int Coord(const wxXmlNode* node, const char* name);
int CoordFromDouble(const wxXmlNode* node, const char* name);
// Sets colour from its text; an empty or unrecognised text leaves it as it was.
void ReadColour(const wxXmlNode* node, const char* name, wxColour& colour);
int FontSize(const wxXmlNode* node, const char* name);

// A line keeps its own attribute set; the model reader uses this for lines at the top level and
// inside clusters.
void LoadLineElement(Line* line, const wxXmlNode* node);

} // namespace modelxml
