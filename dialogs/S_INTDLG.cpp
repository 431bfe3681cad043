// The savings interest form: interest earned on savings; its rate is kept in `percent`, which the
// account file does not keep, and `order` holds "SAVINGS_INTEREST".
#include "dialogs/S_INTDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FSINTEREST,
    EF_PERCENT | EF_CLEARED | EF_TAX_NO,
    "SAVINGS_INTEREST",
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FSINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
