// The checking cash-machine form: cash drawn from checking at a machine, the location optional.
#include "dialogs/C_MACDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FCMACHINE,
    EF_ORDER | EF_TYPE | EF_MEMO | EF_CLEARED | EF_TAX,
    nullptr,
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FCMACHINE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
