// The caption and modal frame of dialogs and message boxes, drawn by the layer in the system
// colours: a title bar with a system-menu box and an optional close box, and the thick frame.
#include "CAPTION.h"

#include "GDI_INTERNAL.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

// Gives a top-level window a title bar and frame drawn here, and supplies the drawing and
// measuring functions for them. CaptionInstall reserves margins, then adds a CaptionBar child and
// a FrameKeeper event filter: the bar answers the mouse, while the filter places the bar and
// paints the frame as the window's own events pass by. Keyboard moving and sizing go through
// CaptionTrackKeys, which allows one KeyTracker at a time, held in KeyTracker::current until the
// tracking ends. The margins and the painting use the same two constants, so they stay in step.
constexpr int kFrame = 4;    // the modal frame: dark line, two lines of face, dark line
constexpr int kCaption = 18; // the title bar, its boxes square

QColor Sys(int index) {
    return GdiQColor(GetSysColor(index));
}

class CaptionBar : public QWidget {
  public:
    CaptionBar(QWidget *top, bool closeBox) : QWidget(top), closeBox_(closeBox) {
        // Tells Qt not to clear the background first. This holds because CaptionPaintTitle fills
        // the whole bar before anything else is drawn.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setObjectName("twkCaption");
        // The older dialogs' system menu: Move, and Close where the dialog has a close box.
        menu_ = new QMenu(this);
        QAction *move = menu_->addAction("&Move");
        connect(move, &QAction::triggered, this, [this]() { CaptionTrackKeys(window(), false); });
        menu_->addSeparator();
        // The text after the tab is shown in the menu's shortcut column; it does not bind the key.
        QAction *close = menu_->addAction("&Close\tAlt+F4");
        close->setEnabled(closeBox_);
        connect(close, &QAction::triggered, this, [this]() { window()->close(); });
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const bool active = window()->isActiveWindow();
        CaptionPaintTitle(p, rect(), kCaption, window()->windowTitle(), active);
        CaptionPaintMenuBox(p, MenuBox());
        if (closeBox_) {
            CaptionPaintBox(p, CloseBox(), false);
            // In an 18-pixel box the cross spans offsets 5 to 11, since the box's last pixel is 17
            // and 6 is taken off.
            QRect cross = CloseBox().adjusted(5, 5, -6, -6);
            p.setPen(QPen(Sys(COLOR_BTNTEXT), 2));
            p.drawLine(cross.topLeft(), cross.bottomRight());
            p.drawLine(cross.topRight(), cross.bottomLeft());
        }
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return;
        QPoint at = e->position().toPoint();
        if (MenuBox().contains(at)) {
            // QRect's bottom is its last row, 17 for an 18-pixel bar, so one more pixel puts the
            // menu directly under the box.
            menu_->popup(mapToGlobal(MenuBox().bottomLeft() + QPoint(0, 1)));
        } else if (closeBox_ && CloseBox().contains(at)) {
            // The press just arms the close. The release must also land in the box, so sliding off
            // before letting go cancels it.
            closing_ = true;
        } else {
            QWindow *handle = window()->windowHandle();
            // The window system is asked to do the drag. Where it declines, or there is no native
            // handle yet, dragging_ makes mouseMoveEvent move the window itself.
            dragging_ = !(handle && handle->startSystemMove());
            // The pointer's offset inside the window. With the window at (100, 50) and a press at
            // (130, 60) it is (30, 10), so a pointer at (140, 65) puts the window at (110, 55).
            pressed_ = e->globalPosition().toPoint() - window()->pos();
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (dragging_)
            window()->move(e->globalPosition().toPoint() - pressed_);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        dragging_ = false;
        if (closing_ && CloseBox().contains(e->position().toPoint()))
            window()->close();
        closing_ = false;
    }
    // Qt sends the second press of a double click here instead of to mousePressEvent, so that
    // press opens no menu and starts no drag.
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (closeBox_ && MenuBox().contains(e->position().toPoint()))
            window()->close();
    }

  private:
    QRect MenuBox() const { return QRect(0, 0, kCaption, height()); }
    QRect CloseBox() const { return QRect(width() - kCaption, 0, kCaption, height()); }

    bool closeBox_;
    QMenu *menu_;
    bool closing_ = false;
    bool dragging_ = false;
    QPoint pressed_;
};

// Keeps the caption across the top of the window and paints the frame around it.
class FrameKeeper : public QObject {
  public:
    // As a child of the window, the filter is deleted along with it.
    FrameKeeper(QWidget *window, CaptionBar *bar) : QObject(window), window_(window), bar_(bar) {}

