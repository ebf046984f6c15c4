// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// copy_one PATH: makes the copy of one file within 2 GiB of address space and
// 60 seconds of time (the memory limit not under AddressSanitizer). Exit code 0 for a copy, 10 +
// the refusal otherwise; a signal if the limits were hit.

#include "deck/copy.h"

#include <sys/resource.h>
#include <unistd.h>

// AddressSanitizer reserves terabytes of address space for itself: the limit
// on it holds in the ordinary build only.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
#ifndef UNDER_ADDRESS_SANITIZER
  rlimit memory{2ull << 30, 2ull << 30};
  setrlimit(RLIMIT_AS, &memory);
#endif
  alarm(60);
  StartImageLibrary(argv[0]);
  CopyResult copy = MakeCopy(argv[1]);
  return copy.Made ? 0 : 10 + static_cast<int>(copy.Why);
}
