// The statement import dialog: the plan shown line by line in the register's fixed-pitch font,
// planned again whenever the ledger or the order of the dates changes.
#include "dialogs/IMPORTDLG.h"

#include "import/CODEPAGE.h"
#include "import/RECORD.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <cstdio>
#include <string>

namespace {

// Shows a planned import and lets the user change what it was planned for. WM_INITDIALOG hands
// over an ImportReview, which the handlers then share through g_review; FShowChoices and FShowPlan
// draw the controls from it. A command that changes a choice goes through FImportChoose, which
// stores it, has the review planned again and redraws both. OK ends the dialog with 1 only while
// the plan can be applied. The order of kLedgers must match the ledger buttons' ids and
// ImportReview::offered, since one index serves all three.
constexpr Ledger kLedgers[4] = {Ledger::checking, Ledger::savings, Ledger::card, Ledger::cash};
constexpr int kPayeeWidth = 22;

// Borrowed from the caller: FImportInit sets it and nothing here frees it, so the review must
// outlive the dialog.
ImportReview *g_review = nullptr;

// A text of the statement (UTF-8) as the program's controls take it.
std::string FShown(const std::string &utf8) {
    // The call needs a counter, but it is not read here; the count shown to the user is the plan's
    // own.
    long replaced = 0;
    return FToWindows1252(utf8, replaced);
}

// "01/05/24     -25.00  CHECK 319               clears check 319": the date as the forms write
// it, the amount right-aligned, the payee cut or padded to its column.
std::string FLineText(const PlannedLine &p) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", p.line->date.month, p.line->date.day,
                  p.line->date.year % 100);
    char amount[24];
    // Eleven columns, right-aligned: "-25.00" gets five spaces before it. A longer text widens the
    // column, up to the 23 characters the buffer holds.
    std::snprintf(amount, sizeof amount, "%11s", FCentsText(p.line->cents).c_str());
    // A line without a payee shows its memo. The text is converted before it is cut, so that the
    // width counts one byte per character and no UTF-8 sequence is split.
    std::string payee = FShown(p.line->payee.empty() ? p.line->memo : p.line->payee);
    // Pads and cuts in one step: "CHECK 319" gains 13 spaces, and a payee of 30 characters loses
    // its last 8.
    payee.resize(kPayeeWidth, ' ');
    std::string what = p.What();
    // Only a line that adds a record names its kind; the other actions are told by What() alone.
    if (p.action == LineAction::add)
        what += std::string(" ") + FKindName(p.kind);
    return std::string(date) + amount + "  " + payee + "  " + what;
}

std::string FCountsText(const ImportPlan &plan) {
    std::string text = std::to_string(plan.added) + " new, " + std::to_string(plan.cleared) +
                       " cleared, " + std::to_string(plan.already) + " already in the account";
    // Told only when something was replaced: a count of 1 adds ", 1 character stored as '?'", and
    // 2 adds ", 2 characters stored as '?'".
    if (plan.replaced > 0)
        text += ", " + std::to_string(plan.replaced) +
                (plan.replaced == 1 ? " character" : " characters") + " stored as '?'";
    return text;
}

// "Checking: closing balance 1903.08, bank balance after the import 1903.08": the statement's
// balance beside the one the account will have (for cash, its whole balance).
std::string FBalanceText(const LedgerResult &r) {
    std::string name = FLedgerName(r.ledger);
    // Relies on the name starting with a small ASCII letter: 'c' is 99, and 99 - 97 + 65 gives 67,
    // 'C'. The test before it keeps an empty name from being indexed.
    if (!name.empty())
        name[0] = (char)(name[0] - 'a' + 'A');
    std::string text = name + ": ";
    text += r.has_closing ? "closing balance " + FCentsText(r.closing_cents)
                          : std::string("no closing balance");
    text += r.ledger == Ledger::cash ? ", balance" : ", bank balance";
    text += " after the import " + FCentsText(r.bank_cents);
    if (r.start_set)
        text += " (starting balance " + FCentsText(r.start_cents) + ")";
    return text;
}

void FShowPlan(HWND hDlg) {
    const ImportPlan &plan = g_review->plan;
    // Emptied before the plan is tested, so a plan that failed leaves no lines of the one before
    // it, only its error in the summary.
    SendDlgItemMessage(hDlg, IDC_IMPORT_LIST, LB_RESETCONTENT, 0, 0);
    std::string summary;
    if (plan.ok()) {
        for (const PlannedLine &p : plan.lines)
            SendDlgItemMessage(hDlg, IDC_IMPORT_LIST, LB_ADDSTRING, 0,
                               (LPARAM)FLineText(p).c_str());
        for (const std::string &note : plan.notes)
            SendDlgItemMessage(hDlg, IDC_IMPORT_LIST, LB_ADDSTRING, 0,
                               (LPARAM)("Note: " + FShown(note)).c_str());
        summary = FCountsText(plan);
        // One line of the summary for each ledger, below the counts.
        for (const LedgerResult &r : plan.ledgers)
            summary += "\n" + FBalanceText(r);
    } else {
        summary = "Cannot be imported: " + FShown(plan.error);
    }
    SetDlgItemText(hDlg, IDC_IMPORT_SUMMARY, summary.c_str());
}

