// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_table FILE...: prints the rows that the benchmark programs wrote
// as one table.

#include "bench/rows.h"

#include <cstdio>

int main(int argc, char** argv) {
  std::vector<BenchRow> rows;
  for (int i = 1; i < argc; ++i) {
    ReadRows(argv[i], rows);
  }
  std::fputs(FormatTable(rows).c_str(), stdout);
  return 0;
}
