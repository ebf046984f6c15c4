#include "app/StartUp.h"

int main() {
  return RunStartUp(RunMessageLoop);
}
