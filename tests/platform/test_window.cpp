// Tests of windows, the queue and the keyboard path: the order of a command posted by a dialog
// that ends, accelerators only outside modal dialogs, a subclassed list box seeing Enter first,
// WM_COMMAND packing, child enumeration, MDI, menus and painting.
#include "platform/TESTSUPPORT.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Window procedures and dialog hooks append to two logs while a test drives the message queue, and
// the test then compares those logs with the exact sequence it expects. WindowTest empties both
// logs and makes a new frame before a test body runs, so a test sees just what it caused itself.
// Commands arrive sent, posted, from accelerators, menus or controls, and the order in which they
// land in the logs is what tells these routes apart. Tests that need another record, such as
// visited windows or mouse messages, clear it themselves.
std::vector<std::string> g_log;
std::vector<MSG> g_commands; // WM_COMMAND seen by the test windows

void Log(const std::string &s) {
    g_log.push_back(s);
}

// The numbers 2000 and IDCANCEL are the ones NextProc switches on and the hooks click, so a change
// here must be made there too.
constexpr DLGITEMTEMPLATE kNextItems[] = {
    {"EDIT", "", 100, 4, 4, 60, 10, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Next...", 2000, 4, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 50, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kNextForm = {"NEXT_FORM",
                                   "N E X T",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   30,
                                   50,
                                   100,
                                   40,
                                   "Arial",
                                   10,
                                   kNextItems,
                                   std::size(kNextItems)};

BOOL NextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case 2000:
        // EndDialog comes before the post, so the dialog is already ending when 1110 enters the
        // queue. The dialog window still exists at this point, which lets GetParent find the
        // frame. The command has to wait until DialogBox has returned 1 to FrameProc.
        EndDialog(dialog, 1);
        PostMessage(GetParent(dialog), WM_COMMAND, 1110, 0);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}

// Recording comes before the dialog opens, so a hook running inside DialogBox already finds the
// opening command in g_commands. "open" and "returned N" bracket the nested modal loop: another
// "open" between them would mean that a command was handled inside that loop.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        MSG m{hwnd, message, wParam, lParam, 0, {0, 0}};
        g_commands.push_back(m);
        if (wParam == 1110) {
            Log("open");
            // The form is registered as "NEXT_FORM" and asked for in lower case, so this call also
            // depends on resource names matching regardless of case.
            int result = DialogBox(PlatformInstance(), "next_form", hwnd, NextProc);
            Log("returned " + std::to_string(result));
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Unlike FrameProc it records commands without acting on any number, which makes it fit as the
// parent of controls: a notification under test cannot open a dialog by accident.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        MSG m{hwnd, message, wParam, lParam, 0, {0, 0}};
        g_commands.push_back(m);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// SetUp calls this again for each test, and the class from the first call stays in force. A class
// name must therefore keep the same procedure and brush in all its uses; a different one passed
// later would have no effect.
void RegisterOnce(const char *name, WindowProcedure proc, HBRUSH background) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc); // a second registration is refused, which is fine here
}

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        g_commands.clear();
        RegisterDialogResource(kNextForm);
        // A class background may be a system colour number plus one in place of a real brush. The
        // one is added so that colour number 0 does not look like a null brush.
        RegisterOnce("TestFrame", FrameProc, (HBRUSH)(COLOR_MENU + 1));
        RegisterOnce("TestPlain", PlainProc, (HBRUSH)(COLOR_BTNFACE + 1));
        frame = CreateWindow("TestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             0, 0, PlatformInstance(), nullptr);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a frame that was not made. TearDown still runs.
        ASSERT_TRUE(IsWindow(frame));
    }
    // Destroying the frame takes its child windows with it, which is why tests leave their
    // controls alone. Pumping afterwards handles what is still queued now, before the next test
    // clears the logs and makes its own frame.
    void TearDown() override {
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }
    HWND frame = 0;
};

