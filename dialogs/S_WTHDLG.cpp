// The savings withdrawal form: money drawn from savings as a bank check, a money order or cash,
// with its amount in words.
#include "dialogs/S_WTHDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FSWITHDRAWL,
    EF_ORDER | EF_TYPE | EF_CLEARED | EF_TAX | EF_WORDS | EF_PAID_AS,
    nullptr,
    "Order must be entered",
    "Reference # must be entered",
    true,
};

} // namespace

BOOL FSWITHDRAWL(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
