// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/rows.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

bool WriteRows(const std::string& path, const std::vector<BenchRow>& rows) {
  std::ofstream out(path, std::ios::trunc);
  out << std::setprecision(10);
  for (const BenchRow& row : rows) {
    out << row.Label << '\t' << row.Measured << '\t' << row.Against << '\t' << row.Unit << '\t'
        << row.Target << '\t' << row.Note << '\n';
  }
  return static_cast<bool>(out.flush());
}

void ReadRows(const std::string& path, std::vector<BenchRow>& rows) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      continue;
    }
    std::istringstream fields(line);
    BenchRow row;
    std::string measured, against, target;
    std::getline(fields, row.Label, '\t');
    std::getline(fields, measured, '\t');
    std::getline(fields, against, '\t');
    std::getline(fields, row.Unit, '\t');
    std::getline(fields, target, '\t');
    std::getline(fields, row.Note);
    try {
      row.Measured = std::stod(measured);
      row.Against = std::stod(against);
      row.Target = std::stod(target);
    } catch (const std::exception&) {
      row.Measured = row.Against = 0;
    }
    rows.push_back(row);
  }
}

namespace {

std::string Amount(double value, const std::string& unit) {
  if (value <= 0) {
    return "n/a";
  }
  char text[64];
  std::snprintf(text, sizeof text, value < 10 ? "%.3f %s" : "%.1f %s", value, unit.c_str());
  return text;
}

} // namespace

std::string FormatTable(const std::vector<BenchRow>& rows) {
  std::string table;
  char line[256];
  std::snprintf(line, sizeof line, "%-44s %12s %12s %6s %8s\n", "row", "measured", "against",
                "ratio", "target");
  table += line;
  int within = 0;
  for (const BenchRow& row : rows) {
    const bool ok = row.WithinTarget();
    within += ok ? 1 : 0;
    char ratio[32] = "n/a";
    if (row.Measured > 0 && row.Against > 0) {
      std::snprintf(ratio, sizeof ratio, "%.2f", row.Ratio());
    }
    char target[32];
    std::snprintf(target, sizeof target, "<= %.2f", row.Target);
    std::snprintf(line, sizeof line, "%-44s %12s %12s %6s %8s  %-4s", row.Label.c_str(),
                  Amount(row.Measured, row.Unit).c_str(), Amount(row.Against, row.Unit).c_str(),
                  ratio, target, ok ? "ok" : "MISS");
    table += line;
    table += row.Note.empty() ? "" : "  " + row.Note;
    while (table.back() == ' ') {
      table.pop_back();
    }
    table += '\n';
  }
  table += std::to_string(within) + " of " + std::to_string(rows.size()) + " rows within target\n";
  return table;
}
