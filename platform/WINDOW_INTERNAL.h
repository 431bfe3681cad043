// The table behind window handles and the seams between the parts of the window layer: classes,
// window records, the widgets that stand for windows, key delivery and notifications. Private
// to platform/ (and the test support).
#pragma once

#include "WIN.h"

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
struct ModalState;
// Makes the widget of one of the layer's own classes under parent.
typedef QWidget *(*ControlFactory)(HWND hwnd, const CREATESTRUCT &create, QWidget *parent);

struct WindowClassRecord {
    std::string name;
    WNDCLASS wc{};
    std::string menuName;
    ControlFactory factory = nullptr; // the layer's own classes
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
// The widget that a window's children are placed in.
QWidget *WindowChildContainer(HWND hwnd);
// The top-level window of hwnd (hwnd itself when it is one), or 0.
HWND WindowTopLevel(HWND hwnd);

// Classes of the layer itself (controls, "MDICLIENT", dialogs).
void WindowRegisterOwnClass(const char *name, WindowProcedure proc, ControlFactory factory,
                            UINT style);

// Makes a window. wrap, when given, puts the new Host widget into a container (an MDI
// sub-window) and answers the container, which becomes the outer widget. Sends WM_CREATE with
// createParams; answers 0 when the class is unknown or WM_CREATE answered -1.
typedef QWidget *(*WindowWrap)(QWidget *host, QWidget *container, void *context);
HWND WindowCreate(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, int id, HINSTANCE instance, LPVOID createParams,
                  WindowWrap wrap, void *wrapContext);
// Makes the record of a window whose widgets the caller has made (dialogs): client holds the
// children, outer is the top-level widget around it.
HWND WindowAdopt(QWidget *client, QWidget *outer, WindowKind kind, const char *className,
                 WindowProcedure proc, HWND owner, DWORD style);

// Sends WM_COMMAND(id, MAKELONG(control, code)) to the control's parent.
void WindowNotifyParent(HWND control, WORD code);
// The default handling of WM_KEYDOWN, WM_KEYUP, WM_CHAR and their Alt forms: the key goes to
// the Qt widget it was pressed on (or the window's widget for a key made up by the program).
void WindowDeliverKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Copies text into a buffer of capacity bytes (capacity - 1 characters at most); answers the
// number copied.
int WindowCopyText(const std::string &text, LPSTR buffer, int capacity);
// The widget's font as the dialog font of its controls.
void WindowSetDialogFont(HWND hwnd, const QFont &font);

// Queue seams (QUEUE.cpp).
void QueueInstallKeyFilter();
bool QueueTake(MSG *msg); // the first message, if any
void QueuePushFront(const MSG &msg);
void QueueWait(); // deletes what destroyed windows left, runs Qt's event handling once, waiting
// Deletes the widgets of destroyed windows (DestroyWindow leaves them to the loops).
void QueueDeleteDestroyed();
bool QueueIsEmpty();
// The Qt key behind a queued key message's lParam; false for a key made up by the program.
struct QueuedKey {
    QPointer<QWidget> target;
    int key = 0;
    int modifiers = 0;
    QString text;
    bool autoRepeat = false;
};
bool QueueKeyOf(LPARAM lParam, QueuedKey *key);
int QueueVirtualKeyToQt(WPARAM vk);
// Marks an event as coming from the layer itself, so that the key filter lets it through.
void QueueSetReinjected(const void *event);

// Resources seams (RESOURCE.cpp): cursors, icons and menus by handle.
class QCursor;
class QPixmap;
HCURSOR ResourceLoadCursor(LPCSTR name);
HICON ResourceLoadIcon(LPCSTR name);
bool ResourceCursor(HCURSOR cursor, QCursor *out);
QPixmap ResourceIconPixmap(HICON icon);
const MENUITEMTEMPLATE *ResourceMenu(const char *name, size_t *count);
const ACCEL *ResourceAccelerators(const char *name, size_t *count);
// The help document of a help file; false when none is registered.
bool ResourceHelpDocument(const char *helpFile, std::string *text, HelpFormat *format);

// Menus (MENU.cpp): puts the menu bar on a top-level window's main window, or removes it.
void MenuAttach(HWND hwnd, HMENU menu);
// Gives the keyboard to the menu bar of a top-level window with its first menu highlighted (or
// takes it back when the bar has it); answers false when the window has no menu bar.
bool MenuActivateBar(HWND hwnd);
// Controls (CONTROLS.cpp, LISTBOX.cpp) and MDI (MDI.cpp): their classes.
void ControlsRegisterClasses();
void ListBoxRegisterClass();
void MdiRegisterClass();
void DialogRegisterClass();
// The MDI client's view: where its children go.
QWidget *MdiClientViewport(QWidget *client);
