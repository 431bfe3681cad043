// The checking register window: its procedure and its list box's subclass procedure. Its lines
// (FGetListBoxStrings, reports/LINES.h) list the kinds 1, 2, 3, 4.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

LRESULT CHECKBOOKWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LISTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
