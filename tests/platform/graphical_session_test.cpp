// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/graphical_session.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kNotFound = "qt.qpa.plugin: Could not find the Qt platform plugin ";
const std::string kNotLoaded = "qt.qpa.plugin: Could not load the Qt platform plugin ";
const std::string kGaveUp = "This application failed to start because no Qt platform plugin "
                            "could be initialized. Reinstalling the application may fix this "
                            "problem.";

struct Failure {
  const char* name;
  std::vector<std::string> qtSaid;
  SessionNames session;
  std::string line;
};

void PrintTo(const Failure& failure, std::ostream* os) {
  *os << failure.name;
}

class PlatformFailureTest : public testing::TestWithParam<Failure> {};

TEST_P(PlatformFailureTest, TheProgramsLineNamesWhatQtsLinesShowOfTheCause) {
  EXPECT_EQ(PlatformFailureLine(GetParam().qtSaid, GetParam().session), GetParam().line);
}

SessionNames Session(std::string platforms, std::string display, std::string wayland,
                     std::string socket = "", bool socketExists = false) {
  return {platforms, display, wayland, socket, socketExists};
}

std::string NotInstalled(const std::string& plugin, bool named) {
  return "zwikko: das Qt-Plattformmodul „" + plugin + "“ " + (named ? "aus QT_QPA_PLATFORM " : "") +
         "ist nicht installiert / the Qt platform plugin \"" + plugin + "\" " +
         (named ? "named in QT_QPA_PLATFORM " : "") + "is not installed";
}

std::string NotOpened(const std::string& named) {
  return "zwikko: die grafische Sitzung (" + named + ") konnte nicht geöffnet werden / " +
         "could not open the graphical session (" + named + ")";
}

const std::string kSilentX = "zwikko: auf der Anzeige DISPLAY=:77 antwortet niemand / nobody "
                             "answers on the display DISPLAY=:77";
const std::string kNoSocket =
    "zwikko: der Wayland-Socket /run/user/1/wayland-9 (WAYLAND_DISPLAY=wayland-9) fehlt / the "
    "Wayland socket /run/user/1/wayland-9 (WAYLAND_DISPLAY=wayland-9) does not exist";

INSTANTIATE_TEST_SUITE_P(
    Causes, PlatformFailureTest,
    testing::Values(Failure{"MistypedPlatformBesideAWorkingDisplay",
                            {kNotFound + "\"wayand\" in \"\"", kGaveUp},
                            Session("wayand", ":0", ""),
                            NotInstalled("wayand", true)},
                    Failure{"PlatformWithOptionsAndFallback",
                            {kNotFound + "\"xbc\" in \"\"",
                             "qt.qpa.xcb: could not connect to display :0", kGaveUp},
                            Session("xbc:nograb;xcb", ":0", ""),
                            NotInstalled("xbc", true)},
                    Failure{"DefaultPlatformNotInstalled",
                            {kNotFound + "\"wayland\" in \"\"", kGaveUp},
                            Session("", "", "wayland-1"),
                            NotInstalled("wayland", false)},
                    Failure{"DisplayNobodyAnswersOn",
                            {"qt.qpa.xcb: could not connect to display :77",
                             kNotLoaded + "\"xcb\" in \"\" even though it was found.", kGaveUp},
                            Session("", ":77", ""),
                            kSilentX},
                    Failure{"XcbFailingForAnotherReason",
                            {"qt.qpa.plugin: From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed",
                             kNotLoaded + "\"xcb\" in \"\" even though it was found.", kGaveUp},
                            Session("", ":0", ""),
                            NotOpened("DISPLAY=:0")},
                    Failure{"MissingWaylandSocket",
                            {"Failed to create wl_display (No such file or directory)",
                             kNotLoaded + "\"wayland\" in \"\" even though it was found.", kGaveUp},
                            Session("wayland", "", "wayland-9", "/run/user/1/wayland-9", false),
                            kNoSocket},
                    Failure{"WaylandSocketThereButRefusing",
                            {"Failed to create wl_display (Connection refused)",
                             kNotLoaded + "\"wayland\" in \"\" even though it was found.", kGaveUp},
                            Session("wayland", "", "wayland-9", "/run/user/1/wayland-9", true),
                            NotOpened("WAYLAND_DISPLAY=wayland-9")},
                    Failure{"NothingRecognised",
                            {"something else went wrong", kGaveUp},
                            Session("", ":0", "wayland-0", "/run/user/1/wayland-0", true),
                            NotOpened("DISPLAY=:0, WAYLAND_DISPLAY=wayland-0")}),
    [](const testing::TestParamInfo<Failure>& entry) { return std::string(entry.param.name); });

// Sets a variable for the test's life and puts the old value back.
class Variable {
public:
  Variable(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    old_ = had_ ? old : "";
    setenv(name, value.c_str(), 1);
  }
  ~Variable() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

private:
  const char* name_;
  bool had_;
  std::string old_;
};

// A socket the test listens on; a plain file of the same kind of name is no socket.
TEST(SessionFromEnvironmentTest, FindsTheWaylandSocketAsClientsDo) {
  ScratchFolder runtime;
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = runtime.File("wayland-7");
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  runtime.WriteText("plain", "");
  Variable folder("XDG_RUNTIME_DIR", runtime.Path().string());

  const struct {
    std::string waylandDisplay;
    std::string socket;
    bool exists;
  } cases[] = {
      {"wayland-7", path, true},
      {path, path, true},
      {"plain", runtime.File("plain"), false},
      {"", runtime.File("wayland-0"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waylandDisplay);
    Variable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    const SessionNames session = SessionFromEnvironment();
    EXPECT_EQ(session.WaylandDisplay, c.waylandDisplay);
    EXPECT_EQ(session.WaylandSocket, c.socket);
    EXPECT_EQ(session.WaylandSocketExists, c.exists);
  }
  close(listening);
}

} // namespace
