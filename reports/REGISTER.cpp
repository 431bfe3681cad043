// The one design of the four register windows: the header strip, the list box of lines, the
// rebuild, and the edit of a line's record in its entry form.
#include "reports/REGISTER.h"

#include "data/DEFAULT.h"
#include "dialogs/FORMS.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                             LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

const COLORREF kHeaderText = RGB(255, 255, 255);
const COLORREF kHeaderStrip = RGB(0, 0, 255);

LRESULT FOnCreate(const RegisterKind &kind, RegisterState &state, HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    state.index = -1;
    state.hwndList = CreateWindow("LISTBOX", "List Window", kListStyle, 0, kRegisterHeaderHeight,
                                  client.right, std::max(0, client.bottom - kRegisterHeaderHeight),
                                  hwnd, (HMENU)kRegisterListId, hInst, nullptr);
    if (state.hwndList == 0)
        return -1;
    // The fixed-pitch font lines the columns of the lines up.
    SendMessage(state.hwndList, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), FALSE);
    state.lpfnOldList = SetWindowProc(state.hwndList, kind.listProc);
    SendMessage(hwnd, WM_TWK_REFRESH, 0, 0);
    return 0;
}

void FOnSize(const RegisterState &state, int width, int height) {
    SetWindowPos(state.hwndList, 0, 0, kRegisterHeaderHeight, width,
                 std::max(0, height - kRegisterHeaderHeight), SWP_NOZORDER);
}

// The header strip; the list box paints itself. The header is in the window's proportional font,
// so it does not line up character for character with the lines below it.
void FOnPaint(const RegisterKind &kind, HWND hwnd) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    char header[kRegisterHeaderCapacity];
    FRegisterHeader(kind.ledger, header, sizeof header);
    SetTextColor(hdc, kHeaderText);
    SetBkColor(hdc, kHeaderStrip);
    SetBkMode(hdc, OPAQUE);
    TextOut(hdc, 0, 0, header, (int)std::strlen(header));
    EndPaint(hwnd, &paint);
}

// Adds the lines of the records from `first` up to the pending record, the running balance going
// on from `balance`, and notes what the lines were built from.
void FAddLines(const RegisterKind &kind, RegisterState &state, MainStruct *first, double balance) {
    HWND list = state.hwndList;
    state.builtBalance = FWalkRegister(kind.ledger, first, balance,
                                       [list](const char *line, const MainStruct *) {
                                           SendMessage(list, LB_ADDSTRING, 0, (LPARAM)line);
                                       });
    state.builtFirst = tail;
    // Only the pending record itself marks where the next entry's lines start (while a form
    // edits an older record `head` points at that record).
    state.builtPending = head != nullptr && head->next == nullptr ? head : nullptr;
    FCopyField(state.builtStart, kind.startingBalance);
}

// After an entry stored in the pending record the lines built so far stay as they are, so only
// the records from the pending record of the last build on add their lines; false when the list
// is not the one they were built from.
bool FAddEntryLines(const RegisterKind &kind, RegisterState &state) {
    if (state.builtPending == nullptr || state.builtFirst != tail ||
        state.builtPending->next == nullptr ||
        std::strcmp(state.builtStart, kind.startingBalance) != 0)
        return false;
    FAddLines(kind, state, state.builtPending, state.builtBalance);
    return true;
}

// Builds the lines again from the list (or adds the lines of an entry just stored, which gives
// the same lines) and selects the line that was selected, scrolled into view, or shows the top
// when none was.
void FOnRefresh(const RegisterKind &kind, RegisterState &state, LPARAM changed) {
    HWND list = state.hwndList;
    state.index = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    if (changed != kRefreshEntryStored || !FAddEntryLines(kind, state)) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        FAddLines(kind, state, tail, FAmountValue(kind.startingBalance));
    }
    if (SendMessage(list, LB_SETCURSEL, (WPARAM)state.index, 0) == LB_ERR &&
        SendMessage(list, LB_GETCOUNT, 0, 0) > 0)
        SendMessage(list, LB_SETTOPINDEX, 0, 0);
}

// The form of the selected line's record edits it in place: forms work on the record `head`
// points at, so `head` points at it while the form runs and at the pending record again once it
// has ended, whatever it answered, before the lines are built again.
void FOnEdit(const RegisterKind &kind, const RegisterState &state, HWND hwnd) {
    int line = (int)SendMessage(state.hwndList, LB_GETCURSEL, 0, 0);
    if (line < 0)
        return;
    temp = head;
    head = kind.lineRecord(tail, (uint32_t)line);
    if (head == nullptr) {
        head = temp;
        return;
    }
    const char *form = FFormOfKind(head->id);
    DLGPROC proc = form != nullptr ? FFormProc(form) : nullptr;
    bool stored = proc != nullptr && BWCCDialogBox(hInst, form, hwnd, proc) != 0;
    head = temp;
    if (stored) {
        SendMessage(hwnd, WM_TWK_REFRESH, 0, 0);
        SendMessage(state.hwndList, LB_SETCURSEL, (WPARAM)line, 0);
    }
}

} // namespace

LRESULT FRegisterWndProc(const RegisterKind &kind, RegisterState &state, HWND hwnd, UINT message,
                         WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return FOnCreate(kind, state, hwnd);
    case WM_SIZE: FOnSize(state, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_SETFOCUS: SetFocus(state.hwndList); return 0;
    case WM_PAINT: FOnPaint(kind, hwnd); break;
    case WM_COMMAND:
        if (HIWORD(lParam) == LBN_DBLCLK)
            FOnEdit(kind, state, hwnd);
        break;
    case WM_TWK_REFRESH: FOnRefresh(kind, state, lParam); break;
    case WM_DESTROY:
        *kind.flag = 0;
        state.index = -1;
        state.builtFirst = nullptr;
        state.builtPending = nullptr;
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

LRESULT FRegisterListProc(RegisterState &state, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        SendMessage(GetParent(hwnd), WM_COMMAND, 1, MAKELPARAM(hwnd, LBN_DBLCLK));
    if (state.lpfnOldList == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return CallWindowProc(state.lpfnOldList, hwnd, message, wParam, lParam);
}
