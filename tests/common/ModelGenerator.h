// Generated models for tests and benchmarks, so that no large file is committed.
#pragma once

class Model;

// Fills the model with n elements of every kind (hexagons of both orientations, rectangles,
// rounded rectangles, circles, titles and lines) with texts, about n/2 arrows of every style
// between closed shapes and n/100 clusters; the same n always gives the same model, laid out
// on a grid 40 elements wide with a pitch of 240 x 220 pixels.
void GenerateModel(Model* model, int n);

// The model of the export benchmark: n labelled boxes on a grid with a pitch of 196 pixels
// about 5 columns to every 4 rows, one in ten a pointy hexagon, n/2 straight arrows between
// neighbours in a row, with the gradient fill. 2,000 boxes make a picture of about 9,800 x 7,800
// pixels, 10,000 boxes one of about 22,000 x 17,600.
void GenerateGridModel(Model* model, int n);

// Destroys every element of the model.
void ClearModel(Model* model);
