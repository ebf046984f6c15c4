// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A benchmark that reaches past the platform's public headers.
#include "platform/qt/qt_application.h"
#include <QPainter>
