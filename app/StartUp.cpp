#include "app/StartUp.h"

#include "app/Unit1.h"
#include "platform/application.h"

#include <new>

int RunStartUp(void (*runLoop)()) {
  try {
    try {
      Application->Initialize();
      Application->CreateForm(Form1);
      runLoop();
    } catch (Exception& exception) {
      Application->ShowException(exception);
    } catch (const std::bad_alloc&) {
      Application->ShowException(EOutOfMemory());
    } catch (...) {
      try {
        throw Exception("");
      } catch (Exception& exception) {
        Application->ShowException(exception);
      }
    }
  } catch (...) {
    // The error box itself failed; nothing more can be reported.
  }
  return 0;
}

void RunMessageLoop() {
  Application->Run();
}
