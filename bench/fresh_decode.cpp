// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_fresh_decode FILE: the least work of a picture's first drawing
// as a fresh process meets it. Reads FILE whole, then decodes it with libjpeg
// alone into a fresh mapping of plain pages mapped at once (as the program
// prepares its pixels), the process's first decode.
// Prints "decoded_ns <nanoseconds of the decode>" and ends.

#include "bench/bare_decode.h"
#include "bench/monotonic.h"
#include "bench/photos.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  try {
    const std::vector<std::uint8_t> data = ReadWholeFile(argv[1]);
    const long long started = MonotonicNs();
    const BareImage image = BareDecode(data, BareMemory::Mapping);
    const long long decoded = MonotonicNs();
    std::printf("decoded_ns %lld\n", decoded - started);
    return image.Width > 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zwikko_bench_fresh_decode: %s\n", e.what());
    return 1;
  }
}
