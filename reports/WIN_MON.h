// The money (cash) register window: its procedure and its list box's subclass procedure. Its lines
// (FGetListBoxStrings_money, reports/LINES.h) list the kinds 13, 14.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

LRESULT MONEYWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LISTPROC_MONEY(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