void FShowChoices(HWND hDlg) {
    // The ids of the four buttons must be consecutive, as i is added to the first one. A ledger
    // that is not in kLedgers, such as unknown, leaves all four unchecked.
    for (int i = 0; i < 4; i++) {
        EnableWindow(GetDlgItem(hDlg, IDC_IMPORT_CHECKING + i), g_review->offered[i]);
        CheckDlgButton(hDlg, IDC_IMPORT_CHECKING + i,
                       g_review->ledger == kLedgers[i] ? BST_CHECKED : BST_UNCHECKED);
    }
    for (int id : {IDC_IMPORT_MDY, IDC_IMPORT_DMY})
        EnableWindow(GetDlgItem(hDlg, id), g_review->choose_order);
    // The comparison gives 1 or 0, which are BST_CHECKED and BST_UNCHECKED; an unknown order
    // leaves both buttons clear.
    CheckDlgButton(hDlg, IDC_IMPORT_MDY, g_review->order == DateOrder::mdy);
    CheckDlgButton(hDlg, IDC_IMPORT_DMY, g_review->order == DateOrder::dmy);
    EnableWindow(GetDlgItem(hDlg, IDC_IMPORT_ACCOUNT), !g_review->accounts.empty());
    if (!g_review->accounts.empty())
        SendDlgItemMessage(hDlg, IDC_IMPORT_ACCOUNT, CB_SETCURSEL, (WPARAM)g_review->account, 0);
}

BOOL FImportInit(HWND hDlg, LPARAM lParam) {
    g_review = (ImportReview *)lParam;
    // The fixed-pitch font lines the columns of the lines up, as in the registers.
    SendDlgItemMessage(hDlg, IDC_IMPORT_LIST, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT),
                       FALSE);
    // Added once, in the order of the accounts, because the box's index is later used as the index
    // into them. They must be there before FShowChoices selects one.
    for (const ImportReview::Account &a : g_review->accounts)
        SendDlgItemMessage(hDlg, IDC_IMPORT_ACCOUNT, CB_ADDSTRING, 0,
                           (LPARAM)FShown(a.shown).c_str());
    FShowChoices(hDlg);
    FShowPlan(hDlg);
    return TRUE; // the list, the first control, takes the focus
}

// A choice that changes the plan; clicking the button already chosen plans nothing again.
void FImportChoose(HWND hDlg, Ledger ledger, DateOrder order, int account) {
    // Callers pass the two choices they do not change as they stand, so a difference here is the
    // one just made.
    if (ledger == g_review->ledger && order == g_review->order && account == g_review->account)
        return;
    // Stored before replan is called, since it gets nothing but the review and reads the choices
    // from there.
    g_review->ledger = ledger;
    g_review->order = order;
    g_review->account = account;
    // Calling an empty std::function would throw; without one the choice is stored and the plan
    // stays as it was.
    if (g_review->replan)
        g_review->replan(*g_review);
    // The choices are drawn again as well as the plan, because replan may change any part of the
    // review.
    FShowChoices(hDlg);
    FShowPlan(hDlg);
}

void FImportOkay(HWND hDlg) {
    // A plan that failed keeps the dialog open, so another ledger, order or account can still be
    // tried.
    if (!g_review->plan.ok()) {
        MessageBox(hDlg, FShown(g_review->plan.error).c_str(), kWarning,
                   MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    EndDialog(hDlg, 1);
}

BOOL FImportCommand(HWND hDlg, WPARAM command, LPARAM lParam) {
    // The whole of wParam is compared as the control's id; the notification code is read from the
    // high word of lParam further down.
    if (command >= IDC_IMPORT_CHECKING && command <= IDC_IMPORT_CASH) {
        int i = (int)(command - IDC_IMPORT_CHECKING);
        // For a ledger that is not offered nothing is planned; drawing the choices again puts the
        // mark back on the ledger the review holds.
        if (g_review->offered[i])
            FImportChoose(hDlg, kLedgers[i], g_review->order, g_review->account);
        else
            FShowChoices(hDlg);
        return TRUE;
    }
    switch (command) {
    case IDC_IMPORT_MDY:
    case IDC_IMPORT_DMY:
        if (g_review->choose_order)
            FImportChoose(hDlg, g_review->ledger,
                          command == IDC_IMPORT_MDY ? DateOrder::mdy : DateOrder::dmy,
                          g_review->account);
        return TRUE;
    case IDC_IMPORT_ACCOUNT:
        if (HIWORD(lParam) == CBN_SELCHANGE) {
            int chosen = (int)SendDlgItemMessage(hDlg, IDC_IMPORT_ACCOUNT, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 when nothing is selected, which must not reach the accounts as
            // an index.
            if (chosen >= 0 && (size_t)chosen < g_review->accounts.size())
                FImportChoose(hDlg, g_review->ledger, g_review->order, chosen);
        }
        return TRUE;
    case IDOK: FImportOkay(hDlg); return TRUE;
    // Choices made before cancelling stay written in the review; only the result 0 tells the
    // caller not to apply the plan.
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DLGIMPORT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FImportInit(hDlg, lParam);
    case WM_COMMAND: return FImportCommand(hDlg, wParam, lParam);
    }
    // FALSE leaves the message to the system's own dialog handling.
    return FALSE;
}
