// The credit-card cash-machine form: cash drawn on one of the five cards.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CR_MAC_FORM".
BOOL FDMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
