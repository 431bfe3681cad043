// The MDI client "MDICLIENT" over a QMdiArea without a window menu; its children in frameless
// QMdiSubWindows that the layer gives the older frame, caption, icon and system menu, and their
// boxes on the frame's menu bar while maximised; the default processing of frame and child
// windows.
#include "MDI.h"

#include "CAPTION.h"
#include "GDI_INTERNAL.h"
#include "MDI_INTERNAL.h"
#include "QUEUE.h"
#include "RESOURCE_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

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

class MdiSubWindow;
void SyncFrame(QMdiArea *area);

// Posts a system command to the child, so that it comes through the queue as the program's loop
// takes it, once the mouse or menu handling that chose it has finished.
void PostSystemCommand(HWND child, UINT command) {
    if (child)
        PostMessage(child, WM_SYSCOMMAND, command, 0);
}

DWORD StyleOf(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? r->style : 0;
}

constexpr QSize kIconCell(76, 64); // a minimised child: its icon and the caption under it
constexpr int kIcon = 32;

// The caption of a child in its normal state: the system-menu box at the left, the minimise and
// maximise buttons at the right, the title between them. A press on the box opens the system
// menu, a double click on it closes the child; a double click on the title maximises it, a drag
// moves it.
class ChildCaption : public QWidget {
  public:
    ChildCaption(QWidget *parent, MdiSubWindow *sub);

  protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::ActivationChange)
            update();
        QWidget::changeEvent(e);
    }

  private:
    QRect MenuBox() const { return QRect(0, 0, CaptionHeight(), height()); }
    // The button of a command at the right end: maximise outermost, minimise left of it.
    QRect Button(UINT command) const;
    UINT ButtonAt(const QPoint &at) const;

    MdiSubWindow *sub_;
    UINT pressed_ = 0;      // the button held down
    bool dragging_ = false; // the title held down
    QPoint grip_;           // where the title was taken, in the area's coordinates
};

// What a child's sub-window holds: the layer's caption and sizing frame around the child's own
// widget, or the widget alone while the child is maximised. Dragging the frame sizes the child.
class ChildFrame : public QWidget {
  public:
    ChildFrame(MdiSubWindow *sub, QWidget *host);
    ChildCaption *Caption() const { return caption_; }
    void Layout();

  protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { Layout(); }
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *) override { edges_ = {}; }
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::ActivationChange)
            update();
        QWidget::changeEvent(e);
    }

  private:
    bool Sizing() const;
    Qt::Edges EdgesAt(const QPoint &at) const;

    MdiSubWindow *sub_;
    QWidget *host_;
    ChildCaption *caption_;
    Qt::Edges edges_;
    QRect start_;
    QPoint grip_;
};

// An MDI child's frame: a frameless sub-window, so that the toolkit adds no title strip, no menu
// bar buttons and no keys of its own; the layer draws the older frame, caption and icon. Its
// system menu is the older one, and its close box asks the child's procedure (which destroys
// it, or not).
class MdiSubWindow : public QMdiSubWindow {
  public:
    explicit MdiSubWindow(QWidget *host) {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::StrongFocus);
        frame_ = new ChildFrame(this, host);
        setWidget(frame_);

