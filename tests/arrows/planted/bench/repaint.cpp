// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A benchmark that reaches past the platform's public headers and into the
// JPEG decoder; the memory accounting it may measure.
#include "platform/picture/big_block.h"
#include "platform/picture/qt/qt_jpeg_decoder.h"
#include "platform/qt/qt_application.h"
#include <QPainter>
