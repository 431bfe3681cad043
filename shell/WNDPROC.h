// The frame window procedure, through which every menu item, key, toolbar button and entry
// form reaches the program as a command (resources/NAMES.h).
#pragma once

#include "platform/WIN.h"
#include "resources/NAMES.h"

// The frame window procedure (class "ProgName"). It keeps its window in g_hWnd on every message.
LRESULT WNDPROC(HWND hWnd, UINT messg, WPARAM wParam, LPARAM lParam);

// Makes the program's toolbar at the top of the MDI client, every button up, and keeps it in
// hWndToolbar.
void FCreateProgramToolbar();

// Has the frame refresh every window below its MDI client (command 6001).
void FRefreshAll(HWND hWnd);
