// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas reaching up into the JPEG picture that is drawn on it, and
// decoding by itself.
#include "platform/picture/jpeg.h"

#include <jpeglib.h>
