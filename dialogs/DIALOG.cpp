// The detail dialog and the About box's dialog procedure.
#include "dialogs/DIALOG.h"

#include "data/FORMAT.h"
#include "data/INIT.h"
#include "resources/TEMPLATES.h"

#include <cstddef>
#include <iterator>

namespace {

// The detail dialog's field of each of the detail's texts, in the file's order of the texts
// (format::kDetailFields). `memo` has no field: the dialog never changes it.
constexpr int kDetailControls[] = {IDC_DETAIL_NAME,     IDC_DETAIL_ADDRESS1, IDC_DETAIL_ADDRESS2,
                                   IDC_DETAIL_ADDRESS3, IDC_DETAIL_PHONE,    IDC_DETAIL_FOR};
static_assert(std::size(kDetailControls) == std::size(format::kDetailFields));

BOOL FDetailInit(HWND hDlg) {
    // A field takes no more than its text stores, so nothing typed is cut on Okay.
    for (size_t i = 0; i < std::size(kDetailControls); i++) {
        const format::Field<DetailStruct> &text = format::kDetailFields[i];
        SendDlgItemMessage(hDlg, kDetailControls[i], EM_LIMITTEXT, text.capacity - 1, 0);
        if (head->detail != nullptr)
            SetDlgItemText(hDlg, kDetailControls[i], text.In(*head->detail));
    }
    // The "For" line, first in the template, has the focus.
    SetFocus(GetDlgItem(hDlg, IDC_DETAIL_FOR));
    SendDlgItemMessage(hDlg, IDC_DETAIL_FOR, EM_SETSEL, 0, -1);
    return FALSE; // the focus is set
}

// The detail belongs to the record from now on, whatever its entry form does afterwards.
void FDetailOkay(HWND hDlg) {
    if (head->detail == nullptr)
        head->detail = FInitDetailStruct();
    if (head->detail == nullptr) {
        MessageBox(hDlg, kOutOfMemory, kWarning, MB_ICONSTOP | MB_OK);
        return;
    }
    for (size_t i = 0; i < std::size(kDetailControls); i++) {
        const format::Field<DetailStruct> &text = format::kDetailFields[i];
        GetDlgItemText(hDlg, kDetailControls[i], text.In(*head->detail), (int)text.capacity);
    }
    EndDialog(hDlg, 1);
}

BOOL FDetailCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: FDetailOkay(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

BOOL FAboutCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: EndDialog(hDlg, 1); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL FDETAIL(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return FDetailInit(hDlg);
    case WM_COMMAND: return FDetailCommand(hDlg, wParam);
    }
    return FALSE;
}

BOOL FHABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_COMMAND: return FAboutCommand(hDlg, wParam);
    }
    return FALSE;
}
