// Test support: the modal-window hook, pumping until idle, real mouse and key input through
// Qt's test functions, grabs to PNG files, and the check that a test left no window open.
#include "TESTSUPPORT.h"

#include "FILEDLG.h"
#include "LISTBOX.h"
#include "MODAL.h"
#include "QUEUE_INTERNAL.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Points at the state of the modal window being shown. The state belongs to the modal loop's side,
// and Observer makes this wrapper on its stack, so a hook must not keep the TestModal after it
// returns.
struct TestModal::Private {
    ModalState *state;
};

// The way by which the closure made in TestModalHook's constructor reaches the hook's counter.
struct TestModalHookAccess {
    static void Opened(TestModalHook *hook) { ++hook->opened_; }
};

namespace {

// The hook in force, set and put back by TestModalHook. While it is empty, a modal window that
// opens is reported as a failure.
std::function<void(TestModal &)> g_hook;
// The buttons held down between separate SendMouse calls, so that a move sent between a press and
// a release still reports the button as held.
Qt::MouseButtons g_buttons;

// What a test types is written in UTF-8, as its source is. A letter outside ASCII comes as a key
// with its text, as a keyboard with that letter gives it.
void TypeText(QWidget *target, const std::string &text) {
    for (QChar c : QString::fromUtf8(text.c_str())) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        // Qt's key codes for Latin-1 letters are the codes of their capitals: é (U+00E9) becomes
        // U+00C9 and is sent as that key. ÿ has its capital at U+0178, above 0xFF, so it goes as
        // Key_unknown and only its text tells the letter.
        char16_t upper = c.toUpper().unicode();
        Qt::Key key = upper <= 0xFF ? Qt::Key(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
}

// One round: Qt's posted events and deletions, then the queued messages, as the innermost loop
// would take them (or the program's loop with its accelerators when no modal window runs).
bool PumpRound(HWND frame, HACCEL table, bool *quit) {
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are asked for by type, because processEvents does not carry out those
    // made outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    bool worked = false;
    if (ModalState *modal = ModalCurrent()) {
        // Stops as soon as the window has ended, even with messages left, since those belong to
        // the outer loop.
        while (!modal->ended && ModalPumpStep())
            worked = true;
        return worked;
    }
    MSG msg;
    while (QueueTake(&msg)) {
        // WM_QUIT is taken from the queue but not dispatched; it ends the pumping, and messages
        // behind it stay queued.
        if (msg.message == WM_QUIT) {
            *quit = true;
            return false;
        }
        if (!table || !TranslateAccelerator(frame, table, &msg))
            TranslateMessage(&msg);
        DispatchMessage(&msg);
        worked = true;
    }
    return worked;
}

bool PumpUntilIdle(HWND frame, HACCEL table) {
    bool quit = false;
    // Handling one event may bring about another, so three quiet rounds in a row are needed: work,
    // quiet, work, quiet, quiet, quiet makes six rounds. The limit on rounds ends the loop for a
    // program that keeps posting to itself. Only WM_QUIT makes the answer false.
    for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 100000 && !quit; ++rounds)
        quiet = PumpRound(frame, table, &quit) ? 0 : quiet + 1;
    return !quit;
}

// Called by the modal layer when a modal window runs, as TestStartup arranges. It lets the hook
// act as the user, and sees to it that the window has ended by the time it returns.
void Observer(ModalState &state) {
    TestModal::Private p{&state};
    TestModal modal(&p);
    if (g_hook)
        g_hook(modal);
    else
        ADD_FAILURE() << "a modal window opened with no hook installed: \"" << modal.Caption()
                      << "\"";
    // The hook's last click may only have queued the message that ends the window, so the queue is
    // worked off before the window is judged to be left open.
    if (!state.ended)
        modal.Pump();
    if (!state.ended) {
        ADD_FAILURE() << "the hook left the modal window \"" << modal.Caption() << "\" open";
        // Without this the modal loop would go on waiting for a user who is not there, and the
        // test run would hang.
        state.forceEnd(state);
    }
}

// A scroll area takes mouse input in its viewport, so positions for lists and the like are counted
// from the viewport's corner, inside the frame.
QWidget *InputWidget(QWidget *w) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        return area->viewport();
    return w;
}

