// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <cstdlib>
#include <gtest/gtest.h>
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
    EXPECT_EQ(line.Play.Folder, c.folder);
    if (c.what == Action::Play) {
      EXPECT_EQ(line.Play.Fit, c.fit);
    }
    EXPECT_EQ(line.Problem.empty(), c.what != Action::Wrong) << line.Problem;
  }
  EXPECT_EQ(ReadCommandLine({"-x"}).Problem,
            "zwikko: unbekannte Option „-x“ / unrecognized option '-x'");
  EXPECT_EQ(VersionText().substr(0, VersionText().find('\n')), "zwikko 3.0");
}

TEST(CommandLineTest, HelpIsWholeInOneLanguage) {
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
