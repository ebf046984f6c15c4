// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's icon. Included only by the platform's own .cpp files.

#include <QIcon>

// The embedded MAINICON picture; empty when the program has none.
QIcon ProgramIcon();
