// The checking interest form: interest paid into checking; its rate is kept in `order`, so it is
// saved with the account.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "C_INT_FORM".
BOOL FCINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
