// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules reaching up into the drawing: an arrow the wrong way.
#include "view/layout.h"
