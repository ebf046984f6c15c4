// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The language rule leaning on the platform, which the deck tool may not use.
#include "platform/folders.h"
