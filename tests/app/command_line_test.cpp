// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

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
    EXPECT_EQ(line.Problem.empty(), c.what != Action::Wrong) << line.Problem;
  }
  EXPECT_EQ(ReadCommandLine({"-x"}).Problem,
            "zwikko: unbekannte Option „-x“ / unrecognized option '-x'");
  EXPECT_EQ(VersionText().substr(0, VersionText().find('\n')), "zwikko 3.0");
  EXPECT_EQ(HelpText().rfind("Usage: zwikko [FOLDER]\n", 0), 0u);
}

} // namespace
