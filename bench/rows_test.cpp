// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/rows.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

struct Verdict {
  double Measured;
  double Against;
  bool Within;
};

// The ratio decides, the target itself is within, and a row that lacks
// either number can never pass.
TEST(BenchRowTest, WithinTargetOnlyWithBothNumbersAndRatioUpToTarget) {
  const Verdict cases[] = {
      {10.0, 10.0, true}, {15.0, 10.0, true}, {15.01, 10.0, false},
      {0.0, 10.0, false}, {10.0, 0.0, false}, {0.0, 0.0, false},
  };
  for (const Verdict& c : cases) {
    const BenchRow row{"row", c.Measured, c.Against, "ms", 1.5};
    EXPECT_EQ(row.WithinTarget(), c.Within) << c.Measured << " against " << c.Against;
  }
}

TEST(BenchRowTest, RowsSurviveTheirFileAndBrokenLinesBecomeMisses) {
  ScratchFolder folder;
  const std::string path = folder.File("rows.tsv");
  const std::vector<BenchRow> written = {
      {"first face, 12 MP", 86.125, 83.9, "ms", 1.1},
      {"full repaint, 4K", 4.72, 4.1, "ms", 1.25, "vs one fill 3.70, surface at ratio 1"}};
  ASSERT_TRUE(WriteRows(path, written));
  std::vector<BenchRow> read;
  ReadRows(path, read);
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Label, written[i].Label);
    EXPECT_DOUBLE_EQ(read[i].Measured, written[i].Measured);
    EXPECT_DOUBLE_EQ(read[i].Against, written[i].Against);
    EXPECT_EQ(read[i].Unit, written[i].Unit);
    EXPECT_DOUBLE_EQ(read[i].Target, written[i].Target);
    EXPECT_EQ(read[i].Note, written[i].Note);
  }

  folder.WriteText("broken.tsv", "start-up\tfast\t\tms\n");
  ReadRows(folder.File("broken.tsv"), read);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_FALSE(read[2].WithinTarget());
}

// The line of the table that names label.
std::string LineOf(const std::string& table, const std::string& label) {
  const std::size_t start = table.find(label);
  return start == std::string::npos ? "" : table.substr(start, table.find('\n', start) - start);
}

TEST(BenchRowTest, TableMarksEachRowAndCountsThoseWithinTarget) {
  const std::string table =
      FormatTable({{"later faces", 0.045, 0.032, "ms", 1.5},
                   {"full repaint, 4K", 8.2, 2.4, "ms", 3.0, "vs one fill 6.41"},
                   {"start-up", 0, 31.3, "ms", 1.3}});
  const std::string later = LineOf(table, "later faces");
  EXPECT_NE(later.find("1.41"), std::string::npos) << later;
  EXPECT_TRUE(later.ends_with(" ok")) << later;
  const std::string repaint = LineOf(table, "full repaint, 4K");
  EXPECT_NE(repaint.find("3.42"), std::string::npos) << repaint;
  EXPECT_TRUE(repaint.ends_with("MISS  vs one fill 6.41")) << repaint;
  const std::string startup = LineOf(table, "start-up");
  EXPECT_NE(startup.find("n/a"), std::string::npos) << startup;
  EXPECT_TRUE(startup.ends_with("MISS")) << startup;
  EXPECT_TRUE(table.ends_with("1 of 3 rows within target\n")) << table;
}

} // namespace
