// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// The deck's files of records: fixed-width little-endian integers and
// length-prefixed byte strings, so that a name with any byte survives.

class RecordWriter {
public:
  // Changes Bytes(): appends value's bytes as they lie in memory.
  template <typename T> void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // Changes Bytes(): appends the length, then the bytes.
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
  }
  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
};

class RecordReader {
public:
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}
  // Expects nothing. Reads a value; false (and Good() false) past the end.
  template <typename T> bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!good_ || bytes_.size() - at_ < sizeof value)
      return good_ = false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    std::uint32_t size = 0;
    if (!Get(size) || bytes_.size() - at_ < size)
      return good_ = false;
    text.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }
  bool Good() const { return good_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

private:
  const std::string& bytes_;
  std::size_t at_ = 0;
  bool good_ = true;
};
