// Tests of an MDI child as a user meets it. Its system menu: Alt and minus opens it on the
// active child with the older items, enabled as the child's state allows; its items chosen with
// the keyboard or the mouse restore, move, size, minimise, maximise, close and pass to the next
// child; no key closes or switches a child unless the program's accelerator table names it.
// Minimised, it is its class's icon (or its own picture, small) with its caption under it along
// the bottom of the client, restored by a double click or Enter. Maximised, its system-menu box
// and its restore button stand on the frame's menu bar and its title in the frame's caption.
#include "platform/TESTSUPPORT.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The tests drive a real frame, MDI client and two children built afresh by SetUp: they send keys
// and clicks, let the message loop drain with Run, and only then look at window state, geometry or
// grabbed pixels. Parameterised suites derive from the same fixture and read their cases from
// tables. This handle and g_commands sit at file scope because FrameProc is a plain function and
// has no fixture to ask; SetUp sets the one and empties the other before a test body runs.
HWND g_client = 0;
std::vector<WPARAM> g_commands; // WM_COMMAND the frame got

// Notes a command and still passes it on, so recording does not change what the frame does by
// default. DefFrameProc needs the client's handle besides the frame's, which is why g_client
// exists.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

// Adds nothing to the default processing, so what the tests see of a child is the platform's doing
// and not this procedure's.
LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// Called for the same names in every SetUp, so the first registration of a name is the one that
// stands. The default background is a system colour index plus one, the Win32 way of passing a
// colour where a brush is expected while keeping 0 for no brush.
void RegisterOnce(const char *name, WindowProcedure proc, HICON icon = 0,
                  HBRUSH background = (HBRUSH)(COLOR_WINDOW + 1)) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc); // a second registration is refused, which is fine here
}

// A 32 by 32 icon: green, with a magenta square of 8 in its middle.
const char *const *IconXpm() {
    // Both vectors are static because the returned pointers lead into them: xpm holds the
    // addresses, lines owns the text. They are filled once and must not be changed afterwards.
    static std::vector<std::string> lines;
    static std::vector<const char *> xpm;
    if (xpm.empty()) {
        // The XPM header: width, height, number of colours, characters per pixel.
        lines.push_back("32 32 2 1");
        lines.push_back("g c #00FF00");
        lines.push_back("m c #FF00FF");
        for (int y = 0; y < 32; y++) {
            std::string row(32, 'g');
            // Rows 12 to 19 get magenta in columns 12 to 19, so 12 + 8 + 12 = 32. That makes 64
            // magenta pixels and 960 green ones, which the test of the minimised child counts
            // exactly.
            if (y >= 12 && y < 20)
                row.replace(12, 8, 8, 'm');
            lines.push_back(row);
        }
        // Addresses are taken only when lines is complete. Done in the loop above, a growing
        // vector would move its strings and leave earlier pointers dangling.
        for (const std::string &line : lines)
            xpm.push_back(line.c_str());
    }
    return xpm.data();
}

enum class State { Normal, Minimized, Maximized };

// Whatever is neither iconic nor zoomed counts as Normal. It does not ask whether the window
// exists, so tests that care check IsWindow as well.
State StateOf(HWND child) {
    return IsIconic(child) ? State::Minimized : IsZoomed(child) ? State::Maximized : State::Normal;
}

