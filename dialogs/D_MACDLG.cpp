// The credit-card cash-machine form: cash drawn on one of the five cards.
#include "dialogs/D_MACDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FDMACHINE,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_CLEARED | EF_TAX | EF_CARD,
    nullptr,
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FDMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