TEST_F(WindowTest, ACommandPostedAfterEndDialogIsHandledAfterDialogBoxHasReturned) {
    int opened = 0;
    // The first opening clicks 2000, which ends with 1 and posts 1110; the second clicks IDCANCEL
    // and ends with 0. Without the change of button each dialog would post another opening and the
    // pump would not become idle.
    TestModalHook hook([&](TestModal &m) { m.Click(opened++ == 0 ? 2000 : IDCANCEL); });
    // SendMessage runs FrameProc directly and returns after the first dialog has closed. The
    // posted 1110 is still in the queue then, and the pump below opens the second dialog. Had the
    // dialog's own loop taken it, the log would start with two "open" entries.
    SendMessage(frame, WM_COMMAND, 1110, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(g_log, (std::vector<std::string>{"open", "returned 1", "open", "returned 0"}));
}

TEST_F(WindowTest, AcceleratorsReachTheFrameOnlyOutsideModalDialogs) {
    // The first two entries name virtual keys. The last has no FVIRTKEY, so its 'x' is matched as
    // a character, with Alt held.
    static constexpr ACCEL kKeys[] = {
        {FVIRTKEY, VK_F5, 1110}, {FVIRTKEY | FALT, VK_F4, 1104}, {FALT, 'x', 1104}};
    RegisterAcceleratorResource("TESTKEYS", kKeys);
    HACCEL keys = LoadAccelerators(PlatformInstance(), "testkeys");
    ASSERT_NE(keys, 0u);

    // It starts at 0 and must end at 1, which proves two things: the hook did run, and F5 and
    // Alt+X pressed inside the dialog added no command to the F5 that opened it.
    int pressedInside = 0;
    TestModalHook hook([&](TestModal &m) {
        m.Key(Qt::Key_F7); // no accelerator
        m.Key(Qt::Key_F5);
        m.Key(Qt::Key_X, Qt::AltModifier);
        pressedInside = (int)g_commands.size();
        m.Key(Qt::Key_Escape);
    });
    TestKey(frame, Qt::Key_F5);
    TestRunLoopUntilIdle(frame, keys);
    ASSERT_EQ(g_commands.size(), 1u); // F5 opened the dialog, whose keys went to the dialog
    EXPECT_EQ(g_commands[0].wParam, 1110u);
    EXPECT_EQ(HIWORD(g_commands[0].lParam), 1) << "accelerator commands carry 1 in the high word";
    EXPECT_EQ(pressedInside, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"open", "returned 0"}));

    // The same Alt+X that did nothing inside the dialog now gives the second command, so the
    // earlier silence came from the modal loop and not from a key that fails to match.
    TestKey(frame, Qt::Key_X, Qt::AltModifier);
    TestRunLoopUntilIdle(frame, keys);
    ASSERT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(g_commands[1].wParam, 1104u) << "Alt with the character x";
}

// The subclass procedure of a register's list box: it sees Enter before the list box.
WindowProcedure g_old_list = nullptr;
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The notification is sent, not posted, so the parent has handled it before the key goes on to
    // the list box. There is no return here: Enter falls through to CallWindowProc like other
    // messages, and returning early would keep it from the list box.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        Log("subclass saw Enter");
        SendMessage(GetParent(hwnd), WM_COMMAND, 1, MAKELPARAM(hwnd, LBN_DBLCLK));
    }
    return CallWindowProc(g_old_list, hwnd, message, wParam, lParam);
}

// It watches at the toolkit's level, below the window procedures, so an entry here shows that the
// subclass really passed the key on. Returning false lets the widget handle the event as usual;
// true would swallow it and break the list box.
class KeyRecorder : public QObject {
  public:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
            Log("list box got Enter");
        return false;
    }
};

