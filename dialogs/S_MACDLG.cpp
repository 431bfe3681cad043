// The savings cash-machine form: cash drawn from savings at a machine, the location optional.
#include "dialogs/S_MACDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FSMACHINE,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_CLEARED | EF_TAX,
    nullptr,
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FSMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
