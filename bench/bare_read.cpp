// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_read.h"

#include "bench/monotonic.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Maps fresh memory for total bytes, all at once; null when it fails.
unsigned char* MapCleared(std::size_t total, bool hugePages) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  void* raw =
      mmap(nullptr, total + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return nullptr;
  }
  auto* block = reinterpret_cast<unsigned char*>(
      (reinterpret_cast<std::uintptr_t>(raw) + kHuge - 1) / kHuge * kHuge);
  madvise(block, total, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  madvise(block, total, MADV_POPULATE_WRITE);
  return block;
}

// Runs in the child: writes the three moments to fd and ends.
[[noreturn]] void TimeBareRead(const std::vector<std::string>& files, bool hugePages, int fd) {
  std::size_t total = 0;
  for (const std::string& file : files) {
    total += fs::file_size(file);
  }
  total = (total + 4095) / 4096 * 4096;
  std::int64_t times[3] = {MonotonicNs(), 0, 0};
  unsigned char* block = MapCleared(total, hugePages);
  if (block == nullptr) {
    _exit(1);
  }
  times[1] = MonotonicNs();
  std::size_t at = 0;
  for (const std::string& file : files) {
    const int in = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = 0;
    while (in >= 0 && (n = read(in, block + at, total - at)) > 0) {
      at += static_cast<std::size_t>(n);
    }
    if (in >= 0) {
      close(in);
    }
  }
  times[2] = MonotonicNs();
  const ssize_t written = write(fd, times, sizeof times);
  _exit(written == sizeof times ? 0 : 1);
}

} // namespace

BareRead BareReadMs(const std::vector<std::string>& files, bool hugePages) {
  int out[2];
  if (pipe(out) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    TimeBareRead(files, hugePages, out[1]);
  }
  close(out[1]);
  std::int64_t times[3] = {};
  const ssize_t got = pid > 0 ? read(out[0], times, sizeof times) : 0;
  close(out[0]);
  int status = 0;
  if (pid > 0) {
    waitpid(pid, &status, 0);
  }
  if (got != sizeof times) {
    return BareRead{};
  }
  return BareRead{(times[1] - times[0]) / 1e6, (times[2] - times[1]) / 1e6};
}
