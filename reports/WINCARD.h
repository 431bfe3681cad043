// The credit-card register window: its procedure and its list box's subclass procedure. Its lines
// (FGetList, reports/LINES.h) list the kinds 9, 10, 11, 12.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

LRESULT CREDITCARDWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LIST2PROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
