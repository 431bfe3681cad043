// The check form: a check paid from the checking account, with its amount in words.
#include "dialogs/C_CHKDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kCheck = {
    FCCHECK,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_CLEARED | EF_TAX | EF_WORDS,
    nullptr,
    "Order must be entered",
    "Check # must be entered",
    false,
};

} // namespace

BOOL FCCHECK(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kCheck, hDlg, message, wParam, lParam);
}
