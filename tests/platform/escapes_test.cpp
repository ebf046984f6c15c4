// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/escapes.h"
#include "platform/exceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ReportEscapesTest, WhatEscapesIsReportedOnceAsAnException) {
  const struct {
    const char* name;
    std::function<void()> work;
    std::vector<std::string> reports;
  } cases[] = {
      {"nothing escapes", [] {}, {}},
      {"an Exception",
       [] { throw EFOpenError("x.jpg"); },
       {"Datei x.jpg kann nicht geöffnet werden"}},
      {"out of memory", [] { throw std::bad_alloc(); }, {"Zu wenig Arbeitsspeicher"}},
      {"a standard exception", [] { throw std::runtime_error("innen"); }, {""}},
      {"not an exception at all", [] { throw 17; }, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> reports;
    ReportEscapes(c.work, [&reports](const Exception& e) { reports.push_back(e.Message()); });
    EXPECT_EQ(reports, c.reports);
  }
}

TEST(ReportEscapesTest, AFailingReportGoesNoFurther) {
  int reports = 0;
  EXPECT_NO_THROW(ReportEscapes([] { throw Exception("erst"); },
                                [&reports](const Exception&) {
                                  ++reports;
                                  throw std::bad_alloc();
                                }));
  EXPECT_EQ(reports, 1);
}

} // namespace
