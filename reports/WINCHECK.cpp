// The checking register window: the register design (reports/REGISTER.h) with its constants.
#include "reports/WINCHECK.h"

#include "reports/REGISTER.h"
#include "shell/GLOBAL.h"

namespace {

// Supplies the checking ledger's constants and state to the shared register code, to which both
// procedures forward every message unchanged.
RegisterState g_state;

// Positional initialisers: their order must follow RegisterKind's fields, and the flag is passed
// by address so that destruction can clear it.
constexpr RegisterKind kKind{Ledger::checking, LISTPROC, FGetCheckingPos, checking_starting_balance,
                             &g_report_checking};

} // namespace

LRESULT CHECKBOOKWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterWndProc(kKind, g_state, hwnd, message, wParam, lParam);
}

LRESULT LISTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterListProc(g_state, hwnd, message, wParam, lParam);
}
