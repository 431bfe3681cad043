// The savings deposit form: a deposit with its breakdown into cash and up to six checks.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "S_DEP_FORM".
BOOL FSDEPOSIT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
