// The canvas that benchmarks draw on and fill with generated models.
#pragma once

#include "ModelGenerator.h"

class VorlentCanvas;

// A canvas of 1400 x 1000 pixels in a hidden window, shared by the benchmarks of one run.
VorlentCanvas* BenchCanvas();
void BenchHostCleanup();
