// The savings interest form: interest earned on savings; its rate is kept in `percent`, which the
// account file does not keep, and `order` holds "SAVINGS_INTEREST".
#pragma once

#include "platform/WIN.h"

// The procedure of the form "S_INT_FORM".
BOOL FSINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
