// The credit-card refund form: money given back on one of the five cards; it leaves the record's
// type, memo and tax as they are.
#include "dialogs/D_REFDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FDREFUND, EF_ORDER | EF_CLEARED | EF_CARD, nullptr, nullptr, nullptr, true,
};

} // namespace

BOOL FDREFUND(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
