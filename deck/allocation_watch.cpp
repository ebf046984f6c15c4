// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the copy worker alone: its allocation functions stand in for
// the C library's (every decoder and libvips allocate through them) and mark
// the page the deck reads when an allocation is refused, so that a decoder
// short of memory is not taken for a damaged photo. Not under
// AddressSanitizer, which has allocation functions of its own (and no limit
// on address space to run out of).

#include "deck/address_sanitizer.h"
#include "deck/worker.h"

#include <cerrno>
#include <cstddef>

extern WorkerPage* WatchedPage;
WorkerPage* WatchedPage = nullptr;

#ifndef ZWIKKO_ADDRESS_SANITIZER

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
}

namespace {

void* Watched(void* block, bool asked) {
  if (!block && asked && WatchedPage)
    WatchedPage->AllocationFailed = 1;
  return block;
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
  return Watched(__libc_malloc(size), true);
}
void* calloc(std::size_t n, std::size_t size) {
  return Watched(__libc_calloc(n, size), n && size);
}
void* realloc(void* block, std::size_t size) {
  return Watched(__libc_realloc(block, size), size != 0);
}
void* reallocarray(void* block, std::size_t n, std::size_t size) {
  std::size_t total = 0;
  if (__builtin_mul_overflow(n, size, &total)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(block, total);
}
void* memalign(std::size_t alignment, std::size_t size) {
  return Watched(__libc_memalign(alignment, size), true);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
    return EINVAL;
  void* block = memalign(alignment, size);
  if (!block)
    return ENOMEM;
  *out = block;
  return 0;
}
void* valloc(std::size_t size) {
  return Watched(__libc_valloc(size), true);
}
void* pvalloc(std::size_t size) {
  return Watched(__libc_pvalloc(size), true);
}
}

#endif
