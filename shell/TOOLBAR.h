// The toolbar component: a child window with a raised 3-D face holding a row of picture buttons,
// each showing one bitmap per state and sending its identifier as a command to the frame when a
// click on it is completed.
#pragma once

#include "platform/WIN.h"

#include <cstdint>

// One button of a toolbar. The caller owns the array and keeps it alive as long as the toolbar
// exists: the toolbar and its buttons point into it and change state, oldstate and hwnd in place.
struct TOOLBARICON {
    int16_t id; // child identifier of the button window and the command number it sends
    int16_t x;  // rectangle in the toolbar's client area, in pixels
    int16_t y;
    int16_t width;
    int16_t height;
    int16_t state;        // TBS_UP, TBS_DOWN, TBS_GRAYED, TBS_PRESSING; negative: disabled
    int16_t cycle;        // states a click steps through: 1 push button, 2 toggle, 0 or less none
    const char *disabled; // bitmap resource names for the states -1, 0, 1, 2 and 3,
    const char *undepressed; // or null for no picture
    const char *depressed;
    const char *grayed;
    const char *pressing;
    HWND hwnd;        // the button's window, filled in by CreateToolbar
    int16_t oldstate; // where a press, a move out or an enable goes back to
};
static_assert(sizeof(HWND) == 2, "a button's window is a 16-bit handle");

// Button states.
constexpr int16_t TBS_DISABLED = -1; // any negative state counts as disabled
constexpr int16_t TBS_UP = 0;
constexpr int16_t TBS_DOWN = 1;
constexpr int16_t TBS_GRAYED = 2;
constexpr int16_t TBS_PRESSING = 3;

// Messages to a button, or to the toolbar with the button's id in the low word of lParam:
// TB_GETSTATE answers the state, TB_SETSTATE sets state and oldstate to wParam.
constexpr UINT TB_GETSTATE = WM_USER + 2; // 1026
constexpr UINT TB_SETSTATE = WM_USER + 3; // 1027
static_assert(TB_GETSTATE == 1026 && TB_SETSTATE == 1027);

// Styles of Create3DEffect.
constexpr int TB3D_RAISED = 0;
constexpr int TB3D_SUNKEN = 1;
constexpr int TB3D_WHITE = 2;

// Makes a toolbar window in parent at the given rectangle, with a bevel thickness pixels wide and
// child identifier id, and one button window per descriptor of icons (n of them). Bitmaps and
// the cursor come from hInstance; xcursor names the cursor shown over disabled buttons, or null.
HWND CreateToolbar(HWND parent, int x, int y, int width, int height, int thickness, int id, int n,
                   HINSTANCE hInstance, TOOLBARICON *icons, LPCSTR xcursor);

LRESULT TOOLBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TOOLBARBUTTONPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A bevelled rectangle with a one-pixel black outline: TB3D_RAISED, TB3D_SUNKEN or TB3D_WHITE.
void Create3DEffect(HDC hdc, const RECT *rect, int thickness, int style);

// Over button hwnd: the toolbar's cursor for a negative state (possibly none), else the arrow.
void CursorShape(HWND hwnd, int state);

// hwnd is the toolbar. A button already enabled or disabled as asked is left alone.
void EnableToolbarButton(HWND hwnd, int id, BOOL enabled);
// hwnd is the toolbar; answers the button's window, or 0 when no button has that id. When ip is
// given, the button's whole descriptor is copied into it.
HWND GetToolbarButton(HWND hwnd, int id, TOOLBARICON *ip);
// hwnd is a button. Copies id to pressing of icon into its descriptor and repaints the button;
// the window itself is not moved or renumbered.
void ModifyToolbarButton(HWND hwnd, const TOOLBARICON *icon);