        auto *menu = new QMenu(this);
        for (const SystemItem &item : kSystemItems) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(item.text));
            action->setData(item.command);
            connect(action, &QAction::triggered, this,
                    [this, command = item.command]() { PostSystemCommand(Self(), command); });
        }
        connect(menu, &QMenu::aboutToShow, this, [this]() { EnableItems(); });
        setSystemMenu(menu);
    }

    HWND Self() const { return WindowOfWidget(this); }
    QString Title() const {
        WindowRecord *r = WindowLookup(Self());
        return r ? TextToQt(r->text.c_str()) : QString();
    }
    // Drawn in the active colours: the area's current child, in the active top-level window.
    bool Active() const {
        return mdiArea() && mdiArea()->currentSubWindow() == this && window()->isActiveWindow();
    }
    void Activate() {
        if (mdiArea())
            mdiArea()->setActiveSubWindow(this);
    }
    ChildFrame *Frame() const { return frame_; }

    // Opens the system menu at (global) at, or where the child's system-menu box is: on its
    // caption, on the frame's menu bar while it is maximised, above its icon while it is
    // minimised. From the keyboard, its first item that can be chosen is highlighted.
    void ShowSystemMenu(bool keyboard, QPoint at = QPoint(-1, -1));

    // While minimised: the cell of its icon.
    QSize minimumSizeHint() const override {
        return isMinimized() ? kIconCell : QMdiSubWindow::minimumSizeHint();
    }
    QSize sizeHint() const override {
        return isMinimized() ? kIconCell : QMdiSubWindow::sizeHint();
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
        if (HWND hwnd = Self())
            SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
    void keyPressEvent(QKeyEvent *event) override {
        // Alt and minus that nothing inside the child took opens the child's system menu.
        HWND hwnd = Self();
        if (hwnd && event->key() == Qt::Key_Minus && (event->modifiers() & Qt::AltModifier)) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return;
        }
        QMdiSubWindow::keyPressEvent(event);
    }
    void changeEvent(QEvent *event) override {
        // Only a change of minimised, maximised or normal: the toolkit also marks the active
        // child in its state, by changes that are only its own.
        auto *change = event->type() == QEvent::WindowStateChange
                           ? static_cast<QWindowStateChangeEvent *>(event)
                           : nullptr;
        const Qt::WindowStates sizes = Qt::WindowMinimized | Qt::WindowMaximized;
        bool resized = change && !change->isOverride() &&
                       (change->oldState() & sizes) != (windowState() & sizes);
        if (resized && isMinimized() && IconPixmapOfClass().isNull())
            miniature_ = MakeMiniature();
        QMdiSubWindow::changeEvent(event);
        // The area changes a maximised child's state for a moment when it resizes it.
        if (change)
            frame_->Layout();
        if (!resized)
            return;
        // The icon stands alone; the frame (and the child's own widget in it) waits, at its
        // size, for the child to come back.
        frame_->setVisible(!isMinimized());
        if (isMinimized() && mdiArea() && mdiArea()->currentSubWindow() == this)
            setFocus(Qt::OtherFocusReason);
        update();
        SyncFrame(mdiArea());
    }
    void hideEvent(QHideEvent *event) override {
        QMdiSubWindow::hideEvent(event);
        SyncFrame(mdiArea());
    }
    void paintEvent(QPaintEvent *event) override {
        if (isMinimized())
            PaintIcon();
        else
            QMdiSubWindow::paintEvent(event);
    }
    // A minimised child's icon: a press activates it, a drag moves it, a double click restores
    // it; the right button opens its system menu.
    void mousePressEvent(QMouseEvent *e) override {
        if (!isMinimized())
            return QMdiSubWindow::mousePressEvent(e);
        Activate();
        setFocus(Qt::MouseFocusReason);
        if (e->button() == Qt::RightButton) {
            ShowSystemMenu(false, e->globalPosition().toPoint());
            return;
        }
        iconGrip_ = e->globalPosition().toPoint() - pos();
        iconHeld_ = e->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!isMinimized())
            return QMdiSubWindow::mouseMoveEvent(e);
        if (iconHeld_)
            move(e->globalPosition().toPoint() - iconGrip_);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (!isMinimized())
            return QMdiSubWindow::mouseReleaseEvent(e);
        iconHeld_ = false;
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (!isMinimized())
            return QMdiSubWindow::mouseDoubleClickEvent(e);
        iconHeld_ = false;
        if (e->button() == Qt::LeftButton)
            PostSystemCommand(Self(), SC_RESTORE);
    }

  private:
    void EnableItems();
    void PaintIcon();
    // The icon of the child's class, or null when the class has none.
    QPixmap IconPixmapOfClass() const {
        WindowRecord *r = WindowLookup(Self());
        const WindowClassRecord *c = r ? WindowClassOf(*r) : nullptr;
        return c && c->wc.hIcon ? ResourceIconPixmap(c->wc.hIcon) : QPixmap();
    }
    // A child whose class has no icon paints its own, as the older system let it: its picture
    // made small.
    QPixmap MakeMiniature() const {
        WindowRecord *r = WindowLookup(Self());
        if (!r || !r->widget || r->widget->size().isEmpty())
            return QPixmap();
        return r->widget->grab().scaled(kIcon, kIcon, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    }

    ChildFrame *frame_;
    QPixmap miniature_;
    bool iconHeld_ = false;
    QPoint iconGrip_;
};

