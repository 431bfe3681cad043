// The current balance dialog: each ledger's balance by the user's records and as the bank has
// seen it.
#pragma once

#include "platform/WIN.h"

// The current balance dialog (template "CUR_BAL_FORM"): the seven balances of FCalcBalance,
// computed when it opens. Only Okay (1) ends it, with 0; Escape and the close box do not.
BOOL DLGCURRENTBALANCE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
