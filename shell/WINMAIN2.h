// The two callbacks the frame enumerates the windows below its MDI client with: closing them
// all, and sending each the refresh message.
#pragma once

#include "platform/WIN.h"

// Restores the window and destroys it through its parent when it agrees to end; windows with an
// owner (the icon titles of minimised children) are skipped. Answers 1 (go on).
BOOL CLOSEENUMPROC(HWND hwnd, LPARAM lParam);
// Restores the window and sends it the refresh message 6000 with lParam (0, or what changed:
// kRefreshEntryStored); a window that answers nonzero has its parent sent 6000 with the window in
// wParam. Windows with an owner are skipped. Answers 1.
BOOL REPAINTENUMPROC(HWND hwnd, LPARAM lParam);
