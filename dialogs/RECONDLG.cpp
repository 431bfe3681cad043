// The reconcile dialog: a ledger's records that the statement may show, in the registers'
// fixed-pitch font, marked one by one or by Auto, with the three figures kept up to date.
#include "dialogs/RECONDLG.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/KINDS.h"
#include "data/RECONCILE.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <string>
#include <utility>

namespace {

constexpr int kDateCapacity = sizeof MainStruct::date;
constexpr int kBalanceCapacity = sizeof LastStatement::balance;

// The dialog's state while it runs: one reconcile dialog is open at a time.
struct ReconDialog {
    Reconciliation r;
    WindowProcedure oldList = nullptr;
    // The fields are being filled in by the dialog itself: their changes wait for it.
    bool filling = false;
};
ReconDialog *g_recon = nullptr;

void FReconToggle(HWND hDlg, int line);

// Space toggles the mark of the selected record; the list box keeps every other key.
LRESULT FReconListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_SPACE && g_recon != nullptr) {
        FReconToggle(GetParent(hwnd), (int)SendMessage(hwnd, LB_GETCURSEL, 0, 0));
        return 0;
    }
    return CallWindowProc(g_recon != nullptr ? g_recon->oldList : DefWindowProc, hwnd, message,
                          wParam, lParam);
}

std::string FText(HWND hDlg, int id, int capacity) {
    std::string text(capacity, '\0');
    text.resize((size_t)GetDlgItemText(hDlg, id, text.data(), capacity));
    return text;
}

bool FStatementCents(HWND hDlg, int64_t &cents) {
    return FReconcileCents(FText(hDlg, IDC_RECON_BALANCE, kBalanceCapacity).c_str(), cents);
}

void FReconFigures(HWND hDlg) {
    char cleared[20];
    int64_t clearedCents = 0, statement = 0;
    bool known = FReconcileCleared(g_recon->r, cleared, clearedCents);
    bool typed = FStatementCents(hDlg, statement);
    SetDlgItemText(hDlg, IDC_RECON_CLEARED, known ? cleared : "");
    SetDlgItemText(hDlg, IDC_RECON_STATEMENT, typed ? FReconcileCentsText(statement).c_str() : "");
    SetDlgItemText(hDlg, IDC_RECON_DIFFERENCE,
                   known && typed ? FReconcileCentsText(statement - clearedCents).c_str() : "");
    EnableWindow(GetDlgItem(hDlg, IDOK), known && typed && statement == clearedCents);
}

// The list again from the candidates, the selected line kept where it can be.
void FReconFillList(HWND hDlg) {
    HWND list = GetDlgItem(hDlg, IDC_RECON_LIST);
    int selected = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < g_recon->r.listed; i++)
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM)FReconcileLine(g_recon->r.items[i]).c_str());
    if (selected >= 0 && (size_t)selected < g_recon->r.listed)
        SendMessage(list, LB_SETCURSEL, (WPARAM)selected, 0);
}

void FReconDateChanged(HWND hDlg) {
    size_t before = g_recon->r.listed;
    FReconcileSetDate(g_recon->r,
                      FReconcileDate(FText(hDlg, IDC_RECON_DATE, kDateCapacity).c_str()));
    if (g_recon->r.listed != before)
        FReconFillList(hDlg);
    FReconFigures(hDlg);
}

void FReconToggle(HWND hDlg, int line) {
    if (line < 0 || (size_t)line >= g_recon->r.listed)
        return;
    ReconcileItem &item = g_recon->r.items[(size_t)line];
    item.marked = !item.marked;
    HWND list = GetDlgItem(hDlg, IDC_RECON_LIST);
    SendMessage(list, LB_DELETESTRING, (WPARAM)line, 0);
    SendMessage(list, LB_INSERTSTRING, (WPARAM)line, (LPARAM)FReconcileLine(item).c_str());
    SendMessage(list, LB_SETCURSEL, (WPARAM)line, 0);
    FReconFigures(hDlg);
}

// A ledger starts over: its candidates without marks, its last statement's date and balance.
// The ledger's buttons are in the ledgers' order.
void FReconChooseLedger(HWND hDlg, int index) {
    CheckRadioButton(hDlg, IDC_RECON_CHECKING, IDC_RECON_MONEY, IDC_RECON_CHECKING + index);
    Ledger ledger = kAllLedgers[index];
    LedgerStarts<const char> starts =
        FLedgerStarts<const char>(checking_starting_balance, savings_starting_balance,
                                  money_starting_balance, creditcard_starting_balance);
    if (!FReconcileBegin(g_recon->r, tail, ledger, starts[ledger]))
        MessageBox(hDlg, kOutOfMemory, kWarning, MB_ICONSTOP | MB_OK);
    g_recon->filling = true;
    SetDlgItemText(hDlg, IDC_RECON_DATE, g_last_statements[index].date);
    SetDlgItemText(hDlg, IDC_RECON_BALANCE, g_last_statements[index].balance);
    g_recon->filling = false;
    SendDlgItemMessage(hDlg, IDC_RECON_LIST, LB_RESETCONTENT, 0, 0);
    g_recon->r.listed = 0;
    FReconDateChanged(hDlg);
}

