// The credit-card charge form: a purchase on one of the five cards.
#include "dialogs/D_CHGDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FDCHARGE,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_CLEARED | EF_TAX | EF_CARD,
    nullptr,
    "Order must be entered",
    nullptr,
    true,
};

} // namespace

BOOL FDCHARGE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
