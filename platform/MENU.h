// Menus and accelerator tables: loading them from the program's resources, the frame's menu bar,
// item states, and translating keys into commands.
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// Menus. LoadMenu builds the menu of a registered menu resource (RESOURCE.h); SetMenu makes it
// the menu bar of a top-level window (0 removes the bar). "&" marks the mnemonic ("&&" is an
// ampersand); the text after a tab is shown at the right as the key name. Choosing an item posts
// WM_COMMAND with the item's number (wParam) and lParam 0 to the window.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DestroyMenu(HMENU menu); // a menu that is some window's menu bar is destroyed with it
BOOL DrawMenuBar(HWND hwnd);
// Item states by command number (MF_BYCOMMAND) or position (MF_BYPOSITION); both answer the
// previous state (MF_GRAYED / MF_CHECKED), or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position); // 0xFFFF for a popup, 0 for a separator
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int capacity, UINT flags);

// Accelerator tables: LoadAccelerators takes a registered table (RESOURCE.h, ACCEL).
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// When msg is a key message that matches an entry of the table, sends WM_COMMAND (wParam the
// command, lParam MAKELONG(0, 1)) to hwnd and answers 1; else 0. Virtual-key entries match
// WM_KEYDOWN / WM_SYSKEYDOWN with exactly the given Shift, Ctrl and Alt; character entries
// match WM_CHAR / WM_SYSCHAR (Alt held for FALT). Only the program's own loop calls it, so
// accelerators do not work while a modal dialog runs.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
