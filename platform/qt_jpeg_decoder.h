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

// Returns a big block to the system, or a small one to the heap.
struct BigBlockDeleter {
  std::size_t MappedLength = 0; // 0 for a block from the heap
  void operator()(unsigned char* block) const;
};
using BigBlock = std::unique_ptr<unsigned char[], BigBlockDeleter>;

// Memory for a picture's file data or pixels, not cleared; null when there is
// none. A block of 2 MiB or more is a mapping of its own that starts on a
// huge-page boundary, is marked for transparent huge pages and has its pages
// mapped at once (it is about to be filled whole): filling it then costs no page
// faults, and sampling a few pixels from each of many rows misses the TLB far
// less. The mapping ends with the bytes asked for, rounded up to 4 KiB, or to a
// whole huge page when the last one would be at least half used.
BigBlock AllocateBigBlock(std::size_t size);
