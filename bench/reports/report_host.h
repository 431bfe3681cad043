// A frame with an MDI client for the report benchmarks, without the rest of the program: the
// report window classes registered with their procedures, children made as the frame makes them.
#pragma once

#include "platform/WIN.h"

// Starts the window layer headless and makes the frame and its client once.
void FBenchStartup(int &argc, char **argv);
// An MDI child of the class, its client area about 640 x 400.
HWND FBenchOpen(const char *className, const char *title);
// Lets the layer hand pending work to the views, then paints every visible window at once.
void FBenchPaintAll();
// Takes and dispatches the queued messages and Qt's events until none is left, then paints every
// visible window: the program idle again.
void FBenchRunUntilIdle();
