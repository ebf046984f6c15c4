// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: every input is a file found in a photo library. The deck
// tool's copy maker must either refuse it (as empty, no photo, too large or
// damaged) or make a baseline JPEG copy of at most 1024 pixels on its long
// side, of the size it reports. Anything else (a crash, a hang, a grab for
// memory, a copy of the wrong size) is a finding.

#include "deck/copy.h"

#include <cstdint>
#include <cstdlib>
#include <vips/vips8>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  StartImageLibrary((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CopyResult copy = MakeCopyOfBytes(data, size);
  if (!copy.Made) {
    if (copy.Why == Refusal::None)
      std::abort();
    return 0;
  }
  if (copy.Width < 1 || copy.Height < 1 || copy.Width > CopyLongSide ||
      copy.Height > CopyLongSide || copy.Jpeg.empty())
    std::abort();
  vips::VImage made = vips::VImage::new_from_buffer(copy.Jpeg.data(), copy.Jpeg.size(), "");
  if (made.width() != copy.Width || made.height() != copy.Height || made.bands() != 3)
    std::abort();
  return 0;
}
