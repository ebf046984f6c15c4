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
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

QString Text(const std::string& german, const std::string& english) {
  return QString::fromStdString(Say(german, english));
}

QString Title() {
  return Text("Zwikko – eigene Fotos", "Zwikko – own photos");
}

int Complain(const QString& text, const QString& details = {}) {
  QMessageBox box(QMessageBox::Warning, Title(), text, QMessageBox::Ok);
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
    return Complain(QString::fromStdString(problem));
  if (FindGame().empty())
    return Complain(Text("Das Programm zwikko fehlt.", "Cannot find the zwikko program."));
  std::error_code error;
  std::string folder = std::filesystem::canonical(given, error).string();

  QProgressDialog progress(Text("Fotos werden vorbereitet …", "Preparing the photos …"),
                           Text("Abbrechen", "Cancel"), 0, 0);
  progress.setWindowTitle(Title());
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0);
  progress.show();

  std::atomic<bool> stop{false};
  QObject::connect(&progress, &QProgressDialog::canceled, [&] { stop = true; });
  QEventLoop loop;
  SetUpResult result;
  Places places = PlacesFromEnvironment();
  std::thread work([&] {
    result = SetUpFolder(
        places, folder, false,
        [&](int done, int total) {
          QMetaObject::invokeMethod(
              &progress,
              [&progress, done, total] {
                progress.setMaximum(total);
                progress.setValue(done);
              },
              Qt::QueuedConnection);
        },
        &stop);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  work.join();
  progress.hide();
  if (stop)
    return 1;
  if (!result.Done) {
    QStringList lines;
    for (const std::string& line : result.Report)
      lines << QString::fromStdString(line);
    return Complain(QString::fromStdString(result.Refusal), lines.join('\n'));
  }
  int code = PlayDeck(places, result.Deck);
  Complain(Text("Das Spiel ließ sich nicht starten.", "The game could not be started."));
  return code;
}
