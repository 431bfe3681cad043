// The current balance dialog: the seven balances, computed once when it opens.
#include "dialogs/DLG_CBAL.h"

#include "data/CALC_BAL.h"
#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <algorithm>
#include <cstring>

namespace {

// Puts a figure into its field. The field is right-aligned, so a figure wider than the field
// would lose its start, and a cut figure reads as another number: one that does not fit is shown
// as the field's width of '#' instead.
void FShowFigure(HWND hDlg, int id, const char *figure) {
    HWND field = GetDlgItem(hDlg, id);
    RECT area{};
    GetClientRect(field, &area);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ font = (HGDIOBJ)SendMessage(field, WM_GETFONT, 0, 0);
    HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
    SIZE size{};
    GetTextExtentPoint(dc, figure, (int)std::strlen(figure), &size);
    char shown[64];
    FCopyText(shown, sizeof shown, figure);
    if (size.cx > area.right) {
        SIZE mark{};
        GetTextExtentPoint(dc, "#", 1, &mark);
        size_t marks = mark.cx > 0 ? (size_t)(area.right / mark.cx) : 0;
        marks = std::min(marks, sizeof shown - 1);
        std::memset(shown, '#', marks);
        shown[marks] = '\0';
    }
    if (old != 0)
        SelectObject(dc, old);
    DeleteDC(dc);
    SetWindowText(field, shown);
}

BOOL FCurrentBalanceInit(HWND hDlg) {
    char item[BAL_SLOTS][20];
    FBalanceStartTexts(FLedgerStarts<const char>(checking_starting_balance,
                                                 savings_starting_balance, money_starting_balance,
                                                 creditcard_starting_balance),
                       item);
    FCalcBalance(tail, item);
    for (int slot = 0; slot < BAL_SLOTS; slot++)
        FShowFigure(hDlg, IDC_CUR_BAL_FIRST + slot, item[slot]);
    return TRUE; // the focus goes to Okay, the only control that takes it
}

// Escape and the close box give command 2, which is not handled: the dialog stays.
BOOL FCurrentBalanceCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DLGCURRENTBALANCE(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return FCurrentBalanceInit(hDlg);
    case WM_COMMAND: return FCurrentBalanceCommand(hDlg, wParam);
    }
    return FALSE;
}
