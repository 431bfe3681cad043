// The MDI client "MDICLIENT" over a QMdiArea without a window menu, its children in
// QMdiSubWindows, and the default processing of frame and child windows.
#include "MDI.h"

#include "CAPTION.h"
#include "MDI_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// The items of a child's system menu, as the older system offered them. The keys after the tab
// are only shown: no key does any of it unless the program's accelerator table names it.
struct SystemItem {
    const char *text;
    UINT command;
};
constexpr SystemItem kSystemItems[] = {
    {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE},         {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
    {"&Close\tCtrl+F4", SC_CLOSE}, {nullptr, 0},            {"Nex&t\tCtrl+F6", SC_NEXTWINDOW},
};

// An MDI child's frame: its system menu (in place of the toolkit's, whose keys close the child),
// and its close box, which asks the child's procedure (that destroys it, or not).
class MdiSubWindow : public QMdiSubWindow {
  public:
    MdiSubWindow() {
        auto *menu = new QMenu(this);
        for (const SystemItem &item : kSystemItems) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(item.text));
            action->setData(item.command);
            // The command comes through the queue, as the program's loop takes it, once the menu
            // has closed.
            connect(action, &QAction::triggered, this, [this, command = item.command]() {
                if (HWND hwnd = WindowOfWidget(this))
                    PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
            });
        }
        connect(menu, &QMenu::aboutToShow, this, [this]() { EnableItems(); });
        setSystemMenu(menu);
    }

    // Opens the system menu below the child's system-menu box; from the keyboard with its first
    // item that can be chosen highlighted.
    void ShowSystemMenu(bool keyboard) {
        QMenu *menu = systemMenu();
        if (!menu)
            return;
        QPoint at = mapToGlobal(QPoint(0, isMaximized() ? 0 : contentsMargins().top()));
        EnableItems();
        menu->popup(at);
        if (keyboard)
            for (QAction *action : menu->actions())
                if (action->isEnabled() && !action->isSeparator()) {
                    menu->setActiveAction(action);
                    break;
                }
    }

    // The keys that reach the child's frame with Control held (nothing inside the child took
    // them) are not the area's: it would pass to another child at Control and Tab, where the
    // older system passed only as the program's accelerators ask.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == this &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->modifiers() & Qt::ControlModifier) || key->key() == Qt::Key_Control)
                return true;
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }

  protected:
    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        if (HWND hwnd = WindowOfWidget(this))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
    void keyPressEvent(QKeyEvent *event) override {
        // Alt and minus that nothing inside the child took opens the child's system menu.
        HWND hwnd = WindowOfWidget(this);
        if (hwnd && event->key() == Qt::Key_Minus && (event->modifiers() & Qt::AltModifier)) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return;
        }
        QMdiSubWindow::keyPressEvent(event);
    }

  private:
    void EnableItems() {
        WindowRecord *r = WindowLookup(WindowOfWidget(this));
        DWORD style = r ? r->style : 0;
        bool minimized = isMinimized(), maximized = isMaximized();
        bool others = mdiArea() && mdiArea()->subWindowList().size() > 1;
        for (QAction *action : systemMenu()->actions()) {
            bool enabled = true;
            switch (action->data().toUInt()) {
            case SC_RESTORE: enabled = minimized || maximized; break;
            case SC_MOVE: enabled = !maximized; break;
            case SC_SIZE: enabled = !minimized && !maximized && (style & WS_THICKFRAME); break;
            case SC_MINIMIZE: enabled = !minimized && (style & WS_MINIMIZEBOX); break;
            case SC_MAXIMIZE: enabled = !maximized && (style & WS_MAXIMIZEBOX); break;
            case SC_NEXTWINDOW: enabled = others; break;
            }
            action->setEnabled(enabled);
        }
    }
};

struct WrapContext {
    QMdiArea *area;
    const MDICREATESTRUCT *create;
};

QWidget *WrapInSubWindow(QWidget *host, QWidget *, void *context) {
    auto *c = static_cast<WrapContext *>(context);
    auto *sub = new MdiSubWindow();
    sub->setWidget(host);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(TextToQt(c->create->szTitle));
    c->area->addSubWindow(sub);
    // After the area's own filter on its sub-windows, so that it sees their keys first.
    sub->installEventFilter(sub);
    const MDICREATESTRUCT &m = *c->create;
    if (m.x != CW_USEDEFAULT && m.cx != CW_USEDEFAULT)
        sub->setGeometry(m.x, m.y, m.cx, m.cy);
    else if (m.cx != CW_USEDEFAULT)
        sub->resize(m.cx, m.cy);
    return sub;
}

QMdiArea *Area(HWND client) {
    WindowRecord *r = WindowLookup(client);
    if (!r || r->kind != WindowKind::MdiClient)
        return nullptr;
    return static_cast<QMdiArea *>(r->widget.data());
}

QMdiSubWindow *SubWindowOf(HWND client, HWND child) {
    WindowRecord *c = WindowLookup(child);
    if (!c || c->kind != WindowKind::MdiChild || c->parent != client)
        return nullptr;
    return static_cast<QMdiSubWindow *>(c->outer.data());
}

