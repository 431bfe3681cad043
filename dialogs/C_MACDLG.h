// The checking cash-machine form: cash drawn from checking at a machine, the location optional.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "C_MAC_FORM".
BOOL FCMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
