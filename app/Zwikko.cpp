#include "app/Unit1.h"
#include "platform/forms.h"

// The start-up routine: the one window, the message loop, and the error box for
// anything that escapes them. The exit code is 0 on every path.
int main() {
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(exception);
  } catch (...) {
    try {
      throw Exception("");
    } catch (Exception& exception) {
      Application->ShowException(exception);
    }
  }
  return 0;
}
