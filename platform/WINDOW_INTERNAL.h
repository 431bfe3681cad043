// The window table: class records, window records and the widgets that stand for windows, and
// the making of windows. Private to platform/ (and the test support).
#pragma once

#include "WINCONST.h"
#include "WINDOW.h"
#include "WINTYPES.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QPainter;

// How a window is made of widgets.
enum class WindowKind {
    Host,      // a window of a registered class: a widget that turns Qt events into messages
    TopLevel,  // a Host inside a main window that carries the menu bar and the caption
    MdiClient, // "MDICLIENT"
    MdiChild,  // a Host inside an MDI sub-window
    Dialog,    // a dialog from a template
    Control,   // one of the layer's controls ("EDIT", "LISTBOX" ...)
};

struct WindowRecord;
struct WindowClassRecord;
struct WindowCreation;
struct ModalState;
// Makes the widget of one of the layer's own classes under parent.
typedef QWidget *(*ControlFactory)(HWND hwnd, const CREATESTRUCT &create, QWidget *parent);

// What a class does for the window table while one of its windows is made and placed: the table
// calls these, and no file of the classes by name. Each may be null.
struct WindowClassHooks {
    // Makes the widgets of a window of a class without a factory into its record (kind, client,
    // outer widget) under container; answers false when none was made.
    bool (*make)(HWND hwnd, WindowRecord &record, const WindowCreation &creation,
                 QWidget *container) = nullptr;
    // Once the widgets are in the table: cursor, icon, mouse tracking, focus.
    void (*prepare)(HWND hwnd, const WindowClassRecord &cls) = nullptr;
    // Once the window has its first place and size: a top-level window's menu bar.
    void (*placed)(HWND hwnd, const WindowClassRecord &cls,
                   const WindowCreation &creation) = nullptr;
    // After the first placing and every change of size: keeps the widget's size what it must be.
    void (*geometry)(QWidget *widget) = nullptr;
    // The widget that the window's children are placed in, when it is not its client widget.
    QWidget *(*container)(QWidget *client) = nullptr;
};

struct WindowClassRecord {
    std::string name;
    WNDCLASS wc{};
    std::string menuName;
    ControlFactory factory = nullptr;   // the layer's own classes
    WindowKind kind = WindowKind::Host; // what a window of one of the layer's own classes is
    WindowClassHooks hooks;
};

struct WindowRecord {
    bool used = false;
    WindowKind kind = WindowKind::Host;
    QPointer<QWidget> widget; // the client: painted, holds the children, client coordinates
    QPointer<QWidget> outer;  // placed, shown and titled: the window itself, a main window,
                              // an MDI sub-window
    int classIndex = -1;
    WindowProcedure proc = nullptr;
    DLGPROC dlgProc = nullptr;
    HWND parent = 0;
    HWND owner = 0;
    int id = 0;
    DWORD style = 0;
    HINSTANCE instance = 0;
    std::vector<BYTE> extra;
    std::map<int, void *> pointers;
    std::vector<HWND> children; // in creation order
    HMENU menu = 0;
    HFONT font = 0;
    std::string text;
    bool destroying = false;
    QPainter *painter = nullptr; // during WM_PAINT
    RECT paintRect{};
    HDC paintDC = 0;
    // The layer's own data of some kinds of window, kept here so that it goes with the record
    // whatever a subclass does with WM_NCDESTROY.
    ModalState *modal = nullptr; // a dialog's running state, while DialogBox runs it
    int unitX = 4;               // a dialog's pixels per 4 horizontal dialog units
    int unitY = 8;               // a dialog's pixels per 8 vertical dialog units
    UINT nextChildId = 0;        // an MDI client's identifier for its next child
};

// The record of a live window, or null.
WindowRecord *WindowLookup(HWND hwnd);
const WindowClassRecord *WindowClassOf(const WindowRecord &record);
// The window a widget stands for (its client or outer widget), or 0.
HWND WindowOfWidget(const QWidget *widget);
// The window of the widget or of its nearest ancestor within the same top-level Qt window.
HWND WindowAtOrAbove(const QWidget *widget);
// The top-level window of hwnd (hwnd itself when it is one), or 0.
HWND WindowTopLevel(HWND hwnd);

// Classes of the layer itself (controls, "MDICLIENT", dialogs), with the kind of window each
// makes; they have the arrow cursor.
void WindowRegisterOwnClass(const char *name, WindowKind kind, WindowProcedure proc,
                            ControlFactory factory, const WindowClassHooks &hooks = {});
// Adds a class record; answers its atom, or 0 when the name is taken (without regard to case).
ATOM WindowAddClass(const WindowClassRecord &cls);

// What CreateWindow and the MDI client's WM_MDICREATE ask for.
typedef QWidget *(*WindowWrap)(QWidget *host, QWidget *container, void *context);
struct WindowCreation {
    LPCSTR className = nullptr;
    LPCSTR windowName = nullptr;
    DWORD style = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND parent = 0; // a child's parent, a top-level window's owner
    int id = 0;      // a child's identifier, a top-level window's menu
    HINSTANCE instance = 0;
    LPVOID createParams = nullptr; // WM_CREATE's CREATESTRUCT carries it
    // Puts the new Host widget into a container (an MDI sub-window) and answers the container,
    // which becomes the outer widget and places it; null for every other window.
    WindowWrap wrap = nullptr;
    void *wrapContext = nullptr;
};
// Makes the window and sends it WM_CREATE; answers 0 when the class is unknown or WM_CREATE
// answered -1.
HWND WindowCreate(const WindowCreation &creation);
// Makes the record of a window whose widgets the caller has made (dialogs): client holds the
// children, outer is the top-level widget around it.
HWND WindowAdopt(QWidget *client, QWidget *outer, WindowKind kind, const char *className,
                 WindowProcedure proc, HWND owner, DWORD style);

// Sends WM_COMMAND(id, MAKELONG(control, code)) to the control's parent.
void WindowNotifyParent(HWND control, WORD code);
// Copies text into a buffer of capacity bytes (capacity - 1 characters at most); answers the
// number copied.
int WindowCopyText(const std::string &text, LPSTR buffer, int capacity);
