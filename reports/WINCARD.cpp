// The credit-card register window: the register design (reports/REGISTER.h) with its constants.
#include "reports/WINCARD.h"

#include "reports/REGISTER.h"
#include "shell/GLOBAL.h"

namespace {

// Binds the shared register procedures to the card ledger; the window and its list box work on the
// same g_state.
RegisterState g_state;

constexpr RegisterKind kKind{Ledger::card, LIST2PROC, FGetCreditCardPos,
                             creditcard_starting_balance, &g_report_creditcard};

} // namespace

LRESULT CREDITCARDWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterWndProc(kKind, g_state, hwnd, message, wParam, lParam);
}

// Needs the state the window procedure uses, since that holds the list box's previous procedure
// and the selected line.
LRESULT LIST2PROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterListProc(g_state, hwnd, message, wParam, lParam);
}
