// The starting balance dialog: the four starting balances as typed, one field each.
#include "dialogs/DLG_IBAL.h"

#include "data/DEFAULT.h"
#include "data/KINDS.h"
#include "data/VAILDATE.h"
#include "dialogs/ENTRY.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <string>

namespace {

constexpr int kBalances = kLedgerCount;
constexpr int kBalanceCapacity = sizeof checking_starting_balance;

// The fields in the ledgers' order and the balances they edit.
constexpr int kBalanceIds[kBalances] = {IDC_INIT_BAL_CHECKING, IDC_INIT_BAL_SAVINGS,
                                        IDC_INIT_BAL_CREDITCARD, IDC_INIT_BAL_MONEY};
const LedgerStarts<char> kBalanceStarts =
    FLedgerStarts<char>(checking_starting_balance, savings_starting_balance, money_starting_balance,
                        creditcard_starting_balance);
char *const *const kBalanceTexts = kBalanceStarts.text;

static_assert(sizeof savings_starting_balance == kBalanceCapacity &&
                  sizeof creditcard_starting_balance == kBalanceCapacity &&
                  sizeof money_starting_balance == kBalanceCapacity,
              "the four balances have one size");

BOOL FInitBalanceInit(HWND hDlg) {
    for (int slot = 0; slot < kBalances; slot++) {
        // A field takes no more than its balance stores, so nothing typed is cut on Okay.
        SendDlgItemMessage(hDlg, kBalanceIds[slot], EM_LIMITTEXT, kBalanceCapacity - 1, 0);
        SetDlgItemText(hDlg, kBalanceIds[slot], kBalanceTexts[slot]);
    }
    SetFocus(GetDlgItem(hDlg, kBalanceIds[0]));
    SendDlgItemMessage(hDlg, kBalanceIds[0], EM_SETSEL, 0, -1);
    return FALSE; // the focus is set
}

// A typing slip in a starting balance would shift every running balance of its ledger without
// a word, so a balance that is not a number is refused and the dialog stays open on it; an
// empty one counts as 0.
bool FRefuseBalance(HWND hDlg, int slot, const char *balance) {
    if (balance[0] == '\0' || FAmountValidate(balance))
        return false;
    std::string message = std::string("Balance") + kAmountWrittenAs;
    MessageBox(hDlg, message.c_str(), kInvalidEntry, MB_ICONSTOP | MB_OK);
    SetFocus(GetDlgItem(hDlg, kBalanceIds[slot]));
    SendDlgItemMessage(hDlg, kBalanceIds[slot], EM_SETSEL, 0, -1);
    return true;
}

void FInitBalanceOkay(HWND hDlg) {
    char slots[kBalances][kBalanceCapacity];
    for (int slot = 0; slot < kBalances; slot++)
        GetDlgItemText(hDlg, kBalanceIds[slot], slots[slot], kBalanceCapacity);
    for (int slot = 0; slot < kBalances; slot++)
        if (FRefuseBalance(hDlg, slot, slots[slot]))
            return;
    for (int slot = 0; slot < kBalances; slot++)
        FCopyText(kBalanceTexts[slot], kBalanceCapacity, slots[slot]);
    EndDialog(hDlg, 0);
}

BOOL FInitBalanceCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: FInitBalanceOkay(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DLGINITBALANCE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return FInitBalanceInit(hDlg);
    case WM_COMMAND: return FInitBalanceCommand(hDlg, wParam);
    }
    return FALSE;
}
