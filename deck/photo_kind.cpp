// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/photo_kind.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

bool StartsWith(const unsigned char* start, std::size_t size, const char* magic, std::size_t length,
                std::size_t at = 0) {
  return size >= at + length && std::memcmp(start + at, magic, length) == 0;
}

// The brands of an ISO base media file that hold a still picture; a video
// ("qt  ", "isom", "mp42", "avc1" …) or a picture sequence is none of them.
bool IsStillBrand(const unsigned char* brand) {
  for (const char* still : {"heic", "heix", "heim", "heis", "mif1", "mif2", "avif", "avio"}) {
    if (std::memcmp(brand, still, 4) == 0)
      return true;
  }
  return false;
}

} // namespace

FileKind FileKindOf(const unsigned char* start, std::size_t size) {
  if (size == 0)
    return FileKind::Empty;
  const bool photo =
      StartsWith(start, size, "\xff\xd8\xff", 3) ||                                    // JPEG
      StartsWith(start, size, "\x89PNG\r\n\x1a\n", 8) ||                               // PNG
      (StartsWith(start, size, "RIFF", 4) && StartsWith(start, size, "WEBP", 4, 8)) || // WebP
      StartsWith(start, size, "II*\0", 4) || StartsWith(start, size, "MM\0*", 4) ||    // TIFF
      StartsWith(start, size, "\xff\x0a", 2) ||                                        // JPEG XL
      StartsWith(start, size, "\0\0\0\x0cJXL \r\n\x87\n", 12) ||                       // in a box
      (StartsWith(start, size, "ftyp", 4, 4) && size >= 12 && IsStillBrand(start + 8));
  return photo ? FileKind::Photo : FileKind::NotAPhoto;
}

FileKind FileKindOfDescriptor(int fd, std::int64_t length, int& error) {
  unsigned char start[KindBytes];
  const std::size_t wanted =
      length > 0 && length < static_cast<std::int64_t>(sizeof start) ? length : sizeof start;
  std::size_t size = 0;
  while (size < wanted) {
    ssize_t n = read(fd, start + size, wanted - size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      error = errno;
      return FileKind::NotAPhoto;
    }
    if (n == 0)
      break;
    size += static_cast<std::size_t>(n);
  }
  return FileKindOf(start, size);
}
