// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/search.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct Walk {
  bool Flat;
  SearchResult Result;
  std::set<FolderId> Seen;
  std::vector<FolderId> Ancestors;

  void Folder(const std::string& path, const std::string& relative) {
    std::optional<std::vector<std::string>> names = FolderNames(path);
    if (!names) {
      Result.Skips.push_back({relative, Skipped::Why::UnreadableFolder});
      return;
    }
    for (const std::string& name : *names) {
      if (name[0] == '.')
        continue;
      std::string child = path + "/" + name;
      std::string child_relative = relative.empty() ? name : relative + "/" + name;
      struct stat info {};
      if (stat(child.c_str(), &info) != 0) {
        if (errno == ENAMETOOLONG)
          Result.Skips.push_back({child_relative, Skipped::Why::NameTooLong});
        continue; // else a broken link, or gone since the listing
      }
      if (S_ISREG(info.st_mode)) {
        File(child, child_relative, info);
      } else if (S_ISDIR(info.st_mode) && !Flat) {
        FolderId id{info.st_dev, info.st_ino};
        if (std::find(Ancestors.begin(), Ancestors.end(), id) != Ancestors.end()) {
          Result.Skips.push_back({child_relative, Skipped::Why::LinkLoop});
        } else if (Seen.insert(id).second) {
          Ancestors.push_back(id);
          Folder(child, child_relative);
          Ancestors.pop_back();
        }
      }
    }
  }

  void File(const std::string& path, const std::string& relative, const struct stat& info) {
    Result.Files.push_back(
        {path, relative, static_cast<std::int64_t>(info.st_size),
         static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
         static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)});
  }
};

} // namespace

std::optional<std::vector<std::string>> FolderNames(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir)
    return std::nullopt;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

SearchResult SearchFolder(const std::string& folder, bool flat) {
  Walk walk{flat, {}, {}, {}};
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    walk.Seen.insert({info.st_dev, info.st_ino});
    walk.Ancestors.push_back({info.st_dev, info.st_ino});
  }
  walk.Folder(folder, "");
  std::sort(walk.Result.Files.begin(), walk.Result.Files.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.Relative < b.Relative; });
  return walk.Result;
}
