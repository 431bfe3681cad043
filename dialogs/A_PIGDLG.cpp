// The piggy-bank form: cash saved up; it stores the number, the date and the amount only.
#include "dialogs/A_PIGDLG.h"

#include "dialogs/ENTRY.h"

namespace {

constexpr EntryForm kForm = {
    FAPIGGYBANK, 0, nullptr, nullptr, nullptr, false,
};

} // namespace

BOOL FAPIGGYBANK(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return FEntryFormProc(kForm, hDlg, message, wParam, lParam);
}
