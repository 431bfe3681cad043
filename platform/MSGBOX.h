// Message boxes: a modal box with the program's caption, text, icon and buttons.
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// Shows text under caption with the icon of type (MB_ICONINFORMATION, MB_ICONSTOP,
// MB_ICONEXCLAMATION, MB_ICONQUESTION) and its buttons (MB_OK, MB_OKCANCEL, MB_YESNO,
// MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE), and answers the button pressed: IDOK,
// IDCANCEL, IDYES, IDNO ... owner may be 0; otherwise its top-level window is disabled while the
// box is shown. The box's loop pumps the program's queue as a dialog's does.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
