// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_flip_watch X Y SIZE: a press as a player makes it, timed to what
// the screen shows. Presses the middle of the square SIZE x SIZE at (X, Y) of
// the screen (a card's face area) with the X server's own input, then reads the
// square back from the screen until nine in ten of its pixels have changed.
// Prints "flip_ms <milliseconds from the press to that screen>" and ends;
// exit code 1 when nothing changed within 20 s.

#include "bench/monotonic.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double MonotonicMs() {
  return static_cast<double>(MonotonicNs()) / 1e6;
}

// Every fourth pixel of every fourth row of the square, as the screen shows it now.
std::vector<unsigned long> Sample(Display* display, int x, int y, int size) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(size),
                            static_cast<unsigned>(size), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return pixels;
  }
  for (int row = 0; row < size; row += 4) {
    for (int column = 0; column < size; column += 4) {
      pixels.push_back(XGetPixel(image, column, row));
    }
  }
  XDestroyImage(image);
  return pixels;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s X Y SIZE\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), size = std::atoi(argv[3]);
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display == nullptr || size < 4 ||
      !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fputs("zwikko_bench_flip_watch: no display with the XTEST extension\n", stderr);
    return 2;
  }
  const std::vector<unsigned long> before = Sample(display, x, y, size);
  XTestFakeMotionEvent(display, -1, x + size / 2, y + size / 2, CurrentTime);
  XSync(display, False);
  // The pointer settles before the press, as a player's hand would.
  const timespec settle{0, 100 * 1000 * 1000};
  nanosleep(&settle, nullptr);
  const double pressed = MonotonicMs();
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  double shown = 0;
  while (MonotonicMs() - pressed < 20000) {
    const std::vector<unsigned long> now = Sample(display, x, y, size);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
      changed += now[i] != before[i];
    }
    if (!now.empty() && changed * 10 >= now.size() * 9) {
      shown = MonotonicMs();
      break;
    }
  }
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
  if (shown == 0) {
    std::fputs("zwikko_bench_flip_watch: the square did not change\n", stderr);
    return 1;
  }
  std::printf("flip_ms %.1f\n", shown - pressed);
  return 0;
}
