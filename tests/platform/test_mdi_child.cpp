// Tests of an MDI child's system menu as a user meets it: Alt and minus opens it on the active
// child with the older items, enabled as the child's state allows; its items chosen with the
// keyboard or the mouse restore, move, size, minimise, maximise, close and pass to the next
// child; and no key closes or switches a child unless the program's accelerator table names it.
#include "platform/TESTSUPPORT.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

HWND g_client = 0;
std::vector<WPARAM> g_commands; // WM_COMMAND the frame got

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

void RegisterOnce(const char *name, WindowProcedure proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc); // a second registration is refused, which is fine here
}

enum class State { Normal, Minimized, Maximized };

State StateOf(HWND child) {
    return IsIconic(child) ? State::Minimized : IsZoomed(child) ? State::Maximized : State::Normal;
}

class MdiChildTest : public testing::Test {
  protected:
    void SetUp() override {
        g_commands.clear();
        RegisterOnce("MdiTestFrame", FrameProc);
        RegisterOnce("MdiTestChild", ChildProc);
        frame = CreateWindow("MdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                             480, 0, 0, PlatformInstance(), nullptr);
        CLIENTCREATESTRUCT ccs{0, 1000};
        g_client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                0, 0, frame, (HMENU)1, PlatformInstance(), &ccs);
        RECT r;
        GetClientRect(frame, &r);
        MoveWindow(g_client, 0, 0, r.right, r.bottom, TRUE);
        first = Child("First", 10);
        second = Child("Second", 60);
        TestPumpUntilIdle();
        ASSERT_EQ(Active(), second);
    }
    void TearDown() override {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }

    HWND Child(const char *title, int at) {
        MDICREATESTRUCT mcs{"MdiTestChild", title, PlatformInstance(), at, at, 240, 160, 0, 0};
        return (HWND)SendMessage(g_client, WM_MDICREATE, 0, (LPARAM)&mcs);
    }
    static HWND Active() { return LOWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)); }
    void Run(HACCEL table = 0) { TestRunLoopUntilIdle(frame, table); }
    // Minimises or maximises the child as the program would.
    void Bring(HWND child, State state) {
        if (state != State::Normal)
            ShowWindow(child, state == State::Minimized ? SW_MINIMIZE : SW_SHOWMAXIMIZED);
        Run();
        ASSERT_EQ(StateOf(child), state);
    }

    // Alt and minus on the child, as a user types it: answers the menu it opened.
    QMenu *OpenSystemMenu(HWND child) {
        TestKey(child, Qt::Key_Minus, Qt::AltModifier);
        Run();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    static QAction *Item(QMenu *menu, const char *text) {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }

    HWND frame = 0;
    HWND first = 0;
    HWND second = 0;
};

const char *const kItems[] = {"&Restore", "&Move",  "&Size",         "Mi&nimize",
                              "Ma&ximize", "&Close\tCtrl+F4", "Nex&t\tCtrl+F6"};

TEST_F(MdiChildTest, AltMinusOpensTheActiveChildsSystemMenuWithTheOlderItems) {
    QMenu *menu = OpenSystemMenu(second);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> shown;
    for (QAction *a : menu->actions())
        shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize",
                                               "Ma&ximize", "-", "&Close\tCtrl+F4", "-",
                                               "Nex&t\tCtrl+F6"}));
    for (QAction *a : menu->actions())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString() << " has a key of its own";
    QTest::keyClick(menu, Qt::Key_Escape);
    Run();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(StateOf(second), State::Normal);
    EXPECT_TRUE(IsWindow(first) && IsWindow(second));
}

struct EnabledCase {
    const char *name;
    State state;
    std::vector<bool> enabled; // in the order of kItems
};

void PrintTo(const EnabledCase &c, std::ostream *out) {
    *out << c.name;
}

const EnabledCase kEnabled[] = {
    {"Normal", State::Normal, {false, true, true, true, true, true, true}},
    {"Minimized", State::Minimized, {true, true, false, false, true, true, true}},
    {"Maximized", State::Maximized, {true, false, false, true, false, true, true}},
};

class EnabledItems : public MdiChildTest, public testing::WithParamInterface<EnabledCase> {};