// An editable combo box takes typed keys in its inner line edit; one without a line edit takes
// them itself.
QWidget *KeyWidget(QWidget *w) {
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        return combo->lineEdit();
    return w;
}

// Both coordinates must be zero or more to count; if either is negative the centre is used, so 5,
// -1 gives the centre too.
QPoint Where(QWidget *w, int x, int y) {
    if (x >= 0 && y >= 0)
        return QPoint(x, y);
    return w->rect().center();
}

// Check boxes and radio buttons are clicked on their indicator.
QPoint ClickPoint(QWidget *w) {
    // The centre of a box much wider than its label can lie outside the part that answers a click,
    // so the style is asked where the indicator is.
    if (auto *b = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton option;
        option.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b).center();
    }
    if (auto *b = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b).center();
    }
    return w->rect().center();
}

// The held buttons are brought up to date before the event is made, because Qt reports the state
// after the change. A left drag thus carries left held on the press, left held on each move, and
// nothing held on the release.
void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &pos) {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        g_buttons |= button;
    else if (type == QEvent::MouseButtonRelease)
        g_buttons &= ~button;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, g_buttons,
                      Qt::NoModifier);
    // Delivered directly, not posted: the widget has handled the event when this returns. Messages
    // it queued still wait for a pump.
    QApplication::sendEvent(w, &event);
}

} // namespace

void TestStartup() {
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "twk-test";
    static char *argv[] = {name, nullptr};
    // Tests run headless, also when the test list is taken at build time.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must follow setenv, as Qt chooses its platform when the application object is made. The 0
    // passed to setenv leaves a value set from outside in force.
    PlatformStartup(argc, argv);
    ModalSetObserver(Observer);
}

namespace {

// Fails the run when a test leaves windows open, and closes them for the next test.
class LeftOpenListener : public testing::EmptyTestEventListener {
  public:
    bool failed = false;
    void OnTestEnd(const testing::TestInfo &info) override {
        // Lets queued closings and deletions finish first, so that a window already on its way out
        // is not counted.
        TestPumpUntilIdle();
        int windows = TestWindowCount();
        int visible = TestVisibleTopLevelCount();
        if (windows || visible) {
            std::fprintf(stderr, "[ LEFT OPEN ] %s.%s: %d windows, %d visible top-level windows\n",
                         info.test_suite_name(), info.name(), windows, visible);
            // Kept as a flag that TestMain turns into the exit code; the windows are then closed
            // so that the next test does not get the blame for them.
            failed = true;
            TestCloseAll();
        }
    }
};

} // namespace

int TestMain(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    TestStartup();
    auto *listener = new LeftOpenListener();
    // Append hands the listener over to the test framework, which deletes it at its own end, so it
    // can still be read after RUN_ALL_TESTS.
    testing::UnitTest::GetInstance()->listeners().Append(listener);
    int result = RUN_ALL_TESTS();
    // The framework's own failure code goes first; a run whose tests all passed still answers 1 if
    // one of them left a window open.
    return result ? result : (listener->failed ? 1 : 0);
}

TestModalKind TestModal::Kind() const {
    switch (d->state->kind) {
    case ModalKind::MessageBox: return TestModalKind::MessageBox;
    case ModalKind::FileDialog: return TestModalKind::FileDialog;
    default: return TestModalKind::Dialog;
    }
}

std::string TestModal::Caption() const {
    return d->state->widget ? d->state->widget->windowTitle().toStdString() : std::string();
}

QWidget *TestModal::Widget() const {
    return d->state->widget;
}

bool TestModal::Ended() const {
    return d->state->ended;
}

