// The toolbar component: its two window classes, the raised face, the picture buttons with their
// press / move out / move in / release handling, and the operations on buttons by identifier.
#include "shell/TOOLBAR.h"

#include "shell/GLOBAL.h" // g_hWnd, the frame, receives the button commands

#include <cstdint>

namespace {

// Draws a bevelled toolbar and runs its picture buttons as child windows. CreateToolbar registers
// the classes, then hangs the caller's descriptor array on the toolbar and one descriptor on each
// button; the window procedures and the functions that take an id all work on those same
// descriptors. A press captures the mouse and shows the pressing state, moves switch between that
// and the old state, and a release inside picks the next state and sends the command to the frame.
// Painting reads the state from the descriptor, so a change of state is followed by a repaint.
const char kToolbarClass[] = "Toolbar";
const char kButtonClass[] = "Toolbar Button";

// The toolbar's four words: the descriptor array, the number of buttons, the bevel thickness and
// the cursor over disabled buttons. The array and the cursor are kept in the window's pointer
// slots under the offsets of their words, since neither fits a 16-bit word here.
constexpr int TBW_ICONS = 0;
constexpr int TBW_COUNT = 2;
constexpr int TBW_THICKNESS = 4;
constexpr int TBW_CURSOR = 6;
constexpr int TOOLBAR_EXTRA = 8;
// A button's one word: its descriptor.
constexpr int TBW_ICON = 0;
constexpr int BUTTON_EXTRA = 2;

constexpr COLORREF kBevelShadow = RGB(128, 128, 128);

const char kDeleteDCText[] = "TOOLBAR: Could not delete DC";
const char kDeleteDCCaption[] = "DeleteDC error";
const char kDeleteBitmapText[] = "TOOLBAR: Could not delete bitmapC";
const char kDeleteBitmapCaption[] = "DeleteObject error";

int ClassRegistered = 0;
// 1 while a button holds the mouse; only one button can be pressed at a time.
int Capturing = 0;
HCURSOR hArrow = 0;

// A class already known under this name is used as it stands.
void RegisterOneClass(HINSTANCE hInstance, const char *name, WindowProcedure proc, int extra) {
    WNDCLASS existing;
    if (GetClassInfo(hInstance, name, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = extra;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour used as a class brush has to be given as its index plus one.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = name;
    // A class that exists already is as good as a new one.
    RegisterClass(&wc);
}

void RegisterToolbarClasses(HINSTANCE hInstance) {
    if (ClassRegistered)
        return;
    RegisterOneClass(hInstance, kToolbarClass, TOOLBARPROC, TOOLBAR_EXTRA);
    RegisterOneClass(hInstance, kButtonClass, TOOLBARBUTTONPROC, BUTTON_EXTRA);
    ClassRegistered = 1;
}

TOOLBARICON *ToolbarIcons(HWND toolbar) {
    return static_cast<TOOLBARICON *>(GetWindowPtr(toolbar, TBW_ICONS));
}

int ToolbarCount(HWND toolbar) {
    // GetWindowWord answers an unsigned word; the cast restores the sign of the stored number, so
    // that -1 does not read back as 65535.
    return static_cast<int16_t>(GetWindowWord(toolbar, TBW_COUNT));
}

int ToolbarThickness(HWND toolbar) {
    return static_cast<int16_t>(GetWindowWord(toolbar, TBW_THICKNESS));
}

HCURSOR ToolbarCursor(HWND toolbar) {
    return static_cast<HCURSOR>(reinterpret_cast<uintptr_t>(GetWindowPtr(toolbar, TBW_CURSOR)));
}

void SetToolbarCursor(HWND toolbar, HCURSOR cursor) {
    SetWindowPtr(toolbar, TBW_CURSOR, reinterpret_cast<void *>(static_cast<uintptr_t>(cursor)));
}

TOOLBARICON *ButtonIcon(HWND button) {
    return static_cast<TOOLBARICON *>(GetWindowPtr(button, TBW_ICON));
}

// Searches in array order, so the first descriptor wins when an id occurs twice. Answers null for
// an unknown id or a toolbar without an array.
TOOLBARICON *FindButton(HWND toolbar, int id) {
    TOOLBARICON *icons = ToolbarIcons(toolbar);
    if (!icons)
        return nullptr;
    const int n = ToolbarCount(toolbar);
    for (int i = 0; i < n; ++i)
        if (icons[i].id == id)
            return &icons[i];
    return nullptr;
}

void RepaintNow(HWND hwnd, BOOL erase) {
    InvalidateRect(hwnd, nullptr, erase);
    // Sends WM_PAINT at once instead of waiting for the message loop, so the new look is on screen
    // before the caller goes on.
    UpdateWindow(hwnd);
}

const char *BitmapForState(const TOOLBARICON &icon) {
    switch (icon.state) {
    case TBS_UP: return icon.undepressed;
    case TBS_DOWN: return icon.depressed;
    case TBS_GRAYED: return icon.grayed;
    case TBS_PRESSING: return icon.pressing;
    }
    // Any state outside 0 to 3 ends here, not just TBS_DISABLED.
    return icon.disabled;
}

void ReportDeleteFailure(const char *text, const char *caption) {
    MessageBox(0, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// The bitmap is loaded again for every paint and deleted after it.
void DrawButtonBitmap(HWND button, HDC hdc, const TOOLBARICON &icon, const char *name) {
    const HINSTANCE instance = GetWindowWord(button, GWW_HINSTANCE);
    HBITMAP bitmap = LoadBitmap(instance, name);
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    SelectObject(memory, bitmap);
    BitBlt(hdc, 0, 0, icon.width, icon.height, memory, 0, 0, SRCCOPY);
    // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
    if (!DeleteDC(memory))
        ReportDeleteFailure(kDeleteDCText, kDeleteDCCaption);
    if (!DeleteObject(bitmap))
        ReportDeleteFailure(kDeleteBitmapText, kDeleteBitmapCaption);
}

void OnButtonPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is no picture to draw: they mark the window as
    // painted, and without them WM_PAINT would keep coming back.
    HDC hdc = BeginPaint(hwnd, &ps);
    const TOOLBARICON *icon = ButtonIcon(hwnd);
    const char *name = icon ? BitmapForState(*icon) : nullptr;
    if (name)
        DrawButtonBitmap(hwnd, hdc, *icon, name);
    EndPaint(hwnd, &ps);
}

bool Inside(const TOOLBARICON &icon, LPARAM lParam) {
    // The coordinates are signed: while the button holds the mouse, a pointer one pixel to its
    // left gives 0xFFFF, which stands for -1. With a width of 24, x counts as inside from 0 to 23.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    return x >= 0 && x < icon.width && y >= 0 && y < icon.height;
}

void OnButtonDown(HWND hwnd, TOOLBARICON &icon) {
    if (icon.state < 0)
        return;
    // Saved before it is overwritten: moving out restores this state, and NextState counts on from
    // it.
    icon.oldstate = icon.state;
    icon.state = TBS_PRESSING;
    RepaintNow(hwnd, FALSE);
    // With the capture, moves and the release reach this button even when the pointer has left it.
    SetCapture(hwnd);
    Capturing = 1;
}

// While held, the button shows pressed over itself and its old state elsewhere.
void OnButtonMove(HWND hwnd, TOOLBARICON &icon, LPARAM lParam) {
    // Comes before the capture test, because the cursor also has to be right when the pointer
    // merely passes over the button.
    CursorShape(hwnd, icon.state);
    if (!Capturing || icon.state < 0)
        return;
    const bool inside = Inside(icon, lParam);
    // Repaints only when the pointer crosses the edge, not on each move.
    if (inside && icon.state != TBS_PRESSING) {
        icon.state = TBS_PRESSING;
        RepaintNow(hwnd, FALSE);
    } else if (!inside && icon.state == TBS_PRESSING) {
        icon.state = icon.oldstate;
        RepaintNow(hwnd, FALSE);
    }
}

// The next state of a completed click. A count that has passed the cycle (a greyed push
// button) starts again at up, like one that has reached it.
int16_t NextState(const TOOLBARICON &icon) {
    if (icon.cycle <= 0)
        return icon.oldstate;
    // A toggle (cycle 2) goes from 0 to 1, then 1 + 1 reaches the cycle and gives 0. A push button
    // (cycle 1) goes from 0 back to 0, and so does a greyed one, since 2 + 1 is past the cycle.
    int16_t next = static_cast<int16_t>(icon.oldstate + 1);
    if (next >= icon.cycle)
        next = TBS_UP;
    return next;
}

void OnButtonUp(HWND hwnd, TOOLBARICON &icon, LPARAM lParam) {
    if (!Capturing || icon.state < 0)
        return;
    // The capture ends for a release outside too, so this comes before the test of the position.
    ReleaseCapture();
    Capturing = 0;
    // Released outside: the moves that took the pointer out have put the old state back.
    if (!Inside(icon, lParam))
        return;
    icon.oldstate = NextState(icon);
    icon.state = icon.oldstate;
    RepaintNow(hwnd, FALSE);
    CursorShape(hwnd, icon.state);
    // Comes last because SendMessage returns only after the frame has handled the command: the
    // button already has its new state while the command runs. The low word of lParam carries the
    // button's window.
    SendMessage(g_hWnd, WM_COMMAND, static_cast<WPARAM>(icon.id),
                MAKELPARAM(static_cast<WORD>(hwnd), 0));
}

LRESULT OnButtonSetState(HWND hwnd, TOOLBARICON &icon, WPARAM wParam) {
    const int16_t state = static_cast<int16_t>(wParam);
    if (state == icon.state)
        return 0;
    // Both fields change together, so a later press or enable does not bring back a state from
    // before this message.
    icon.state = icon.oldstate = state;
    RepaintNow(hwnd, FALSE);
    return 0;
}

void OnToolbarPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rect;
    GetClientRect(hwnd, &rect);
    Create3DEffect(hdc, &rect, ToolbarThickness(hwnd), TB3D_RAISED);
    EndPaint(hwnd, &ps);
}

// The state messages go to the button named by the low word of lParam, with lParam 0.
LRESULT ForwardToButton(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The low word is read as signed to match the 16-bit ids, so 0xFFFF looks for id -1. An
    // unknown id answers 0, which for TB_GETSTATE looks the same as TBS_UP.
    const TOOLBARICON *icon = FindButton(hwnd, static_cast<int16_t>(LOWORD(lParam)));
    if (!icon || !icon->hwnd)
        return 0;
    return SendMessage(icon->hwnd, message, wParam, 0);
}

// Draws the bevel lines of one side pair, thickness lines deep.
void TopLeftBevel(HDC hdc, const RECT &r, int thickness) {
    // Starts at 1 to stay inside the outline. LineTo leaves out its end point: in a rectangle from
    // 0,0 to 100,30 the first vertical line covers x = 1, y = 1 to 28, and row 29 stays black.
    for (int i = 1; i <= thickness; ++i) {
        MoveTo(hdc, r.left + i, r.top + i);
        LineTo(hdc, r.left + i, r.bottom - 1);
        MoveTo(hdc, r.left + i, r.top + i);
        LineTo(hdc, r.right - 1, r.top + i);
    }
}

void BottomRightBevel(HDC hdc, const RECT &r, int thickness) {
    // In the same 100 by 30 rectangle the first pass draws row 28 from x = 1 to 98, then column 98
    // from y = 28 up to 2. Drawn after the other pair, it takes the bottom left corner and leaves
    // the top right one.
    for (int i = 1; i <= thickness; ++i) {
        MoveTo(hdc, r.left + i, r.bottom - 1 - i);
        LineTo(hdc, r.right - 1, r.bottom - 1 - i);
        MoveTo(hdc, r.right - 1 - i, r.bottom - 2);
        LineTo(hdc, r.right - 1 - i, r.top + i);
    }
}

} // namespace

HWND CreateToolbar(HWND parent, int x, int y, int width, int height, int thickness, int id, int n,
                   HINSTANCE hInstance, TOOLBARICON *icons, LPCSTR xcursor) {
    RegisterToolbarClasses(hInstance);
    HWND toolbar = CreateWindow(kToolbarClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                parent, (HMENU)id, hInstance, nullptr);
    if (!toolbar)
        return 0;
    // The toolbar's slots are filled before the first button exists, since buttons look up the
    // disabled cursor through their parent.
    SetWindowPtr(toolbar, TBW_ICONS, icons);
    SetWindowWord(toolbar, TBW_COUNT, static_cast<WORD>(n));
    SetWindowWord(toolbar, TBW_THICKNESS, static_cast<WORD>(thickness));
    SetToolbarCursor(toolbar, xcursor ? LoadCursor(hInstance, xcursor) : 0);
    for (int i = 0; i < n; ++i) {
        TOOLBARICON &icon = icons[i];
        icon.hwnd =
            CreateWindow(kButtonClass, "", WS_CHILD | WS_VISIBLE, icon.x, icon.y, icon.width,
                         icon.height, toolbar, (HMENU)(WORD)icon.id, hInstance, nullptr);
        // Messages that arrive during creation find this slot empty and go to DefWindowProc. The
        // button keeps a pointer into the caller's array, not a copy.
        SetWindowPtr(icon.hwnd, TBW_ICON, &icon);
        ShowWindow(icon.hwnd, SW_SHOWNORMAL);
        UpdateWindow(toolbar);
    }
    return toolbar;
}

LRESULT TOOLBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnToolbarPaint(hwnd); return 0;
    case TB_GETSTATE:
    case TB_SETSTATE: return ForwardToButton(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT TOOLBARBUTTONPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TOOLBARICON *icon = ButtonIcon(hwnd);
    if (!icon)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: OnButtonPaint(hwnd); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, *icon); return 0;
    case WM_MOUSEMOVE: OnButtonMove(hwnd, *icon, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *icon, lParam); return 0;
    case TB_GETSTATE: return icon->state;
    case TB_SETSTATE: return OnButtonSetState(hwnd, *icon, wParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Create3DEffect(HDC hdc, const RECT *rect, int thickness, int style) {
    const RECT r = *rect;
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush =
        SelectObject(hdc, GetStockObject(style == TB3D_WHITE ? WHITE_BRUSH : LTGRAY_BRUSH));
    // Draws the black outline and the face in one call; the bevels then go inside the outline.
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);

    // Exactly one of the two style tests below creates the shadow pen, so one DeleteObject at the
    // end is enough.
    HPEN created = 0;
    if (style == TB3D_SUNKEN)
        SelectObject(hdc, created = CreatePen(PS_SOLID, 1, kBevelShadow));
    else
        SelectObject(hdc, GetStockObject(style == TB3D_WHITE ? BLACK_PEN : WHITE_PEN));
    TopLeftBevel(hdc, r, thickness);

    if (style == TB3D_SUNKEN)
        SelectObject(hdc, GetStockObject(WHITE_PEN));
    else
        SelectObject(hdc, created = CreatePen(PS_SOLID, 1, kBevelShadow));
    BottomRightBevel(hdc, r, thickness);

    // The old pen goes back first, because a pen that is still selected cannot be deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(created);
}

void CursorShape(HWND hwnd, int state) {
    if (state < 0) {
        SetCursor(ToolbarCursor(GetParent(hwnd)));
        return;
    }
    // Loaded on first use and kept for later calls.
    if (!hArrow)
        hArrow = LoadCursor(0, IDC_ARROW);
    SetCursor(hArrow);
}

void EnableToolbarButton(HWND hwnd, int id, BOOL enabled) {
    TOOLBARICON *icon = FindButton(hwnd, id);
    if (!icon)
        return;
    // A toggle that is down keeps 1 in oldstate while state is -1, so enabling it shows it down
    // again.
    if (enabled && icon->state < 0) {
        icon->state = icon->oldstate;
    } else if (!enabled && icon->state >= 0) {
        icon->oldstate = icon->state;
        icon->state = TBS_DISABLED;
    } else {
        return;
    }
    RepaintNow(icon->hwnd, FALSE);
}

HWND GetToolbarButton(HWND hwnd, int id, TOOLBARICON *ip) {
    const TOOLBARICON *icon = FindButton(hwnd, id);
    if (!icon)
        return 0;
    // The caller gets a snapshot; changing it does not change the button.
    if (ip)
        *ip = *icon;
    return icon->hwnd;
}

void ModifyToolbarButton(HWND hwnd, const TOOLBARICON *icon) {
    TOOLBARICON *target = ButtonIcon(hwnd);
    if (!target || !icon)
        return;
    // The copy below replaces the whole descriptor, so the window and the state to go back to are
    // saved here and put back after it.
    const HWND window = target->hwnd;
    const int16_t oldstate = target->oldstate;
    *target = *icon;
    target->hwnd = window;
    target->oldstate = oldstate;
    // Erases the background, since the new descriptor may have a smaller picture or none, and the
    // old one would stay visible.
    RepaintNow(hwnd, TRUE);
}
