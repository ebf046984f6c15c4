// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/choose.h"

#include "deck/desktop_session.h"
#include "deck/language.h"
#include "deck/setup.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

namespace {

QString Text(const std::string& german, const std::string& english) {
  return QString::fromStdString(Say(german, english));
}

QString Title() {
  return Text("Zwikko – eigene Fotos", "Zwikko – own photos");
}

// A message of the command line ("no such folder: …") as a box says it: with a
// capital and a full stop.
QString Sentence(const std::string& message) {
  QString text = QString::fromStdString(message);
  if (!text.isEmpty())
    text[0] = text[0].toUpper();
  return text.endsWith('.') ? text : text + '.';
}

QString Lines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines)
    list << QString::fromStdString(line);
  return list.join('\n');
}

int Tell(QMessageBox::Icon icon, const QString& text, const QString& details = {}) {
  QMessageBox box(icon, Title(), text, QMessageBox::Ok);
  if (!details.isEmpty())
    box.setDetailedText(details);
  box.exec();
  return 1;
}

// Where the dialog opens: the user's pictures folder, else the home folder.
QString StartFolder() {
  QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QDir(pictures).exists() ? pictures : QDir::homePath();
}

// The files set-up left out and what the start met, named in the details of
// one message.
void TellLeftOut(const SetUpResult& result, const std::vector<std::string>& met) {
  if (result.LeftOut.empty() && met.empty())
    return;
  const int count = static_cast<int>(result.LeftOut.size());
  std::string n = std::to_string(count);
  QString text =
      count == 0
          ? Text("Nicht jedes gezogene Foto ließ sich diesmal verwenden.",
                 "Not every photo drawn could be used this time.")
          : Text(n + (count == 1 ? " Datei" : " Dateien") + " ausgelassen; " + result.Report.back(),
                 n + (count == 1 ? " file" : " files") + " left out; " + result.Report.back());
  std::vector<std::string> details = result.LeftOut;
  details.insert(details.end(), met.begin(), met.end());
  Tell(QMessageBox::Information, text, Lines(details));
}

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
  window.setWindowTitle(Title());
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

int ChooseAndPlay(int argc, char** argv) {
  QApplication application(argc, argv);
  JoinDesktop(application);
  QApplication::setApplicationDisplayName(Title());
  QString chosen = QFileDialog::getExistingDirectory(
      nullptr, Text("Ordner mit Fotos wählen", "Choose a folder of photos"), StartFolder());
  if (chosen.isEmpty())
    return 0;
  std::string given = chosen.toStdString();
  std::string problem = FolderProblem(given);
  if (!problem.empty())
    return Tell(QMessageBox::Warning, Sentence(problem));
  if (FindGame().empty())
    return Tell(QMessageBox::Warning,
                Text("Das Programm zwikko fehlt.", "Cannot find the zwikko program."));
  std::error_code error;
  std::string folder = std::filesystem::canonical(given, error).string();
  Places places = PlacesFromEnvironment();
  SetUpResult result = SetUpFolder(places, folder, false, nullptr);
  if (!result.Done)
    return Tell(QMessageBox::Warning, Sentence(result.Refusal), Lines(result.Report));
  // The count line, which the message repeats, is the first after the list.
  result.Report.resize(result.Report.size() - 2);
  std::atomic<bool> stop{false};
  StartPlan plan = PrepareInWindow(
      [&](const DealProgress& progress, const std::atomic<bool>* raised) {
        return PrepareStart(places, result.Deck, progress, raised);
      },
      stop);
  if (plan.Stopped)
    return 130;
  if (plan.NothingToPlay) {
    std::vector<std::string> details = result.LeftOut;
    details.insert(details.end(), plan.Lines.begin(), plan.Lines.end());
    return Tell(QMessageBox::Warning, Sentence(NoUsablePhotosThisTime(folder)), Lines(details));
  }
  TellLeftOut(result, plan.Lines);
  int code = LaunchGame(plan.Target);
  Tell(QMessageBox::Warning,
       Text("Das Spiel ließ sich nicht starten.", "The game could not be started."));
  return code;
}

StartPlan PrepareWithWindow(int argc, char** argv, const StartWork& work, std::atomic<bool>& stop) {
  Running running(work, stop);
  if (running.Plan.wait_for(Patience) != std::future_status::ready && HasDisplay()) {
    QApplication application(argc, argv);
    JoinDesktop(application);
    ShowProgress(running);
  }
  return running.Plan.get();
}

void WarnInWindow(int argc, char** argv, const std::string& text,
                  const std::vector<std::string>& details) {
  if (!HasDisplay())
    return;
  QApplication application(argc, argv);
  JoinDesktop(application);
  Tell(QMessageBox::Warning, Sentence(text), Lines(details));
}

StartPlan PrepareInWindow(const StartWork& work, std::atomic<bool>& stop) {
  Running running(work, stop);
  if (running.Plan.wait_for(Patience) != std::future_status::ready)
    ShowProgress(running);
  return running.Plan.get();
}
