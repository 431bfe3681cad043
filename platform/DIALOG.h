// Modal dialogs from templates: DialogBox and EndDialog, the calls on a dialog's controls, and
// the custom-controls library's entry points (BWCCGetVersion, BWCCDialogBox).
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// Runs the dialog of the template named templateName (matched without regard to case) modally
// and answers the value given to EndDialog (-1 when there is no such template). The dialog's
// owner is the top-level window of owner (GetParent of the dialog answers it); the owner is
// disabled while the dialog runs and enabled again afterwards. The procedure gets WM_INITDIALOG
// (wParam the control that will take the focus, lParam the init value); when it answers
// nonzero the first control that takes tabs gets the focus. Then WM_COMMAND from the controls
// (wParam the control's number, lParam MAKELONG(control window, notification)). The procedure
// answers nonzero for what it handled. Keys, through the dialog's own loop: Tab and Shift+Tab
// move through the controls in template order; Escape sends command IDCANCEL, as does the close
// box; Enter sends the focused push button's command, or else the BS_DEFPUSHBUTTON's, or else
// IDOK. Commands the procedure does not handle do nothing, so a dialog that ignores IDCANCEL
// stays open. The loop pumps the program's queue (without its accelerators) and returns right
// after the handling that called EndDialog.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam);
// Marks the dialog to end with result once the current handling is over.
BOOL EndDialog(HWND dialog, int result);

// The custom-controls library. Its version (0x0200) is a plain query; BWCCDialogBox runs a
// dialog exactly as DialogBox does (the library's shaded "BorShade" control is always there).
WORD BWCCGetVersion();
int BWCCDialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);

// Control calls. GetDlgItemText copies at most capacity - 1 characters and a terminator, and
// answers the number copied; for a combo box it reads the editable field.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// check: BST_CHECKED or BST_UNCHECKED. IsDlgButtonChecked answers nonzero when ticked.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Ticks idCheck and clears every other button numbered from idFirst to idLast.
BOOL CheckRadioButton(HWND dialog, int idFirst, int idLast, int idCheck);

// The dialog units of a template font in pixels: the average character width in the low word
// and the height in the high word (face null: the system font).
DWORD GetDialogFontUnits(const char *face, int pointSize);
// Dialog units of a dialog into pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// The controls' messages (WINCONST.h): EM_LIMITTEXT (0: the default 32767), EM_SETSEL,
// EM_GETSEL; BM_GETCHECK, BM_SETCHECK, BM_CLICK; CB_ADDSTRING (a CBS_SORT box inserts in
// order, without regard to case), CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
// CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT, CB_FINDSTRING, CB_FINDSTRINGEXACT,
// CB_SELECTSTRING, CB_LIMITTEXT; LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
// LB_RESETCONTENT, LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL (-1 clears), LB_GETTEXT,
// LB_GETTEXTLEN, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_SETTABSTOPS (dialog
// units; default every 32), LB_GETTOPINDEX, LB_SETTOPINDEX; WM_SETFONT, WM_GETFONT, WM_SETTEXT,
// WM_GETTEXT. Notifications: BN_CLICKED; EN_CHANGE (also when the text is set), EN_SETFOCUS,
// EN_KILLFOCUS; CBN_SELCHANGE, CBN_EDITCHANGE, CBN_SETFOCUS, CBN_KILLFOCUS; LBN_SELCHANGE and
// LBN_DBLCLK (with LBS_NOTIFY), LBN_SETFOCUS, LBN_KILLFOCUS.
