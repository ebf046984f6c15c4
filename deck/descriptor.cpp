// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/descriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Descriptor::~Descriptor() {
  Close();
}

int Descriptor::Close() {
  if (fd_ < 0)
    return 0;
  int result = close(fd_) == 0 || errno == EINTR ? 0 : errno;
  fd_ = -1;
  return result;
}

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n < 0 ? errno : ENOSPC;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

TemporaryFile::TemporaryFile(const std::string& folder) : path_(folder + "/.tmp-XXXXXX") {
  int fd = mkostemp(path_.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    path_.clear();
    return;
  }
  fchmod(fd, 0644);
  fd_ = Descriptor(fd);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::move(other.path_)), error_(other.error_) {
  other.path_.clear();
}

TemporaryFile::~TemporaryFile() {
  fd_.Close();
  if (!path_.empty())
    unlink(path_.c_str());
}

int TemporaryFile::Commit(const std::string& path) {
  if (!fd_.Open())
    return error_ ? error_ : EBADF;
  // No fsync: every copy is checked before it is used, so a file cut by a
  // crash is made again rather than trusted.
  int error = fd_.Close();
  if (!error && rename(path_.c_str(), path.c_str()) != 0)
    error = errno;
  if (!error)
    path_.clear();
  return error;
}

int ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string folder = path.substr(0, path.find_last_of('/'));
  TemporaryFile file(folder.empty() ? "/" : folder);
  if (file.Error())
    return file.Error();
  if (int error = WriteAll(file.Get(), bytes.data(), bytes.size()))
    return error;
  return file.Commit(path);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Open())
    return false;
  bytes.clear();
  char block[1 << 16];
  for (;;) {
    ssize_t n = read(fd.Get(), block, sizeof block);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      return true;
    bytes.append(block, static_cast<std::size_t>(n));
  }
}

std::string ErrorText(int error) {
  return std::strerror(error);
}
