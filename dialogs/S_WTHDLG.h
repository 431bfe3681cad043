// The savings withdrawal form: money drawn from savings as a bank check, a money order or cash,
// with its amount in words.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "S_WITH_FORM".
BOOL FSWITHDRAWL(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
