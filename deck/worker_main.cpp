// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko-deck-worker MEMORY_BYTES PARENT: the deck's copy worker, started by
// zwikko-deck alone. It makes the copies of the photos handed to it over
// descriptor 3, within MEMORY_BYTES of address space and inside the sandbox,
// and ends with its parent.

#include "deck/address_sanitizer.h"
#include "deck/sandbox.h"
#include "deck/worker.h"

#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

extern WorkerPage* WatchedPage;

namespace {

#ifdef ZWIKKO_ADDRESS_SANITIZER
constexpr bool LimitsAddressSpace = false;
#else
constexpr bool LimitsAddressSpace = true;
#endif

WorkerPage* MapPage() {
  void* page = mmap(nullptr, sizeof(WorkerPage), PROT_READ | PROT_WRITE, MAP_SHARED,
                    WorkerPageDescriptor, 0);
  return page == MAP_FAILED ? nullptr : static_cast<WorkerPage*>(page);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != static_cast<pid_t>(std::atoll(argv[2])))
    return 2;
  // Ctrl-C on the terminal is the deck's to answer: it ends its workers.
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  // One arena: every thread's own would take 64 MiB of the address space.
  mallopt(M_ARENA_MAX, 1);
  WatchedPage = MapPage();
  if (LimitsAddressSpace && !LimitAddressSpace(std::atoll(argv[1])))
    return 3;
  StartImageLibrary(argv[0]);
  WarmUpDecoders();
  if (!EnterSandbox())
    return 4;
  int code = ServeCopies(WorkerSocket, MakeCopyOfBytes, WatchedPage);
  // Straight out: nothing is left to write, and leak checks at exit would
  // need the files the sandbox keeps closed.
  _exit(code);
}
