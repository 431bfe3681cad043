// The cash spending form: cash paid out, like a check without "Cleared"; it is stored as not
// cleared.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CASH_SPEND_FORM".
BOOL FASPENDATURE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