    // Returns false throughout, so the window still handles its own events. The filter runs first,
    // so the frame lies beneath whatever the window paints itself.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            // A window 300 wide gets a bar at (4, 4), 292 wide. Raising it keeps it above children
            // added after it.
            bar_->setGeometry(kFrame, kFrame, window_->width() - 2 * kFrame, kCaption);
            bar_->raise();
            break;
        case QEvent::Paint: Paint(); break;
        case QEvent::WindowTitleChange:
        // The bar reads the title and the active state while painting, so a repaint is enough to
        // show a change of either.
        case QEvent::ActivationChange: bar_->update(); break;
        default: break;
        }
        return false;
    }

  private:
    void Paint() {
        QPainter p(window_);
        CaptionPaintFrame(p, window_->rect(), true, false);
        // The line under the caption.
        p.setPen(Sys(COLOR_WINDOWFRAME));
        // This is row 22, the one after the bar's last row; CaptionClientTop adds 1 to leave it
        // free.
        p.drawLine(kFrame, kFrame + kCaption, window_->width() - kFrame - 1, kFrame + kCaption);
    }

    QWidget *window_;
    CaptionBar *bar_;
};

// The keyboard move or size of one window: an application event filter, so that it sees the
// keys before the layer's key path does.
class KeyTracker : public QObject {
  public:
    KeyTracker(QWidget *window, bool size)
        : window_(window), size_(size), pos_(window->pos()), extent_(window->size()) {
        // Qt runs the latest application filter first, which is what puts the tracker ahead of
        // filters installed earlier.
        qApp->installEventFilter(this);
        // Override cursors form a stack, so this call must stay paired with the restore in the
        // destructor.
        QApplication::setOverrideCursor(size ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    }
    ~KeyTracker() override { QApplication::restoreOverrideCursor(); }

    static KeyTracker *current;

    bool eventFilter(QObject *, QEvent *event) override {
        // The window may be destroyed during the tracking. The next event of any kind then ends it
        // and passes on untouched.
        if (!window_) {
            End();
            return false;
        }
        switch (event->type()) {
        // Accepting this event makes Qt deliver the key as an ordinary press instead of firing a
        // shortcut.
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::KeyPress: Key(static_cast<QKeyEvent *>(event)->key()); return true;
        case QEvent::KeyRelease: return true;
        // The press is passed on, so the click that ends the tracking also does its usual work.
        case QEvent::MouseButtonPress: End(); return false;
        default: return false;
        }
    }

  private:
    static constexpr int kStep = 8;

    void Key(int key) {
        QPoint by;
        switch (key) {
        case Qt::Key_Left: by = QPoint(-kStep, 0); break;
        case Qt::Key_Right: by = QPoint(kStep, 0); break;
        case Qt::Key_Up: by = QPoint(0, -kStep); break;
        case Qt::Key_Down: by = QPoint(0, kStep); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: End(); return;
        case Qt::Key_Escape:
            window_->move(pos_);
            window_->resize(extent_);
            End();
            return;
        default: return;
        }
        // The top-left corner stays and the arrows move the other one. The size stops at the
        // window's minimum hint and at 72 by 36: from a width of 76, Left asks for 68 and gets at
        // least 72.
        if (size_)
            window_->resize((window_->size() + QSize(by.x(), by.y()))
                                .expandedTo(window_->minimumSizeHint())
                                .expandedTo(QSize(4 * kCaption, 2 * kCaption)));
        else
            window_->move(window_->pos() + by);
    }
    // Runs inside the object's own eventFilter, so it must not delete itself at once. Removing the
    // filter stops further events, and deleteLater frees the object, and restores the cursor, once
    // control is back in the event loop.
    void End() {
        if (current == this)
            current = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    // Becomes null when the window is destroyed, which eventFilter tests before each use.
    QPointer<QWidget> window_;
    bool size_;
    QPoint pos_;
    QSize extent_;
};

KeyTracker *KeyTracker::current = nullptr;

} // namespace

// A request made while another tracking runs is ignored. The tracker has no owner and frees itself
// in End.
void CaptionTrackKeys(QWidget *window, bool size) {
    if (!window || KeyTracker::current)
        return;
    KeyTracker::current = new KeyTracker(window, size);
}

void CaptionInstall(QWidget *window, bool closeBox) {
    // Replaces the window's flags, and Qt hides a visible window when they change, so install the
    // caption before showing it.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Works out to margins of 4 left, 23 top, 4 right and 4 bottom.
    window->setContentsMargins(CaptionClientLeft(), CaptionClientTop(),
                               CaptionExtraWidth() - CaptionClientLeft(),
                               CaptionExtraHeight() - CaptionClientTop());
    auto *bar = new CaptionBar(window, closeBox);
    window->installEventFilter(new FrameKeeper(window, bar));
}

int CaptionClientLeft() {
    return kFrame;
}

int CaptionClientTop() {
    return kFrame + kCaption + 1;
}

int CaptionExtraWidth() {
    return 2 * kFrame;
}

// 27 pixels: a client area 200 high needs a window 227 high.
int CaptionExtraHeight() {
    return 2 * kFrame + kCaption + 1;
}

int CaptionHeight() {
    return kCaption;
}

int CaptionFrameWidth() {
    return kFrame;
}

void CaptionPaintBox(QPainter &p, const QRect &box, bool pressed) {
    p.fillRect(box, Sys(COLOR_BTNFACE));
    QColor light = Sys(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    QColor dark = Sys(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), light);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), light);
    // Drawn after the light edges, so the dark ones take the top-right and bottom-left corner
    // pixels.
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), dark);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), dark);
}

