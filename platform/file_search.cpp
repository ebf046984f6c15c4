// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_search.h"

#include <cerrno>
#include <cstddef>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The result of a search that delivered nothing (more).
constexpr int NoMoreFiles = ENOENT;

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the UTF-8 character starting at text[i] (1 for a stray byte).
std::size_t CharLength(const std::string& text, std::size_t i) {
  std::size_t end = i + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    ++end;
  }
  return end - i;
}

// True when name matches pattern: '*' any run of characters, '?' one character,
// everything else itself with ASCII letter case ignored.
bool Matches(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharLength(name, n);
    } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      starN += CharLength(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

// Reads entries until one is a visible regular file (links followed) matching
// rec.Pattern, and delivers it; 0 when one was found.
int DeliverNext(TSearchRec& rec) {
  auto* dir = static_cast<DIR*>(rec.FindHandle);
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || !Matches(rec.Pattern, name)) {
      continue;
    }
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    rec.Name = name;
    return 0;
  }
  return NoMoreFiles;
}

} // namespace

int FindFirst(const std::string& pattern, TSearchRec& rec) {
  FindClose(rec);
  rec.Pattern = pattern;
  DIR* dir = opendir(".");
  if (!dir) {
    return NoMoreFiles;
  }
  rec.FindHandle = dir;
  return FindNext(rec);
}

int FindNext(TSearchRec& rec) {
  if (!rec.FindHandle) {
    return NoMoreFiles;
  }
  const int result = DeliverNext(rec);
  if (result != 0) {
    FindClose(rec);
  }
  return result;
}

void FindClose(TSearchRec& rec) {
  if (rec.FindHandle) {
    closedir(static_cast<DIR*>(rec.FindHandle));
    rec.FindHandle = nullptr;
  }
}
