// Kept for code written before the command identifiers moved beside the canvas tools.
#pragma once
#include "canvas/CommandIds.h"