void MdiSubWindow::ShowSystemMenu(bool keyboard, QPoint at) {
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    EnableItems();
    if (at == QPoint(-1, -1)) {
        QMainWindow *main = qobject_cast<QMainWindow *>(window());
        QMenuBar *bar = main ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
        QWidget *box = bar ? bar->cornerWidget(Qt::TopLeftCorner) : nullptr;
        if (isMaximized() && box && box->isVisible())
            at = box->mapToGlobal(QPoint(0, box->height()));
        else if (isMinimized())
            at = mapToGlobal(QPoint(0, -menu->sizeHint().height()));
        else
            at = frame_->Caption()->mapToGlobal(QPoint(0, frame_->Caption()->height()));
    }
    menu->popup(at);
    if (keyboard)
        for (QAction *action : menu->actions())
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
}

void MdiSubWindow::EnableItems() {
    DWORD style = StyleOf(Self());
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

void MdiSubWindow::PaintIcon() {
    QPainter p(this);
    QPixmap icon = IconPixmapOfClass();
    if (icon.isNull())
        icon = miniature_;
    QRect place((width() - kIcon) / 2, 2, kIcon, kIcon);
    // An icon of the older size is drawn as it is, another one made that size (a small one
    // without blurring its pixels).
    if (!icon.isNull() && icon.size() != QSize(kIcon, kIcon))
        icon = icon.scaled(kIcon, kIcon, Qt::KeepAspectRatio,
                           icon.width() < kIcon ? Qt::FastTransformation
                                                : Qt::SmoothTransformation);
    p.drawPixmap(place.center() - QPoint(icon.width(), icon.height()) / 2 + QPoint(1, 1), icon);
    QFont font = GdiQFont(GetStockObject(SYSTEM_FONT));
    font.setPixelSize(11);
    p.setFont(font);
    QFontMetrics metrics(font);
    // The caption under the icon, on two lines at the most, on the caption's colours.
    QRect room(1, place.bottom() + 3, width() - 2, 2 * metrics.height());
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    QRect text = metrics.boundingRect(room, flags, Title()).intersected(room);
    bool active = Active();
    p.fillRect(text.adjusted(-1, 0, 1, 0),
               GdiQColor(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
    p.setPen(GdiQColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)));
    p.setClipRect(room);
    p.drawText(room, flags, Title());
}

ChildCaption::ChildCaption(QWidget *parent, MdiSubWindow *sub) : QWidget(parent), sub_(sub) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setObjectName("twkChildCaption");
}

QRect ChildCaption::Button(UINT command) const {
    DWORD style = StyleOf(sub_->Self());
    int h = CaptionHeight(), right = width();
    if (style & WS_MAXIMIZEBOX) {
        if (command == SC_MAXIMIZE)
            return QRect(right - h, 0, h, height());
        right -= h;
    }
    if ((style & WS_MINIMIZEBOX) && command == SC_MINIMIZE)
        return QRect(right - h, 0, h, height());
    return QRect();
}

UINT ChildCaption::ButtonAt(const QPoint &at) const {
    for (UINT command : {SC_MINIMIZE, SC_MAXIMIZE})
        if (Button(command).contains(at))
            return command;
    return 0;
}

