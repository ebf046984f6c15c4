// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The search of the current folder for files whose names match a pattern.

#include <string>

// One entry delivered by the file search.
struct TSearchRec {
  std::string Name; // the entry's name, without folder
  // The search in progress; owned by FindFirst/FindNext/FindClose.
  void* FindHandle = nullptr;
  std::string Pattern;
};

// Searches the current folder for names matching pattern ('*' and '?', letter
// case ignored). Delivers regular files only: folders, hidden entries (names
// beginning with '.') and anything that is not a regular file (FIFOs, devices,
// sockets, links to them) are skipped. 0 means an entry was delivered into rec;
// when nothing matches the search is already ended.
int FindFirst(const std::string& pattern, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
