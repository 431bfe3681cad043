// The registered classes, the widgets of their windows and their default processing: making
// and preparing the widgets, the menu bar of a top-level window, painting with the class
// background and BeginPaint/EndPaint, size, mouse, focus, the capture's mouse input, cursors and
// icons.
#include "HOST.h"

#include "GDI_INTERNAL.h"
#include "MENU.h"
#include "MENU_INTERNAL.h"
#include "QUEUE.h"
#include "QUEUE_INTERNAL.h"
#include "RESOURCE_INTERNAL.h"
#include "TEXT.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

QPointer<QWidget> g_mouse_widget; // the widget that had the last mouse event
HCURSOR g_cursor = 0;

HWND Self(const QWidget *w) {
    return WindowOfWidget(w);
}

LPARAM PointParam(const QPoint &p) {
    return MAKELPARAM((WORD)(short)p.x(), (WORD)(short)p.y());
}

WPARAM MouseKeys(const QMouseEvent *e) {
    WPARAM keys = 0;
    if (e->buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// Mouse input goes to the capturing window while there is one.
void SendMouse(QWidget *w, UINT message, QMouseEvent *e) {
    g_mouse_widget = w;
    HWND hwnd = Self(w);
    QPoint pos = e->position().toPoint();
    if (HWND capture = GetCapture(); capture && capture != hwnd) {
        if (WindowRecord *c = WindowLookup(capture); c && c->widget) {
            pos = c->widget->mapFromGlobal(w->mapToGlobal(pos));
            hwnd = capture;
        }
    }
    if (hwnd)
        SendMessage(hwnd, message, MouseKeys(e), PointParam(pos));
}

// Alt pressed and released with no other key between them.
bool g_alt_alone = false;

// The system command of a key that the default processing takes for the top-level window:
// Alt+F4 closes it; F10, and Alt pressed and released alone, give its menu bar the keyboard
// (or take it back).
UINT SystemKeyCommand(UINT message, WPARAM vk, LPARAM lParam) {
    bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (vk == VK_MENU) {
        bool repeat = (lParam & (1L << 30)) != 0;
        if (down && !repeat)
            g_alt_alone = true;
        else if (!down && g_alt_alone) {
            g_alt_alone = false;
            return SC_KEYMENU;
        }
        return 0;
    }
    if (!down)
        return 0;
    g_alt_alone = false;
    bool alt = GetKeyState(VK_MENU) < 0 || (lParam & (1L << 29));
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    if (message == WM_SYSKEYDOWN && vk == VK_F4 && alt)
        return SC_CLOSE;
    if (vk == VK_F10 && !alt && !shift && !control)
        return SC_KEYMENU;
    return 0;
}

QBrush ClassBackground(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    const WindowClassRecord *c = r ? WindowClassOf(*r) : nullptr;
    return c ? GdiClassBackground(c->wc.hbrBackground) : QBrush();
}

} // namespace

HostWidget::HostWidget(QWidget *parent) : QWidget(parent) {}

void HostWidget::paintEvent(QPaintEvent *event) {
    HWND hwnd = Self(this);
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return;
    QPainter painter(this);
    QBrush background = ClassBackground(hwnd);
    if (background.style() != Qt::NoBrush)
        painter.fillRect(rect(), background);
    QRect area = event->rect();
    r->painter = &painter;
    r->paintRect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    SendMessage(hwnd, WM_PAINT, 0, 0);
    if ((r = WindowLookup(hwnd)) != nullptr) {
        if (r->paintDC) // a procedure that forgot EndPaint
            GdiReleasePainterDC(r->paintDC);
        r->paintDC = 0;
        r->painter = nullptr;
    }
}

void HostWidget::resizeEvent(QResizeEvent *) {
    if (HWND hwnd = Self(this))
        SendMessage(hwnd, WM_SIZE, HostSizeKind(hwnd), MAKELPARAM(width(), height()));
}

void HostWidget::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        SendMouse(this, WM_LBUTTONDOWN, e);
    else if (e->button() == Qt::RightButton)
        SendMouse(this, WM_RBUTTONDOWN, e);
}

void HostWidget::mouseMoveEvent(QMouseEvent *e) {
    SendMouse(this, WM_MOUSEMOVE, e);
}

void HostWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        SendMouse(this, WM_LBUTTONUP, e);
    else if (e->button() == Qt::RightButton)
        SendMouse(this, WM_RBUTTONUP, e);
}

void HostWidget::mouseDoubleClickEvent(QMouseEvent *e) {
    WindowRecord *r = WindowLookup(Self(this));
    const WindowClassRecord *c = r ? WindowClassOf(*r) : nullptr;
    bool doubleClicks = c && (c->wc.style & CS_DBLCLKS);
    if (e->button() == Qt::LeftButton)
        SendMouse(this, doubleClicks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, e);
}

void HostWidget::focusInEvent(QFocusEvent *) {
    if (HWND hwnd = Self(this))
        SendMessage(hwnd, WM_SETFOCUS, 0, 0);
}

void HostWidget::focusOutEvent(QFocusEvent *) {
    if (HWND hwnd = Self(this))
        SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
}

void HostMainWindow::closeEvent(QCloseEvent *event) {
    event->ignore();
    // A disabled window (the owner of a running dialog) ignores its close box.
    if (HWND hwnd = Self(this); hwnd && isEnabled())
        SendMessage(hwnd, WM_CLOSE, 0, 0);
}

void HostMainWindow::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        if (HWND hwnd = Self(this); hwnd && centralWidget())
            SendMessage(hwnd, WM_SIZE, HostSizeKind(hwnd),
                        MAKELPARAM(centralWidget()->width(), centralWidget()->height()));
}

