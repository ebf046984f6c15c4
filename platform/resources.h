// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Named blobs compiled into the program (see cmake/Embed.cmake).

#include <cstddef>
#include <string>
#include <string_view>

// Makes bytes findable under name; the bytes must outlive the program's use.
// Registering a name again replaces the earlier bytes.
void RegisterResource(const std::string& name, const unsigned char* data, std::size_t size);

// The bytes registered under name; an empty view and false when there are none.
bool FindResource(const std::string& name, std::string_view& bytes);

// Registers a resource at static initialisation; used by the generated sources.
struct TResourceRegistration {
  TResourceRegistration(const char* name, const unsigned char* data, std::size_t size) {
    RegisterResource(name, data, size);
  }
};
