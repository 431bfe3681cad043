// The statement import dialog: the plan of an import, line by line, before it is applied.
#pragma once

#include "import/MATCH.h"
#include "import/RD_QIF.h"
#include "platform/WIN.h"

#include <functional>
#include <string>
#include <vector>

// What the import dialog shows and what the user may choose in it, given to the dialog as its
// init value (DialogBoxParam). The shell reads the statement and plans; the dialog only shows the
// plan and asks for another when a choice changes.
struct ImportReview {
    ImportPlan plan;
    // The ledgers the user may choose among, in the order checking, savings, credit card, cash:
    // all four for a statement that names none, checking and savings for a QIF Bank section, none
    // for a statement that names its own.
    bool offered[4] = {};
    Ledger ledger = Ledger::unknown; // the one chosen, or the statement's own
    // The QIF's dates read both as month/day and as day/month: the user says which.
    bool choose_order = false;
    DateOrder order = DateOrder::unknown;
    // The statement names two accounts of one ledger: the user chooses one of its accounts
    // (their ids, and how the list shows them); empty when there is nothing to choose.
    struct Account {
        std::string id, shown;
    };
    std::vector<Account> accounts;
    int account = 0; // the one chosen
    // Makes `plan` again for the ledger and the order now chosen.
    std::function<void(ImportReview &)> replan;
};

// The import dialog (template "IMPORT_FORM"), lParam of WM_INITDIALOG an ImportReview. The list
// (6120) shows one line per bank line: its date, amount, payee and what it becomes ("new check",
// "clears check 319", "already in the account"), then the reading's notes; under it the counts
// and each ledger's closing balance beside its bank balance once the import is applied (6121).
// The ledger buttons (6100-6103), the date buttons (6110, 6111) and the list of the statement's
// accounts (6130) are greyed unless offered; a change plans again. Okay (1) ends with 1 when the
// plan can be applied, else tells why (caption "WARNING") and stays; Cancel and Escape (2) end with
// 0.
BOOL DLGIMPORT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