void CaptionPaintMenuBox(QPainter &p, const QRect &box) {
    CaptionPaintBox(p, box, false);
    // A short bar, as the older system-menu boxes showed.
    int h = box.height() / 2;
    // For a box 18 high, h is 9 and the bar covers rows 7 to 9; the black outline leaves the
    // middle row white.
    QRect bar = box.adjusted(4, h - 2, -4, -(box.height() - h - 1));
    p.fillRect(bar, Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar.adjusted(0, 0, -1, -1));
}

void CaptionPaintButton(QPainter &p, const QRect &box, CaptionArrow arrow, bool pressed) {
    CaptionPaintBox(p, box, pressed);
    // Black triangles: down for minimise, up for maximise, both for restore.
    p.setPen(Qt::NoPen);
    p.setBrush(Sys(COLOR_BTNTEXT));
    QPoint c = box.center() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
    auto triangle = [&](int tipY, int baseY) {
        // The half-width equals the height, which gives 45-degree sides: triangle(2, -2) is 4 high
        // and reaches 4 to each side of the centre.
        int half = std::abs(baseY - tipY);
        const QPoint points[] = {QPoint(c.x(), c.y() + tipY), QPoint(c.x() - half, c.y() + baseY),
                                 QPoint(c.x() + half, c.y() + baseY)};
        p.drawPolygon(points, 3);
    };
    switch (arrow) {
    case CaptionArrow::Down: triangle(2, -2); break;
    case CaptionArrow::Up: triangle(-3, 1); break;
    case CaptionArrow::UpDown:
        triangle(-6, -2);
        triangle(5, 1);
        break;
    }
}

void CaptionPaintTitle(QPainter &p, const QRect &bar, int boxes, const QString &title,
                       bool active) {
    p.fillRect(bar, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    QFont font = GdiQFont(GetStockObject(SYSTEM_FONT));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // Both ends give up the same room, even without a close box, so the title stays centred on the
    // bar. A bar 292 wide with boxes of 18 leaves 252.
    QRect room = bar.adjusted(boxes + 2, 0, -(boxes + 2), 0);
    p.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(title, Qt::ElideRight, room.width()));
}

void CaptionPaintFrame(QPainter &p, const QRect &r, bool active, bool sizing) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Sys(COLOR_WINDOWFRAME));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the extra
    // -1 here and below.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Sys(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    for (int i = 1; i < kFrame - 1; ++i)
        p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
    p.setPen(Sys(COLOR_WINDOWFRAME));
    p.drawRect(r.adjusted(kFrame - 1, kFrame - 1, -kFrame, -kFrame));
    if (!sizing)
        return;
    // The notches that mark where a sizing border moves a corner.
    int c = kCaption + kFrame;
    int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    p.drawLine(x0 + c, y0, x0 + c, y0 + kFrame - 1);
    p.drawLine(x1 - c, y0, x1 - c, y0 + kFrame - 1);
    p.drawLine(x0 + c, y1, x0 + c, y1 - kFrame + 1);
    p.drawLine(x1 - c, y1, x1 - c, y1 - kFrame + 1);
    p.drawLine(x0, y0 + c, x0 + kFrame - 1, y0 + c);
    p.drawLine(x0, y1 - c, x0 + kFrame - 1, y1 - c);
    p.drawLine(x1, y0 + c, x1 - kFrame + 1, y0 + c);
    p.drawLine(x1, y1 - c, x1 - kFrame + 1, y1 - c);
}