void ChildCaption::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QRect buttons = Button(SC_MINIMIZE).united(Button(SC_MAXIMIZE));
    CaptionPaintTitle(p, rect(), std::max(CaptionHeight(), buttons.width()), sub_->Title(),
                      sub_->Active());
    CaptionPaintMenuBox(p, MenuBox());
    UINT held = pressed_ && ButtonAt(mapFromGlobal(QCursor::pos())) == pressed_ ? pressed_ : 0;
    for (auto [command, arrow] : {std::pair<UINT, CaptionArrow>{SC_MINIMIZE, CaptionArrow::Down},
                                  std::pair<UINT, CaptionArrow>{SC_MAXIMIZE, CaptionArrow::Up}})
        if (QRect box = Button(command); !box.isEmpty())
            CaptionPaintButton(p, box, arrow, held == command);
}

void ChildCaption::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    sub_->Activate();
    QPoint at = e->position().toPoint();
    if (MenuBox().contains(at)) {
        sub_->ShowSystemMenu(false);
    } else if (UINT command = ButtonAt(at)) {
        pressed_ = command;
        update();
    } else if (sub_->parentWidget()) {
        dragging_ = true;
        grip_ = sub_->parentWidget()->mapFromGlobal(e->globalPosition().toPoint()) - sub_->pos();
    }
}

void ChildCaption::mouseMoveEvent(QMouseEvent *e) {
    if (dragging_ && sub_->parentWidget())
        sub_->move(sub_->parentWidget()->mapFromGlobal(e->globalPosition().toPoint()) - grip_);
    else if (pressed_)
        update();
}

void ChildCaption::mouseReleaseEvent(QMouseEvent *e) {
    UINT pressed = pressed_;
    pressed_ = 0;
    dragging_ = false;
    update();
    if (pressed && ButtonAt(e->position().toPoint()) == pressed)
        PostSystemCommand(sub_->Self(), pressed);
}

void ChildCaption::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    QPoint at = e->position().toPoint();
    if (MenuBox().contains(at))
        PostSystemCommand(sub_->Self(), SC_CLOSE);
    else if (ButtonAt(at))
        mousePressEvent(e); // a quick second click on a button is a click too
    else if (StyleOf(sub_->Self()) & WS_MAXIMIZEBOX)
        PostSystemCommand(sub_->Self(), SC_MAXIMIZE);
}

ChildFrame::ChildFrame(MdiSubWindow *sub, QWidget *host)
    : QWidget(sub), sub_(sub), host_(host), caption_(new ChildCaption(this, sub)) {
    host->setParent(this);
    host->show();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChildFrame::Layout() {
    if (sub_->isMinimized())
        return; // the child's widget keeps its size while the icon stands for it
    if (sub_->isMaximized()) {
        caption_->hide();
        host_->setGeometry(rect());
        return;
    }
    int f = CaptionFrameWidth(), h = CaptionHeight();
    caption_->setGeometry(f, f, std::max(0, width() - 2 * f), h);
    caption_->show();
    caption_->raise();
    host_->setGeometry(f, f + h + 1, std::max(0, width() - 2 * f),
                       std::max(0, height() - 2 * f - h - 1));
}

bool ChildFrame::Sizing() const {
    return (StyleOf(sub_->Self()) & WS_THICKFRAME) && !sub_->isMaximized() &&
           !sub_->isMinimized();
}

void ChildFrame::paintEvent(QPaintEvent *) {
    if (sub_->isMaximized())
        return;
    QPainter p(this);
    bool active = sub_->Active();
    p.fillRect(rect(), GdiQColor(GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)));
    CaptionPaintFrame(p, rect(), active, Sizing());
    int f = CaptionFrameWidth(), h = CaptionHeight();
    p.setPen(GdiQColor(GetSysColor(COLOR_WINDOWFRAME)));
    p.drawLine(f, f + h, width() - f - 1, f + h); // the line under the caption
}

