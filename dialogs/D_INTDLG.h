// The credit-card finance-charge form: interest charged on one of the five cards; its rate is kept
// in `order`.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CR_INT_FORM".
BOOL FDINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
