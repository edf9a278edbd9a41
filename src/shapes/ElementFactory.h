// The one place that knows which class stands behind each kind of element.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "shapes/ElementKind.h"

class Shape;
class Model;

// A new element of the given kind, of the given model (which may be null) and with its
// defaults, or null for an arrow (an arrow is made between its ends). A rectangle takes its
// RectangleStyle number (anything but Rounded gives square corners); a cluster takes its
// ClusterOutline number as it is; the other kinds ignore style. Shapes are centred on pt, a title
// starts at pt and a line is the single point pt until its end is set.
Shape* NewElement(ElementKind kind, const wxPoint& pt, int style, Model* model);