TEST_F(WindowTest, ASubclassedListBoxSeesEnterBeforeTheListBoxWhichStillGetsIt) {
    HWND host = CreateWindow("TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, 0,
                             PlatformInstance(), nullptr);
    HWND list = CreateWindow("LISTBOX", "List Window",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                 LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
                             0, 16, 300, 184, host, (HMENU)1001, PlatformInstance(), nullptr);
    for (const char *line : {"first", "second", "third"})
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM)line);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // SubclassProc forwards through g_old_list, so the old procedure must be stored before further
    // messages reach the list. Nothing is pumped between the two.
    g_old_list = SetWindowProc(list, SubclassProc);
    ASSERT_NE(g_old_list, nullptr);
    EXPECT_EQ(GetWindowProc(list), SubclassProc);
    // The recorder is a local object and goes away at the end of the test body, before TearDown
    // destroys the list. Qt drops an event filter when the filter object is destroyed, so the
    // widget is not left pointing at it.
    KeyRecorder recorder;
    TestWidget(list)->installEventFilter(&recorder);

    TestKey(list, Qt::Key_Return);
    TestRunLoopUntilIdle(frame, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"subclass saw Enter", "list box got Enter"}));
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(LOWORD(g_commands[0].lParam), list);
    EXPECT_EQ(HIWORD(g_commands[0].lParam), LBN_DBLCLK);

    TestKey(list, Qt::Key_Down); // the list box's own keys still work through the subclass
    TestRunLoopUntilIdle(frame, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

// WM_COMMAND from controls: the control's number in wParam, its window in the low word of
// lParam and the notification in the high word.
struct PackingCase {
    const char *name;
    const char *className;
    DWORD style;
    WORD notification;
    // Called once the control exists and the queue is idle; it must cause the notification named
    // in the same row.
    void (*act)(HWND control);
};

const PackingCase kPacking[] = {
    {"ButtonClick", "BUTTON", BS_PUSHBUTTON, BN_CLICKED, [](HWND c) { TestClick(c); }},
    {"EditChange", "EDIT", WS_BORDER | ES_AUTOHSCROLL, EN_CHANGE,
     [](HWND c) { SetWindowText(c, "12.50"); }},
    {"ListDoubleClick", "LISTBOX", LBS_NOTIFY | WS_VSCROLL, LBN_DBLCLK,
     [](HWND c) {
         // The line is added and the queue pumped first, so that a laid-out line lies under the
         // point 10,5 when the double click comes.
         SendMessage(c, LB_ADDSTRING, 0, (LPARAM) "line");
         TestPumpUntilIdle();
         TestDoubleClick(c, 10, 5);
     }},
};

// WindowTest is already a testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class Packing : public WindowTest, public testing::WithParamInterface<PackingCase> {};

TEST_P(Packing, ControlWindowInTheLowWordNotificationInTheHighWord) {
    const PackingCase &c = GetParam();
    HWND host = CreateWindow("TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, 0,
                             PlatformInstance(), nullptr);
    HWND control = CreateWindow(c.className, "Go", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 120, 60,
                                host, (HMENU)1703, PlatformInstance(), nullptr);
    TestPumpUntilIdle();
    // Making a control may itself notify the host. Clearing here leaves just what act causes.
    g_commands.clear();
    c.act(control);
    TestPumpUntilIdle();
    // One action can bring several notifications, as a double click also selects, so others are
    // passed over. The flag is needed because a loop that matched nothing would otherwise pass
    // without checking anything.
    bool found = false;
    for (const MSG &m : g_commands)
        if (HIWORD(m.lParam) == c.notification) {
            found = true;
            EXPECT_EQ(m.hwnd, host);
            EXPECT_EQ(m.wParam, 1703u);
            EXPECT_EQ(LOWORD(m.lParam), control);
        }
    EXPECT_TRUE(found) << "no notification " << c.notification;
}

INSTANTIATE_TEST_SUITE_P(Controls, Packing, testing::ValuesIn(kPacking),
                         [](const auto &info) { return std::string(info.param.name); });

std::vector<HWND> g_visited;
// The window is recorded before the test for stopping, so the one that stops the walk is still in
// the list. With stopAt 0 no window matches and the walk runs to its end.
BOOL Visit(HWND hwnd, LPARAM stopAt) {
    g_visited.push_back(hwnd);
    return (LPARAM)hwnd != stopAt;
}

TEST_F(WindowTest, EnumChildWindowsReachesGrandchildrenOfAnMdiClient) {
    // There is no window menu, and 1000 is the number for the first MDI child. The toolbar is made
    // with CreateWindow and its own number 42, so it does not use up 1000 although it comes first.
    CLIENTCREATESTRUCT ccs{0, 1000};
    HWND client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               0, 0, frame, (HMENU)1, PlatformInstance(), &ccs);
    HWND toolbar = CreateWindow("TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 37, client,
                                (HMENU)42, PlatformInstance(), nullptr);
    HWND button = CreateWindow("TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 35, toolbar,
                               (HMENU)1, PlatformInstance(), nullptr);
    MDICREATESTRUCT mcs{"TestPlain", "Checkbook Report", PlatformInstance(), 0, 38, 300, 100, 0, 0};
    HWND child = (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    ASSERT_TRUE(IsWindow(child));
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 16, 300, 80, child,
                             (HMENU)1001, PlatformInstance(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 1000) << "the first MDI child gets idFirstChild";
    EXPECT_EQ(GetWindow(frame, GW_CHILD), client);

    g_visited.clear();
    EnumChildWindows(client, Visit, 0);
    // The walk goes down before it goes across: the toolbar, then the button inside it, and after
    // that the MDI child and its list.
    EXPECT_EQ(g_visited, (std::vector<HWND>{toolbar, button, child, list}));
    g_visited.clear();
    EXPECT_FALSE(EnumChildWindows(client, Visit, (LPARAM)button));
    EXPECT_EQ(g_visited, (std::vector<HWND>{toolbar, button})) << "the callback's 0 stops it";
}

// The client keeps its own numbering in its window record: a pointer the program keeps with the
// client (any slot) and a subclass that swallows WM_NCDESTROY change nothing of it.
WindowProcedure g_old_client = nullptr;
LRESULT SwallowingClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY)
        return 0;
    return CallWindowProc(g_old_client, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, TheMdiClientsNumberingIsItsOwnWhateverTheProgramKeepsWithIt) {
    CLIENTCREATESTRUCT ccs{0, 1000};
    HWND client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame,
                               (HMENU)1, PlatformInstance(), &ccs);
    // The sevens are a marker: a client that took this pointer for its own record and counted
    // through it would change them. The same pointer goes into three slots, one of them negative.
    int programData[4] = {7, 7, 7, 7};
    for (int slot : {0, 2, -1000})
        SetWindowPtr(client, slot, programData);
    g_old_client = SetWindowProc(client, SwallowingClientProc);
    MDICREATESTRUCT mcs{"TestPlain", "Checkbook Report", PlatformInstance(), 0, 0, 200, 100, 0, 0};
    // Both children come from one unchanged structure, so 1000 and then 1001 can come from the
    // client's own counting alone.
    HWND first = (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    HWND second = (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    EXPECT_EQ(GetDlgCtrlID(first), 1000);
    EXPECT_EQ(GetDlgCtrlID(second), 1001);
    EXPECT_EQ(programData[0], 7) << "the program's data is left alone";
    EXPECT_EQ(GetWindowPtr(client, 0), programData);
    // programData lives on the stack, so the client that keeps a pointer to it is destroyed before
    // the test body ends. This also sends WM_NCDESTROY through the swallowing subclass.
    DestroyWindow(client);
    TestPumpUntilIdle();
}

TEST_F(WindowTest, MdiChildrenAreCreatedFoundRestoredAndDestroyed) {
    CLIENTCREATESTRUCT ccs{0, 1000};
    HWND client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                               (HMENU)1, PlatformInstance(), &ccs);
    SendMessage(frame, WM_SIZE, 0, MAKELPARAM(400, 300));
    // The client was made with no size and FrameProc knows nothing of it, so DefFrameProc is given
    // both windows directly. The width of 400 checked below then comes from the WM_SIZE values.
    DefFrameProc(frame, client, WM_SIZE, 0, MAKELPARAM(400, 300));
    RECT r;
    GetClientRect(client, &r);
    EXPECT_EQ(r.right, 400) << "DefFrameProc fills the frame with the client";
    MDICREATESTRUCT mcs{"TestPlain", "Pie Chart", PlatformInstance(), 0, 238, 175, 200, 0, 0};
    HWND first = (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    HWND second = (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    TestPumpUntilIdle();
    // The child made last is the active one.
    EXPECT_EQ((HWND)SendMessage(client, WM_MDIGETACTIVE, 0, 0), second);
    EXPECT_EQ(GetParent(first), client);
    char title[32];
    GetWindowText(second, title, sizeof title);
    EXPECT_STREQ(title, "Pie Chart");

    ShowWindow(first, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(first));
    SendMessage(client, WM_MDIRESTORE, (WPARAM)first, 0);
    EXPECT_FALSE(IsZoomed(first));

    EXPECT_EQ(DefMDIChildProc(first, WM_QUERYENDSESSION, 0, 0), 1);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)first, 0);
    EXPECT_FALSE(IsWindow(first));
    // A plain child window of the client (as the toolbar is) goes the same way; a window that
    // is not directly below the client does not.
    HWND plain = CreateWindow("TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, client,
                              (HMENU)42, PlatformInstance(), nullptr);
    // The frame is the client's parent, not its child, so the request must leave it alone.
    SendMessage(client, WM_MDIDESTROY, (WPARAM)frame, 0);
    EXPECT_TRUE(IsWindow(frame));
    SendMessage(client, WM_MDIDESTROY, (WPARAM)plain, 0);
    EXPECT_FALSE(IsWindow(plain));
    // The default handling of WM_CLOSE destroys an MDI child, with no WM_MDIDESTROY from the test.
    DefMDIChildProc(second, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(WindowTest, AMenuItemPostsItsCommandToTheFrame) {
    // MF_POPUP opens a level and MF_END closes it, so "&Sort" lies inside "&Options" and the bar
    // itself has two entries.
    static constexpr MENUITEMTEMPLATE kMenu[] = {
        {MF_POPUP, 0, "&File"},     {MF_STRING, 1101, "&Open...\tF3"},
        {MF_SEPARATOR, 0, nullptr}, {MF_STRING, 1104, "E&xit\tAlt+X"},
        {MF_END, 0, nullptr},       {MF_POPUP, 0, "&Options"},
        {MF_POPUP, 0, "&Sort"},     {MF_STRING, 1165, "by &Date"},
        {MF_END, 0, nullptr},       {MF_END, 0, nullptr}};
    RegisterMenuResource("TESTMENU", kMenu);
    HMENU menu = LoadMenu(PlatformInstance(), "TestMenu");
    ASSERT_TRUE(SetMenu(frame, menu));
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    // Position 1 of the bar is Options, its position 0 is Sort, and the first item there is 1165.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(menu, 1), 0), 0), 1165u);

    auto *main = qobject_cast<QMainWindow *>(TestOuterWidget(frame));
    ASSERT_NE(main, nullptr);
    QAction *file = main->menuBar()->actions().value(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), "&File");
    QList<QAction *> items = file->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Open...\tF3") << "Qt shows the part after the tab at the right";
    EXPECT_TRUE(items[1]->isSeparator());
    // Nothing is pumped between the trigger and the next check. A command sent directly would
    // already be in g_commands.
    items[2]->trigger();
    EXPECT_TRUE(g_commands.empty()) << "the command is posted, not sent";
    TestPumpUntilIdle();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].wParam, 1104u);
}