// Builds a 640 by 480 frame with a client filling it and two overlapping children, of which second
// is active because it was created last. Test bodies rely on that starting point.
class MdiChildTest : public testing::Test {
  protected:
    void SetUp() override {
        g_commands.clear();
        RegisterOnce("MdiTestFrame", FrameProc);
        // The icon has to be registered under its name before LoadIcon asks for it in the next
        // registration.
        RegisterIconResource("MDITESTICON", IconXpm());
        RegisterOnce("MdiTestChild", ChildProc, LoadIcon(PlatformInstance(), "MDITESTICON"));
        // A class without an icon, as the charts are, on a background of its own.
        RegisterOnce("MdiTestChart", ChildProc, 0, CreateSolidBrush(RGB(255, 0, 0)));
        frame = CreateWindow("MdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                             480, 0, 0, PlatformInstance(), nullptr);
        // No Window menu to list the children in, and child identifiers counted from 1000.
        CLIENTCREATESTRUCT ccs{0, 1000};
        // Created without a size, since the frame's client area is measured only afterwards;
        // MoveWindow then makes it fill that area.
        g_client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                0, 0, frame, (HMENU)1, PlatformInstance(), &ccs);
        RECT r;
        GetClientRect(frame, &r);
        MoveWindow(g_client, 0, 0, r.right, r.bottom, TRUE);
        first = Child("First", 10);
        second = Child("Second", 60);
        TestPumpUntilIdle();
        // A fatal failure here makes googletest skip the test body, so no test runs with the wrong
        // child active.
        ASSERT_EQ(Active(), second);
    }
    // A test that stops at a failed ASSERT may leave its menu open. It is closed first, so that
    // the popup does not catch the next test's keys. Destroying the frame takes the client and the
    // children with it.
    void TearDown() override {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }

    // Goes through WM_MDICREATE, the way a program makes an MDI child, so the client knows of it
    // and activates it. The one number serves as both x and y: 60 gives a child of 240 by 160 at
    // (60, 60).
    HWND Child(const char *title, int at, const char *className = "MdiTestChild") {
        MDICREATESTRUCT mcs{className, title, PlatformInstance(), at, at, 240, 160, 0, 0};
        return (HWND)SendMessage(g_client, WM_MDICREATE, 0, (LPARAM)&mcs);
    }
    // The answer packs two things, as in the 16-bit convention: the active child in the low word
    // and whether it is maximised in the high word. Only the child is wanted.
    static HWND Active() { return LOWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)); }
    // Without a table no key becomes a command, so a key test that calls Run() sees only what the
    // platform does with the key itself.
    void Run(HACCEL table = 0) { TestRunLoopUntilIdle(frame, table); }
    // Minimises or maximises the child as the program would.
    void Bring(HWND child, State state) {
        // Normal asks for nothing, so it suits a child that is already normal. Called with Normal
        // on a maximised child, it would fail the check below rather than restore it.
        if (state != State::Normal)
            ShowWindow(child, state == State::Minimized ? SW_MINIMIZE : SW_SHOWMAXIMIZED);
        Run();
        ASSERT_EQ(StateOf(child), state);
    }

    // Alt and minus, as a user types it, where the keyboard is: on the child (or in it). Answers
    // the menu it opened.
    QMenu *OpenSystemMenu(HWND child) {
        QWidget *focus = QApplication::focusWidget();
        // An EXPECT and not an ASSERT, because googletest's fatal checks return without a value
        // and this method has to return one. The null check that follows does the stopping.
        EXPECT_TRUE(focus && TestWindowOf(focus) && (TestWindowOf(focus) == child ||
                                                     IsChild(child, TestWindowOf(focus))))
            << "the keyboard is not on the child";
        if (!focus)
            return nullptr;
        QTest::keyClick(focus, Qt::Key_Minus, Qt::AltModifier);
        Run();
        // Null when nothing popped up or the popup is not a QMenu, so callers test the result
        // before using it.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    // Compares the whole text, with the ampersand of the mnemonic and the tab before the key name:
    // "Close" would not find "&Close\tCtrl+F4". A missing item is reported here, so callers need
    // only skip a null.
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

// The items without the separators. The order matters: EnabledCase lists its flags by the same
// index.
const char *const kItems[] = {"&Restore", "&Move",  "&Size",         "Mi&nimize",
                              "Ma&ximize", "&Close\tCtrl+F4", "Nex&t\tCtrl+F6"};

TEST_F(MdiChildTest, AltMinusOpensTheActiveChildsSystemMenuWithTheOlderItems) {
    QMenu *menu = OpenSystemMenu(second);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> shown;
    // Separators become "-", so one comparison covers the texts, their order and the grouping.
    for (QAction *a : menu->actions())
        shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize",
                                               "Ma&ximize", "-", "&Close\tCtrl+F4", "-",
                                               "Nex&t\tCtrl+F6"}));
    // The key names after the tab are text only. A real shortcut on an action would let Qt act on
    // Ctrl+F4 by itself, which the accelerator test below rules out.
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

