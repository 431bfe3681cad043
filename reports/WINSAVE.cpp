// The savings register window: the register design (reports/REGISTER.h) with its constants.
#include "reports/WINSAVE.h"

#include "reports/REGISTER.h"
#include "shell/GLOBAL.h"

namespace {

// Runs the shared register design on the savings ledger, with one static state serving both the
// window and its list box.
RegisterState g_state;

// FGetSavingsPos must count lines as the savings list shows them, or a double click would open
// another record.
constexpr RegisterKind kKind{Ledger::savings, LISTPROC_SAVE, FGetSavingsPos,
                             savings_starting_balance, &g_report_savings};

} // namespace

LRESULT SAVINGSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterWndProc(kKind, g_state, hwnd, message, wParam, lParam);
}

LRESULT LISTPROC_SAVE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FRegisterListProc(g_state, hwnd, message, wParam, lParam);
}