// A window that paints a filled rectangle, deleting the brush it made.
LRESULT PainterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ old = SelectObject(dc, brush);
        Rectangle(dc, 10, 10, 30, 20);
        // The old brush goes back first, because a GDI object must not be deleted while it is
        // selected into a device context.
        SelectObject(dc, old);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, AWindowPaintsItsClassBackgroundThenItsOwnDrawing) {
    RegisterOnce("TestPainter", PainterProc, (HBRUSH)(COLOR_MENU + 1));
    HWND painter = CreateWindow("TestPainter", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 40, frame, 0,
                                PlatformInstance(), nullptr);
    TestPumpUntilIdle();
    // Counted after the pump, so work done by the first paint is not taken for a leak. The grab
    // then paints once more, and a brush left over from that paint would raise the count.
    int live = GdiLiveObjectCount();
    QImage image = TestWidget(painter)->grab().toImage();
    EXPECT_EQ(GdiLiveObjectCount(), live) << "the paint released what it made";
    COLORREF menu = GetSysColor(COLOR_MENU);
    // The rectangle covers x 10 to 29 and y 10 to 19 of a 60 by 40 window, so 50,35 shows the
    // class background. Column 30 is the first one outside and must match it.
    EXPECT_EQ(image.pixel(50, 35), qRgb(GetRValue(menu), GetGValue(menu), GetBValue(menu)));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0)) << "the outline's first pixel";
    EXPECT_EQ(image.pixel(20, 15), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(30, 15), image.pixel(50, 35)) << "right edge exclusive";
}

