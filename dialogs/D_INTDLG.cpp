// The credit-card finance-charge form: interest charged on one of the five cards; its rate is kept
// in `order`.
#include "dialogs/D_INTDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FDINTEREST,
    EF_ORDER | EF_CLEARED | EF_CARD | EF_TAX_NO,
    nullptr,
    nullptr,
    nullptr,
    true,
};

} // namespace

BOOL FDINTEREST(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
