// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy worker whose decoder misbehaves on demand, for the pool's tests: it
// starts as zwikko-deck-worker does, sandbox and all, and copies every photo
// as the real one does, except a "photo" whose bytes are "crash" (it dies of
// a segmentation fault) or "hang" (it never answers).

#include "deck/sandbox.h"
#include "deck/worker.h"

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

bool Is(const void* data, std::size_t size, const char* word) {
  return size == std::strlen(word) && std::memcmp(data, word, size) == 0;
}

CopyResult Misbehave(const void* data, std::size_t size) {
  if (Is(data, size, "crash"))
    raise(SIGSEGV);
  if (Is(data, size, "hang")) {
    for (;;)
      pause();
  }
  return MakeCopyOfBytes(data, size);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGINT, SIG_IGN);
  StartImageLibrary(argv[0]);
  WarmUpDecoders();
  if (!EnterSandbox())
    return 4;
  _exit(ServeCopies(WorkerSocket, Misbehave, nullptr));
}
