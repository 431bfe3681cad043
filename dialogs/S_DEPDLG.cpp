// The savings deposit form: a deposit with its breakdown into cash and up to six checks. The total
// is typed, not added up, and nothing compares it with the breakdown.
#include "dialogs/S_DEPDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kSavingsDeposit = {
    FSDEPOSIT,
    EF_CLEARED | EF_DEPOSIT,
    "SAVINGS_DEPOSIT",
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FSDEPOSIT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kSavingsDeposit, hDlg, message, wParam, lParam);
}
