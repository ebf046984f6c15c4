// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_deck_driver: the game started on the pictures in its own folder
// (a copy of it lies there) up to its first paint, then every face drawn once,
// as a game uncovers them. Prints "flip_ns <the first face's drawing, ns>
// peak_kb <VmHWM after all faces>" and ends.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <cstdio>
#include <ctime>

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

long long PeakKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  long long peak = 0;
  char line[256];
  while (status && std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %lld kB", &peak) == 1)
      break;
  }
  if (status)
    std::fclose(status);
  return peak;
}

bool Painted() {
  return Form1->CellSize > 0 && Form1->Canvas().Pixel(Form1->CardX(0), Form1->CardY(0)) == clBlack;
}

} // namespace

int main() {
  SetMessageBoxHook([](TMessageBoxKind, const std::string&, const std::string&) {});
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    for (int round = 0; round < 1000 && !Painted(); ++round)
      Application->ProcessMessages();
    if (!Painted()) {
      std::fputs("zwikko_bench_deck_driver: the window was never painted\n", stderr);
      return 1;
    }
    const long long before = MonotonicNs();
    Form1->DrawCardFace(Form1->CardX(0), Form1->CardY(0), 0);
    const long long flip = MonotonicNs() - before;
    for (std::int32_t k = 1; k < PairCount; ++k)
      Form1->DrawCardFace(Form1->CardX(k % BoardSize), Form1->CardY(k / BoardSize), k);
    std::printf("flip_ns %lld peak_kb %lld\n", flip, PeakKb());
  } catch (const Exception& e) {
    std::fprintf(stderr, "zwikko_bench_deck_driver: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
