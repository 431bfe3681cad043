// The credit-card refund form: money given back on one of the five cards; it leaves the record's
// type, memo and tax as they are.
#pragma once

#include "platform/WIN.h"

// The procedure of the form "CR_REFUND_FORM".
BOOL FDREFUND(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
