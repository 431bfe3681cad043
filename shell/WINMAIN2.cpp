// The two callbacks the frame enumerates the windows below its MDI client with: closing them
// all, and sending each the refresh message.
#include "shell/WINMAIN2.h"

#include "resources/NAMES.h"

namespace {

// For an MDI child the parent is the client, which brings the child back from minimised or
// maximised to its normal size; deeper windows' parents ignore the message.
void FRestoreInParent(HWND hwnd) {
    SendMessage(GetParent(hwnd), WM_MDIRESTORE, hwnd, 0);
}

bool FHasOwner(HWND hwnd) {
    return GetWindow(hwnd, GW_OWNER) != 0;
}

} // namespace

BOOL CLOSEENUMPROC(HWND hwnd, LPARAM lParam) {
    (void)lParam;
    if (FHasOwner(hwnd))
        return 1;
    FRestoreInParent(hwnd);
    if (SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0) != 0)
        SendMessage(GetParent(hwnd), WM_MDIDESTROY, hwnd, 0);
    return 1;
}

BOOL REPAINTENUMPROC(HWND hwnd, LPARAM lParam) {
    if (FHasOwner(hwnd))
        return 1;
    FRestoreInParent(hwnd);
    if (SendMessage(hwnd, WM_TWK_REFRESH, 0, lParam) != 0)
        SendMessage(GetParent(hwnd), WM_TWK_REFRESH, hwnd, 0);
    return 1;
}
