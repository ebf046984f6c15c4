// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CommandLineTest, NoArgumentOneFolderOrAnOptionAlone) {
  using Action = CommandLine::Action;
  const struct {
    std::vector<std::string> arguments;
    Action what;
    std::string folder;
    bool fit = false;
  } cases[] = {
      {{}, Action::Play, ""},
      {{"Urlaub 2025"}, Action::Play, "Urlaub 2025"},
      {{"-"}, Action::Play, "-"},
      {{"--", "-seltsam"}, Action::Play, "-seltsam"},
      {{"--help"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"ordner", "--version", "--help"}, Action::Version, ""},
      {{"--", "--help"}, Action::Play, "--help"},
      {{"-x"}, Action::Wrong, ""},
      {{"--hilfe", "--help"}, Action::Wrong, ""},
      {{"a", "b"}, Action::Wrong, ""},
      {{"--", "a", "b"}, Action::Wrong, ""},
      {{"--fit"}, Action::Play, "", true},
      {{"--fit", "Urlaub"}, Action::Play, "Urlaub", true},
      {{"Urlaub", "--fit", "--fit"}, Action::Play, "Urlaub", true},
      {{"--", "--fit"}, Action::Play, "--fit"},
      {{"--fit", "--version"}, Action::Version, ""},
      {{"--fit", "a", "b"}, Action::Wrong, ""},
      {{"--fit=ja"}, Action::Wrong, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) {
      shown += " [" + a + "]";
    }
    SCOPED_TRACE(shown);
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.What, c.what);
    EXPECT_EQ(line.Folder, c.folder);
    if (c.what == Action::Play) {
      EXPECT_EQ(line.Fit, c.fit);
    }
    EXPECT_EQ(line.Problem.empty(), c.what != Action::Wrong) << line.Problem;
  }
  EXPECT_EQ(ReadCommandLine({"-x"}).Problem,
            "zwikko: unbekannte Option „-x“ / unrecognized option '-x'");
  EXPECT_EQ(VersionText().substr(0, VersionText().find('\n')), "zwikko 3.0");
}

// The locale's variables, set for one case and put back afterwards.
class LocaleEnvironment {
public:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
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

TEST(CommandLineTest, HelpIsWholeInTheLocalesLanguage) {
  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG (nullopt: unset); the first set and
  // not empty decides.
  const struct {
    std::optional<std::string> variables[4];
    Language language;
  } cases[] = {
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Language::English},
      {{std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8"}, Language::German},
      {{std::nullopt, std::nullopt, std::nullopt, "C.UTF-8"}, Language::English},
      {{std::nullopt, "C", std::nullopt, "de_DE.UTF-8"}, Language::English},
      {{std::nullopt, "", "de_AT.UTF-8", "en_GB.UTF-8"}, Language::German},
      {{"de", "en_US.UTF-8", std::nullopt, std::nullopt}, Language::German},
      {{"en_US", std::nullopt, std::nullopt, "de_CH.UTF-8"}, Language::English},
      {{"", "", "", "de"}, Language::German},
  };
  LocaleEnvironment restore;
  for (const auto& c : cases) {
    std::string shown;
    for (std::size_t i = 0; i < 4; ++i) {
      LocaleEnvironment::Set(LocaleEnvironment::kNames[i], c.variables[i]);
      shown += std::string(" ") + LocaleEnvironment::kNames[i] + "=" +
               c.variables[i].value_or("(unset)");
    }
    SCOPED_TRACE(shown);
    EXPECT_EQ(MessageLanguage(), c.language);
  }

  // Each help text is in one language only, and the usage message for wrong
  // arguments is the problem's line followed by it.
  const struct {
    Language language;
    const char* first;
    std::vector<std::string> foreign;
  } texts[] = {
      {Language::English,
       "Usage: zwikko [--fit] [FOLDER]",
       {"Aufruf", "ORDNER", "Spielt", "Rückgabewert"}},
      {Language::German,
       "Aufruf: zwikko [--fit] [ORDNER]",
       {"Usage", "FOLDER", "Plays", "Exit status"}},
  };
  const CommandLine wrong = ReadCommandLine({"--bogus"});
  for (const auto& t : texts) {
    const std::string help = HelpText(t.language);
    SCOPED_TRACE(help);
    EXPECT_EQ(help.substr(0, help.find('\n')), t.first);
    for (const std::string& word : t.foreign) {
      EXPECT_EQ(help.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(UsageErrorText(wrong, t.language), wrong.Problem + "\n" + help);
  }
}

} // namespace
