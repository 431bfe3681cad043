// The checking deposit form: a deposit with its breakdown into cash and up to six checks.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "C_DEP_FORM".
BOOL FCDEPOSIT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
