#pragma once

// The one Qt application object of the process.

// Creates the application object, reading no arguments, unless one exists already.
// Everything that draws text or opens a window needs it.
void EnsureQtApplication();
