// The modal sequence: making a top-level widget a transient, application-modal window of its
// owner, disabling the owner, pumping the program's queue until the window has ended (right
// after the handling that ended it), and giving the owner back its activation and focus.
#include "MODAL.h"
#include "CAPTION.h"

#include "QUEUE.h"
#include "QUEUE_INTERNAL.h"
#include "WINDOW_INTERNAL.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

#include <algorithm>

namespace {

ModalObserver g_observer = nullptr;
ModalState *g_current = nullptr;
ModalKeyHandler g_dialog_key = nullptr;

bool IsInput(UINT message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
}

// Input queued for a window whose top-level window is disabled (keys typed into the frame
// before the dialog came up) is dropped, as a disabled window takes no input.
bool ForDisabledWindow(const MSG &msg) {
    HWND top = WindowTopLevel(msg.hwnd);
    return IsInput(msg.message) && top && !IsWindowEnabled(top);
}

bool DispatchOne(ModalState &state, ModalKeyHandler dialogKey) {
    MSG msg;
    if (!QueueTake(&msg))
        return false;
    if (msg.message == WM_QUIT) {
        // The quit ends the modal window and stays for the program's own loop.
        QueuePushFront(msg);
        state.ended = true;
        return true;
    }
    if (dialogKey && dialogKey(state, msg))
        return true;
    if (ForDisabledWindow(msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

void RunLoop(ModalState &state, ModalKeyHandler dialogKey) {
    state.outer = g_current;
    g_current = &state;
    ModalKeyHandler previousKey = g_dialog_key;
    g_dialog_key = dialogKey;
    bool observed = false;
    while (!state.ended) {
        if (DispatchOne(state, dialogKey))
            continue;
        if (!observed && g_observer) {
            observed = true;
            QCoreApplication::processEvents();
            if (!state.ended)
                g_observer(state);
            continue;
        }
        QueueWait();
    }
    g_dialog_key = previousKey;
    g_current = state.outer;
}

// The window a new modal window stays above: the innermost running modal window (which is
// above the owner already), else the owner's top-level window.
QWidget *TransientParent(HWND owner) {
    for (ModalState *s = g_current; s; s = s->outer)
        if (s->widget && s->widget->isVisible())
            return s->widget;
    WindowRecord *top = WindowLookup(WindowTopLevel(owner));
    if (!top)
        return nullptr;
    return top->outer ? top->outer.data() : top->widget.data();
}

// A disabled top-level window is not greyed (EnableWindow keeps its state in its record); the
// clicks, wheel turns and close requests that reach any of its widgets all the same (the menu
// bar, the toolbar, the close box) are dropped here, as the older system dropped them.
class DisabledWindowFilter : public QObject {
  public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close: break;
        default: return false;
        }
        if (!watched->isWidgetType())
            return false;
        HWND top = WindowOfWidget(static_cast<QWidget *>(watched)->window());
        if (!top || IsWindowEnabled(top))
            return false;
        event->ignore();
        return true;
    }
};

HWND DisableOwner(HWND owner) {
    static DisabledWindowFilter *filter = nullptr;
    if (!filter) {
        filter = new DisabledWindowFilter();
        qApp->installEventFilter(filter);
    }
    HWND top = WindowTopLevel(owner);
    if (!top || !IsWindowEnabled(top))
        return 0;
    EnableWindow(top, FALSE);
    return top;
}

// The owner's window (or the modal window below, when the owner was disabled already) becomes
// the active window again, with the focus where it was before.
void GiveBack(HWND disabled, QWidget *window, const QPointer<QWidget> &focus) {
    if (disabled && IsWindow(disabled))
        EnableWindow(disabled, TRUE);
    if (!window)
        return;
    window->activateWindow();
    if (focus && focus->window() == window && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    else if (WindowRecord *r = WindowLookup(WindowOfWidget(window)); r && r->widget)
        r->widget->setFocus(Qt::ActiveWindowFocusReason);
}

// A modal window placed partly off its screen (a dialog placed from a frame near the screen's
// edge, a box over a small screen) is moved onto it, its caption first.
void KeepOnScreen(QWidget *window) {
    QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        window->move(window->pos() + QPoint(x - frame.left(), y - frame.top()));
}

} // namespace

void ModalRunWindow(HWND owner, ModalState &state, ModalKeyHandler dialogKey) {
    QWidget *widget = state.widget;
    if (!widget || state.ended)
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Reparenting forgets the focus the window's own code gave one of its widgets.
    QPointer<QWidget> inner = widget->focusWidget();
    // A child window of the owner's window: the window manager keeps it above its parent and
    // gives it the focus when the parent is clicked.
    QPointer<QWidget> parent = TransientParent(owner);
    if (parent && widget->parentWidget() != parent)
        widget->setParent(parent, widget->windowFlags() | Qt::Dialog);
    widget->setWindowModality(Qt::ApplicationModal);
    HWND disabled = DisableOwner(owner);
    // A child window takes its parent's disabled state; this one is the window that works.
    widget->setEnabled(true);
    widget->show();
    KeepOnScreen(widget);
    widget->raise();
    widget->activateWindow();
    if (inner && inner->window() == widget)
        inner->setFocus(Qt::OtherFocusReason);
    if (state.shown)
        state.shown();
    RunLoop(state, dialogKey);
    if (state.widget)
        state.widget->hide();
    GiveBack(disabled, parent, focus);
}

void ModalSetObserver(ModalObserver observer) {
    g_observer = observer;
}

ModalState *ModalCurrent() {
    return g_current;
}

bool ModalPumpStep() {
    if (g_current && g_current->ended)
        return false;
    if (g_current)
        return DispatchOne(*g_current, g_dialog_key);
    MSG msg;
    if (!QueueTake(&msg))
        return false;
    if (msg.message == WM_QUIT) {
        QueuePushFront(msg);
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

int ModalRunQDialog(HWND owner, QDialog &dialog, ModalKind kind, std::function<void()> shown) {
    ModalState state;
    state.kind = kind;
    state.widget = &dialog;
    state.forceEnd = [](ModalState &s) {
        s.result = QDialog::Rejected;
        s.ended = true;
    };
    state.shown = std::move(shown);
    QObject::connect(&dialog, &QDialog::finished, [&state](int result) {
        state.result = result;
        state.ended = true;
    });
    // The layer's caption: a close box and no minimise or maximise boxes, as on every dialog.
    CaptionInstall(&dialog, true);
    ModalRunWindow(owner, state, nullptr);
    return state.result;
}
