// The check form: a check paid from the checking account, with its amount in words.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "C_CHK_FORM".
BOOL FCCHECK(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
