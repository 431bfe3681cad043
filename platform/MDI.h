// The multiple-document interface: the client class "MDICLIENT", its children, and the default
// processing of frame and child windows.
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// lpParam of CreateWindow("MDICLIENT", ...). hWindowMenu 0: no window-list menu. The children
// the client makes get the identifiers idFirstChild, idFirstChild + 1, ...
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};
typedef CLIENTCREATESTRUCT *LPCLIENTCREATESTRUCT;

// lParam of WM_MDICREATE. szClass is any registered class; x, y, cx, cy place the child's frame
// in the client (CW_USEDEFAULT: the client chooses); style 0 gives the default child: caption,
// system menu, sizing border, minimise and maximise buttons (WS_MINIMIZE / WS_MAXIMIZE start it
// so). The child's WM_CREATE gets a CREATESTRUCT whose lpCreateParams points at this record.
struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};
typedef MDICREATESTRUCT *LPMDICREATESTRUCT;

// Messages to the client:
//   WM_MDICREATE      lParam = LPMDICREATESTRUCT; answers the new child (0 on failure)
//   WM_MDIDESTROY     wParam = child; destroys it
//   WM_MDIGETACTIVE   answers MAKELONG(active child or 0, 1 when it is maximised)
//   WM_MDIACTIVATE    wParam = child to activate
//   WM_MDIRESTORE     wParam = child; back from minimised or maximised to its normal size
//   WM_MDIMAXIMIZE    wParam = child
//   WM_MDITILE, WM_MDICASCADE, WM_MDIICONARRANGE: arrange the children, minimised ones in a row
//                     along the bottom
// A window below the client that is not one of its children ignores them.

// The frame's default processing: WM_SIZE fills the frame's client area with hwndClient,
// WM_COMMAND the frame does not know goes nowhere, the rest as DefWindowProc.
LRESULT DefFrameProc(HWND hwnd, HWND hwndClient, UINT message, WPARAM wParam, LPARAM lParam);
// An MDI child's default processing: WM_CLOSE destroys the child through its client
// (WM_MDIDESTROY), WM_QUERYENDSESSION answers 1, the rest as DefWindowProc.
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
