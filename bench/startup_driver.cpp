// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_driver [paint|faces|flip] [ARGUMENTS]: the program's own
// start-up (the window class, its construction from the form description, the
// picture loading), given the program's ARGUMENTS ("--fit", a folder), run up
// to the end of its first paint; with "faces" it then draws the
// face of every picture, with "flip" the face of picture 0 alone, timed: the
// process's first decode. Prints "painted <CLOCK_MONOTONIC ns> peak_kb <VmHWM>",
// after a flip " flip_ns <ns of the drawing> file <picture 0's file>", and ends.
// A copy of it lies in a folder of pictures, as the program would.

#include "app/Unit1.h"
#include "app/command_line.h"
#include "bench/monotonic.h"
#include "pictures/picture_set.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/dialogs_testing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The peak resident set of this process, in KiB; 0 when it cannot be read.
long long PeakKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  long long peak = 0;
  char line[256];
  while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %lld kB", &peak) == 1) {
      break;
    }
  }
  if (status != nullptr) {
    std::fclose(status);
  }
  return peak;
}

// The first paint has run once the border of the first face-down card is black.
bool FirstPaintDone() {
  return Form1->Canvas().Pixel(Form1->Layout.CardX(0), Form1->Layout.CardY(0)) == clBlack &&
         Form1->Layout.CellSize > 0;
}

// The file of picture 0: the first entry of the current folder that the
// program's search for "*.jpg" delivers (directory order, letter case
// ignored, hidden entries and folders skipped).
std::string FirstPictureFile() {
  DIR* dir = opendir(".");
  std::string name;
  while (dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    const std::size_t length = std::strlen(entry->d_name);
    struct stat info {};
    if (entry->d_name[0] != '.' && length >= 4 &&
        strcasecmp(entry->d_name + length - 4, ".jpg") == 0 && stat(entry->d_name, &info) == 0 &&
        S_ISREG(info.st_mode)) {
      name = entry->d_name;
      break;
    }
  }
  if (dir != nullptr) {
    closedir(dir);
  }
  return name;
}

} // namespace

int main(int argc, char** argv) {
  const bool faces = argc > 1 && std::strcmp(argv[1], "faces") == 0;
  const bool flip = argc > 1 && std::strcmp(argv[1], "flip") == 0;
  const CommandLine line =
      ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 2), argv + argc));
  if (line.What != CommandLine::Action::Play) {
    std::fputs("zwikko_bench_driver: only the program's arguments for play are taken\n", stderr);
    return 2;
  }
  // The shortfall message of a folder without pictures must not wait for a click.
  SetMessageBoxHook([](TMessageBoxKind, const std::string&, const std::string&) {});
  try {
    Application->Initialize();
    Application->CreateForm(Form1, line.Play);
    for (int round = 0; round < 1000 && !FirstPaintDone(); ++round) {
      Application->ProcessMessages();
    }
    if (!FirstPaintDone()) {
      std::fputs("zwikko_bench_driver: the window was never painted\n", stderr);
      return 1;
    }
    const long long painted = MonotonicNs();
    if (faces) {
      for (std::int32_t k = 0; k < PairCount; ++k) {
        Form1->DrawCardFace(Form1->Layout.CardX(k % BoardSize), Form1->Layout.CardY(k / BoardSize),
                            k);
      }
    }
    if (flip) {
      const long long started = MonotonicNs();
      Form1->DrawCardFace(Form1->Layout.CardX(0), Form1->Layout.CardY(0), 0);
      const long long drawn = MonotonicNs();
      std::printf("painted %lld peak_kb %lld flip_ns %lld file %s\n", painted, PeakKb(),
                  drawn - started, FirstPictureFile().c_str());
    } else {
      std::printf("painted %lld peak_kb %lld\n", painted, PeakKb());
    }
    std::fflush(stdout);
  } catch (const Exception& e) {
    std::fprintf(stderr, "zwikko_bench_driver: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
