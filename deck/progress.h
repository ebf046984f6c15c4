// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>

// The one-line progress bar of a run on a terminal: copies made of all, the
// rate, and the time left at that rate.
class ProgressBar {
public:
  // The line drawn for done of total after seconds, width characters at most.
  static std::string Line(int done, int total, double seconds, int width);

  // Draws on standard error, at most ten times a second and at the end.
  void Update(int done, int total);
  // Clears the line, if one was drawn.
  void Finish();

private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_{};
  bool shown_ = false;
};
