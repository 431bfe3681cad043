// The checking cash-machine form: cash drawn from checking at a machine, the location optional.
#include "dialogs/C_MACDLG.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"

namespace {

constexpr EntryForm kForm = {
    KIND_CHECKING_MACHINE,
    CMD_CASH_MACHINE,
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
