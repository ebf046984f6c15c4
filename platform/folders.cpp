// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/folders.h"

#include <cstddef>
#include <dirent.h>
#include <unistd.h>
#include <vector>

void ChDir(const std::string& folder) {
  // A folder that cannot be made current leaves the old one current, silently.
  [[maybe_unused]] const int ignored = chdir(folder.c_str());
}

bool SetCurrentDir(const std::string& folder) {
  return !folder.empty() && chdir(folder.c_str()) == 0;
}

bool DirectoryReadable(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  closedir(dir);
  return true;
}

std::string ProgramFilePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return {};
    }
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

void SplitPath(const std::string& path, std::string& drive, std::string& folder) {
  drive.clear();
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
