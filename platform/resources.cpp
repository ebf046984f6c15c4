// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/resources.h"

#include <map>

namespace {

std::map<std::string, std::string_view>& Registry() {
  static std::map<std::string, std::string_view> registry;
  return registry;
}

} // namespace

void RegisterResource(const std::string& name, const unsigned char* data, std::size_t size) {
  Registry()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

bool FindResource(const std::string& name, std::string_view& bytes) {
  const auto it = Registry().find(name);
  if (it == Registry().end()) {
    bytes = {};
    return false;
  }
  bytes = it->second;
  return true;
}
