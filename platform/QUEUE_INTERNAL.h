// The queue's seams with the rest of the window layer: taking and putting back messages, waiting,
// the key filter and key delivery. Private to platform/ (and the test support).
#pragma once

#include "WINTYPES.h"

void QueueInstallKeyFilter();
bool QueueTake(MSG *msg); // the first message, if any
void QueuePushFront(const MSG &msg);
// Deletes what destroyed windows left (DestroyWindow leaves their widgets to the loops), then
// runs Qt's event handling once, waiting for an event.
void QueueWait();
// Deletes the widgets of destroyed windows.
void QueueDeleteDestroyed();
// Marks an event as coming from the layer itself, so that the key filter lets it through.
void QueueSetReinjected(const void *event);
// The default handling of WM_KEYDOWN, WM_KEYUP, WM_CHAR and their Alt forms: the key goes to
// the Qt widget it was pressed on (or the window's widget for a key made up by the program).
void WindowDeliverKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