// Works like PumpUntilIdle, but watches this window's own state and returns once it has ended, so
// later messages stay for the outer loop.
void TestModal::Pump() {
    bool quit = false;
    for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 100000 && !d->state->ended; ++rounds) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        bool worked = false;
        while (!d->state->ended && ModalPumpStep())
            worked = true;
        quiet = worked ? 0 : quiet + 1;
    }
    (void)quit;
}

HWND TestModal::Window() const {
    return d->state->hwnd;
}

std::string TestModal::TemplateName() const {
    return d->state->templateName;
}

HWND TestModal::Item(int id) const {
    return GetDlgItem(d->state->hwnd, id);
}

std::string TestModal::ItemText(int id) const {
    HWND item = Item(id);
    // One more than the length, for the closing null that GetWindowText writes: a text of 3 gets a
    // buffer of 4, and the resize cuts it back to 3.
    std::string text(GetWindowTextLength(item) + 1, '\0');
    int n = GetWindowText(item, text.data(), (int)text.size());
    text.resize(n);
    return text;
}

bool TestModal::IsChecked(int id) const {
    return IsDlgButtonChecked(d->state->hwnd, id) != 0;
}

bool TestModal::IsEnabled(int id) const {
    return IsWindowEnabled(Item(id)) != 0;
}

// Counts only a direct child of this window; focus elsewhere, or none, gives 0.
int TestModal::FocusId() const {
    HWND focus = GetFocus();
    return focus && GetParent(focus) == d->state->hwnd ? GetDlgCtrlID(focus) : 0;
}

// Does not pump: the click itself is delivered, but messages it queued wait for the hook's next
// Pump or for the one Observer makes after the hook.
void TestModal::Click(int id) {
    QWidget *w = TestWidget(Item(id));
    if (!w) {
        ADD_FAILURE() << "no control " << id << " in \"" << Caption() << "\"";
        return;
    }
    QWidget *target = InputWidget(w);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, ClickPoint(target));
}

// Replaces what the field held: Ctrl+A selects the old text and the first typed character
// overwrites it. With an empty text nothing is typed, so the old contents stay, selected.
void TestModal::Type(int id, const std::string &text) {
    QWidget *w = TestWidget(Item(id));
    if (!w) {
        ADD_FAILURE() << "no control " << id << " in \"" << Caption() << "\"";
        return;
    }
    QWidget *target = KeyWidget(w);
    target->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    TypeText(target, text);
    Pump();
}