TEST_F(WindowTest, WindowWordsHoldTheClassExtraBytesOnly) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    // Eight bytes hold words at offsets 0, 2, 4 and 6. Offset 6 uses the last two bytes and works;
    // offset 8 starts past the end, so the write is refused and reads give 0.
    wc.cbWndExtra = 8;
    wc.lpszClassName = "TestWords";
    RegisterClass(&wc);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a name is registered once";
    HWND w = CreateWindow("TESTWORDS", "", WS_CHILD, 0, 0, 10, 10, frame, (HMENU)7,
                          PlatformInstance(), nullptr);
    // The call returns the previous word, and 0 here shows that the extra bytes start cleared.
    EXPECT_EQ(SetWindowWord(w, 6, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(w, 6), 0x1234);
    EXPECT_EQ(SetWindowWord(w, 8, 1), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowWord(w, 8), 0);
    // GWW_ID reads the window's own number, the 7 passed at creation, and not one of the extra
    // bytes.
    EXPECT_EQ(GetWindowWord(w, GWW_ID), 7);
    int value = 5;
    SetWindowPtr(w, 0, &value);
    EXPECT_EQ(GetWindowPtr(w, 0), &value);
    EXPECT_FALSE(IsWindowVisible(w));
}

// A window that takes the capture when its button is pressed and releases it on release.
std::vector<std::string> g_mouse; // "window message x,y"
HWND g_capturer = 0;