TEST_P(EnabledItems, AreThoseTheChildsStateAllows) {
    const EnabledCase &c = GetParam();
    Bring(second, c.state);
    QMenu *menu = OpenSystemMenu(second);
    ASSERT_NE(menu, nullptr);
    for (size_t i = 0; i < std::size(kItems); i++)
        if (QAction *a = Item(menu, kItems[i]))
            EXPECT_EQ(a->isEnabled(), c.enabled[i]) << kItems[i];
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(States, EnabledItems, testing::ValuesIn(kEnabled),
                         [](const auto &info) { return std::string(info.param.name); });

// One way of choosing an item: its mnemonic typed, or a click on it.
struct ChoiceCase {
    const char *name;
    State from;
    const char *item;
    int mnemonic; // 0: a click
    State to;
};

void PrintTo(const ChoiceCase &c, std::ostream *out) {
    *out << c.name;
}

const ChoiceCase kChoices[] = {
    {"MaximizeByKey", State::Normal, "Ma&ximize", Qt::Key_X, State::Maximized},
    {"MaximizeByClick", State::Normal, "Ma&ximize", 0, State::Maximized},
    {"MinimizeByKey", State::Normal, "Mi&nimize", Qt::Key_N, State::Minimized},
    {"MinimizeByClick", State::Maximized, "Mi&nimize", 0, State::Minimized},
    {"RestoreMaximizedByKey", State::Maximized, "&Restore", Qt::Key_R, State::Normal},
    {"RestoreMinimizedByClick", State::Minimized, "&Restore", 0, State::Normal},
    {"RestoreMinimizedByKey", State::Minimized, "&Restore", Qt::Key_R, State::Normal},
};

class Choices : public MdiChildTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, ChangeTheChildsState) {
    const ChoiceCase &c = GetParam();
    Bring(second, c.from);
    QMenu *menu = OpenSystemMenu(second);
    ASSERT_NE(menu, nullptr);
    if (c.mnemonic)
        QTest::keyClick(menu, Qt::Key(c.mnemonic));
    else if (QAction *a = Item(menu, c.item))
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
    Run();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(StateOf(second), c.to);
    EXPECT_TRUE(IsWindow(first) && IsWindow(second));
}

INSTANTIATE_TEST_SUITE_P(Items, Choices, testing::ValuesIn(kChoices),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MdiChildTest, CloseClosesTheChildAndNextActivatesTheOther) {
    QMenu *menu = OpenSystemMenu(second);
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_T);
    Run();
    EXPECT_EQ(Active(), first);
    menu = OpenSystemMenu(first);
    ASSERT_NE(menu, nullptr);
    QAction *close = Item(menu, "&Close\tCtrl+F4");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(close).center());
    Run();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
}

TEST_F(MdiChildTest, MoveAndSizeFollowTheArrowKeysUntilEnterOrEscape) {
    QWidget *sub = TestOuterWidget(second);
    const QRect start = sub->geometry();
    struct Track {
        int mnemonic;
        std::vector<int> keys;
        QRect ends;
    };
    const Track tracks[] = {
        {Qt::Key_M, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return},
         start.translated(16, 8)},
        {Qt::Key_M, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape}, start.translated(16, 8)},
        {Qt::Key_S, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         QRect(start.topLeft() + QPoint(16, 8), start.size() + QSize(8, 16))},
    };
    for (const Track &t : tracks) {
        QMenu *menu = OpenSystemMenu(second);
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key(t.mnemonic));
        Run();
        for (int key : t.keys) {
            TestKey(second, key);
            Run();
        }
        EXPECT_EQ(sub->geometry(), t.ends);
    }
    EXPECT_TRUE(IsWindow(second)) << "the Escape put the child back, it did not close anything";
    EXPECT_TRUE(g_commands.empty()) << "the keys were the tracking's";
}

// Keys that close or switch children elsewhere: none does, unless the program's table names it.
TEST_F(MdiChildTest, NoKeyClosesOrSwitchesAChildThatTheAcceleratorsDoNotName) {
    static constexpr ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, VK_F4, 4242}};
    RegisterAcceleratorResource("MDITESTKEYS", kKeys);
    HACCEL table = LoadAccelerators(PlatformInstance(), "MDITESTKEYS");
    for (int key : {Qt::Key_W, Qt::Key_F4, Qt::Key_F6, Qt::Key_Tab}) {
        SCOPED_TRACE(QKeySequence(key | Qt::ControlModifier).toString().toStdString());
        TestKey(second, key, Qt::ControlModifier);
        Run();
        EXPECT_TRUE(IsWindow(first) && IsWindow(second));
        EXPECT_EQ(Active(), second);
    }
    EXPECT_TRUE(g_commands.empty());
    // Named in the table, Ctrl+F4 is the program's command, and the program does what it likes.
    TestKey(second, Qt::Key_F4, Qt::ControlModifier);
    Run(table);
    EXPECT_EQ(g_commands, std::vector<WPARAM>{4242});
    EXPECT_TRUE(IsWindow(second));
}

} // namespace
