// The checking interest form: interest paid into checking; its rate is kept in `order`, so it is
// saved with the account.
#include "dialogs/C_INTDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FCINTEREST,
    EF_ORDER | EF_CLEARED | EF_TAX_NO,
    nullptr,
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FCINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
