// Window classes and windows: registration, creation and destruction, procedures, sending and
// subclassing, window words, relations, placement, painting, focus, capture, cursors and icons.
#pragma once

#include "GDI.h"
#include "WINCONST.h"
#include "WINTYPES.h"

typedef WORD ATOM;

// The system commands of a window's system menu beside those every window knows (WINCONST.h):
// SC_SIZE and SC_MOVE let the arrow keys size or move the window (Enter keeps it, Escape puts it
// back), SC_NEXTWINDOW activates the next MDI child.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_NEXTWINDOW 0xF040

// RegisterClass input. hbrBackground is a brush handle (GetStockObject, CreateSolidBrush) or a
// system colour index + 1: (HBRUSH)(COLOR_MENU + 1) is painted in GetSysColor(COLOR_MENU).
struct WNDCLASS {
    UINT style;
    WindowProcedure lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS *LPWNDCLASS;

// What WM_CREATE carries in lParam. For an MDI child lpCreateParams points at its
// MDICREATESTRUCT; for an MDI client at its CLIENTCREATESTRUCT.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT *LPCREATESTRUCT;

// Classes. Answers 0 when the name is taken (matched without regard to case) or the input is
// incomplete. The layer's own classes "EDIT", "BUTTON", "STATIC", "COMBOBOX", "LISTBOX",
// "BorShade" and "MDICLIENT" exist from start-up.
ATOM RegisterClass(const WNDCLASS *wndClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS *out);

// Windows. A window without WS_CHILD is a top-level window with a caption; a top-level window
// gets hMenu, or else its class menu, as its menu bar. For a child window hMenu is the child
// identifier (cast, as the older code does: (HMENU)1001). x, y are in the parent's client area;
// CW_USEDEFAULT lets the layer choose. WM_CREATE is sent before CreateWindow returns; a window
// whose WM_CREATE answers -1 is destroyed and CreateWindow answers 0.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY to the window and then to everything below it, frees their handles, and
// removes their widgets. A top-level window's owned dialogs are not touched.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Default processing: WM_CLOSE destroys the window, WM_QUERYENDSESSION answers 1, WM_PAINT
// validates, WM_SETTEXT / WM_GETTEXT keep the window text, key messages reach the Qt widget so
// that it does its own editing and navigation, WM_SETCURSOR shows the class cursor.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's current procedure at once and answers its answer (0 for a bad window).
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WindowProcedure proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Subclassing: SetWindowProc puts proc in place of the window's current procedure and answers
// the one it replaced, to be called through CallWindowProc for everything the new one does not
// take over:
//     lpfnOldList = SetWindowProc(hwndList, LISTPROC);
//     ... in LISTPROC: return CallWindowProc(lpfnOldList, hwnd, message, wParam, lParam);
WindowProcedure SetWindowProc(HWND hwnd, WindowProcedure proc);
WindowProcedure GetWindowProc(HWND hwnd);

// Window words: offsets 0, 2, 4 ... into the cbWndExtra bytes of the window's class, or
// GWW_ID, GWW_HWNDPARENT, GWW_HINSTANCE. SetWindowWord answers the previous value; an offset
// outside the extra bytes answers 0 and changes nothing.
WORD GetWindowWord(HWND hwnd, int offset);
WORD SetWindowWord(HWND hwnd, int offset, WORD value);
// The same for 32-bit values at byte offsets, and GWL_STYLE (GWL_WNDPROC: use SetWindowProc,
// a procedure does not fit 32 bits).
LONG GetWindowLong(HWND hwnd, int offset);
LONG SetWindowLong(HWND hwnd, int offset, LONG value);
// A pointer kept with a window under a number of the caller's choosing (for example the offset
// of the word that the older code kept a near pointer in); answers the previous one. Needs no
// extra bytes.
void *SetWindowPtr(HWND hwnd, int index, void *pointer);
void *GetWindowPtr(HWND hwnd, int index);

// Relations. GetParent answers a child's parent, or a top-level window's owner (a dialog's
// owner). GetWindow(GW_CHILD) answers the first child in creation order, GW_HWNDNEXT the next
// sibling, GW_OWNER the owner. GetDlgItem answers the first child with that identifier in
// creation (template) order, looking at direct children only.
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
int GetClassName(HWND hwnd, LPSTR buffer, int capacity);
// Visits every window below parent, children of children included (each window before its own
// children, siblings in creation order), until the callback answers 0. The list of windows is
// taken first, so the callback may destroy windows; destroyed ones are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);

// Placement, in the parent's client coordinates (screen coordinates for top-level windows).
// width and height are the outer size, frame and caption included where there are any.
BOOL ShowWindow(HWND hwnd, int command); // answers whether it was visible before
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
void GetClientRect(HWND hwnd, LPRECT rect); // left and top are 0
void GetWindowRect(HWND hwnd, LPRECT rect); // in screen coordinates
void ClientToScreen(HWND hwnd, LPPOINT point);
void ScreenToClient(HWND hwnd, LPPOINT point);

// Text (captions, control texts): through WM_SETTEXT / WM_GETTEXT.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int capacity); // copies at most capacity - 1
int GetWindowTextLength(HWND hwnd);

// Painting. InvalidateRect schedules WM_PAINT (rect null: the whole client area); UpdateWindow
// paints what is pending at once. The class background is painted before WM_PAINT; BeginPaint
// and EndPaint are valid only inside WM_PAINT.
void InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT *rect);
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT *paint);

// Input state. SetFocus answers the window that had the focus. A disabled window gets no mouse
// or keyboard input; EnableWindow answers whether it was disabled before.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// While a window holds the capture, mouse messages come to it until the capture is released.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Cursors and icons: stock ones (IDC_ARROW, IDI_APPLICATION ... with any instance) or the
// program's registered resources by name (RESOURCE.h); 0 when there is none. SetCursor shows
// the cursor over the window that has the mouse now and answers the previous cursor.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
