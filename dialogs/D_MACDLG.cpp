// The credit-card cash-machine form: cash drawn on one of the five cards.
#include "dialogs/D_MACDLG.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"

namespace {

constexpr EntryForm kForm = {
    KIND_CARD_MACHINE,
    CMD_CARD_MACHINE,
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
