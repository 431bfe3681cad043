// Tests of the modal sequence that dialogs, message boxes and file dialogs share, driven through
// the program's own loop (GetMessage, TranslateAccelerator, DispatchMessage): each is a
// transient, application-modal window of its owner's frame, the frame is disabled and ignores
// its close box, menus and keys while it runs, and is active with the focus afterwards; a quit
// taken inside a modal loop reaches the program's loop; many openings leave nothing behind.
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

constexpr UINT kCmdOpen = 1101;     // runs the modal window of the test's kind
constexpr UINT kCmdPlain = 1110;    // F5: only recorded
constexpr UINT kCmdExit = 1104;     // Alt+X: only recorded
constexpr UINT kCmdMenuItem = 1120; // the frame's menu item

constexpr DLGITEMTEMPLATE kAboutItems[] = {
    {"STATIC", "A small dialog", -1, 4, 4, 80, 8, SS_LEFT},
    {"BUTTON", "&Okay", IDOK, 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Warn", 300, 50, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAbout = {"MODAL_ABOUT",
                                "ABOUT",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                20,
                                20,
                                100,
                                40,
                                "Arial",
                                10,
                                kAboutItems,
                                std::size(kAboutItems)};

constexpr MENUITEMTEMPLATE kMenu[] = {{MF_POPUP, 0, "&File"},
                                      {MF_STRING, kCmdMenuItem, "&Open..."},
                                      {MF_END, 0, nullptr},
                                      {MF_END, 0, nullptr}};
constexpr ACCEL kKeys[] = {{FVIRTKEY, VK_F5, kCmdPlain}, {FALT, 'x', kCmdExit}};

enum class Kind { Dialog, MessageBox, FileDialog };
Kind g_kind = Kind::Dialog;
int g_reopen = 0;         // openings still to come after this one
bool g_quit_after = true; // post the quit once the modal window has returned
std::vector<MSG> g_seen;  // what the frame's procedure was given (commands, close)

BOOL AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    if (wParam == 300) { // a box over the dialog
        MessageBox(dialog, "A warning over the dialog", "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }
    EndDialog(dialog, (int)wParam);
    return TRUE;
}

void RunModal(HWND owner) {
    switch (g_kind) {
    case Kind::Dialog: DialogBox(PlatformInstance(), "modal_about", owner, AboutProc); break;
    case Kind::MessageBox:
        MessageBox(owner, "Save Current Account?", "WARNING", MB_OK | MB_ICONINFORMATION);
        break;
    case Kind::FileDialog: {
        char file[256] = "";
        OPENFILENAME ofn{};
        ofn.lStructSize = 72;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = "Accounts (*.acc)\0*.acc\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = "ACCOUNT OPEN";
        ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
        GetOpenFileName(&ofn);
        break;
    }
    }
}

LRESULT ModalFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_SYSCOMMAND: g_seen.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}}); break;
    }
    if (message == WM_COMMAND && wParam == kCmdOpen) {
        // The window inside the frame that has the focus opens it, as a register would.
        RunModal(GetWindow(hwnd, GW_CHILD));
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

// Ends the modal window of any kind as a user would.
void EndAsUser(TestModal &m) {
    switch (m.Kind()) {
    case TestModalKind::Dialog: m.Key(Qt::Key_Escape); break;
    case TestModalKind::MessageBox: m.Answer(IDOK); break;
    case TestModalKind::FileDialog: m.Cancel(); break;
    }
}

struct KindCase {
    const char *name;
    Kind kind;
};
void PrintTo(const KindCase &c, std::ostream *os) {
    *os << c.name;
}
const KindCase kKinds[] = {
    {"Dialog", Kind::Dialog}, {"MessageBox", Kind::MessageBox}, {"FileDialog", Kind::FileDialog}};

class ModalTest : public testing::TestWithParam<KindCase> {
  protected:
    void SetUp() override {
        g_kind = GetParam().kind;
        g_reopen = 0;
        g_quit_after = true;
        g_seen.clear();
        RegisterDialogResource(kAbout);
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
    RegisterDialogResource(kAbout);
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
            m.Click(300);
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

} // namespace
