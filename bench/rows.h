#pragma once

// One line of the benchmark table: a measurement set against the physical work
// it stands for, and the largest ratio we accept.

#include <string>
#include <vector>

struct BenchRow {
  std::string Label;
  double Measured = 0; // 0 when the measurement could not be taken
  double Against = 0;
  std::string Unit;  // of both numbers: "ms" or "MB"
  double Target = 0; // the ratio Measured / Against must not exceed it

  double Ratio() const { return Against > 0 ? Measured / Against : 0; }
  bool WithinTarget() const { return Measured > 0 && Against > 0 && Ratio() <= Target; }
};

// Writes the rows as tab-separated lines, replacing the file. False on failure.
bool WriteRows(const std::string& path, const std::vector<BenchRow>& rows);

// Appends the rows of a file written by WriteRows; lines it cannot read become
// rows without a measurement.
void ReadRows(const std::string& path, std::vector<BenchRow>& rows);

// The table: one row per line with measured, against, ratio, target and
// ok/MISS, then "N of M rows within target".
std::string FormatTable(const std::vector<BenchRow>& rows);
