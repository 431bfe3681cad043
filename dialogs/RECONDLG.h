// The reconcile dialog, in which the user marks the records that the bank's statement shows until
// the ledger's cleared balance is the statement's.
#pragma once

#include "platform/WIN.h"

// The reconcile dialog (template "RECONCILE_FORM") on the account's list. The ledger buttons
// (6200-6203) choose the ledger, checking at first; its statement date (6210) and ending balance
// (6211) are filled in from the last statement imported for it (g_last_statements), else empty,
// and a change of ledger starts it over without marks. The list (6220) holds the ledger's
// records dated on or before the date that were not cleared when the dialog opened, by date,
// each with its mark; Space or a double click toggles the selected record's mark. The cleared
// balance, the statement's balance and the difference (6230-6232) follow every change, blank
// while the date or the balance is not valid. Auto (6240) marks the one set of the first 40
// records that makes the difference zero, or tells why it cannot (caption "WARNING"). Finish
// (1), enabled only at a difference of zero, stores the marks as cleared and ends with 1; a date
// or balance that is not valid is refused first ("INVALID ENTRY"), and so is, with Enter, a
// difference that is not zero. Cancel, Escape and the close box (2) end with 0 and change
// nothing.
BOOL DLGRECONCILE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
