// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/progress.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
  const char* Name;
  int Done, Total;
  double Seconds;
  int Width;
  const char* Expected;
};

class ProgressLineTest : public testing::TestWithParam<LineCase> {};

// Count, rate and time left, the bar in the room the figures leave.
TEST_P(ProgressLineTest, Line) {
  setenv("LANG", "C", 1);
  const LineCase& c = GetParam();
  EXPECT_EQ(ProgressBar::Line(c.Done, c.Total, c.Seconds, c.Width), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTest,
    testing::Values(
        LineCase{"nothing_done", 0, 400, 0.0, 80,
                 "[........................................] 0/400  0.0/s"},
        LineCase{"a_quarter_done", 100, 400, 4.0, 80,
                 "[##########..............................] 100/400  25.0/s  0:12 left"},
        LineCase{"ten_seconds_left", 90, 1000, 1.0, 80,
                 "[###.....................................] 90/1000  90.0/s  0:10 left"},
        LineCase{"narrow_bar", 300, 4000, 10.0, 50,
                 "[#...................] 300/4000  30.0/s  2:03 left"},
        LineCase{"all_done", 400, 400, 8.0, 80,
                 "[########################################] 400/400  50.0/s"},
        LineCase{"no_room_for_the_bar", 100, 400, 4.0, 30, "100/400  25.0/s  0:12 left"}),
    [](const auto& entry) { return std::string(entry.param.Name); });

} // namespace
