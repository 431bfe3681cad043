// The savings cash-machine form: cash drawn from savings at a machine, the location optional.
#include "dialogs/S_MACDLG.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"

namespace {

constexpr EntryForm kForm = {
    KIND_SAVINGS_MACHINE,
    CMD_SAVINGS_MACHINE,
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
