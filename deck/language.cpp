// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/language.h"

#include <cstdlib>
#include <cstring>

bool UserIsGerman() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return std::strncmp(value, "de", 2) == 0;
  }
  return false;
}

std::string Say(const std::string& german, const std::string& english) {
  static const bool german_user = UserIsGerman();
  return german_user ? german : english;
}
