// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// copy_one PATH: makes the copy of one file within 2 GiB of address space and
// 60 seconds of time. Exit code 0 for a copy, 10 + the refusal otherwise; a
// signal if the limits were hit.

#include "deck/copy.h"

#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  rlimit memory{2ull << 30, 2ull << 30};
  setrlimit(RLIMIT_AS, &memory);
  alarm(60);
  StartImageLibrary(argv[0]);
  CopyResult copy = MakeCopy(argv[1]);
  return copy.Made ? 0 : 10 + static_cast<int>(copy.Why);
}
