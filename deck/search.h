// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A file found in a photo folder, with what tells whether it changed.
struct FoundFile {
  std::string Path;     // absolute
  std::string Relative; // to the folder searched, as reported
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0; // modification time in nanoseconds
  std::uint64_t Device = 0, Inode = 0;
};

// Something found that was skipped: a folder that cannot be read, a link back
// into its own folders, a file that cannot be read (told when it is opened), a
// path too long to open.
struct Skipped {
  enum class Why { UnreadableFolder, LinkLoop, UnreadableFile, NameTooLong };
  std::string Relative;
  Why Reason;
};

struct SearchResult {
  std::vector<FoundFile> Files; // sorted by Relative
  std::vector<Skipped> Skips;   // in the order met
};

// Expects an absolute path to a readable folder. Collects its regular files,
// readable or not (through symbolic links too), and, unless flat, those of its
// subfolders at any depth. Names that begin with "." are passed over; a folder reached twice (a
// link to a folder already searched) is searched once, and a link to one of
// its own ancestors is reported as a loop, never followed. Reads no file.
SearchResult SearchFolder(const std::string& folder, bool flat);

// The names in folder, sorted, without "." and ".."; none when it cannot be
// listed.
std::optional<std::vector<std::string>> FolderNames(const std::string& folder);