HWND CreateChild(HWND client, const MDICREATESTRUCT *create) {
    QMdiArea *area = Area(client);
    if (!area || !create)
        return 0;
    WindowRecord *data = WindowLookup(client);
    WrapContext context{area, create};
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                  WS_MAXIMIZEBOX | create->style;
    WindowCreation c;
    c.className = create->szClass;
    c.windowName = create->szTitle;
    c.style = style;
    c.x = create->x;
    c.y = create->y;
    c.width = create->cx;
    c.height = create->cy;
    c.parent = client;
    c.id = (int)data->nextChildId++;
    c.instance = create->hOwner;
    c.createParams = (LPVOID)create;
    c.wrap = WrapInSubWindow;
    c.wrapContext = &context;
    HWND child = WindowCreate(c);
    QMdiSubWindow *sub = SubWindowOf(client, child);
    if (!sub)
        return 0;
    if (create->style & WS_MAXIMIZE)
        sub->showMaximized();
    else if (create->style & WS_MINIMIZE)
        sub->showMinimized();
    else
        sub->show();
    area->setActiveSubWindow(sub);
    return child;
}

void ArrangeIcons(QMdiArea *area) {
    int x = 0;
    int bottom = area->viewport()->height();
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->isMinimized()) {
            sub->move(x, bottom - sub->height());
            x += sub->width();
        }
}

LRESULT ActiveChild(QMdiArea *area) {
    QMdiSubWindow *sub = area->currentSubWindow();
    HWND child = sub ? WindowOfWidget(sub) : 0;
    return MAKELONG(child, child && sub->isMaximized() ? 1 : 0);
}

LRESULT MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QMdiArea *area = Area(hwnd);
    if (!area)
        return 0;
    QMdiSubWindow *sub = SubWindowOf(hwnd, (HWND)wParam);
    switch (message) {
    case WM_CREATE: {
        auto *create = reinterpret_cast<const CREATESTRUCT *>(lParam);
        auto *ccs = static_cast<const CLIENTCREATESTRUCT *>(create->lpCreateParams);
        WindowLookup(hwnd)->nextChildId = ccs ? ccs->idFirstChild : 0;
        return 0;
    }
    case WM_MDICREATE: return CreateChild(hwnd, reinterpret_cast<MDICREATESTRUCT *>(lParam));
    case WM_MDIDESTROY:
        // Any window directly below the client goes, MDI child or not (the toolbar lives here).
        if (sub || (IsWindow((HWND)wParam) && GetParent((HWND)wParam) == hwnd))
            DestroyWindow((HWND)wParam);
        return 0;
    case WM_MDIGETACTIVE: return ActiveChild(area);
    case WM_MDIACTIVATE:
        if (sub)
            area->setActiveSubWindow(sub);
        return 0;
    case WM_MDIRESTORE:
        if (sub && (sub->isMinimized() || sub->isMaximized()))
            sub->showNormal();
        return 0;
    case WM_MDIMAXIMIZE:
        if (sub)
            sub->showMaximized();
        return 0;
    case WM_MDINEXT: area->activateNextSubWindow(); return 0;
    case WM_MDITILE: area->tileSubWindows(); return 0;
    case WM_MDICASCADE: area->cascadeSubWindows(); return 0;
    case WM_MDIICONARRANGE: ArrangeIcons(area); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

QWidget *MakeClient(HWND, const CREATESTRUCT &, QWidget *parent) {
    auto *area = new QMdiArea(parent);
    // The area watches every key of the application for Control and Tab before the layer's key
    // path sees it; the keys go to the program first, as every other key does.
    qApp->removeEventFilter(area);
    area->setViewMode(QMdiArea::SubWindowView);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setBackground(QBrush(QColor(128, 128, 128)));
    return area;
}

} // namespace

QWidget *MdiClientViewport(QWidget *client) {
    return static_cast<QMdiArea *>(client)->viewport();
}

void MdiRegisterClass() {
    WindowRegisterOwnClass("MDICLIENT", WindowKind::MdiClient, MdiClientProc, MakeClient);
}

LRESULT DefFrameProc(HWND hwnd, HWND hwndClient, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (IsWindow(hwndClient))
            MoveWindow(hwndClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND: return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The system commands of a child, from its system menu or the program; false for those the
// default processing of every window does.
static bool ChildSystemCommand(HWND hwnd, UINT command, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    auto *sub = r && r->kind == WindowKind::MdiChild ? static_cast<MdiSubWindow *>(r->outer.data())
                                                     : nullptr;
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return false;
    switch (command) {
    case SC_RESTORE: sub->showNormal(); break;
    case SC_MINIMIZE: sub->showMinimized(); break;
    case SC_MAXIMIZE: sub->showMaximized(); break;
    case SC_NEXTWINDOW: area->activateNextSubWindow(); return true;
    case SC_MOVE:
        if (!sub->isMaximized())
            CaptionTrackKeys(sub, false);
        return true;
    case SC_SIZE:
        if (!sub->isMaximized() && !sub->isMinimized())
            CaptionTrackKeys(sub, true);
        return true;
    case SC_KEYMENU:
        if (lParam != '-')
            return false;
        sub->ShowSystemMenu(true);
        return true;
    default: return false;
    }
    area->setActiveSubWindow(sub);
    return true;
}

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: SendMessage(GetParent(hwnd), WM_MDIDESTROY, (WPARAM)hwnd, 0); return 0;
    case WM_QUERYENDSESSION: return 1;
    case WM_SYSCOMMAND:
        if (ChildSystemCommand(hwnd, (UINT)(wParam & 0xFFF0), lParam))
            return 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
