// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

Language SessionLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return std::strncmp(value, "de", 2) == 0 ? Language::German : Language::English;
    }
  }
  return Language::English;
}
