// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The runtime library's exceptions, conversions, folders and file search.

#include <cstdint>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

// "Datei <name> kann nicht geöffnet werden"
class EFOpenError : public Exception {
public:
  explicit EFOpenError(const std::string& fileName)
      : Exception("Datei " + fileName + " kann nicht geöffnet werden") {}
};

// Too little memory for what was asked: "Zu wenig Arbeitsspeicher". Every
// std::bad_alloc that reaches the error box is shown as this.
class EOutOfMemory : public Exception {
public:
  EOutOfMemory() : Exception("Zu wenig Arbeitsspeicher") {}
};

std::string IntToStr(std::int64_t value);

// Makes folder the process's current folder; on failure does nothing and says nothing.
void ChDir(const std::string& folder);

// Makes folder the process's current folder; false when it cannot, the old
// one staying current.
bool SetCurrentDir(const std::string& folder);

// True when the entries of folder can be listed.
bool DirectoryReadable(const std::string& folder);

// The full path of the running program's file, from the operating system.
std::string ProgramFilePath();

// Splits a path into its drive part (empty: there are no drive letters here)
// and its folder part (up to and including the last '/', or empty).
void SplitPath(const std::string& path, std::string& drive, std::string& folder);

// One entry delivered by the file search.
struct TSearchRec {
  std::string Name; // the entry's name, without folder
  std::int64_t Size = 0;
  // The search in progress; owned by FindFirst/FindNext/FindClose.
  void* FindHandle = nullptr;
  std::string Pattern;
};

// Searches the current folder for names matching pattern ('*' and '?', letter
// case ignored). Attribute 0 delivers regular files only: folders, hidden
// entries (names beginning with '.') and anything that is not a regular file
// (FIFOs, devices, sockets, links to them) are skipped. 0 means an entry was
// delivered into rec; when nothing matches the search is already ended.
int FindFirst(const std::string& pattern, int attributes, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
