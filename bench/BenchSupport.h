// Generated models for benchmarks, so that no large file is committed.
#pragma once

class VorlentCanvas;

// A canvas in a hidden window, shared by the benchmarks of one run.
VorlentCanvas* BenchCanvas();
void BenchHostCleanup();

// Fills the canvas with n shapes of every kind with texts, n/2 arrows between them and n/100
// clusters; the same n always gives the same model.
void GenerateModel(VorlentCanvas* canvas, int n);
void ClearModel(VorlentCanvas* canvas);
