#include "platform/qt/qt_application.h"

#include <QApplication>

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  // Qt keeps references to argc and argv for the application's whole life.
  static int argc = 1;
  static char name[] = "zwikko";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: destroying it among the static destructors is unsafe.
  new QApplication(argc, argv);
}
