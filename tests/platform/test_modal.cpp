// Tests of the modal sequence that dialogs, message boxes and file dialogs share, driven through
// the program's own loop (GetMessage, TranslateAccelerator, DispatchMessage): each is a
// transient, application-modal window of its owner's frame, the frame is disabled and ignores
// its close box, menus and keys while it runs, and is active with the focus afterwards; a quit
// taken inside a modal loop reaches the program's loop; many openings leave nothing behind.
#include "modal_kinds.h"
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace modal_kinds;

constexpr UINT kCmdOpen = 1101;     // runs the modal window of the test's kind
constexpr UINT kCmdPlain = 1110;    // F5: only recorded
constexpr UINT kCmdExit = 1104;     // Alt+X: only recorded
constexpr UINT kCmdMenuItem = 1120; // the frame's menu item

constexpr MENUITEMTEMPLATE kMenu[] = {{MF_POPUP, 0, "&File"},
                                      {MF_STRING, kCmdMenuItem, "&Open..."},
                                      {MF_END, 0, nullptr},
                                      {MF_END, 0, nullptr}};
constexpr ACCEL kKeys[] = {{FVIRTKEY, VK_F5, kCmdPlain}, {FALT, 'x', kCmdExit}};

Kind g_kind = Kind::Dialog;
int g_reopen = 0;         // openings still to come after this one
bool g_quit_after = true; // post the quit once the modal window has returned
std::vector<MSG> g_seen;  // what the frame's procedure was given (commands, close)

LRESULT ModalFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_SYSCOMMAND: g_seen.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}}); break;
    }
    if (message == WM_COMMAND && wParam == kCmdOpen) {
        // The window inside the frame that has the focus opens it, as a register would.
        RunModal(g_kind, GetWindow(hwnd, GW_CHILD));
        if (g_reopen-- > 0)
            PostMessage(hwnd, WM_COMMAND, kCmdOpen, 0);
        else if (g_quit_after)
            PostQuitMessage(0);
        return 0;
    }
    if (message == WM_CLOSE)
        return 0; // recorded; the frame stays for the test
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterOnce(const char *name, WindowProcedure proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc); // a second registration is refused, which is fine here
}

std::vector<UINT> Commands() {
    std::vector<UINT> out;
    for (const MSG &m : g_seen)
        if (m.message == WM_COMMAND && m.wParam != kCmdOpen)
            out.push_back((UINT)m.wParam);
    return out;
}

class ModalTest : public testing::TestWithParam<KindCase> {
  protected:
    void SetUp() override {
        g_kind = GetParam().kind;
        g_reopen = 0;
        g_quit_after = true;
        g_seen.clear();
        RegisterMenuResource("MODALMENU", kMenu);
        RegisterAcceleratorResource("MODALKEYS", kKeys);
        keys = LoadAccelerators(PlatformInstance(), "MODALKEYS");
        RegisterOnce("ModalFrame", ModalFrameProc);
        RegisterOnce("ModalChild", ChildProc);
        frame =
            CreateWindow("ModalFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, 0,
                         LoadMenu(PlatformInstance(), "MODALMENU"), PlatformInstance(), nullptr);
        child = CreateWindow("ModalChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, frame,
                             (HMENU)1, PlatformInstance(), nullptr);
        TestPumpUntilIdle();
        SetFocus(child);
    }
    void TearDown() override {
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }
    QWidget *FrameWindow() const { return TestOuterWidget(frame); }
    HWND frame = 0;
    HWND child = 0;
    HACCEL keys = 0;
};

TEST_P(ModalTest, RunsAsATransientApplicationModalWindowOfTheOwnersFrame) {
    bool checked = false;
    TestModalHook hook([&](TestModal &m) {
        QWidget *w = m.Widget();
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), FrameWindow()->windowHandle())
            << "the window manager keeps it above the frame";
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(IsWindowEnabled(frame)) << "the owner's frame is disabled while it runs";
        EXPECT_EQ(QApplication::activeWindow(), w);
        checked = true;
        EndAsUser(m);
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, keys);
    EXPECT_TRUE(checked);

    // The window system's activation arrives while the program's loop waits for input.
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(QApplication::activeWindow(), FrameWindow()) << "the frame is active again";
    EXPECT_EQ(GetFocus(), child) << "with the focus where it was";
    // A key pressed right after closing reaches the frame's accelerators.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    PostQuitMessage(0);
    TestRunProgramLoop(frame, keys);
    EXPECT_EQ(Commands(), std::vector<UINT>{kCmdPlain});
}

