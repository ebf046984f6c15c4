// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartUp.h"

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/escapes.h"
#include "platform/exit_codes.h"

int RunStartUp(void (*runLoop)()) {
  ReportEscapes(
      [runLoop] {
        Application->Initialize();
        Application->CreateForm(Form1);
        runLoop();
      },
      [](const Exception& e) { Application->ShowException(e); });
  return kExitDone;
}

void RunMessageLoop() {
  Application->Run();
}
