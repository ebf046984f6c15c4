#pragma once
// The rules reaching up into the drawing: an arrow the wrong way.
#include "view/layout.h"