void TestModal::Key(int qtKey, int modifiers) {
    QWidget *focus = QApplication::focusWidget();
    // Focus in another window is not used; the key then goes to the modal window's own widget.
    QWidget *target =
        focus && focus->window() == d->state->widget ? focus : d->state->widget.data();
    QTest::keyClick(target, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
    Pump();
}

// The click is aimed at the middle of a square at the caption's right end: a caption 200 wide and
// 20 high is clicked at 190, 10.
void TestModal::Close() {
    QWidget *window = d->state->widget;
    if (!window)
        return;
    // The close box at the right end of the layer's caption, clicked as a user would; a window
    // without the caption is asked to close as the window manager asks.
    if (auto *caption = window->findChild<QWidget *>("twkCaption", Qt::FindDirectChildrenOnly))
        QTest::mouseClick(caption, Qt::LeftButton, Qt::NoModifier,
                          QPoint(caption->width() - caption->height() / 2, caption->height() / 2));
    else
        window->close();
    Pump();
}

std::string TestModal::Text() const {
    auto *box = qobject_cast<QMessageBox *>(d->state->widget.data());
    // Zero-width spaces in the shown text are dropped, so that a test can compare plain wording.
    return box ? box->text().remove(QChar(0x200B)).toStdString() : std::string();
}

UINT TestModal::Icon() const {
    auto *box = qobject_cast<QMessageBox *>(d->state->widget.data());
    switch (box ? box->icon() : QMessageBox::NoIcon) {
    case QMessageBox::Information: return MB_ICONINFORMATION;
    case QMessageBox::Critical: return MB_ICONSTOP;
    case QMessageBox::Warning: return MB_ICONEXCLAMATION;
    case QMessageBox::Question: return MB_ICONQUESTION;
    default: return 0;
    }
}

UINT TestModal::Buttons() const {
    QWidget *w = d->state->widget;
    return w ? (w->property("twkType").toUInt() & MB_TYPEMASK) : 0;
}

// Finds the button by the answer value stored on it, not by its label, and returns without
// pumping.
void TestModal::Answer(int answer) {
    auto *box = qobject_cast<QMessageBox *>(d->state->widget.data());
    if (box)
        for (QAbstractButton *b : box->buttons())
            if (b->property("twkAnswer").toInt() == answer) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
    ADD_FAILURE() << "no button answering " << answer << " in \"" << Caption() << "\"";
}

namespace {

// Null when the modal window is of another kind or has no widget; the callers test for it.
FileDialog *FileDialogOf(ModalState *state) {
    return dynamic_cast<FileDialog *>(state->widget.data());
}

// A click (or a double click) on a line of a list; false when there is no such line.
bool ClickItem(QAbstractItemView *view, const QModelIndex &index, bool twice) {
    if (!view || !index.isValid())
        return false;
    // Scrolling comes first, since the rectangle read next is in viewport coordinates and a line
    // out of view could not be clicked there.
    view->scrollTo(index);
    QPoint at = view->visualRect(index).center();
    // A double click is a click, then the second press and its release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    return true;
}

} // namespace

bool TestModal::IsSave() const {
    FileDialog *dialog = FileDialogOf(d->state);
    return dialog && dialog->IsSave();
}

std::vector<std::string> TestModal::NameFilters() const {
    std::vector<std::string> out;
    if (FileDialog *dialog = FileDialogOf(d->state))
        for (int i = 0; i < dialog->TypeBox()->count(); ++i)
            out.push_back(dialog->TypeBox()->itemText(i).toStdString());
    return out;
}

std::string TestModal::Directory() const {
    FileDialog *dialog = FileDialogOf(d->state);
    return dialog ? dialog->Folder() : std::string();
}

std::vector<std::string> TestModal::FileNames() const {
    std::vector<std::string> out;
    if (FileDialog *dialog = FileDialogOf(d->state))
        for (int i = 0; i < dialog->FileList()->count(); ++i)
            out.push_back(dialog->FileList()->item(i)->text().toStdString());
    return out;
}

std::vector<std::string> TestModal::FolderNames() const {
    std::vector<std::string> out;
    FileDialog *dialog = FileDialogOf(d->state);
    // Lists only the folders directly below the current one; without a current folder the answer
    // is empty.
    QTreeWidgetItem *current = dialog ? dialog->FolderTree()->currentItem() : nullptr;
    for (int i = 0; current && i < current->childCount(); ++i)
        out.push_back(current->child(i)->text(0).toStdString());
    return out;
}

std::string TestModal::FileNameText() const {
    FileDialog *dialog = FileDialogOf(d->state);
    return dialog ? dialog->NameField()->text().toStdString() : std::string();
}

void TestModal::TypeFileName(const std::string &text) {
    FileDialog *dialog = FileDialogOf(d->state);
    if (!dialog) {
        ADD_FAILURE() << "no file dialog in \"" << Caption() << "\"";
        return;
    }
    QLineEdit *edit = dialog->NameField();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, text);
    Pump();
}

