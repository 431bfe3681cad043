// The type setup dialog: a working copy of the type table that the list shows row for row, and
// that only Okay writes back.
#include "dialogs/DLG_TSET.h"

#include "data/DEFAULT.h"
#include "data/F_COMP.h"
#include "data/INIT.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <cstring>

namespace {

constexpr int kRows = kTypeRows;
constexpr char kLimitReached[] = "Limit has been reached";

// The working state while the dialog is open: the copy of the table, the rows in use in it and
// the text of the name field. List position n always shows row n of `types`.
struct TypeSetup {
    char types[kRows][kTypeNameSize];
    short max;
    char string[256];
};
TypeSetup g_setup;

static_assert(sizeof g_setup.types == sizeof g_types, "the copy is the table's shape");

// The selected list position, or -1 when none is selected.
int FSelected(HWND hDlg) {
    LRESULT selected = SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_GETCURSEL, 0, 0);
    return selected >= 0 && selected < g_setup.max ? (int)selected : -1;
}

void FShowDefault(HWND hDlg) {
    SetDlgItemText(hDlg, IDC_TYPE_DEFAULT_SHOWN, g_setup.types[0]);
}

// Puts row `row` of the copy at its list position again.
void FShowRow(HWND hDlg, int row) {
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_DELETESTRING, row, 0);
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_INSERTSTRING, row, (LPARAM)g_setup.types[row]);
}

BOOL FTypeSetupInit(HWND hDlg) {
    std::memcpy(g_setup.types, g_types, sizeof g_setup.types);
    // The names in use end at the first empty row; rows after it are no names of the table, so
    // they are not kept where they would pass for duplicates.
    g_setup.max = 0;
    while (g_setup.max < kRows && g_setup.types[g_setup.max][0] != '\0') {
        SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_ADDSTRING, 0,
                           (LPARAM)g_setup.types[g_setup.max]);
        g_setup.max++;
    }
    for (int row = g_setup.max; row < kRows; row++)
        std::memset(g_setup.types[row], 0, sizeof g_setup.types[row]);
    g_setup.string[0] = '\0';
    FShowDefault(hDlg);
    // A name takes no more than a row stores, so nothing typed is cut by Add.
    SendDlgItemMessage(hDlg, IDC_TYPE_NAME, EM_LIMITTEXT, sizeof g_setup.types[0] - 1, 0);
    SetFocus(GetDlgItem(hDlg, IDC_TYPE_NAME));
    SendDlgItemMessage(hDlg, IDC_TYPE_NAME, EM_SETSEL, 0, -1);
    return FALSE; // the focus is set
}

void FTypeSetupCopyToField(HWND hDlg) {
    int selected = FSelected(hDlg);
    if (selected >= 0)
        SetDlgItemText(hDlg, IDC_TYPE_NAME, g_setup.types[selected]);
}

// Duplicates (the exact same text) and an empty name are ignored without a word.
void FTypeSetupAdd(HWND hDlg) {
    if (g_setup.max >= kRows) {
        MessageBox(hDlg, kLimitReached, kWarning, MB_ICONINFORMATION | MB_OK);
        return;
    }
    GetDlgItemText(hDlg, IDC_TYPE_NAME, g_setup.string, sizeof g_setup.string);
    if (g_setup.string[0] == '\0' || FTypeCompare(g_setup.types, g_setup.string))
        return;
    FCopyField(g_setup.types[g_setup.max], g_setup.string);
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_ADDSTRING, 0, (LPARAM)g_setup.types[g_setup.max]);
    g_setup.max++;
}

// The rows after the removed one move up, so the rows in use stay contiguous and the row after
// the last name is empty.
void FTypeSetupRemove(HWND hDlg) {
    int selected = FSelected(hDlg);
    if (selected < 0)
        return;
    for (int row = selected; row < g_setup.max - 1; row++)
        std::memcpy(g_setup.types[row], g_setup.types[row + 1], sizeof g_setup.types[row]);
    std::memset(g_setup.types[g_setup.max - 1], 0, sizeof g_setup.types[0]);
    // No other name is selected in its place, so a second Remove takes nothing out.
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_DELETESTRING, selected, 0);
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
    g_setup.max--;
    // Removing the default makes the next name the default.
    FShowDefault(hDlg);
}

// The list shows the exchange as it is made: the chosen name moves to the top and stays
// selected there, the old default takes its place.
void FTypeSetupDefault(HWND hDlg) {
    int selected = FSelected(hDlg);
    if (selected < 0)
        return;
    FCopyField(g_setup.string, g_setup.types[0]);
    FCopyField(g_setup.types[0], g_setup.types[selected]);
    FCopyField(g_setup.types[selected], g_setup.string);
    FShowRow(hDlg, 0);
    FShowRow(hDlg, selected);
    SendDlgItemMessage(hDlg, IDC_TYPE_LIST, LB_SETCURSEL, 0, 0);
    FShowDefault(hDlg);
}

// The charts total the spending by the rows of the table, so every window is refreshed once the
// dialog has closed.
void FTypeSetupOkay(HWND hDlg) {
    std::memcpy(g_types, g_setup.types, sizeof g_types);
    g_types_length = g_setup.max;
    EndDialog(hDlg, 1);
    PostMessage(GetParent(hDlg), WM_COMMAND, CMD_REFRESH_ALL, 0);
}

BOOL FTypeSetupCommand(HWND hDlg, WPARAM command, LPARAM lParam) {
    // A double click in the list, whatever else the command is.
    if (HIWORD(lParam) == LBN_DBLCLK && g_setup.max > 0) {
        FTypeSetupCopyToField(hDlg);
        return TRUE;
    }
    switch (command) {
    case IDC_TYPE_ADD: FTypeSetupAdd(hDlg); return TRUE;
    case IDC_TYPE_REMOVE: FTypeSetupRemove(hDlg); return TRUE;
    case IDC_TYPE_DEFAULT: FTypeSetupDefault(hDlg); return TRUE;
    case IDOK: FTypeSetupOkay(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DLGTYPESETUP(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FTypeSetupInit(hDlg);
    case WM_COMMAND: return FTypeSetupCommand(hDlg, wParam, lParam);
    }
    return FALSE;
}
