// The frame window procedure: the MDI client, the closing prompt, and the command table through
// which every menu item, key, toolbar button and entry form's request passes.
#include "shell/WNDPROC.h"

#include "data/INIT.h"
#include "data/SORT.h"
#include "dialogs/FORMS.h"
#include "reports/REPORTS.h"
#include "shell/GLOBAL.h"
#include "shell/IMPORT.h"
#include "shell/OPENDLG.h"
#include "shell/RECONCILE.h"
#include "shell/PRINT.h"
#include "shell/WINMAIN2.h"
#include "shell/WTOOLBAR.h"

#include <iterator>

namespace {

// The entry command of each toolbar button 1 to 12. Buttons 3 and 4 run interest and cash
// machine, the other way round from the Banking menu.
constexpr UINT kToolbarCommands[] = {
    CMD_CHECK,        CMD_DEPOSIT,           CMD_INTEREST,        CMD_CASH_MACHINE,
    CMD_SPENDATURE,   CMD_PIGGY_BANK,        CMD_CHARGE,          CMD_REFUND,
    CMD_CARD_MACHINE, CMD_WITHDRAWL_SAVINGS, CMD_SAVINGS_DEPOSIT, CMD_EARNED_INTEREST,
};

// Runs the dialog of the template with its registered procedure, owned by the frame. Answers the
// dialog's end code, or -1 when the dialog is not there.
int FRunDialog(HWND hWnd, const char *templateName) {
    DLGPROC proc = FFormProc(templateName);
    if (proc == nullptr)
        return -1;
    return BWCCDialogBox(hInst, templateName, hWnd, proc);
}

void FRefreshAllWindows(LPARAM changed) {
    EnumChildWindows(hWndClient, REPAINTENUMPROC, changed);
}

HWND FActiveChild() {
    return LOWORD(SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0));
}

LRESULT FOnCreate(HWND hWnd) {
    CLIENTCREATESTRUCT clientCreate{0, 1000};
    hWndClient = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                              0, 0, hWnd, (HMENU)1, hInst, &clientCreate);
    return 0;
}

void FOnPaint(HWND hWnd) {
    // The MDI client covers the frame's client area; there is nothing to draw.
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
}

void FOnClose(HWND hWnd) {
    // An account the user asked to save is never thrown away: when its Save As is cancelled or
    // fails, the program stays open.
    int answer = MessageBox(hWnd, "Save Current Account?", kWarning, MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES && !FSaveAccountAs(hWnd))
        return;
    DestroyWindow(hWnd);
}

// An entry form edits the pending record in place. When it stored the record, a fresh pending
// record follows it. The fresh record is made before the form runs, so that an entry the user
// confirms is never lost for want of memory.
void FRunEntry(HWND hWnd, const char *templateName) {
    DLGPROC proc = FFormProc(templateName);
    if (proc == nullptr)
        return;
    MainStruct *fresh = FInitMainStruct();
    if (fresh == nullptr) {
        FReportOutOfMemory(hWnd);
        return;
    }
    // -1 (no template) and 0 (cancelled) both mean that nothing was stored.
    if (BWCCDialogBox(hInst, templateName, hWnd, proc) <= 0) {
        delete fresh;
        return;
    }
    head->next = fresh;
    head = fresh;
    SendMessage(hWnd, WM_COMMAND, CMD_REFRESH_ALL, kRefreshEntryStored);
}

void FOpenChildWindow(HWND hWnd, const ReportWindow &row) {
    if (row.flag != nullptr && *row.flag == 1) {
        MessageBox(hWnd, row.refusal, kWarning, MB_ICONINFORMATION | MB_OK);
        return;
    }
    MDICREATESTRUCT create{row.className, row.title, hInst, *row.x, *row.y, *row.cx, *row.cy, 0, 0};
    hWndChild = (HWND)SendMessage(hWndClient, WM_MDICREATE, 0, (LPARAM)&create);
    // The flag is cleared by the register window when it is destroyed, so it is set only when
    // there is a window to clear it.
    if (row.flag != nullptr && hWndChild != 0)
        *row.flag = 1;
}

// The sorts order the list and then refresh every register, so that no register maps a line to
// a record other than the one it shows.
void FSort(HWND hWnd, MainStruct *(*order)(MainStruct *, MainStruct *)) {
    tail = FSortID(head, tail);
    tail = order(head, tail);
    FRefreshAll(hWnd);
}

void FShowHelp(HWND hWnd) {
    WinHelp(hWnd, kHelpFile, HELP_INDEX, 0);
}

void FChangeInitialBalances(HWND hWnd) {
    FRunDialog(hWnd, INIT_BAL_FORM);
    // Whatever the dialog answered, the registers start from the balances now in force.
    FRefreshAll(hWnd);
}

