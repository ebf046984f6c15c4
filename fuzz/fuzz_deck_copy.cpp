// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: every input is a file found in a photo library, handed to
// the copy worker's step as the worker takes it: the photo on a descriptor,
// the copy to another, through the function the worker calls. It must either
// refuse the photo (as empty, no photo, too large or damaged) or write a
// baseline JPEG copy of at most 1024 pixels on its long side, of the size it
// reports. Anything else (a crash, a hang, a grab for memory, a copy of the
// wrong size, a report no worker gives) is a finding.

#include "deck/worker.h"
#include "deck/workers.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <vips/vips8>

namespace {

int FileOf(const std::uint8_t* data, std::size_t size) {
  int fd = memfd_create("photo", MFD_CLOEXEC);
  if (fd < 0 || (size && write(fd, data, size) != static_cast<ssize_t>(size)) ||
      lseek(fd, 0, SEEK_SET) != 0)
    std::abort();
  return fd;
}

std::vector<unsigned char> Contents(int fd) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
  if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  StartImageLibrary((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int photo = FileOf(data, size);
  int copy = FileOf(nullptr, 0);
  WorkerPage page{};
  WorkerReport report = CopyBetween(photo, copy, MakeCopyOfBytes, &page);
  std::vector<unsigned char> jpeg = Contents(copy);
  close(photo);
  close(copy);
  const auto fault = static_cast<CopyFault>(report.Fault);
  if (fault == CopyFault::Refused) {
    if (report.Why == static_cast<std::uint8_t>(Refusal::None) ||
        report.Why > static_cast<std::uint8_t>(Refusal::Damaged) || !jpeg.empty())
      std::abort();
    return 0;
  }
  if (fault != CopyFault::None || report.Width < 1 || report.Height < 1 ||
      report.Width > CopyLongSide || report.Height > CopyLongSide || jpeg.empty())
    std::abort();
  vips::VImage made = vips::VImage::new_from_buffer(jpeg.data(), jpeg.size(), "");
  if (made.width() != report.Width || made.height() != report.Height || made.bands() != 3)
    std::abort();
  return 0;
}