BOOL FReconInit(HWND hDlg) {
    static ReconDialog state;
    state = ReconDialog{};
    g_recon = &state;
    // The fixed-pitch font lines the columns of the lines up, as in the registers.
    HWND list = GetDlgItem(hDlg, IDC_RECON_LIST);
    SendMessage(list, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), FALSE);
    g_recon->oldList = SetWindowProc(list, FReconListProc);
    // A field takes no more than a record's date or a starting balance holds.
    SendDlgItemMessage(hDlg, IDC_RECON_DATE, EM_LIMITTEXT, kDateCapacity - 1, 0);
    SendDlgItemMessage(hDlg, IDC_RECON_BALANCE, EM_LIMITTEXT, kBalanceCapacity - 1, 0);
    FReconChooseLedger(hDlg, 0);
    SetFocus(GetDlgItem(hDlg, IDC_RECON_CHECKING));
    return FALSE; // the focus is set
}

void FRefuse(HWND hDlg, const std::string &message, int id) {
    MessageBox(hDlg, message.c_str(), kInvalidEntry, MB_ICONSTOP | MB_OK);
    SetFocus(GetDlgItem(hDlg, id));
    SendDlgItemMessage(hDlg, id, EM_SETSEL, 0, -1);
}

// The statement's date and balance as Auto and Finish need them: one that is not valid is
// refused and takes the focus.
bool FReconFieldsValid(HWND hDlg, int64_t &statement) {
    if (FReconcileDate(FText(hDlg, IDC_RECON_DATE, kDateCapacity).c_str()) < 0) {
        FRefuse(hDlg, kDateInvalid, IDC_RECON_DATE);
        return false;
    }
    if (!FStatementCents(hDlg, statement)) {
        FRefuse(hDlg, std::string("Balance") + kAmountWrittenAs, IDC_RECON_BALANCE);
        return false;
    }
    return true;
}

void FReconAuto(HWND hDlg) {
    int64_t statement = 0;
    if (!FReconFieldsValid(hDlg, statement))
        return;
    ReconcileAuto answer = FReconcileAuto(g_recon->r, statement);
    if (answer != ReconcileAuto::marked) {
        MessageBox(hDlg, FReconcileAutoMessage(answer), kWarning, MB_ICONINFORMATION | MB_OK);
        return;
    }
    FReconFillList(hDlg);
    FReconFigures(hDlg);
}

void FReconEnd(HWND hDlg, int result) {
    EndDialog(hDlg, result);
    // The candidates of a large ledger are not kept once the dialog has ended.
    Reconciliation none;
    std::swap(g_recon->r, none);
}

// Finish, or Enter wherever the focus is not on another button: the marks are stored only at a
// difference of zero.
void FReconFinish(HWND hDlg) {
    int64_t statement = 0, difference = 0;
    if (!FReconFieldsValid(hDlg, statement))
        return;
    if (!FReconcileDifference(g_recon->r, statement, difference) || difference != 0) {
        MessageBox(hDlg, "The difference is not zero: mark the records the statement shows",
                   kWarning, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    FReconcileFinish(g_recon->r);
    FReconEnd(hDlg, 1);
}

BOOL FReconCommand(HWND hDlg, int id, int code) {
    static_assert(IDC_RECON_MONEY - IDC_RECON_CHECKING + 1 == kLedgerCount);
    if (id >= IDC_RECON_CHECKING && id <= IDC_RECON_MONEY) {
        int index = id - IDC_RECON_CHECKING;
        if (kAllLedgers[index] != g_recon->r.ledger)
            FReconChooseLedger(hDlg, index);
        return TRUE;
    }
    switch (id) {
    case IDC_RECON_DATE:
        if (code == EN_CHANGE && !g_recon->filling)
            FReconDateChanged(hDlg);
        return TRUE;
    case IDC_RECON_BALANCE:
        if (code == EN_CHANGE && !g_recon->filling)
            FReconFigures(hDlg);
        return TRUE;
    case IDC_RECON_LIST:
        if (code == LBN_DBLCLK)
            FReconToggle(hDlg, (int)SendDlgItemMessage(hDlg, id, LB_GETCURSEL, 0, 0));
        return TRUE;
    case IDC_RECON_AUTO: FReconAuto(hDlg); return TRUE;
    case IDOK: FReconFinish(hDlg); return TRUE;
    case IDCANCEL: FReconEnd(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DLGRECONCILE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FReconInit(hDlg);
    case WM_COMMAND: return FReconCommand(hDlg, LOWORD(wParam), HIWORD(lParam));
    }
    return FALSE;
}
