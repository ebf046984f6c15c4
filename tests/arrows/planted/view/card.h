#pragma once
// Drawing that reaches past the platform's public headers.
#include "platform/qt/qt_surface.h"
