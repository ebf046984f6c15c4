// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts (a standard button's, as in the file dialog and the boxes)
// follow the session's language once the application object is made.

#include "platform/qt/qt_application.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Session {
  const char* name;
  const char* lang;
  const char* language; // LANGUAGE, which comes first
  const char* cancel;
};

void PrintTo(const Session& session, std::ostream* os) {
  *os << session.name;
}

class QtTextsTest : public testing::TestWithParam<Session> {};

// Each case in a fresh process: the application object is made once per process.
TEST_P(QtTextsTest, StandardButtonInTheSessionsLanguage) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
    GTEST_SKIP() << "Qt's German translations are not installed";
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANGUAGE", GetParam().language, 1);
    setenv("LANG", GetParam().lang, 1);
    EnsureQtApplication();
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    _exit(cancel == QString::fromUtf8(GetParam().cancel) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "Qt's Cancel is not \"" << GetParam().cancel << "\"";
}

INSTANTIATE_TEST_SUITE_P(Sessions, QtTextsTest,
                         testing::Values(Session{"German", "de_DE.UTF-8", "", "Abbrechen"},
                                         Session{"English", "en_GB.UTF-8", "", "Cancel"},
                                         Session{"LanguageFirst", "de_DE.UTF-8", "en", "Cancel"},
                                         Session{"French", "fr_FR.UTF-8", "", "Cancel"}),
                         [](const testing::TestParamInfo<Session>& entry) {
                           return std::string(entry.param.name);
                         });

} // namespace
