// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Exif orientation of a photo, read with libexif from its Exif block.
// Included only by the platform's own .cpp files.

#include <cstddef>

// How the stored image is turned to stand upright, as Exif numbers it: 1 as
// stored, 2 mirrored left to right, 3 turned half round, 4 mirrored top to
// bottom, 5 mirrored along the main diagonal, 6 turned a quarter clockwise,
// 7 mirrored along the other diagonal, 8 turned a quarter anticlockwise.
// exif is the content of the file's APP1 segment holding the Exif block (it
// begins "Exif\0\0"), or null. The tag is read as a SHORT, as the standard
// has it, or as a LONG, as some tools write it. Returns 1 without a block, for
// a damaged one, and for a tag of another type or outside 1..8.
int ExifOrientation(const unsigned char* exif, std::size_t size);
