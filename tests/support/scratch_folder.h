// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tools/jpeg_writer.h"

#include <filesystem>
#include <string>

// A fresh temporary folder, removed with everything in it when the object goes.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes text (or any bytes) to a file in the folder.
  void WriteText(const std::string& name, const std::string& text) const;

private:
  std::filesystem::path path_;
};

// The folder that is current while the object lives; the old one comes back after.
class CurrentFolder {
public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();

private:
  std::filesystem::path previous_;
};
