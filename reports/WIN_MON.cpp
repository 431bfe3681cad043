// The money (cash) register window: the register design (reports/REGISTER.h) with its constants.
#include "reports/WIN_MON.h"

#include "reports/REGISTER.h"
#include "shell/GLOBAL.h"

namespace {

RegisterState g_state;

constexpr RegisterKind kKind{Ledger::cash, LISTPROC_MONEY, FGetMoneyPos, money_starting_balance,
                             &g_report_money};

} // namespace

LRESULT MONEYWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterWndProc(kKind, g_state, hwnd, message, wParam, lParam);
}

LRESULT LISTPROC_MONEY(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterListProc(g_state, hwnd, message, wParam, lParam);
}
