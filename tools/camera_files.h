// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// JPEG files as cameras, phones and editors write them, and the absurd ones a
// folder of photos may hold as well: an Exif orientation, a scan script of many
// scans, scans repeated by the thousand.

#include "tools/jpeg_writer.h"

#include <cstdint>
#include <vector>

// Where a viewer turning a width x height stored image upright by Exif
// orientation (1..8; anything else counts as 1) puts its pixel (x, y).
struct UprightPoint {
  int X;
  int Y;
};
UprightPoint UprightPlace(int orientation, int x, int y, int width, int height);

// The stored image that a viewer turning it upright by Exif orientation
// (1..8) shows as upright. Orientations 5 to 8 swap width and height.
RgbImage StoredForOrientation(const RgbImage& upright, int orientation);

// count photos of one upright 96 x 64 picture (red, green, blue and yellow
// quadrants from the top left), stored as a camera would for the Exif
// orientations 1, 2, ... 8, 1, ... in turn, the even ones in Motorola byte order.
std::vector<std::vector<std::uint8_t>> PhotosInEveryOrientation(int count);

// bytes with an Exif APP1 segment right after the start-of-image marker whose
// first IFD holds only the orientation tag (a SHORT), in Intel or Motorola byte order.
std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& bytes,
                                              int orientation, bool motorola = false);

// bytes with an APP1 segment of the given payload (which should begin
// "Exif\0\0" to be taken for Exif) right after the start-of-image marker.
std::vector<std::uint8_t> WithApp1Segment(const std::vector<std::uint8_t>& bytes,
                                          const std::vector<std::uint8_t>& payload);

// bytes with a segment of the given marker (0xE1 for APP1, 0xFE for a comment)
// and payload right after the first header segment of marker after (0xE0 for
// the JFIF block, 0xDB for a quantisation table), as editors move segments about.
std::vector<std::uint8_t> WithSegmentAfter(const std::vector<std::uint8_t>& bytes,
                                           std::uint8_t after, std::uint8_t marker,
                                           const std::vector<std::uint8_t>& payload);

// How the orientation tag holds its number: a SHORT as the standard has it, or
// a LONG as some tools write it.
enum class ExifNumber { Short, Long };

// The Exif payload WithExifOrientation inserts.
std::vector<std::uint8_t> ExifOrientationPayload(int orientation, bool motorola = false,
                                                 ExifNumber number = ExifNumber::Short);

// A progressive colour encoding with exactly scans scans (2 to 190): the DC
// coefficients of all three components in one, then the AC coefficients split
// into bands, as a hand-written scan script for jpegtran -scans would.
std::vector<std::uint8_t> EncodeJpegWithScans(const RgbImage& image, int scans);

// bytes (a progressive stream) with its last scan repeated copies more times
// before the end-of-image marker. libjpeg warns about the bogus progression
// and decodes on.
std::vector<std::uint8_t> RepeatLastScan(const std::vector<std::uint8_t>& bytes, int copies);
