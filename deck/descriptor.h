// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// A file descriptor owned by one object: closed when it goes.
class Descriptor {
public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  // Changes nothing but the descriptor's end: closes it. Returns 0 or the errno
  // of close (a delayed write error shows here).
  int Close();

private:
  int fd_ = -1;
};

// Expects fd open for writing. Writes all size bytes (a short write is
// retried); returns 0 or the errno, ENOSPC for a write that wrote nothing.
int WriteAll(int fd, const void* data, std::size_t size);

// A new file in a folder under a temporary name, renamed over its final name
// once complete; removed when dropped before that.
class TemporaryFile {
public:
  // Expects folder to exist. Creates the file (mode 0644); Error() tells why not.
  explicit TemporaryFile(const std::string& folder);
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  int Get() const { return fd_.Get(); }
  int Error() const { return error_; }
  // Expects the file complete. Closes it and renames it to path; returns 0 or the errno (the
  // temporary file is then removed).
  int Commit(const std::string& path);

private:
  Descriptor fd_;
  std::string path_;
  int error_ = 0;
};

// Replaces the file at path by bytes through a temporary file beside it, so
// that a reader meets the old file or the new one, never a part. Returns 0 or
// the errno.
int ReplaceFile(const std::string& path, std::string_view bytes);

// The whole content of the file at path; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// The name of the error, for messages: "No space left on device".
std::string ErrorText(int error);