LRESULT MouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const char *name = message == WM_LBUTTONDOWN ? "down"
                       : message == WM_MOUSEMOVE ? "move"
                       : message == WM_LBUTTONUP ? "up"
                                                 : nullptr;
    if (!name)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Under capture the pointer can be left of or above the window. The casts to short turn such
    // coordinates back into negative numbers.
    g_mouse.push_back(std::string(hwnd == g_capturer ? "A " : "B ") + name + " " +
                      std::to_string((short)LOWORD(lParam)) + "," +
                      std::to_string((short)HIWORD(lParam)));
    if (message == WM_LBUTTONDOWN)
        SetCapture(hwnd);
    if (message == WM_LBUTTONUP)
        ReleaseCapture();
    return 0;
}

TEST_F(WindowTest, TheCaptureBringsAPressedButtonsMovesAndReleaseOverAnotherWindow) {
    RegisterOnce("TestMouse", MouseProc, (HBRUSH)(COLOR_BTNFACE + 1));
    // SetUp does not clear this log. Both windows share one procedure, so g_capturer must also be
    // set before the first mouse message, or the letters A and B would be wrong.
    g_mouse.clear();
    g_capturer = CreateWindow("TestMouse", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame, 0,
                              PlatformInstance(), nullptr);
    // This window starts at x 150, so its points 5,6 and 7,8 are 155,6 and 157,8 for the capturer
    // at 0,0. After the release, 9,9 arrives in this window's own coordinates.
    HWND other = CreateWindow("TestMouse", "", WS_CHILD | WS_VISIBLE, 150, 0, 100, 100, frame, 0,
                              PlatformInstance(), nullptr);
    TestPumpUntilIdle();
    TestMousePress(g_capturer, 10, 20);
    EXPECT_EQ(GetCapture(), g_capturer);
    TestMouseMove(other, 5, 6);    // over the other window: 155, 6 in the capturer's client
    TestMouseRelease(other, 7, 8); // released there: still the capturer's
    EXPECT_EQ(GetCapture(), 0u);
    TestMouseMove(other, 9, 9); // the capture is gone
    EXPECT_EQ(g_mouse, (std::vector<std::string>{"A down 10,20", "A move 155,6", "A up 157,8",
                                                 "B move 9,9"}));
}

