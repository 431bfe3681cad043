// File / Reconcile...: the reconcile dialog run on the account, and the closing balances of the
// imported statements that it starts from.
#include "shell/RECONCILE.h"

#include "data/DEFAULT.h"
#include "data/KINDS.h"
#include "data/RECONCILE.h"
#include "dialogs/FORMS.h"
#include "import/MATCH.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"
#include "shell/WNDPROC.h"

void FReconcile(HWND hWnd) {
    DLGPROC proc = FFormProc(RECONCILE_FORM);
    if (proc != nullptr && BWCCDialogBox(hInst, RECONCILE_FORM, hWnd, proc) == 1)
        FRefreshAll(hWnd);
}

void FNoteStatementClosings(const ImportPlan &plan) {
    for (const LedgerResult &r : plan.ledgers) {
        if (!r.has_closing || r.ledger == Ledger::unknown || r.ledger == Ledger::bank)
            continue;
        LastStatement &last = g_last_statements[FLedgerIndex(r.ledger)];
        // A closing date that two digits of its year cannot give (nor a record's date hold),
        // or none, is left to the user.
        last.date[0] = '\0';
        if (r.closing_date.year >= 1969 && r.closing_date.year <= 2068)
            FDateText(last.date, r.closing_date.year, r.closing_date.month, r.closing_date.day);
        FCopyField(last.balance, FReconcileCentsText(r.closing_cents).c_str());
    }
}
