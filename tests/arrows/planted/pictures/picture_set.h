// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The picture slots weighing memory themselves; the picture class is fine.
#include "platform/picture/jpeg.h"
#include "platform/picture/memory_room.h"
