// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Byte-level changes to JPEG files that libjpeg's writer cannot make: an Exif
// orientation, and scans that carry nothing new. They expect files as our
// writer makes them (start-of-image first, end-of-image last, colour
// components numbered 1 to 3).

#include <cstdint>
#include <vector>

// Inserts right after the start-of-image marker an Exif APP1 segment whose
// first image directory holds one entry, Orientation (1..8). Returns false,
// leaving jpeg alone, when it does not begin with a start-of-image marker.
bool AddExifOrientation(std::vector<std::uint8_t>& jpeg, int orientation);

// Inserts before the end-of-image marker of a progressive file one Huffman
// table and count scans of the AC coefficients of component 3 that code
// nothing but end-of-band runs over its blocks (blocks: its 8 x 8 block count,
// which the runs must cover). A decoder reads every one of them and ends with
// the image it had. Returns false, leaving jpeg alone, when it does not end
// with an end-of-image marker.
bool AddEmptyScans(std::vector<std::uint8_t>& jpeg, int blocks, int count);
