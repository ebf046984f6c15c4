#pragma once

// libjpeg behind the JPEG picture. Included only by the platform's own .cpp files.

#include <cstddef>
#include <cstdint>
#include <memory>

class QImage;

// Headers declaring more pixels than this are refused before anything large is
// allocated (a few hundred bytes can declare 60000 x 60000).
constexpr std::uint64_t kMaxJpegPixels = std::uint64_t{1} << 28;

enum class JpegDecodeStep { HeaderOnly, WholeImage };

// What one run of the decoder reads and delivers.
struct JpegDecodeJob {
  const unsigned char* Data = nullptr; // a JPEG data stream of Size > 0 bytes
  std::size_t Size = 0;
  QImage* Image = nullptr; // WholeImage only: receives the picture
  std::int32_t Width = 0;  // from the header
  std::int32_t Height = 0;
};

// Parses the header of job.Data; WholeImage then decodes it at full size into
// *job.Image (Format_RGB32). Returns 0, or the libjpeg message code of the fatal
// error that stopped it; warnings are ignored. After a failure *job.Image holds
// what was decoded, the rest white, or is null when no image was allocated yet.
int RunJpegDecoder(JpegDecodeJob& job, JpegDecodeStep step);
