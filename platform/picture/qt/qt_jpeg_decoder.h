// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// libjpeg behind the JPEG picture. Included only by the platform's own .cpp files.

#include <cstddef>
#include <cstdint>
#include <memory>

class QImage;

// Headers declaring more pixels than this are refused before anything large is
// allocated (a few hundred bytes can declare 60000 x 60000).
constexpr std::uint64_t kMaxJpegPixels = std::uint64_t{1} << 28;

// The work a decoding may do on its scans, in passes over all the image's
// blocks. A scan costs a pass over the blocks of its components, a refinement
// of AC coefficients 1 + (its band) / 8 passes, since libjpeg visits every
// coefficient of the band in every block. A file whose scans cost more is
// given up before the scan that would exceed it, with "JPEG-Fehler #16"
// (libjpeg's "invalid progressive parameters"). Baseline files cost one pass
// per component, camera and editor progressive files 15 to 19 (libjpeg's
// standard progression 18.45), hand-written scan scripts of about 100 scans 34
// to 42. Scans that add nothing still take libjpeg about 7 ns a block, 2 ms a
// pass at 12 megapixels: the limit holds such a file to about 1.6 times the
// decoding of a baseline photo of its size.
constexpr std::uint64_t kMaxJpegScanPasses = 64;

enum class JpegDecodeStep { HeaderOnly, WholeImage };

// What one run of the decoder reads and delivers.
struct JpegDecodeJob {
  const unsigned char* Data = nullptr; // a JPEG data stream of Size > 0 bytes
  std::size_t Size = 0;
  QImage* Image = nullptr; // WholeImage only: receives the picture
  // From the header, turned upright as the Exif orientation says.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  int Orientation = 1; // the Exif orientation, 1..8
  // Set when the image and the decoder's own buffers would not fit in memory
  // (MemoryRoom), or libjpeg found no memory; the image was then not allocated.
  bool OutOfMemory = false;
};

// Parses the header of job.Data and its Exif orientation; WholeImage then
// decodes it at full size, upright, into *job.Image (Format_RGB32). Returns 0,
// or the libjpeg message code of the fatal error that stopped it; warnings are
// ignored. After a failure *job.Image holds what was decoded, the rest white, or
// is null when no image was allocated yet.
int RunJpegDecoder(JpegDecodeJob& job, JpegDecodeStep step);