void TestModal::ClickFile(const std::string &shown, bool twice) {
    FileDialog *dialog = FileDialogOf(d->state);
    QListWidget *list = dialog ? dialog->FileList() : nullptr;
    QList<QListWidgetItem *> found;
    if (list)
        found = list->findItems(QString::fromStdString(shown), Qt::MatchExactly);
    // An unknown name, or a window that is no file dialog, yields an invalid index, which
    // ClickItem refuses and so reports the failure. When several lines have the same text, the
    // first is clicked.
    if (!ClickItem(list, found.isEmpty() ? QModelIndex() : list->indexFromItem(found.first()),
                   twice))
        ADD_FAILURE() << "no file \"" << shown << "\" listed in \"" << Caption() << "\"";
    Pump();
}

void TestModal::OpenFolder(const std::string &shown) {
    FileDialog *dialog = FileDialogOf(d->state);
    QTreeWidget *tree = dialog ? dialog->FolderTree() : nullptr;
    QList<QTreeWidgetItem *> found;
    if (tree)
        found =
            tree->findItems(QString::fromStdString(shown), Qt::MatchExactly | Qt::MatchRecursive);
    if (!ClickItem(tree, found.isEmpty() ? QModelIndex() : tree->indexFromItem(found.first()),
                   true))
        ADD_FAILURE() << "no folder \"" << shown << "\" listed in \"" << Caption() << "\"";
    Pump();
}

void TestModal::ChooseFile(const std::string &name) {
    TypeFileName(FileNameShown(name).toStdString());
    // TypeFileName has pumped in between, so the dialog is looked up again and the button is
    // clicked only if it is still running.
    if (FileDialog *dialog = FileDialogOf(d->state); dialog && !d->state->ended)
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    Pump();
}

void TestModal::Cancel() {
    if (FileDialog *dialog = FileDialogOf(d->state))
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    else if (d->state->widget)
        d->state->widget->close();
    Pump();
}

// The closure holds this object's address, so the hook must stay where it was made. Hooks nest:
// the one in force before is kept here and put back by the destructor, which requires them to go
// in reverse order of their making.
TestModalHook::TestModalHook(std::function<void(TestModal &)> hook) : previous_(g_hook) {
    g_hook = [this, hook](TestModal &modal) {
        // Counted before the hook runs, so Opened already includes the window the hook is dealing
        // with.
        TestModalHookAccess::Opened(this);
        hook(modal);
    };
}

TestModalHook::~TestModalHook() {
    g_hook = previous_;
}

int TestModalHook::Opened() const {
    return opened_;
}

bool TestPumpUntilIdle() {
    return PumpUntilIdle(0, 0);
}

bool TestRunLoopUntilIdle(HWND frame, HACCEL table) {
    return PumpUntilIdle(frame, table);
}

// Unlike TestRunLoopUntilIdle, waits in GetMessage when the queue is empty, so it returns only
// once something posts WM_QUIT. The answer is the exit code given to PostQuitMessage.
int TestRunProgramLoop(HWND frame, HACCEL table) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!table || !TranslateAccelerator(frame, table, &msg))
            TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

QWidget *TestWidget(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? r->widget.data() : nullptr;
}

QWidget *TestOuterWidget(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return nullptr;
    // A window with an outer widget around its own is represented by that one; others answer their
    // own widget.
    return r->outer ? r->outer.data() : r->widget.data();
}

HWND TestWindowOf(QWidget *widget) {
    return WindowAtOrAbove(widget);
}

