#pragma once

// The start-up routine: the one window, then runLoop (the message loop), and the
// error box for anything that escapes them. The exit code is 0 on every path.
int RunStartUp(void (*runLoop)());

// The program's message loop: Application->Run().
void RunMessageLoop();
