// Generated models for tests and benchmarks, so that no large file is committed.
#pragma once

class VorlentCanvas;

// Fills the canvas with n elements of every kind (hexagons of both orientations, rectangles,
// rounded rectangles, circles, titles and lines) with texts, about n/2 arrows of every style
// between closed shapes and n/100 clusters; the same n always gives the same model, laid out
// on a grid 40 elements wide with a pitch of 240 x 220 pixels.
void GenerateModel(VorlentCanvas* canvas, int n);

// Destroys every element of the canvas.
void ClearCanvas(VorlentCanvas* canvas);
