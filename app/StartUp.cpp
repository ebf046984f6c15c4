// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartUp.h"

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/escapes.h"
#include "platform/exit_codes.h"

int RunStartUp(const PlayOptions& options, void (*runLoop)()) {
  ReportEscapes(
      [&options, runLoop] {
        Application->Initialize();
        Application->CreateForm(Form1, options);
        runLoop();
      },
      [](const Exception& e) { Application->ShowException(e); });
  return kExitDone;
}

void RunMessageLoop() {
  Application->Run();
}
