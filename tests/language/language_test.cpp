// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale's variables, set for one case and put back afterwards.
class LocaleEnvironment {
public:
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      Set(kNames[i], saved_[i]);
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

private:
  std::vector<std::optional<std::string>> saved_;
};

struct Session {
  const char* name;
  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG (nullopt: unset)
  std::optional<std::string> variables[4];
  Language language;
};

void PrintTo(const Session& session, std::ostream* os) {
  *os << session.name;
}

class SessionLanguageTest : public testing::TestWithParam<Session> {};

// The first variable that is set and not empty decides, whatever the later ones say.
TEST_P(SessionLanguageTest, FirstSetVariableDecides) {
  LocaleEnvironment restore;
  for (std::size_t i = 0; i < 4; ++i) {
    LocaleEnvironment::Set(kNames[i], GetParam().variables[i]);
  }
  EXPECT_EQ(SessionLanguage(), GetParam().language);
}

constexpr auto unset = std::nullopt;
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionLanguageTest,
    testing::Values(
        Session{"NothingSet", {unset, unset, unset, unset}, Language::English},
        Session{"LangGerman", {unset, unset, unset, "de_DE.UTF-8"}, Language::German},
        Session{"LangC", {unset, unset, unset, "C.UTF-8"}, Language::English},
        Session{"LcAllCOverLang", {unset, "C", unset, "de_DE.UTF-8"}, Language::English},
        Session{"EmptyLcAllSkipped", {unset, "", "de_AT.UTF-8", "en_GB.UTF-8"}, Language::German},
        Session{"LanguageFirst", {"de", "en_US.UTF-8", unset, unset}, Language::German},
        Session{
            "LanguageEnglishOverLang", {"en_US", unset, unset, "de_CH.UTF-8"}, Language::English},
        Session{"AllEmptyButLang", {"", "", "", "de"}, Language::German},
        Session{"DanishIsNotGerman", {unset, unset, unset, "da_DK.UTF-8"}, Language::English}),
    [](const testing::TestParamInfo<Session>& entry) { return std::string(entry.param.name); });

} // namespace
