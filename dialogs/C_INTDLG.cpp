// The checking interest form: interest paid into checking; its rate is kept in `order`, so it is
// saved with the account.
#include "dialogs/C_INTDLG.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"

namespace {

constexpr EntryForm kForm = {
    KIND_CHECKING_INTEREST,
    CMD_INTEREST,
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