// googletest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the structure.
void PrintTo(const EnabledCase &c, std::ostream *out) {
    *out << c.name;
}

// Read against kItems: a normal child cannot be restored; a minimised one cannot be sized or
// minimised; a maximised one cannot be moved, sized or maximised. Close and Next are enabled in
// all three rows.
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
    for (size_t i = 0; i < std::size(kItems); i++) {
        if (QAction *a = Item(menu, kItems[i])) {
            EXPECT_EQ(a->isEnabled(), c.enabled[i]) << kItems[i];
        }
    }
    // Closing the menu chooses nothing; it just leaves no popup behind for TearDown.
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(States, EnabledItems, testing::ValuesIn(kEnabled),
                         [](const auto &info) { return std::string(info.param.name); });

// One way of choosing an item: its mnemonic typed, or a click on it.
struct ChoiceCase {
    const char *name;
    State from;
    // Looked up only when the case is a click. For a key it tells the reader which item the
    // mnemonic belongs to.
    const char *item;
    int mnemonic; // 0: a click
    State to;
};

void PrintTo(const ChoiceCase &c, std::ostream *out) {
    *out << c.name;
}

// The key is the letter after the ampersand, so "Ma&ximize" takes X and "Mi&nimize" takes N.
// MinimizeByClick starts from a maximised child, so the step from one state straight to the other
// is covered too.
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
    // The click goes to the centre of the item's rectangle in the menu's own coordinates, so it
    // depends neither on the font nor on where the menu opened.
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
    // T is the mnemonic of "Nex&t". With two children, the next after second is first.
    QTest::keyClick(menu, Qt::Key_T);
    Run();
    EXPECT_EQ(Active(), first);
    // Also shows that the keyboard followed the activation, since OpenSystemMenu expects the focus
    // to be on first.
    menu = OpenSystemMenu(first);
    ASSERT_NE(menu, nullptr);
    QAction *close = Item(menu, "&Close\tCtrl+F4");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(close).center());
    Run();
    // Only the child whose menu was used may go; the other has to survive.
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
    // The tracks run one after another on the same child, so each starts where the last ended. An
    // arrow is a step of 8 pixels: two rights and a down give (16, 8). The second track goes left
    // and up to (8, 0), and Escape takes it back to (16, 8). The third leaves the top left corner
    // there and adds 8 to the width and 16 to the height.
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
        // The loop is drained after each key, so every step is carried out before the next key
        // arrives.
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
    // The table is loaded by now but not handed to Run, so even Ctrl+F4 must come to nothing in
    // this loop.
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
    // The whole wParam is compared, and exactly one command is expected: the four keys sent
    // earlier have added none. The child stays open because FrameProc merely records the command.
    EXPECT_EQ(g_commands, std::vector<WPARAM>{4242});
    EXPECT_TRUE(IsWindow(second));
}

// Minimises the child from its system menu, as a user would.
void MinimizeFromMenu(QMenu *menu) {
    // The menu comes straight from OpenSystemMenu and may be null. A failed ASSERT leaves only
    // this helper, so callers check IsIconic after their own Run.
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_N);
}

