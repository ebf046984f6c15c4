// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/worker.h"

#include "deck/descriptor.h"
#include "deck/workers.h"

#include <cerrno>
#include <cstring>
#include <glib.h>
#include <new>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads from photo to its end.
bool ReadWhole(int photo, std::vector<unsigned char>& bytes, int& error) {
  struct stat info {};
  if (fstat(photo, &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  unsigned char block[1 << 16];
  for (;;) {
    ssize_t n = read(photo, block, sizeof block);
    if (n == 0)
      return true;
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      error = errno;
      return false;
    }
    bytes.insert(bytes.end(), block, block + n);
  }
}

WorkerReport Report(CopyFault fault, int error = 0) {
  WorkerReport report;
  report.Fault = static_cast<std::uint8_t>(fault);
  report.Error = error;
  return report;
}

WorkerReport CopyOrFault(int photo, int copy, CopyMaker make) {
  std::vector<unsigned char> bytes;
  int error = 0;
  if (!ReadWhole(photo, bytes, error))
    return Report(CopyFault::ReadFailed, error);
  CopyResult result = make(bytes.data(), bytes.size());
  bytes = {};
  WorkerReport report = Report(result.Made ? CopyFault::None : CopyFault::Refused);
  report.Why = static_cast<std::uint8_t>(result.Why);
  report.Width = result.Width;
  report.Height = result.Height;
  report.Seen = result.Seen;
  if (result.Made) {
    report.Error = WriteAll(copy, result.Jpeg.data(), result.Jpeg.size());
    if (report.Error != 0)
      report.Fault = static_cast<std::uint8_t>(CopyFault::WriteFailed);
  }
  return report;
}

// The task's two descriptors, or false when the deck closed its end.
bool ReceiveTask(int socket, int& photo, int& copy) {
  for (;;) {
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    int fds[2] = {-1, -1};
    if (header && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
        header->cmsg_len == CMSG_LEN(sizeof fds) && !(message.msg_flags & MSG_CTRUNC)) {
      std::memcpy(fds, CMSG_DATA(header), sizeof fds);
      photo = fds[0];
      copy = fds[1];
      return true;
    }
    // A message without both descriptors is no task.
    return false;
  }
}

} // namespace

WorkerReport CopyBetween(int photo, int copy, CopyMaker make, WorkerPage* page) {
  if (page)
    page->AllocationFailed = 0;
  const int warnings = ImageLibraryWarnings();
  WorkerReport report;
  try {
    report = CopyOrFault(photo, copy, make);
  } catch (const std::bad_alloc&) {
    report = Report(CopyFault::OutOfMemory);
  }
  // A decoder that could not get memory says its data is bad.
  if (page && page->AllocationFailed && report.Fault != static_cast<std::uint8_t>(CopyFault::None))
    report = Report(CopyFault::OutOfMemory);
  report.Warnings = ImageLibraryWarnings() - warnings;
  return report;
}

int ServeCopies(int socket, CopyMaker make, WorkerPage* page) {
  const char ready = 1;
  if (send(socket, &ready, 1, MSG_NOSIGNAL) != 1)
    return 1;
  int photo = -1, copy = -1;
  while (ReceiveTask(socket, photo, copy)) {
    WorkerReport report = CopyBetween(photo, copy, make, page);
    close(photo);
    close(copy);
    while (send(socket, &report, sizeof report, MSG_NOSIGNAL) < 0) {
      if (errno != EINTR)
        return 1;
    }
  }
  return 0;
}
