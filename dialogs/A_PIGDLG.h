// The piggy-bank form: cash saved up; it stores the number, the date and the amount only.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CASH_PIGGY_FORM".
BOOL FAPIGGYBANK(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
