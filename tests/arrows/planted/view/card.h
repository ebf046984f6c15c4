// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Drawing that reaches past the platform's public headers.
#include "platform/qt/qt_surface.h"
