// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The least work of reading files whole into a process's own memory, in two
// parts, timed in a fresh child process: clearing fresh memory for all of them
// (one mapping, of huge pages or plain pages, mapped in one call) and copying
// the files into it. Any program that keeps the files' bytes pays both.

#include <string>
#include <vector>

struct BareRead {
  double ClearMs = 0; // 0 for both when the child failed
  double CopyMs = 0;
};

// Expects readable files. Reads them whole, one after the other, into one fresh
// mapping of huge pages or of plain pages, in a child process; changes nothing
// here. Throws std::runtime_error when no pipe can be made.
BareRead BareReadMs(const std::vector<std::string>& files, bool hugePages);
