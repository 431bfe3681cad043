// The message queue: posting messages, the program's message loop, and the keyboard input that
// reaches the program's windows through the queue. A message sent (SendMessage) goes past the
// queue, straight to the window's procedure (WINDOW.h).
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// Appends the message to the queue, to be handled by whichever loop takes it next. A modal loop
// (DialogBox, MessageBox, the file dialogs) dispatches what is queued while it runs, but stops
// right after the handling that ended it: what was posted after EndDialog is handled by the
// outer loop, once the caller has finished with the dialog's result. hwnd 0 posts a message for
// the thread, which DispatchMessage drops.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues WM_QUIT with exitCode in wParam.
void PostQuitMessage(int exitCode);

// Waits, running Qt's event handling, until the queue holds a message, and takes the first.
// Answers 0 for WM_QUIT, else 1. hwnd, first and last are accepted for the older signature;
// pass 0, 0, 0 (filters are not served).
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
// Answers at once: nonzero and the first message (taken with PM_REMOVE) when there is one.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
// WM_KEYDOWN / WM_SYSKEYDOWN of a key that types a character queue WM_CHAR / WM_SYSCHAR
// (wParam the character) to be taken next. Answers nonzero when it queued one.
BOOL TranslateMessage(const MSG *msg);
// Hands the message to its window's current procedure and answers the procedure's answer.
LRESULT DispatchMessage(const MSG *msg);

// Keyboard messages. A key pressed in one of the program's windows or controls becomes
// WM_KEYDOWN (WM_SYSKEYDOWN while Alt is held, and for F10) with the virtual key in wParam, and
// WM_KEYUP / WM_SYSKEYUP on release; the Qt widget gets the key only when the window's default
// processing (DefWindowProc, a control's own procedure) handles the message, so that
// TranslateAccelerator and subclass procedures see keys first. lParam carries the older key
// data in its low 32 bits; its higher bits are the layer's own and must be passed on unchanged.
// A program's loop:
//     while (GetMessage(&msg, 0, 0, 0)) {
//         if (!TranslateAccelerator(hWndFrame, hAccel, &msg))
//             TranslateMessage(&msg);
//         DispatchMessage(&msg);
//     }

// Key state of the message last taken from the queue: the high bit (a negative answer) when
// the key was down. Serves VK_SHIFT, VK_CONTROL and VK_MENU.
short GetKeyState(int virtualKey);