Qt::Edges ChildFrame::EdgesAt(const QPoint &at) const {
    Qt::Edges edges;
    if (!Sizing())
        return edges;
    int f = CaptionFrameWidth(), corner = CaptionHeight() + f;
    bool nearLeft = at.x() < corner, nearRight = at.x() >= width() - corner;
    bool nearTop = at.y() < corner, nearBottom = at.y() >= height() - corner;
    bool onLeft = at.x() < f, onRight = at.x() >= width() - f;
    bool onTop = at.y() < f, onBottom = at.y() >= height() - f;
    if (!onLeft && !onRight && !onTop && !onBottom)
        return edges;
    // Along a border near a corner, the corner moves (both its borders).
    if (onLeft || ((onTop || onBottom) && nearLeft))
        edges |= Qt::LeftEdge;
    if (onRight || ((onTop || onBottom) && nearRight))
        edges |= Qt::RightEdge;
    if (onTop || ((onLeft || onRight) && nearTop))
        edges |= Qt::TopEdge;
    if (onBottom || ((onLeft || onRight) && nearBottom))
        edges |= Qt::BottomEdge;
    return edges;
}

void ChildFrame::mousePressEvent(QMouseEvent *e) {
    sub_->Activate();
    if (e->button() != Qt::LeftButton || !sub_->parentWidget())
        return;
    edges_ = EdgesAt(e->position().toPoint());
    start_ = sub_->geometry();
    grip_ = e->globalPosition().toPoint();
}

void ChildFrame::mouseMoveEvent(QMouseEvent *e) {
    if (!edges_) {
        Qt::Edges edges = EdgesAt(e->position().toPoint());
        bool diagonal = (edges & (Qt::LeftEdge | Qt::RightEdge)) &&
                        (edges & (Qt::TopEdge | Qt::BottomEdge));
        bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) ||
                       edges == (Qt::RightEdge | Qt::BottomEdge);
        setCursor(!edges     ? Qt::ArrowCursor
                  : diagonal ? (falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                  : (edges & (Qt::LeftEdge | Qt::RightEdge)) ? Qt::SizeHorCursor
                                                             : Qt::SizeVerCursor);
        return;
    }
    QPoint by = e->globalPosition().toPoint() - grip_;
    QRect r = start_;
    QSize least(4 * CaptionHeight(), CaptionHeight() + 2 * CaptionFrameWidth() + 1);
    if (edges_ & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + by.x(), r.right() + 1 - least.width()));
    if (edges_ & Qt::RightEdge)
        r.setRight(std::max(r.right() + by.x(), r.left() - 1 + least.width()));
    if (edges_ & Qt::TopEdge)
        r.setTop(std::min(r.top() + by.y(), r.bottom() + 1 - least.height()));
    if (edges_ & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + by.y(), r.top() - 1 + least.height()));
    sub_->setGeometry(r);
}

// The boxes a maximised child puts on the frame's menu bar: its system-menu box at the left (a
// press opens its system menu, a double click closes it) and its restore button at the right.
class MenuBarBox : public QWidget {
  public:
    MenuBarBox(QWidget *bar, bool restore) : QWidget(bar), restore_(restore) {
        setObjectName(restore ? "twkChildRestoreBox" : "twkChildMenuBox");
        setFocusPolicy(Qt::NoFocus);
    }
    QPointer<MdiSubWindow> child;

    QSize sizeHint() const override {
        return QSize(CaptionHeight() + (restore_ ? 2 : 4), CaptionHeight());
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        QRect box = Box();
        if (restore_)
            CaptionPaintButton(p, box, CaptionArrow::UpDown, pressed_ && underMouse());
        else
            CaptionPaintMenuBox(p, box);
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton || !child)
            return;
        if (restore_) {
            pressed_ = true;
            update();
        } else {
            child->ShowSystemMenu(false, mapToGlobal(QPoint(0, height())));
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        bool click = pressed_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        update();
        if (click && child)
            PostSystemCommand(child->Self(), SC_RESTORE);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && child && !restore_)
            PostSystemCommand(child->Self(), SC_CLOSE);
        else
            mousePressEvent(e);
    }

  private:
    QRect Box() const {
        int h = CaptionHeight();
        return QRect((width() - h) / 2, (height() - h) / 2, h, h);
    }
    bool restore_;
    bool pressed_ = false;
};

