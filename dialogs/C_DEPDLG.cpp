// The checking deposit form: a deposit with its breakdown into cash and up to six checks. The total
// is typed, not added up, and nothing compares it with the breakdown.
#include "dialogs/C_DEPDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kCheckingDeposit = {
    FCDEPOSIT,
    EF_CLEARED | EF_DEPOSIT,
    "CHECKING_DEPOSIT",
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FCDEPOSIT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kCheckingDeposit, hDlg, message, wParam, lParam);
}
