// The program's entry point: start-up in its fixed order, then the message loop.
#pragma once

#include "platform/WIN.h"

// Starts the program and runs it until the frame is closed. Answers the quit message's code (0),
// or 0 at once when the account list cannot be made or a window class cannot be registered.
// lpszCmdLine is the account file named on the command line, or empty: the file is opened as
// File / Open opens it, once the About box has closed.
int WINMAIN(HINSTANCE hInstance, HINSTANCE hPreInstance, LPSTR lpszCmdLine, int nCmdShow);

// Registers the program's own parts with the window layer: its code page, its resources, its
// dialogs with their templates, and the procedures of its report windows. They are there before
// anything else.
void FInstallProgram();
// The start-up alone, up to and including the About box: answers 1 when the frame is up, 0 when
// start-up ended early (nothing is shown then). Classes are registered only when hPreInstance is
// 0. WINMAIN is FInstallProgram, FStartup and FMessageLoop.
BOOL FStartup(HINSTANCE hInstance, HINSTANCE hPreInstance);
// The message loop: accelerators against the frame first. Answers the quit message's wParam.
int FMessageLoop();
