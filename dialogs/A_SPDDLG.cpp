// The cash spending form: cash paid out, like a check without "Cleared"; it is stored as not
// cleared.
#include "dialogs/A_SPDDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FASPENDATURE,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_TAX | EF_CLEARED_NO,
    nullptr,
    "Order must be entered",
    "Check # must be entered",
    false,
};

} // namespace

BOOL FASPENDATURE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
