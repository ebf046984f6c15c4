// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/language.h"

#include "language/language.h"

bool UserIsGerman() {
  return SessionLanguage() == Language::German;
}

std::string Say(const std::string& german, const std::string& english) {
  static const bool german_user = UserIsGerman();
  return german_user ? german : english;
}
