// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Exif orientation of a JPEG file, read with libexif. Included only by the
// platform's own .cpp files.

#include <cstddef>

// How the stored image is turned to stand upright, as Exif numbers it: 1 as
// stored, 2 mirrored left to right, 3 turned half round, 4 mirrored top to
// bottom, 5 mirrored along the main diagonal, 6 turned a quarter clockwise,
// 7 mirrored along the other diagonal, 8 turned a quarter anticlockwise.
// Returns 1 for data without an Exif block, with a damaged one, or with a tag
// outside 1..8.
int ExifOrientation(const unsigned char* data, std::size_t size);
