// The queue's seams with the rest of the window layer: taking and putting back messages, waiting,
// the key filter and key delivery. Private to platform/ (and the test support).
#pragma once

#include "WINTYPES.h"

void QueueInstallKeyFilter();
bool QueueTake(MSG *msg); // the first message, if any
void QueuePushFront(const MSG &msg);
// Runs Qt's event handling once, waiting for an event.
void QueueWait();
// Deletes the widgets that destroyed windows left (DestroyWindow leaves them to the loops);
// only the program's own loop (GetMessage) calls it, where no handler is running.
void QueueDeleteDestroyed();
// Marks an event as coming from the layer itself, so that the key filter lets it through.
void QueueSetReinjected(const void *event);
// The default handling of WM_KEYDOWN, WM_KEYUP, WM_CHAR and their Alt forms: the key goes to
// the Qt widget it was pressed on (or the window's widget for a key made up by the program).
void WindowDeliverKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
