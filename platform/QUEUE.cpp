// The layer's message queue, the message calls, and the keyboard path: Qt key events to the
// program's windows become queued key messages, and the windows' default processing hands them
// back to the Qt widgets.
#include "QUEUE.h"

#include "QUEUE_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <deque>

static_assert(sizeof(LPARAM) >= 8, "key messages keep the layer's key number in lParam");

namespace {

std::deque<MSG> g_queue;
const void *g_reinjected = nullptr;
int g_key_state = 0; // Qt modifiers of the key message last taken

// Key messages carry, above the older 32 bits, the modifiers (bits 32-34) and the number of the
// Qt key event they came from (bits 40-62), so that the default processing can deliver it.
constexpr int kModifierShift = 32;
constexpr int kSerialShift = 40;
constexpr LPARAM kSerialMask = 0x7FFFFF;

// The Qt key behind a queued key message; the program's own keys have none.
struct QueuedKey {
    QPointer<QWidget> target;
    int key = 0;
    int modifiers = 0;
    QString text;
    bool autoRepeat = false;
};

struct KeyRecord {
    unsigned serial = 0;
    QueuedKey key;
};
std::array<KeyRecord, 512> g_keys;
unsigned g_next_serial = 1;

int ModifierBits(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

Qt::KeyboardModifiers QtModifiers(int bits) {
    Qt::KeyboardModifiers m;
    if (bits & 1)
        m |= Qt::ShiftModifier;
    if (bits & 2)
        m |= Qt::ControlModifier;
    if (bits & 4)
        m |= Qt::AltModifier;
    return m;
}

struct KeyPair {
    int qt;
    WPARAM vk;
};
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Comma, 0xBC},       {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},         {Qt::Key_Slash, 0xBF},       {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},
};

WPARAM VirtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return (WPARAM)qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair &k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    return 0;
}

LPARAM KeyParam(const QKeyEvent *e, unsigned serial, bool release) {
    LPARAM low = 1 | ((LPARAM)(e->nativeScanCode() & 0xFF) << 16);
    if (e->modifiers() & Qt::AltModifier)
        low |= 1L << 29;
    if (release)
        low |= (1L << 30) | (1L << 31);
    return low | ((LPARAM)ModifierBits(e->modifiers()) << kModifierShift) |
           ((LPARAM)(serial & kSerialMask) << kSerialShift);
}

// Keys pressed in the program's windows and controls go through the queue.
class KeyFilter : public QObject {
  public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        bool press = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        bool altOverride = event->type() == QEvent::ShortcutOverride &&
                           static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt;
        if ((!press && !altOverride) || event == g_reinjected || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        HWND hwnd = WindowAtOrAbove(widget);
        if (!hwnd)
            return false;
        // Alt alone is the layer's (the windows' default processing gives the menu bar the
        // keyboard), so the menu bar's own handling of it does not toggle it a second time.
        if (altOverride)
            return !g_reinjected; // the layer's own Alt (MenuActivateBar) passes
        auto *key = static_cast<QKeyEvent *>(event);
        bool release = event->type() == QEvent::KeyRelease;
        bool alt = (key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_F10;
        unsigned serial = g_next_serial++ & kSerialMask;
        KeyRecord &record = g_keys[serial % g_keys.size()];
        record.serial = serial;
        record.key.target = widget;
        record.key.key = key->key();
        record.key.modifiers = (int)key->modifiers();
        record.key.text = key->text();
        record.key.autoRepeat = key->isAutoRepeat();
        UINT message =
            release ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
        PostMessage(hwnd, message, VirtualKey(key->key()), KeyParam(key, serial, release));
        return true;
    }
};

bool Printable(const QString &text) {
    return !text.isEmpty() && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F;
}

void SendKey(QWidget *target, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
             const QString &text, bool autoRepeat) {
    QKeyEvent event(type, key, mods, text, autoRepeat);
    const void *previous = g_reinjected;
    g_reinjected = &event;
    QApplication::sendEvent(target, &event);
    g_reinjected = previous;
}

} // namespace

void QueueInstallKeyFilter() {
    static KeyFilter *filter = nullptr;
    if (!filter) {
        filter = new KeyFilter();
        qApp->installEventFilter(filter);
    }
}

bool QueueTake(MSG *msg) {
    if (g_queue.empty())
        return false;
    *msg = g_queue.front();
    g_queue.pop_front();
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR)
        g_key_state = (int)((msg->lParam >> kModifierShift) & 7);
    return true;
}

void QueuePushFront(const MSG &msg) {
    g_queue.push_front(msg);
}

