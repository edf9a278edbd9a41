// Going from one element of a model to another without the mouse: the reading order that Tab
// follows and a find lists its matches in, and the nearest shape in a direction.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

class Model;
class Shape;

// What a walk through the model visits besides the shapes a user sees and can select.
struct ReadingOrderScope {
    // Members of collapsed clusters, which are hidden.
    bool hiddenMembers = false;
    // Arrows, placed by the box of their two ends.
    bool arrows = false;
};

// The shapes (closed shapes, titles) and clusters of the model in reading order: rows from top
// to bottom, each row from left to right, a cluster followed at once by its own members in the
// same order. A row is the topmost element left and every element whose top lies above that
// element's middle, so that shapes a few pixels out of line still read as one row. Free lines
// are drawing, not ideas, and are never visited.
std::vector<Shape*> ReadingOrder(const Model& model, ReadingOrderScope scope = {});

// The element after (or before) from in the reading order, wrapping round at either end; the
// first (last) one when from is null or not visited. Null for a model with nothing to visit.
Shape* NextInReadingOrder(const Model& model, const Shape* from, bool backwards);

// The box an element takes up: an arrow's is the box of its two ends.
wxRect ElementBox(const Shape* element);

enum class Direction { Left, Right, Up, Down };

// Of the shapes and clusters Tab visits, the one whose centre lies ahead of from's centre in
// that direction and nearest to it, distance across the direction counting double, so that a
// shape straight ahead wins over a closer one far aside. Null when there is none ahead. With
// from null, the first element in reading order.
Shape* NearestInDirection(const Model& model, const Shape* from, Direction direction);
