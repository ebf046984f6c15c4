// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/start_window.h"

#include "deck/desktop_session.h"
#include "deck/language.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <future>

namespace {

constexpr auto Patience = std::chrono::milliseconds(500);

// The start under way: its thread, and how far it got.
struct Running {
  std::atomic<int> Done{0}, Total{0};
  std::atomic<bool>& Stop;
  std::future<StartPlan> Plan;

  Running(const StartWork& work, std::atomic<bool>& stop) : Stop(stop) {
    Plan = std::async(std::launch::async, [this, &work] {
      return work(
          [this](int done, int total) {
            Done = done;
            Total = total;
          },
          &Stop);
    });
  }
};

bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value)
      return true;
  }
  return false;
}

// Shows the window until the start is done, in the running application.
void ShowProgress(Running& running) {
  QProgressDialog window(
      QString::fromStdString(Say("Fotos werden vorbereitet …", "Preparing the photos …")),
      QString::fromStdString(Say("Abbrechen", "Cancel")), 0, 0);
  window.setWindowTitle(
      QString::fromStdString(Say("Zwikko – eigene Fotos", "Zwikko – own photos")));
  window.setMinimumDuration(0);
  window.setAutoClose(false);
  window.setAutoReset(false);
  QObject::connect(&window, &QProgressDialog::canceled, [&] { running.Stop = true; });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (running.Plan.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      window.hide();
      loop.quit();
      return;
    }
    window.setMaximum(running.Total);
    window.setValue(running.Done);
  });
  poll.start(50);
  window.show();
  loop.exec();
}

} // namespace

StartPlan PrepareWithWindow(int argc, char** argv, const StartWork& work, std::atomic<bool>& stop) {
  Running running(work, stop);
  if (running.Plan.wait_for(Patience) != std::future_status::ready && HasDisplay()) {
    QApplication application(argc, argv);
    JoinDesktop(application);
    ShowProgress(running);
  }
  return running.Plan.get();
}

StartPlan PrepareInWindow(const StartWork& work, std::atomic<bool>& stop) {
  Running running(work, stop);
  if (running.Plan.wait_for(Patience) != std::future_status::ready)
    ShowProgress(running);
  return running.Plan.get();
}
