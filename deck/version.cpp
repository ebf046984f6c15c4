// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/version.h"

#include "deck/descriptor.h"
#include "deck/language.h"
#include "deck/setup.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game's --version output, run without a shell; false if it cannot run.
bool GameVersion(const std::string& game, std::string& text, int& status) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    return false;
  Descriptor reading(ends[0]), writing(ends[1]);
  pid_t child = fork();
  if (child < 0)
    return false;
  if (child == 0) {
    dup2(writing.Get(), STDOUT_FILENO);
    execl(game.c_str(), game.c_str(), "--version", static_cast<char*>(nullptr));
    _exit(127);
  }
  writing.Close();
  char block[4096];
  for (ssize_t n; (n = read(reading.Get(), block, sizeof block)) != 0;) {
    if (n < 0 && errno != EINTR)
      break;
    if (n > 0)
      text.append(block, static_cast<std::size_t>(n));
  }
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

} // namespace

int PrintVersion(const char* program) {
  std::string game = FindGame();
  if (game.empty()) {
    std::fprintf(stderr, "%s: %s\n", program,
                 Say("das Programm zwikko fehlt", "cannot find the zwikko program").c_str());
    return 1;
  }
  std::string text;
  int status = 0;
  if (!GameVersion(game, text, status))
    return 1;
  if (text.rfind("zwikko ", 0) == 0)
    text = std::string(program) + text.substr(6);
  std::fputs(text.c_str(), stdout);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