void QueueDeleteDestroyed() {
    // Destroyed windows leave their widgets (and native windows) to be deleted once no handler
    // of theirs runs. The program's own loop never returns to a Qt event loop that would do it,
    // so it does it each time it takes a message: nothing but the loop itself is running then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QueueWait() {
    // Qt's event handling deletes, as it always does, what was destroyed inside handlers deeper
    // than the waiting loop; a modal loop must not delete what the handler it runs inside has
    // destroyed and may still be using.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The Qt key behind a queued key message's lParam; false for a key made up by the program.
static bool QueueKeyOf(LPARAM lParam, QueuedKey *key) {
    unsigned serial = (unsigned)((lParam >> kSerialShift) & kSerialMask);
    if (serial == 0)
        return false;
    const KeyRecord &record = g_keys[serial % g_keys.size()];
    if (record.serial != serial)
        return false;
    *key = record.key;
    return true;
}

static int QueueVirtualKeyToQt(WPARAM vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return (int)vk;
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (int)(vk - VK_F1);
    for (const KeyPair &k : kKeys)
        if (k.vk == vk)
            return k.qt;
    return 0;
}

void QueueSetReinjected(const void *event) {
    g_reinjected = event;
}

void WindowDeliverKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !r->widget)
        return;
    QueuedKey key;
    bool fromQt = QueueKeyOf(lParam, &key);
    if (!fromQt) { // a key the program made up
        key.key = QueueVirtualKeyToQt(wParam);
        key.modifiers = (int)QtModifiers((int)((lParam >> kModifierShift) & 7));
        if (message == WM_CHAR || message == WM_SYSCHAR) {
            const char c = (char)wParam;
            key.text = TextToQt(&c, 1);
        }
    }
    QWidget *target =
        key.target && WindowAtOrAbove(key.target) == hwnd ? key.target.data() : r->widget.data();
    if (!fromQt && target->focusProxy())
        target = target->focusProxy();
    Qt::KeyboardModifiers mods = Qt::KeyboardModifiers(key.modifiers);
    const QString &text = key.text;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A printable character is typed by its WM_CHAR, as TranslateMessage makes it.
        SendKey(target, QEvent::KeyPress, key.key, mods, Printable(key.text) ? QString() : text,
                key.autoRepeat);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: SendKey(target, QEvent::KeyRelease, key.key, mods, text, false); break;
    case WM_CHAR: // WM_SYSCHAR types nothing: Alt and a letter is a mnemonic
        if (Printable(key.text))
            SendKey(target, QEvent::KeyPress, key.key, mods, text, key.autoRepeat);
        break;
    }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !IsWindow(hwnd))
        return FALSE;
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    g_queue.push_back(msg);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    PostMessage(0, WM_QUIT, (WPARAM)exitCode, 0);
}

BOOL GetMessage(LPMSG msg, HWND, UINT, UINT) {
    QueueDeleteDestroyed();
    while (!QueueTake(msg))
        QueueWait();
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND, UINT, UINT, UINT remove) {
    if (g_queue.empty())
        QCoreApplication::processEvents();
    if (g_queue.empty())
        return FALSE;
    if (remove & PM_REMOVE)
        return QueueTake(msg);
    *msg = g_queue.front();
    return TRUE;
}

BOOL TranslateMessage(const MSG *msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    QueuedKey key;
    char c = 0;
    if (QueueKeyOf(msg->lParam, &key) && !key.text.isEmpty()) {
        // A character the program's texts cannot hold makes no WM_CHAR: it is not typed.
        c = (char)TextByteOf(key.text.at(0));
    } else if (msg->wParam >= 'A' && msg->wParam <= 'Z') {
        // Alt+letter may come without text; Shift gives the capital.
        bool shift = (msg->lParam >> kModifierShift) & 1;
        c = (char)(shift ? msg->wParam : msg->wParam - 'A' + 'a');
    } else if ((msg->wParam >= '0' && msg->wParam <= '9') || msg->wParam == VK_RETURN ||
               msg->wParam == VK_ESCAPE || msg->wParam == VK_BACK || msg->wParam == VK_TAB ||
               msg->wParam == VK_SPACE) {
        c = (char)msg->wParam;
    }
    if (!c)
        return FALSE;
    MSG ch = *msg;
    ch.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ch.wParam = (WPARAM)(unsigned char)c;
    g_queue.push_front(ch);
    return TRUE;
}

LRESULT DispatchMessage(const MSG *msg) {
    if (!msg || !msg->hwnd)
        return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int virtualKey) {
    int bit = virtualKey == VK_SHIFT     ? 1
              : virtualKey == VK_CONTROL ? 2
              : virtualKey == VK_MENU    ? 4
                                         : 0;
    return (g_key_state & bit) ? (short)0x8000 : 0;
}