// Accelerators match their keys with exactly the Shift, Ctrl and Alt they name, through the
// program's own loop.
struct AccelCase {
    const char *name;
    int key;
    int modifiers;
    UINT command; // 0: none
};
const AccelCase kAccels[] = {
    {"F5", Qt::Key_F5, 0, 1110},
    {"ShiftF5IsNotF5", Qt::Key_F5, Qt::ShiftModifier, 0},
    {"CtrlF5IsNotF5", Qt::Key_F5, Qt::ControlModifier, 0},
    {"AltF5IsNotF5", Qt::Key_F5, Qt::AltModifier, 0},
    {"ShiftF6", Qt::Key_F6, Qt::ShiftModifier, 1120},
    {"F6IsNotShiftF6", Qt::Key_F6, 0, 0},
    {"AltX", Qt::Key_X, Qt::AltModifier, 1104},
    {"XAloneIsNotAltX", Qt::Key_X, 0, 0},
};
void PrintTo(const AccelCase &c, std::ostream *os) {
    *os << c.name;
}
class Accelerators : public WindowTest, public testing::WithParamInterface<AccelCase> {};

TEST_P(Accelerators, MatchTheirModifiersExactly) {
    static constexpr ACCEL kKeys[] = {
        {FVIRTKEY, VK_F5, 1110}, {FVIRTKEY | FSHIFT, VK_F6, 1120}, {FALT, 'x', 1104}};
    RegisterAcceleratorResource("MODIFIERKEYS", kKeys);
    HACCEL keys = LoadAccelerators(PlatformInstance(), "MODIFIERKEYS");
    const AccelCase &c = GetParam();
    TestKey(frame, c.key, c.modifiers);
    // The quit is posted after the key, so the loop handles the key and then ends by itself. For
    // F5 the command opens the dialog with no hook to answer it, and this same quit is what ends
    // the dialog before the program's loop.
    PostQuitMessage(0);
    TestRunProgramLoop(frame, keys);
    std::vector<WPARAM> commands;
    for (const MSG &m : g_commands)
        commands.push_back(m.wParam);
    // A command of 0 stands for an empty list, so a row that must not match also fails if some
    // other command appears.
    EXPECT_EQ(commands, c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
}
INSTANTIATE_TEST_SUITE_P(Keys, Accelerators, testing::ValuesIn(kAccels),
                         [](const auto &info) { return std::string(info.param.name); });

// F10, or Alt pressed and released alone, gives the menu bar the keyboard with its first menu
// highlighted and not yet open; Down then opens it. Alt with another key does not.
struct MenuKeyCase {
    const char *name;
    int key;
    int modifiers;
    bool activates;
};
const MenuKeyCase kMenuKeys[] = {
    {"F10", Qt::Key_F10, 0, true},
    {"AltAlone", Qt::Key_Alt, 0, true},
    {"AltAloneWithItsModifier", Qt::Key_Alt, Qt::AltModifier, true}, // as X gives it
    {"AltWithALetter", Qt::Key_Q, Qt::AltModifier, false},
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, false},
};
void PrintTo(const MenuKeyCase &c, std::ostream *os) {
    *os << c.name;
}
class MenuKeys : public WindowTest, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeys, GiveTheMenuBarTheKeyboardWithTheFirstMenuHighlighted) {
    static constexpr MENUITEMTEMPLATE kMenu[] = {
        {MF_POPUP, 0, "&File"}, {MF_STRING, 1101, "&Open...\tF3"}, {MF_END, 0, nullptr},
        {MF_POPUP, 0, "&Help"}, {MF_STRING, 1170, "&Index"},       {MF_END, 0, nullptr},
        {MF_END, 0, nullptr}};
    RegisterMenuResource("KEYMENU", kMenu);
    SetMenu(frame, LoadMenu(PlatformInstance(), "KEYMENU"));
    TestPumpUntilIdle();
    auto *main = qobject_cast<QMainWindow *>(TestOuterWidget(frame));
    QMenuBar *bar = main->menuBar();
    QAction *file = bar->actions().value(0);
    ASSERT_NE(file, nullptr);
    const MenuKeyCase &c = GetParam();
    // The menu bar must take the keyboard from the frame, so the frame is given the focus first.
    SetFocus(frame);
    TestKey(frame, c.key, c.modifiers);
    PostQuitMessage(0);
    TestRunProgramLoop(frame, 0);
    // The rows that must not activate end here; pressing Down would mean nothing without a
    // highlighted menu.
    if (!c.activates) {
        EXPECT_EQ(bar->activeAction(), nullptr);
        return;
    }
    EXPECT_EQ(bar->activeAction(), file) << "the first menu highlighted";
    EXPECT_FALSE(file->menu()->isVisible()) << "and not yet open";
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The first quit was used up by the loop above, so this run needs its own or it would not end.
    PostQuitMessage(0);
    TestRunProgramLoop(frame, 0);
    EXPECT_TRUE(file->menu()->isVisible()) << "Down opens it";
    // The open popup is closed and the queue drained before TearDown destroys the frame that owns
    // the menu.
    file->menu()->hide();
    TestPumpUntilIdle();
}
INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, testing::ValuesIn(kMenuKeys),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Start-up leaves numbers in the C form, so amounts keep their decimal point under any locale.
TEST(Startup, NumbersKeepThePointUnderACommaLocale) {
    // LOCPATH tells the C library where to look for locales. It is set for the one setlocale call
    // and removed at once, whether or not the locale was found.
    setenv("LOCPATH", TWK_LOCALE_DIR, 1);
    // A null result means the locale is missing, and the decimal point is checked as well, since a
    // locale without a comma would let the test pass without proving anything.
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                 std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    unsetenv("LOCPATH");
    if (!comma) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma in " TWK_LOCALE_DIR;
    }
    int argc = 1;
    char name[] = "twk_platform_tests";
    char *argv[] = {name, nullptr};
    PlatformStartup(argc, argv);
    // With the comma still in force, 409.75 would print as "409,75" and strtod would stop at the
    // point in "12.5" and give 12.
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 409.75);
    double value = std::strtod("12.5", nullptr);
    // Both results are taken before this line, under the locale that PlatformStartup left. Going
    // back to "C" ahead of the checks keeps the comma locale out of later tests in the same
    // process.
    std::setlocale(LC_ALL, "C");
    EXPECT_STREQ(text, "409.75");
    EXPECT_DOUBLE_EQ(value, 12.5);
}