namespace {

// A window of a registered class is a HostWidget: wrapped by the caller (an MDI child), placed in
// its parent, or inside a main window of its own (a top-level window).
bool MakeHost(HWND, WindowRecord &r, const WindowCreation &c, QWidget *container) {
    if (c.wrap) {
        r.kind = WindowKind::MdiChild;
        auto *host = new HostWidget(nullptr);
        r.widget = host;
        r.outer = c.wrap(host, container, c.wrapContext);
    } else if (c.style & WS_CHILD) {
        r.kind = WindowKind::Host;
        r.widget = new HostWidget(container);
    } else {
        r.kind = WindowKind::TopLevel;
        auto *main = new HostMainWindow();
        auto *host = new HostWidget(main);
        main->setCentralWidget(host);
        r.outer = main;
        r.widget = host;
        main->setWindowTitle(TextToQt(r.text.c_str()));
    }
    return true;
}

// The new window's widgets as its class says: cursor, icon, mouse tracking, focus.
void PrepareHost(HWND hwnd, const WindowClassRecord &cls) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !r->widget)
        return;
    QWidget *w = r->widget;
    w->setMouseTracking(true);
    w->setFocusPolicy(r->kind == WindowKind::Host ? Qt::ClickFocus : Qt::StrongFocus);
    QCursor cursor;
    if (cls.wc.hCursor && ResourceCursor(cls.wc.hCursor, &cursor))
        w->setCursor(cursor);
    if (r->outer) {
        // A class without an icon shows none, not the toolkit's own logo.
        QPixmap icon = cls.wc.hIcon ? ResourceIconPixmap(cls.wc.hIcon) : QPixmap();
        if (icon.isNull()) {
            icon = QPixmap(16, 16);
            icon.fill(Qt::transparent);
        }
        r->outer->setWindowIcon(QIcon(icon));
    }
}

// A top-level window's menu bar: the menu asked for, or else its class's menu.
void AttachMenu(HWND hwnd, const WindowClassRecord &cls, const WindowCreation &c) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || r->kind != WindowKind::TopLevel)
        return;
    HMENU menu = (HMENU)c.id;
    if (!menu && !cls.menuName.empty())
        menu = LoadMenu(c.instance, cls.menuName.c_str());
    if (menu)
        SetMenu(hwnd, menu);
}

} // namespace

ATOM RegisterClass(const WNDCLASS *wndClass) {
    if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc || wndClass->cbWndExtra < 0)
        return 0;
    WindowClassRecord c;
    c.name = wndClass->lpszClassName;
    c.wc = *wndClass;
    if (wndClass->lpszMenuName && !IS_INTRESOURCE(wndClass->lpszMenuName))
        c.menuName = wndClass->lpszMenuName;
    c.hooks.make = MakeHost;
    c.hooks.prepare = PrepareHost;
    c.hooks.placed = AttachMenu;
    return WindowAddClass(c);
}

WPARAM HostSizeKind(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !r->outer)
        return SIZE_RESTORED;
    if (r->outer->isMinimized())
        return SIZE_MINIMIZED;
    return r->outer->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return 1;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
        r->text = lParam ? (const char *)lParam : "";
        if (QWidget *titled = r->outer ? r->outer.data() : r->widget.data(); titled->isWindow())
            titled->setWindowTitle(TextToQt(r->text.c_str()));
        return 1;
    case WM_GETTEXT: return WindowCopyText(r->text, (LPSTR)lParam, (int)wParam);
    case WM_GETTEXTLENGTH: return (LRESULT)r->text.size();
    case WM_SETFONT:
        r->font = (HFONT)wParam;
        if (r->widget && GdiIsFont(r->font))
            r->widget->setFont(GdiQFont(r->font));
        return 0;
    case WM_GETFONT: return (LRESULT)r->font;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_KEYMENU: MenuActivateBar(hwnd); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        }
        return 0;
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYUP:
    case WM_KEYUP:
        if (UINT command = SystemKeyCommand(message, wParam, lParam)) {
            SendMessage(WindowTopLevel(hwnd), WM_SYSCOMMAND, command, 0);
            return 0;
        }
        // Alt alone means nothing to a widget.
        if (wParam != VK_MENU)
            WindowDeliverKey(hwnd, message, wParam, lParam);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR: WindowDeliverKey(hwnd, message, wParam, lParam); return 0;
    }
    return 0;
}

void InvalidateRect(HWND hwnd, const RECT *rect, BOOL) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !r->widget)
        return;
    if (rect)
        r->widget->update(
            QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        r->widget->update();
}

// Qt keeps no update region that a procedure could clear: what is scheduled is painted.
void ValidateRect(HWND, const RECT *) {}

void UpdateWindow(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (r && r->widget && r->widget->isVisible())
        r->widget->repaint();
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!paint)
        return 0;
    *paint = PAINTSTRUCT{};
    if (!r || !r->painter || r->paintDC)
        return 0;
    r->paintDC = GdiCreatePainterDC(r->painter, r->widget);
    paint->hdc = r->paintDC;
    paint->fErase = FALSE; // the class background is already painted
    paint->rcPaint = r->paintRect;
    return paint->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT *paint) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !paint || !paint->hdc || paint->hdc != r->paintDC)
        return;
    GdiReleasePainterDC(r->paintDC);
    r->paintDC = 0;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    return ResourceLoadCursor(name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    QWidget *w = g_mouse_widget;
    if (WindowRecord *c = WindowLookup(GetCapture()); c && c->widget)
        w = c->widget;
    QCursor shape;
    if (w && ResourceCursor(cursor, &shape))
        w->setCursor(shape);
    return previous;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    return ResourceLoadIcon(name);
}
