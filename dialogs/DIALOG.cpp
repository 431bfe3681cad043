// The About box's dialog procedure.
#include "dialogs/DIALOG.h"

namespace {

BOOL FAboutCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: EndDialog(hDlg, 1); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL FHABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_COMMAND: return FAboutCommand(hDlg, wParam);
    }
    return FALSE;
}
