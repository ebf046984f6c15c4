// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One line of the benchmark table: a measurement set against the least work
// that the behaviour measured demands, and the largest ratio we accept.

#include <string>
#include <utility>
#include <vector>

struct BenchRow {
  BenchRow() = default;
  BenchRow(std::string label, double measured, double against, std::string unit, double target,
           std::string note = "")
      : Label(std::move(label)), Measured(measured), Against(against), Unit(std::move(unit)),
        Target(target), Note(std::move(note)) {}

  std::string Label;
  double Measured = 0; // 0 when the measurement could not be taken
  double Against = 0;
  std::string Unit;  // of both numbers: "ms" or "MB"
  double Target = 0; // the ratio Measured / Against must not exceed it
  std::string Note;  // printed after the verdict, e.g. ratios against other work

  double Ratio() const { return Against > 0 ? Measured / Against : 0; }
  bool WithinTarget() const { return Measured > 0 && Against > 0 && Ratio() <= Target; }
};

// Writes the rows as tab-separated lines, replacing the file. False on failure.
bool WriteRows(const std::string& path, const std::vector<BenchRow>& rows);

// Appends the rows of a file written by WriteRows; lines it cannot read become
// rows without a measurement.
void ReadRows(const std::string& path, std::vector<BenchRow>& rows);

// The table: one row per line with measured, against, ratio, target, ok/MISS
// and the note, then "N of M rows within target".
std::string FormatTable(const std::vector<BenchRow>& rows);
