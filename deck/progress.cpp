// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/progress.h"

#include "deck/language.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

std::string ProgressBar::Line(int done, int total, double seconds, int width) {
  char figures[96];
  double rate = seconds > 0 ? done / seconds : 0;
  if (done > 0 && done < total && rate > 0) {
    int left = static_cast<int>((total - done) / rate + 0.5);
    std::snprintf(figures, sizeof figures, "%d/%d  %.1f/s  %d:%02d %s", done, total, rate,
                  left / 60, left % 60, Say("übrig", "left").c_str());
  } else {
    std::snprintf(figures, sizeof figures, "%d/%d  %.1f/s", done, total, rate);
  }
  const std::string tail = figures;
  // The bar takes what the figures leave, "[", "] " included.
  int bar = std::min(40, width - static_cast<int>(tail.size()) - 3);
  if (bar < 5)
    return tail;
  int filled = total > 0 ? static_cast<int>(static_cast<long>(bar) * done / total) : bar;
  std::string line(1, '[');
  line.append(filled, '#').append(bar - filled, '.').append("] ").append(tail);
  return line;
}

void ProgressBar::Update(int done, int total) {
  if (!isatty(STDERR_FILENO))
    return;
  auto now = std::chrono::steady_clock::now();
  if (shown_ && done < total && now - drawn_ < std::chrono::milliseconds(100))
    return;
  drawn_ = now;
  winsize size{};
  int width = ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
  double seconds = std::chrono::duration<double>(now - start_).count();
  std::fprintf(stderr, "\r\033[K%s", Line(done, total, seconds, width - 1).c_str());
  std::fflush(stderr);
  shown_ = true;
}

void ProgressBar::Finish() {
  if (shown_)
    std::fprintf(stderr, "\r\033[K");
  shown_ = false;
}
