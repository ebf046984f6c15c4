// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/escapes.h"

#include <new>

void ReportEscapes(const std::function<void()>& work,
                   const std::function<void(const Exception&)>& report) {
  try {
    try {
      work();
    } catch (const Exception& e) {
      report(e);
    } catch (const std::bad_alloc&) {
      report(EOutOfMemory());
    } catch (...) {
      report(Exception(""));
    }
  } catch (...) {
    // The report itself failed; nothing more can be said.
  }
}