MenuBarBox *BoxOf(QMenuBar *bar, bool restore) {
    const char *name = restore ? "twkChildRestoreBox" : "twkChildMenuBox";
    auto *box = bar->findChild<MenuBarBox *>(name, Qt::FindDirectChildrenOnly);
    return box ? box : new MenuBarBox(bar, restore);
}

// The frame of an area's children, as its current child stands: while that one is maximised,
// its boxes on the menu bar and its title in the frame's caption ("Frame - [Child]"), as the
// older system showed them; else neither.
void SyncFrame(QMdiArea *area) {
    auto *main = area ? qobject_cast<QMainWindow *>(area->window()) : nullptr;
    if (!main)
        return;
    auto *child = static_cast<MdiSubWindow *>(area->currentSubWindow());
    bool maximized = child && child->isVisible() && child->isMaximized() && WindowOfWidget(child);
    QString title;
    if (WindowRecord *r = WindowLookup(WindowOfWidget(main)))
        title = TextToQt(r->text.c_str());
    if (maximized)
        title += " - [" + child->Title() + "]";
    main->setWindowTitle(title);
    auto *bar = qobject_cast<QMenuBar *>(main->menuWidget());
    if (!bar)
        return;
    for (auto [corner, restore] :
         {std::pair{Qt::TopLeftCorner, false}, std::pair{Qt::TopRightCorner, true}}) {
        MenuBarBox *box = BoxOf(bar, restore);
        box->child = maximized ? child : nullptr;
        if (maximized && bar->cornerWidget(corner) != box) {
            bar->setCornerWidget(box, corner);
            box->show();
        } else if (!maximized && bar->cornerWidget(corner) == box) {
            bar->setCornerWidget(nullptr, corner);
            box->hide();
        }
        box->update();
    }
}

struct WrapContext {
    QMdiArea *area;
    const MDICREATESTRUCT *create;
};

QWidget *WrapInSubWindow(QWidget *host, QWidget *, void *context) {
    auto *c = static_cast<WrapContext *>(context);
    auto *sub = new MdiSubWindow(host);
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
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [area]() {
        for (QMdiSubWindow *sub : area->subWindowList()) {
            sub->update();
            static_cast<MdiSubWindow *>(sub)->Frame()->update();
            static_cast<MdiSubWindow *>(sub)->Frame()->Caption()->update();
        }
        SyncFrame(area);
    });
    area->setViewMode(QMdiArea::SubWindowView);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setBackground(QBrush(QColor(128, 128, 128)));
    return area;
}

// The MDI client's view: where its children go.
QWidget *ClientViewport(QWidget *client) {
    return static_cast<QMdiArea *>(client)->viewport();
}

} // namespace

void MdiRegisterClass() {
    WindowClassHooks hooks;
    hooks.container = ClientViewport;
    WindowRegisterOwnClass("MDICLIENT", WindowKind::MdiClient, MdiClientProc, MakeClient, hooks);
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
    // Back from its icon, the child's own widget has the keyboard again (its procedure hands it
    // on, as a register does to its list).
    if (!sub->isMinimized() && r->widget && !r->widget->isAncestorOf(QApplication::focusWidget()))
        r->widget->setFocus(Qt::OtherFocusReason);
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
    case WM_KEYDOWN:
        // Enter on a minimised child's icon restores it.
        if (wParam == VK_RETURN && IsIconic(hwnd)) {
            ChildSystemCommand(hwnd, SC_RESTORE, 0);
            return 0;
        }
        break;
    case WM_SETTEXT: {
        // The caption, the icon and the frame's caption (while the child is maximised) show it.
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        if (WindowRecord *r = WindowLookup(hwnd); r && r->kind == WindowKind::MdiChild) {
            auto *sub = static_cast<MdiSubWindow *>(r->outer.data());
            sub->setWindowTitle(TextToQt(r->text.c_str()));
            sub->update();
            sub->Frame()->Caption()->update();
            SyncFrame(sub->mdiArea());
        }
        return result;
    }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
