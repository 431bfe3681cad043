// The credit-card charge form: a purchase on one of the five cards.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CR_CHARGE_FORM".
BOOL FDCHARGE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