TEST_P(ModalTest, TheFrameIgnoresItsCloseBoxMenusAndKeysWhileItRuns) {
    bool menuOpened = false;
    TestModalHook hook([&](TestModal &m) {
        auto *main = qobject_cast<QMainWindow *>(FrameWindow());
        ASSERT_NE(main, nullptr);
        main->close(); // the window manager's close box
        QMenuBar *bar = main->menuBar();
        QAction *file = bar->actions().value(0);
        ASSERT_NE(file, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
        menuOpened = file->menu()->isVisible();
        TestKey(child, Qt::Key_F5);
        TestKey(child, Qt::Key_X, Qt::AltModifier);
        TestKey(child, Qt::Key_F4, Qt::AltModifier);
        m.Pump();
        EXPECT_FALSE(m.Ended());
        EndAsUser(m);
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, keys);
    EXPECT_FALSE(menuOpened);
    std::vector<UINT> messages;
    for (const MSG &msg : g_seen)
        if (!(msg.message == WM_COMMAND && msg.wParam == kCmdOpen))
            messages.push_back(msg.message);
    EXPECT_EQ(messages, std::vector<UINT>{}) << "no close, command or system command reached it";
}

// The disabled frame keeps its look under the modal window, as on the older system: its menu
// bar and its children are not greyed, and nothing of it is laid out or painted again for it.
TEST_P(ModalTest, TheDisabledFrameIsNotGreyed) {
    bool checked = false;
    TestModalHook hook([&](TestModal &m) {
        auto *main = qobject_cast<QMainWindow *>(FrameWindow());
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(IsWindowEnabled(frame));
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(main->menuBar()->isEnabled());
        EXPECT_TRUE(IsWindowEnabled(child)) << "a child keeps its own state";
        checked = true;
        EndAsUser(m);
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, keys);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(IsWindowEnabled(frame));
}

// The quit ends the modal window (and one below it) and then ends the program's loop.
TEST_P(ModalTest, AQuitTakenInsideTheModalLoopIsNotLost) {
    g_quit_after = false;
    bool returned = false;
    TestModalHook hook([&](TestModal &m) {
        PostQuitMessage(7);
        m.Pump();
        EXPECT_TRUE(m.Ended());
        returned = true;
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    EXPECT_EQ(TestRunProgramLoop(frame, keys), 7);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_P(ModalTest, ManyOpeningsThroughTheProgramsLoopLeaveNoWindowOrWidgetBehind) {
    TestModalHook hook(EndAsUser);
    // The first opening makes what the toolkit keeps for good (styles, icons, caches).
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, keys);
    const qsizetype windows = QGuiApplication::allWindows().size();
    const qsizetype widgets = QApplication::allWidgets().size();
    g_reopen = 99;
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, keys);
    EXPECT_EQ(hook.Opened(), 101);
    EXPECT_EQ(QGuiApplication::allWindows().size(), windows) << "native windows";
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModalTest, testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

// A box over a dialog stays above the dialog and disables it, not only the frame.
TEST(ModalNesting, ABoxOverADialogIsTransientForTheDialogAndDisablesIt) {
    g_kind = Kind::Dialog;
    g_reopen = 0;
    g_quit_after = true;
    RegisterOnce("ModalFrame", ModalFrameProc);
    RegisterOnce("ModalChild", ChildProc);
    HWND frame = CreateWindow("ModalFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                              300, 0, 0, PlatformInstance(), nullptr);
    CreateWindow("ModalChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, frame, (HMENU)1,
                 PlatformInstance(), nullptr);
    QWidget *dialog = nullptr;
    HWND dialogWindow = 0;
    bool boxChecked = false;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::Dialog) {
            dialog = m.Widget();
            dialogWindow = m.Window();
            m.Click(kWarnButton);
            m.Pump();
            EXPECT_TRUE(IsWindowEnabled(dialogWindow)) << "enabled again after the box";
            EXPECT_EQ(QApplication::activeWindow(), dialog);
            m.Key(Qt::Key_Escape);
            return;
        }
        EXPECT_EQ(m.Widget()->windowHandle()->transientParent(), dialog->windowHandle());
        EXPECT_FALSE(IsWindowEnabled(dialogWindow));
        EXPECT_FALSE(IsWindowEnabled(frame));
        boxChecked = true;
        m.Answer(IDOK);
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, 0);
    EXPECT_TRUE(boxChecked);
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

// The file dialog's own refusal is a box of the frame's, which the file dialog has disabled
// already: the file dialog, below it, is the active window again afterwards.
TEST(ModalNesting, AfterABoxOfAnAlreadyDisabledOwnerTheWindowBelowIsActiveAgain) {
    RegisterOnce("ModalFrame", ModalFrameProc);
    HWND frame = CreateWindow("ModalFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                              300, 0, 0, PlatformInstance(), nullptr);
    QWidget *fileDialog = nullptr;
    bool refused = false;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            refused = true;
            m.Answer(IDOK);
            return;
        }
        fileDialog = m.Widget();
        m.ChooseFile("no-such-account-here.acc");
        m.Pump();
        EXPECT_TRUE(refused);
        EXPECT_EQ(QApplication::activeWindow(), fileDialog);
        m.Cancel();
    });
    RunModal(Kind::FileDialog, frame);
    EXPECT_NE(fileDialog, nullptr);
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

} // namespace
