// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// What a file is by its first bytes, without decoding it.
enum class FileKind { Photo, NotAPhoto, Empty };

// The bytes FileKindOf needs at most.
constexpr std::size_t KindBytes = 32;

// Expects the first size bytes of a file (all of it when shorter than
// KindBytes). Photo: JPEG, PNG, WebP, TIFF, JPEG XL, and HEIF files whose
// brand is a still picture (HEIC, HEIF, AVIF); a video's brand, GIF, BMP and
// anything else are NotAPhoto; no bytes at all are Empty.
FileKind FileKindOf(const unsigned char* start, std::size_t size);

// Expects a file open for reading at offset 0, of size bytes; reads its first
// bytes (no more than size). A failed read gives NotAPhoto and sets error to
// the errno.
FileKind FileKindOfDescriptor(int fd, std::int64_t size, int& error);
