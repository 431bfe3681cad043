// The starting balance dialog, in which the user types the balance each ledger had before its
// first recorded transaction.
#pragma once

#include "platform/WIN.h"

// The starting balance dialog (template "INIT_BAL_FORM") on the four starting balances: Okay
// (1) stores the four fields as typed, unless one holds a text that is not a number (an empty
// one is allowed): then "Balance must be a number written in digits, as 1234.56" ("INVALID
// ENTRY") and the dialog stays open on that field. Cancel and Escape (2) keep the balances as they
// were. Ends with 0 either way.
BOOL DLGINITBALANCE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