void FCloseAll() {
    // The toolbar is a child of the client and closes with the MDI children; a new one follows.
    EnumChildWindows(hWndClient, CLOSEENUMPROC, 0);
    FCreateProgramToolbar();
}

void FCloseActive() {
    hWndChild = FActiveChild();
    if (hWndChild != 0 && SendMessage(hWndChild, WM_QUERYENDSESSION, 0, 0) != 0)
        SendMessage(hWndClient, WM_MDIDESTROY, hWndChild, 0);
}

void FForwardToActiveChild(WPARAM wParam, LPARAM lParam) {
    hWndChild = FActiveChild();
    if (hWndChild != 0 && IsWindow(hWndChild))
        SendMessage(hWndChild, WM_COMMAND, wParam, lParam);
}

// The commands given by rows of the tables: the toolbar's buttons, the entry forms and the
// windows; any other goes to the active MDI child. Answers true when the frame answers it itself.
bool FOnRowCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (wParam >= 1 && wParam <= std::size(kToolbarCommands)) {
        SendMessage(hWnd, WM_COMMAND, kToolbarCommands[wParam - 1], 0);
        return false;
    }
    if (const FormRow *entry = FFormOfCommand((UINT)wParam)) {
        FRunEntry(hWnd, entry->dialog->name);
        return false;
    }
    if (const ReportWindow *window = FReportOfCommand((UINT)wParam)) {
        FOpenChildWindow(hWnd, *window);
        return true;
    }
    FForwardToActiveChild(wParam, lParam);
    return false;
}

// Answers true for the commands the frame answers itself; the others go on to DefFrameProc.
bool FOnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case CMD_NEW_ACCOUNT: FNewAccount(hWnd); return false;
    case CMD_OPEN: FOpenAccount(hWnd); return false;
    case CMD_SAVE_AS: FSaveAccountAs(hWnd); return false;
    case CMD_SAVE: FSaveAccount(hWnd); return false;
    case CMD_EXIT: SendMessage(hWnd, WM_CLOSE, 0, 0); return false;
    case CMD_SORT_DATE: FSort(hWnd, FSortDate); return false;
    case CMD_SORT_NUMBER: FSort(hWnd, FSortNumber); return false;
    case CMD_HELP_INDEX: FShowHelp(hWnd); return false;
    case CMD_ABOUT: FRunDialog(hWnd, ABOUT); return false;
    case CMD_TILE: SendMessage(hWndClient, WM_MDITILE, 0, 0); return true;
    case CMD_CASCADE: SendMessage(hWndClient, WM_MDICASCADE, 0, 0); return true;
    case CMD_CLOSE_ALL: FCloseAll(); return true;
    case CMD_ARRANGE_ICONS: SendMessage(hWndClient, WM_MDIICONARRANGE, 0, 0); return true;
    case CMD_CLOSE_ACTIVE: FCloseActive(); return true;
    case CMD_DETAIL: FRunDialog(hWnd, DETAIL_FORM); return false;
    case CMD_TYPES_SETUP: FRunDialog(hWnd, TYPE_SETUP_FORM); return false;
    case CMD_BALANCES_SHOW: FRunDialog(hWnd, CUR_BAL_FORM); return false;
    case CMD_INITIAL_BALANCES: FChangeInitialBalances(hWnd); return false;
    case CMD_IMPORT_STATEMENT: FImportStatement(hWnd); return false;
    case CMD_RECONCILE: FReconcile(hWnd); return false;
    case CMD_PRINT_CHECKS: FPrintChecks(hWnd); return false;
    case CMD_PRINT_REGISTER: FPrintRegister(hWnd); return false;
    case CMD_REFRESH_ALL: FRefreshAllWindows(lParam); return false;
    }
    return FOnRowCommand(hWnd, wParam, lParam);
}

} // namespace

LRESULT WNDPROC(HWND hWnd, UINT messg, WPARAM wParam, LPARAM lParam) {
    g_hWnd = hWnd;
    switch (messg) {
    case WM_CREATE: return FOnCreate(hWnd);
    case WM_PAINT: FOnPaint(hWnd); return 0;
    case WM_CLOSE: FOnClose(hWnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_COMMAND:
        if (FOnCommand(hWnd, wParam, lParam))
            return 0;
        break;
    }
    return DefFrameProc(hWnd, hWndClient, messg, wParam, lParam);
}

void FRefreshAll(HWND hWnd) {
    SendMessage(hWnd, WM_COMMAND, CMD_REFRESH_ALL, 0);
}

void FCreateProgramToolbar() {
    FResetToolbarTable();
    hWndToolbar = CreateToolbar(hWndClient, 0, 0, 640, 37, 3, 42, TOOLBAR_BUTTONS, hInst, tbar1,
                                kToolbarCursor);
}
