// The savings interest form: interest earned on savings; its rate is kept in `percent`, which the
// account file does not keep, and `order` holds "SAVINGS_INTEREST".
#include "dialogs/S_INTDLG.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"

namespace {

constexpr EntryForm kForm = {
    KIND_SAVINGS_INTEREST,
    CMD_EARNED_INTEREST,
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