void TestClick(HWND hwnd, int x, int y) {
    if (QWidget *w = TestWidget(hwnd)) {
        QWidget *target = InputWidget(w);
        QPoint p = Where(target, x, y);
        SendMouse(target, QEvent::MouseButtonPress, Qt::LeftButton, p);
        SendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
}

void TestDoubleClick(HWND hwnd, int x, int y) {
    TestClick(hwnd, x, y);
    // Looked up again because the first click may have destroyed the window. The widget sees
    // press, release, double click, release, as from a real mouse.
    if (QWidget *w = TestWidget(hwnd)) {
        QWidget *target = InputWidget(w);
        QPoint p = Where(target, x, y);
        SendMouse(target, QEvent::MouseButtonDblClick, Qt::LeftButton, p);
        SendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
}

// The position is used as given; negative values do not mean the centre here, as they do for
// TestClick. The button stays held until TestMouseRelease.
void TestMousePress(HWND hwnd, int x, int y) {
    if (QWidget *w = TestWidget(hwnd))
        SendMouse(InputWidget(w), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(x, y));
}

void TestMouseMove(HWND hwnd, int x, int y) {
    if (QWidget *w = TestWidget(hwnd))
        SendMouse(InputWidget(w), QEvent::MouseMove, Qt::NoButton, QPoint(x, y));
}

void TestMouseRelease(HWND hwnd, int x, int y) {
    if (QWidget *w = TestWidget(hwnd))
        SendMouse(InputWidget(w), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(x, y));
}

void TestKey(HWND hwnd, int qtKey, int modifiers) {
    if (QWidget *w = TestWidget(hwnd))
        QTest::keyClick(KeyWidget(w), Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
}

void TestType(HWND hwnd, const std::string &text) {
    if (QWidget *w = TestWidget(hwnd))
        TypeText(KeyWidget(w), text);
}

bool TestGrabWidget(QWidget *widget, const std::string &pngPath) {
    if (!widget)
        return false;
    // Lets pending layout and paint work finish, so the picture shows the widget's present state.
    QCoreApplication::processEvents();
    return widget->grab().save(QString::fromLocal8Bit(pngPath.c_str()), "PNG");
}

bool TestGrab(HWND hwnd, const std::string &pngPath, bool top) {
    QWidget *w = top ? TestOuterWidget(hwnd) : TestWidget(hwnd);
    return TestGrabWidget(w && top ? w->window() : w, pngPath);
}

int TestVisibleTopLevelCount() {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ++n;
    return n;
}

int TestWindowCount() {
    // Tries each handle from 1 to 0xFFFF, so child windows and controls are counted along with
    // top-level ones.
    int n = 0;
    for (int h = 1; h <= 0xFFFF; ++h)
        if (IsWindow((HWND)h))
            ++n;
    return n;
}

// Windows without a parent go first, as destroying them takes their children along; the second
// pass catches what is left. Help is then closed, remaining visible Qt windows are hidden, and the
// final pump works off what all this queued.
void TestCloseAll() {
    for (int h = 1; h <= 0xFFFF; ++h)
        if (IsWindow((HWND)h) && !GetParent((HWND)h))
            DestroyWindow((HWND)h);
    for (int h = 1; h <= 0xFFFF; ++h)
        if (IsWindow((HWND)h))
            DestroyWindow((HWND)h);
    WinHelp(0, nullptr, HELP_QUIT, 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    TestPumpUntilIdle();
}

namespace {

QWidget *ListViewport(HWND list) {
    auto *area = qobject_cast<QAbstractScrollArea *>(TestWidget(list));
    return area ? area->viewport() : nullptr;
}

} // namespace

POINT TestListLinePoint(HWND list, int line) {
    QWidget *viewport = ListViewport(list);
    int height = ListBoxLineHeight(TestWidget(list));
    if (!viewport || height <= 0)
        return POINT{-1, -1};
    int top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    // A list lower than one line still counts as showing one, so its top line is not scrolled
    // needlessly.
    int shown = std::max(1, viewport->height() / height);
    if (line < top || line >= top + shown) {
        SendMessage(list, LB_SETTOPINDEX, (WPARAM)line, 0);
        // Read back rather than assumed, because near the end of the list the top line may not
        // become the one asked for.
        top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    }
    return POINT{viewport->width() / 2, (line - top) * height + height / 2};
}

int TestListLinesShown(HWND list) {
    QWidget *viewport = ListViewport(list);
    int height = ListBoxLineHeight(TestWidget(list));
    return viewport && height > 0 ? viewport->height() / height : 0;
}

std::string TestListLineShown(HWND list, int line) {
    return ListBoxLineShown(TestWidget(list), line).toStdString();
}
