#include "canvas/VorlentCanvas.h"
#include "shapes/Cluster.h"

void VorlentCanvas::ReorganiseCluster(Cluster*) {}
