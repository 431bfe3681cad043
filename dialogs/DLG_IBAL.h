// The starting balance dialog, in which the user types the balance each ledger had before its
// first recorded transaction.
#pragma once

#include "platform/WIN.h"

// The starting balance dialog (template "INIT_BAL_FORM") on the four starting balances: Okay
// (1) stores the four fields as typed; Cancel and Escape (2) keep the balances as they were.
// Ends with 0 either way.
BOOL DLGINITBALANCE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
