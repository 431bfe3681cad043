// The MDI client "MDICLIENT" over a QMdiArea without a window menu, its children in
// QMdiSubWindows, and the default processing of frame and child windows.
#include "MDI.h"

#include "MDI_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The close box of a child asks its procedure, which destroys it (or not).
class MdiSubWindow : public QMdiSubWindow {
  protected:
    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        if (HWND hwnd = WindowOfWidget(this))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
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

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: SendMessage(GetParent(hwnd), WM_MDIDESTROY, (WPARAM)hwnd, 0); return 0;
    case WM_QUERYENDSESSION: return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