// Looks for one pixel of exactly this colour, so smoothed edges of letters or scaled pictures do
// no harm as long as some pixel is pure. The rectangle's bottom and right are inclusive in QRect,
// hence <=, and it has to lie within the image.
bool Has(const QImage &image, const QRect &where, QRgb colour) {
    for (int y = where.top(); y <= where.bottom(); y++)
        for (int x = where.left(); x <= where.right(); x++)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// A double click as a user's mouse makes it: a click, then the second press and its release.
void DoubleClick(QWidget *w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(MdiChildTest, AMinimisedChildIsItsClassIconWithItsCaptionUnderItAlongTheBottom) {
    QWidget *sub = TestOuterWidget(second);
    // Kept from before the minimising, to compare with the place the child returns to.
    const QRect normal = sub->geometry();
    MinimizeFromMenu(OpenSystemMenu(second));
    Run();
    ASSERT_TRUE(IsIconic(second));
    QWidget *area = sub->parentWidget();
    // QRect's bottom is the last row inside, so a child touching the end of an area 400 high has
    // its bottom at 399.
    EXPECT_EQ(sub->geometry().bottom(), area->height() - 1) << "at the bottom of the client";
    EXPECT_EQ(sub->x(), 0);
    EXPECT_LE(sub->width(), 80) << "an icon, not a title strip";
    EXPECT_GE(sub->height(), 48) << "room for the caption under the icon";
    // The class's icon: green, with a magenta square in its middle.
    QImage shown = sub->grab().toImage();
    // Where the icon should be: centred across and 2 pixels down. In a window 80 wide it would
    // start at x = 24.
    QRect place((sub->width() - 32) / 2, 2, 32, 32);
    int green = 0, magenta = 0;
    for (int y = place.top(); y <= place.bottom(); y++)
        for (int x = place.left(); x <= place.right(); x++) {
            // The same square as in IconXpm, moved to where the icon is drawn. Each pixel is
            // counted under the colour it ought to have, so an icon shifted by even one pixel
            // fails.
            bool middle = QRect(place.left() + 12, place.top() + 12, 8, 8).contains(x, y);
            QRgb wanted = middle ? qRgb(255, 0, 255) : qRgb(0, 255, 0);
            (middle ? magenta : green) += shown.pixel(x, y) == wanted;
        }
    EXPECT_EQ(green, 32 * 32 - 64) << "the class's icon, centred at the top";
    EXPECT_EQ(magenta, 64);
    // The icon ends at row 33, so from row 36 down only the caption is searched.
    QRect under(0, 36, sub->width(), sub->height() - 36);
    EXPECT_TRUE(Has(shown, under, qRgb(0, 0, 128))) << "the caption, on the active caption's blue";
    EXPECT_TRUE(Has(shown, under, qRgb(255, 255, 255))) << "in its white letters";
    EXPECT_EQ(Active(), second);

    // A second icon stands beside the first, and the children come back where they were.
    ShowWindow(first, SW_MINIMIZE);
    Run();
    QWidget *other = TestOuterWidget(first);
    EXPECT_FALSE(other->geometry().intersects(sub->geometry()));
    EXPECT_EQ(other->geometry().bottom(), area->height() - 1);
    DoubleClick(sub, sub->rect().center());
    Run();
    EXPECT_FALSE(IsIconic(second));
    EXPECT_EQ(sub->geometry(), normal);
    EXPECT_EQ(Active(), second);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && TestWindowOf(focus) == second) << "the restored child has the keyboard";
}

TEST_F(MdiChildTest, EnterOnTheActiveIconRestoresIt) {
    MinimizeFromMenu(OpenSystemMenu(second));
    Run();
    ASSERT_TRUE(IsIconic(second));
    QWidget *focus = QApplication::focusWidget();
    // Enter is sent to whatever has the focus, so the test first makes sure that this is the icon.
    ASSERT_TRUE(focus && TestWindowOf(focus) == second) << "the icon has the keyboard";
    QTest::keyClick(focus, Qt::Key_Return);
    Run();
    EXPECT_FALSE(IsIconic(second));
    EXPECT_EQ(Active(), second);
}

TEST_F(MdiChildTest, AChildWhoseClassHasNoIconShowsItsOwnPictureSmall) {
    HWND chart = Child("Pie Chart", 100, "MdiTestChart");
    Run();
    ASSERT_EQ(Active(), chart);
    MinimizeFromMenu(OpenSystemMenu(chart));
    Run();
    ASSERT_TRUE(IsIconic(chart));
    QWidget *sub = TestOuterWidget(chart);
    QImage shown = sub->grab().toImage();
    // The same place as a class icon takes, now holding a reduced picture of the window. The chart
    // class paints its background pure red, which is what is searched for.
    QRect icon((sub->width() - 32) / 2, 2, 32, 32);
    EXPECT_TRUE(Has(shown, icon, qRgb(255, 0, 0))) << "the window's red, made small";
}

TEST_F(MdiChildTest, AMaximisedChildPutsItsBoxesOnTheMenuBarAndItsTitleInTheFramesCaption) {
    static constexpr MENUITEMTEMPLATE kMenu[] = {
        {MF_POPUP, 0, "&File"}, {MF_STRING, 1, "&Open"}, {MF_END, 0, nullptr},
        {MF_END, 0, nullptr}};
    RegisterMenuResource("MDITESTMENU", kMenu);
    // The menu is set before the child is maximised, because the boxes are looked for on this menu
    // bar.
    SetMenu(frame, LoadMenu(PlatformInstance(), "MDITESTMENU"));
    // Created last and therefore active, which OpenSystemMenu needs.
    HWND chart = Child("Pie Chart", 100, "MdiTestChart");
    Run();
    auto *main = TestOuterWidget(frame)->window();
    auto *bar = main->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QWidget *sub = TestOuterWidget(chart);
    const QRect normal = sub->geometry();
    QTest::keyClick(OpenSystemMenu(chart), Qt::Key_X);
    Run();
    ASSERT_TRUE(IsZoomed(chart));
    RECT client;
    GetClientRect(chart, &client);
    QWidget *area = sub->parentWidget();
    EXPECT_EQ(QSize(client.right, client.bottom), area->size())
        << "the child fills the client, without a caption or frame of its own";
    EXPECT_EQ(main->windowTitle().toStdString(), "Frame - [Pie Chart]");
    QWidget *box = bar->cornerWidget(Qt::TopLeftCorner);
    QWidget *restore = bar->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_TRUE(restore && restore->isVisible());
    // The older boxes: the grey system-menu box with its white bar, one restore button.
    QImage boxLook = box->grab().toImage();
    EXPECT_TRUE(Has(boxLook, boxLook.rect(), qRgb(192, 192, 192)));
    EXPECT_TRUE(Has(boxLook, boxLook.rect(), qRgb(255, 255, 255)));
    EXPECT_TRUE(Has(boxLook, boxLook.rect(), qRgb(0, 0, 0)));
    // A button no wider than two boxes leaves no room for a whole row of minimise, restore and
    // close buttons.
    EXPECT_LE(restore->width(), 2 * box->width()) << "a restore button alone";
    // Both positions are in the bar's coordinates: the box stands left of the first menu, the
    // restore button in the right half.
    EXPECT_LT(box->mapTo(bar, QPoint(0, 0)).x(), bar->actionGeometry(bar->actions()[0]).x());
    EXPECT_GT(restore->mapTo(bar, QPoint(0, 0)).x(), bar->width() / 2);

    // The box opens the child's system menu; its Restore brings the child back.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *restoreItem = Item(menu, "&Restore");
    ASSERT_TRUE(restoreItem && restoreItem->isEnabled());
    QTest::keyClick(menu, Qt::Key_R);
    Run();
    EXPECT_FALSE(IsZoomed(chart));
    EXPECT_EQ(sub->geometry(), normal);
    EXPECT_EQ(main->windowTitle().toStdString(), "Frame");
    // The corner may be empty or hold a hidden widget; either counts as the box being gone.
    EXPECT_FALSE(bar->cornerWidget(Qt::TopLeftCorner) && bar->cornerWidget(Qt::TopLeftCorner)->isVisible());

    // The restore button does it too.
    ShowWindow(chart, SW_SHOWMAXIMIZED);
    Run();
    // Fetched again, since the widget found during the first maximising need not be the one in the
    // corner now.
    restore = bar->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(restore && restore->isVisible());
    QTest::mouseClick(restore, Qt::LeftButton, Qt::NoModifier, restore->rect().center());
    Run();
    EXPECT_FALSE(IsZoomed(chart));
    EXPECT_FALSE(bar->cornerWidget(Qt::TopRightCorner) && bar->cornerWidget(Qt::TopRightCorner)->isVisible());
}

// The caption and the frame as the mouse finds them on a child in its normal state.
struct MouseCase {
    const char *name;
    void (*act)(QWidget *caption, QWidget *frame);
    // Judges the outcome from the child and its outer geometry before and after; cases about state
    // ignore the rectangles.
    bool (*ok)(HWND child, const QRect &before, const QRect &after);
};

void PrintTo(const MouseCase &c, std::ostream *out) {
    *out << c.name;
}

QPoint OnCaption(QWidget *caption, int fromRight) { // fromRight < 0: from the left
    // The boxes are taken to be as wide as the caption is high. With a height of 20, the rightmost
    // box has its centre 10 from the right, the next one 30, and the menu box, passed as -10, lies
    // 10 from the left.
    int h = caption->height();
    return QPoint(fromRight < 0 ? -fromRight : caption->width() - fromRight, h / 2);
}

// One move only: a test's positions are in the widget's coordinates, and the widget moves.
void Drag(QWidget *w, QPoint from, QPoint by) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, from + by);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + by);
}

