// File / Reconcile...: the reconcile dialog run on the account, and the closing balances of the
// imported statements that it starts from.
#pragma once

#include "platform/WIN.h"

struct ImportPlan;

// Reconcile (1106): the reconcile dialog; when it stored marks, every window is refreshed.
void FReconcile(HWND hWnd);

// Keeps, for each ledger of an applied import whose statement gives a closing balance, that
// balance and its date in g_last_statements.
void FNoteStatementClosings(const ImportPlan &plan);
