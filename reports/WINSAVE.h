// The savings register window: its procedure and its list box's subclass procedure. Its lines
// (FGetListBoxStrings_save, reports/LINES.h) list the kinds 5, 6, 7, 8.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

LRESULT SAVINGSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LISTPROC_SAVE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