const MouseCase kMouse[] = {
    {"MinimizeButton",
     [](QWidget *c, QWidget *) {
         QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, OnCaption(c, c->height() * 3 / 2));
     },
     [](HWND child, const QRect &, const QRect &) { return IsIconic(child) != 0; }},
    {"MaximizeButton",
     [](QWidget *c, QWidget *) {
         QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, OnCaption(c, c->height() / 2));
     },
     [](HWND child, const QRect &, const QRect &) { return IsZoomed(child) != 0; }},
    {"TitleDoubleClick", [](QWidget *c, QWidget *) { DoubleClick(c, c->rect().center()); },
     [](HWND child, const QRect &, const QRect &) { return IsZoomed(child) != 0; }},
    {"MenuBoxDoubleClick",
     [](QWidget *c, QWidget *) { DoubleClick(c, OnCaption(c, -c->height() / 2)); },
     [](HWND child, const QRect &, const QRect &) { return !IsWindow(child); }},
    {"MenuBoxPress",
     [](QWidget *c, QWidget *) {
         // A press without a release: the menu has to open as the button goes down.
         QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, OnCaption(c, -c->height() / 2));
     },
     [](HWND child, const QRect &, const QRect &) {
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         bool ok = menu && !menu->actions().isEmpty() &&
                   menu->actions()[0]->text() == "&Restore" && IsWindow(child);
         // The menu is closed here because the test itself knows nothing of it.
         if (menu)
             menu->close();
         return ok;
     }},
    {"TitleDrag", [](QWidget *c, QWidget *) { Drag(c, c->rect().center(), QPoint(30, 20)); },
     [](HWND, const QRect &before, const QRect &after) {
         return after == before.translated(30, 20);
     }},
    {"CornerDrag",
     [](QWidget *, QWidget *f) {
         // Two pixels in from the corner, so the press lands on the sizing frame and not on the
         // child's contents.
         Drag(f, QPoint(f->width() - 2, f->height() - 2), QPoint(25, 15));
     },
     [](HWND, const QRect &before, const QRect &after) {
         return after == QRect(before.topLeft(), before.size() + QSize(25, 15));
     }},
    {"LeftBorderDrag",
     [](QWidget *, QWidget *f) { Drag(f, QPoint(1, f->height() / 2), QPoint(-20, 40)); },
     [](HWND, const QRect &before, const QRect &after) {
         // Only the left edge follows: 20 to the left makes the child 20 wider with its right edge
         // in place, and the 40 downwards counts for nothing.
         return after == before.adjusted(-20, 0, 0, 0);
     }},
};

class CaptionMouse : public MdiChildTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(CaptionMouse, DoesWhatTheOlderCaptionAndFrameDid) {
    const MouseCase &c = GetParam();
    QWidget *sub = TestOuterWidget(second);
    // Found by its object name, so renaming that widget breaks every case of this suite.
    auto *caption = sub->findChild<QWidget *>("twkChildCaption");
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->isVisible());
    const QRect before = sub->geometry();
    c.act(caption, caption->parentWidget());
    Run();
    // After MenuBoxDoubleClick the child is expected to be gone, so an empty rectangle is passed
    // as the geometry after; that case's check does not look at it.
    EXPECT_TRUE(c.ok(second, before, IsWindow(second) ? sub->geometry() : QRect()))
        << "now " << sub->geometry().x() << "," << sub->geometry().y() << " "
        << sub->geometry().width() << "x" << sub->geometry().height();
}

INSTANTIATE_TEST_SUITE_P(Mouse, CaptionMouse, testing::ValuesIn(kMouse),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
