// The one place that knows which class stands behind each kind name of an element.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class Shape;
class Model;

// A new element of the kind an ObjName names, of the given model (which may be null) and with
// its defaults, or null for "ARROW" and unknown kinds. "RECTANGLE" takes style 0 (square
// corners) or 2 (rounded); "CLUSTER" takes its outline style. Shapes are centred on pt, a title
// starts at pt and a line is the single point pt until its end is set.
Shape* NewElement(const wxString& kind, const wxPoint& pt, int style, Model* model);
