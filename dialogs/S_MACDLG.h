// The savings cash-machine form: cash drawn from savings at a machine, the location optional.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "S_MAC_FORM".
BOOL FSMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
