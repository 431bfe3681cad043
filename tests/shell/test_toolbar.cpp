// Tests of the toolbar: the program's twelve buttons and their commands, the press / move out /
// move in / release handling with real mouse events, toggles, disabled buttons, the state
// messages, the button operations, the bevels of Create3DEffect and the GDI objects of a paint.
#include "platform/TESTSUPPORT.h"
#include "resources/RESOURCES.h"
#include "shell/GLOBAL.h"
#include "shell/WTOOLBAR.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A picture as drawn, to compare what a button shows with: each bitmap resource is the XPM
// file of its name in the program's resources.
QImage PictureOf(const char *name) {
    // The path is built from __FILE__, so the pictures are read from the source tree at the place
    // it had when this was compiled. Everything after the last '/' is cut off, then the way up is
    // added: for TWK_C_DEP_UP that gives the test's folder plus
    // "../../resources/bitmaps/TWK_C_DEP_UP.xpm". A picture that can't be read is reported with
    // its path, but the test goes on with a null image.
    std::string path(__FILE__);
    path.erase(path.find_last_of('/') + 1);
    path += std::string("../../resources/bitmaps/") + name + ".xpm";
    const QImage picture(QString::fromStdString(path));
    EXPECT_FALSE(picture.isNull()) << path;
    // Equality of two QImages takes in size and format as well as pixels, so this and Shown must
    // convert to the same format or no comparison would hold.
    return picture.convertToFormat(QImage::Format_RGB32);
}

// What a window shows now, as the user would see it.
QImage Shown(HWND hwnd) {
    // grab() renders the widget for this call. A matching picture therefore shows what the button
    // would draw now, not that it has already repainted itself; the paint-counting test below
    // covers that.
    return TestWidget(hwnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compared with the results of QImage::pixel, which include the alpha byte. qRgb sets it to 255,
// as an RGB32 image reports it, so whole values can be compared.
const QRgb kFace = qRgb(192, 192, 192);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Both message words are kept as received, so a test can check the id and the packed window handle
// separately.
struct Command {
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by the frame procedure and the tests. SetUp empties it; a test that loops over cases and
// counts commands per case has to empty it again itself.
std::vector<Command> g_commands;

// Stands in for the frame: it only records the commands it receives.
LRESULT TestFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Toolbar commands end here with 0. Other messages need the default handling for the frame to
    // work as a window.
    if (message == WM_COMMAND) {
        g_commands.push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window class outlasts the test that registered it, so the name is looked up first and a second
// call with it does nothing. The ASSERT leaves this helper, not the test that called it.
void RegisterTestClass(const char *name, WindowProcedure proc) {
    WNDCLASS existing;
    if (GetClassInfo(PlatformInstance(), name, &existing))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = PlatformInstance();
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // The Win32 way to give a system colour as a class background: the colour index plus one, cast
    // to a brush handle, so that no brush has to be made or deleted.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
}

// Each test gets its own frame and ends with a check that no window and no extra GDI object is
// left. The button table tbar1 is global and outlives the fixture, which is why MakeProgramToolbar
// resets it.
class ToolbarTest : public ::testing::Test {
  protected:
    // Runs once, before the first test. The resources and the frame's class stay registered for
    // the whole suite; the frame itself is made anew in SetUp.
    static void SetUpTestSuite() {
        TestStartup();
        FRegisterResources();
        RegisterTestClass("Toolbar Test Frame", TestFrameProc);
    }

    void SetUp() override {
        g_commands.clear();
        // Counted before the frame exists, so that TearDown, which counts after everything is
        // closed, compares like with like.
        liveObjects = GdiLiveObjectCount();
        frame = CreateWindow("Toolbar Test Frame", "toolbar test", WS_OVERLAPPEDWINDOW, 0, 0, 700,
                             200, 0, 0, PlatformInstance(), nullptr);
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_NE(frame, 0);
        ShowWindow(frame, SW_SHOWNORMAL);
        g_hWnd = frame;
    }

    void TearDown() override {
        // The order matters: close the windows, let the pending messages run out, then count.
        // Counting earlier could include windows or objects whose release is still waiting in the
        // queue.
        TestCloseAll();
        TestPumpUntilIdle();
        EXPECT_EQ(TestWindowCount(), 0);
        EXPECT_EQ(GdiLiveObjectCount(), liveObjects);
    }

    // The program's own toolbar, as the frame makes it.
    HWND MakeProgramToolbar() {
        // The toolbar works directly on tbar1, so states left by an earlier test would show in the
        // new one. The reset has to come before the creation because it also sets the window
        // handles to 0.
        FResetToolbarTable();
        HWND toolbar = CreateToolbar(frame, 0, 0, 640, 37, 3, 42, TOOLBAR_BUTTONS,
                                     PlatformInstance(), tbar1, "X_Cursor");
        // Lets the first paints finish, so that tests which count paints or objects start from a
        // quiet toolbar.
        TestPumpUntilIdle();
        return toolbar;
    }

    // The null third argument means that no copy of the descriptor is wanted. The id looked up is
    // the one in the descriptor, which ModifyToolbarButton can change, not the control id of the
    // window.
    HWND Button(HWND toolbar, int id) { return GetToolbarButton(toolbar, id, nullptr); }

    int liveObjects = 0;
    HWND frame = 0;
};

// Button commands carry the button's id and its window in the low word of lParam.
void ExpectCommands(const std::vector<Command> &expected) {
    // Must be fatal: with fewer commands than expected, the loop would index past the end of
    // g_commands. It ends this helper and not the calling test.
    ASSERT_EQ(g_commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_commands[i].wParam, expected[i].wParam) << "command " << i;
        EXPECT_EQ(g_commands[i].lParam, expected[i].lParam) << "command " << i;
    }
}

// Takes the handle from the descriptor, so call it after CreateToolbar has filled in hwnd. The
// high word of lParam is 0. Button 5, for instance, gives wParam 5 and its own window in the low
// word.
Command CommandOf(const TOOLBARICON &icon) {
    return {static_cast<WPARAM>(icon.id), MAKELPARAM(icon.hwnd, 0)};
}

// Twelve buttons of 50 pixels cover x 0..599 of a toolbar 640 wide, and their height of 35 leaves
// the two lowest of its 37 rows free. The tests that click beside or below the buttons, and those
// that read the bevel, depend on this layout.
TEST_F(ToolbarTest, ProgramTableHasTwelveUpPushButtonsEdgeToEdge) {
    const HWND toolbar = MakeProgramToolbar();
    ASSERT_NE(toolbar, 0);
    RECT client;
    GetClientRect(toolbar, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 37);
    EXPECT_EQ(GetDlgCtrlID(toolbar), 42);
    EXPECT_EQ(GetParent(toolbar), frame);
    char name[32];
    GetClassName(toolbar, name, sizeof name);
    EXPECT_STREQ(name, "Toolbar");

    RECT toolbarRect;
    GetWindowRect(toolbar, &toolbarRect);
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        SCOPED_TRACE(i + 1);
        const TOOLBARICON &icon = tbar1[i];
        EXPECT_EQ(icon.id, i + 1);
        EXPECT_EQ(icon.x, 50 * i);
        EXPECT_EQ(icon.state, TBS_UP);
        EXPECT_EQ(icon.cycle, 1);
        EXPECT_EQ(icon.disabled, nullptr);
        // A held button looks the same as one that is down. Tests of a press can therefore compare
        // with the _DOWN picture.
        EXPECT_STREQ(icon.pressing, icon.depressed);
        // Fatal, because the calls that follow all use this handle.
        ASSERT_NE(icon.hwnd, 0);
        EXPECT_EQ(Button(toolbar, i + 1), icon.hwnd);
        EXPECT_EQ(GetParent(icon.hwnd), toolbar);
        EXPECT_EQ(GetDlgCtrlID(icon.hwnd), i + 1);
        GetClassName(icon.hwnd, name, sizeof name);
        EXPECT_STREQ(name, "Toolbar Button");
        RECT rect;
        GetWindowRect(icon.hwnd, &rect);
        // Window rectangles are in screen coordinates, so the toolbar's own corner is subtracted
        // to get the place of the button inside it.
        EXPECT_EQ(rect.left - toolbarRect.left, 50 * i);
        EXPECT_EQ(rect.top - toolbarRect.top, 0);
        EXPECT_EQ(rect.right - rect.left, 50);
        EXPECT_EQ(rect.bottom - rect.top, 35);
        EXPECT_TRUE(Shown(icon.hwnd) == PictureOf(icon.undepressed));
    }
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(PlatformInstance(), "Toolbar", &wc));
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_EQ(wc.hbrBackground, (HBRUSH)16);
    ASSERT_TRUE(GetClassInfo(PlatformInstance(), "Toolbar Button", &wc));
    EXPECT_EQ(wc.cbWndExtra, 2);

    // For review by eye: TWK_GRAB_DIR=/some/dir keeps a picture of the toolbar there.
    if (const char *dir = std::getenv("TWK_GRAB_DIR")) {
        EXPECT_TRUE(TestGrab(toolbar, std::string(dir) + "/toolbar.png"));
        // The first button is held while the second picture is taken, so that one image shows
        // pressed, down, greyed and disabled together. The release afterwards ends the press. This
        // block changes states, so it has to stay behind the checks above.
        TestMousePress(tbar1[0].hwnd, 10, 10);
        SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(2, 0));
        SendMessage(toolbar, TB_SETSTATE, TBS_GRAYED, MAKELPARAM(3, 0));
        EnableToolbarButton(toolbar, 4, FALSE);
        EXPECT_TRUE(TestGrab(toolbar, std::string(dir) + "/toolbar-states.png"));
        TestMouseRelease(tbar1[0].hwnd, 10, 10);
    }
}

TEST_F(ToolbarTest, EachButtonSendsItsIdOnAClick) {
    const HWND toolbar = MakeProgramToolbar();
    std::vector<Command> expected;
    for (int id = 1; id <= TOOLBAR_BUTTONS; ++id) {
        TestClick(Button(toolbar, id));
        expected.push_back(CommandOf(tbar1[id - 1]));
    }
    // Compares the order as well as the contents: twelve clicks must give twelve commands, ids 1
    // to 12 in turn.
    ExpectCommands(expected);
    for (const TOOLBARICON &icon : tbar1)
        EXPECT_EQ(icon.state, TBS_UP) << icon.id;
}

TEST_F(ToolbarTest, PressMoveOutMoveInReleaseSendsOnceOnRelease) {
    const HWND toolbar = MakeProgramToolbar();
    const TOOLBARICON &check = tbar1[0];
    const HWND button = Button(toolbar, 1);

    // The press alone changes the state, takes the mouse capture and shows the down picture. The
    // command comes with the release, which is why g_commands is still empty further down.
    TestMousePress(button, 25, 17);
    EXPECT_EQ(check.state, TBS_PRESSING);
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_C_CHK_DOWN"));

    // Coordinates are relative to the pressed button: x 75 lies 25 pixels into button 2. That
    // button must stay up, as the mouse belongs to the one that was pressed.
    TestMouseMove(button, 75, 17); // over the next button, still held
    EXPECT_EQ(check.state, TBS_UP);
    EXPECT_EQ(tbar1[1].state, TBS_UP);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_C_CHK_UP"));

    TestMouseMove(button, 49, 34); // the last pixel inside
    EXPECT_EQ(check.state, TBS_PRESSING);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_C_CHK_DOWN"));
    EXPECT_TRUE(g_commands.empty());

    TestMouseRelease(button, 49, 34);
    EXPECT_EQ(check.state, TBS_UP);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_C_CHK_UP"));
    ExpectCommands({CommandOf(check)});
}

TEST_F(ToolbarTest, PressAndReleaseOutsideSendsNothingAndLeavesItUp) {
    const HWND toolbar = MakeProgramToolbar();
    const HWND button = Button(toolbar, 4);
    struct Case {
        const char *name;
        int x, y;
    };
    // One pixel beyond each edge of a 50 by 35 button. Since x and y start at 0, x 50 and y 35 are
    // already outside, while (49, 34) in the test above is still inside.
    const Case outside[] = {{"left of it", -1, 10},
                            {"right of it", 50, 10},
                            {"above it", 10, -1},
                            {"below it", 10, 35}};
    // The same button serves for all four cases, so each must leave it up and the capture free for
    // the next. The empty command list at the end covers the four together.
    for (const Case &c : outside) {
        SCOPED_TRACE(c.name);
        TestMousePress(button, 10, 10);
        TestMouseMove(button, c.x, c.y);
        TestMouseRelease(button, c.x, c.y);
        EXPECT_EQ(tbar1[3].state, TBS_UP);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_TRUE(Shown(button) == PictureOf("TWK_C_MAC_UP"));
    }
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(ToolbarTest, PressOnTheFaceBesideOrBelowTheButtonsDoesNothing) {
    const HWND toolbar = MakeProgramToolbar();
    TestClick(toolbar, 620, 18); // beside the last button
    TestClick(toolbar, 300, 36); // below the buttons, on the bevel
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(GetCapture(), 0);
    for (const TOOLBARICON &icon : tbar1)
        EXPECT_EQ(icon.state, TBS_UP) << icon.id;
}

// The starting state of a button and the state expected after each of two clicks in a row.
struct CycleCase {
    const char *name;
    int16_t cycle;
    int16_t start;
    int16_t afterFirst;
    int16_t afterSecond;
};

// The cycle sets how a click changes the state. A cycle of 1 ends at up, and 2 alternates: up,
// down, up. With 0 or a negative cycle the state stays as it was. A greyed start lies outside both
// cycles tested with it and comes back to up first, so a greyed toggle needs a second click to go
// down. The command is sent on both clicks, even where the state does not change.
TEST_F(ToolbarTest, AClickStepsThroughTheCycleAndSendsEachTime) {
    const CycleCase cases[] = {
        {"push button", 1, TBS_UP, TBS_UP, TBS_UP},
        {"toggle from up", 2, TBS_UP, TBS_DOWN, TBS_UP},
        {"toggle from down", 2, TBS_DOWN, TBS_UP, TBS_DOWN},
        {"no cycle keeps down", 0, TBS_DOWN, TBS_DOWN, TBS_DOWN},
        {"negative cycle keeps up", -1, TBS_UP, TBS_UP, TBS_UP},
        {"greyed push button comes up", 1, TBS_GRAYED, TBS_UP, TBS_UP},
        {"greyed toggle goes up, then down", 2, TBS_GRAYED, TBS_UP, TBS_DOWN},
    };
    for (const CycleCase &c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        // The toolbar works on this very descriptor and not on a copy: the window handle and the
        // new states are read back from icon.
        TOOLBARICON icon =
            FToolbarButton(7, 0, "TWK_CR_CHRG_UP", "TWK_CR_CHG_DOWN", "TWK_S_SAV_UP");
        icon.cycle = c.cycle;
        icon.state = c.start;
        const HWND toolbar =
            CreateToolbar(frame, 0, 0, 100, 37, 3, 43, 1, PlatformInstance(), &icon, "X_Cursor");
        TestPumpUntilIdle();
        TestClick(icon.hwnd);
        EXPECT_EQ(icon.state, c.afterFirst);
        // A finished click also stores its result in oldstate, the state the button goes back to
        // after a later press is dragged off or a disable is undone.
        EXPECT_EQ(icon.oldstate, c.afterFirst);
        TestClick(icon.hwnd);
        EXPECT_EQ(icon.state, c.afterSecond);
        ExpectCommands({CommandOf(icon), CommandOf(icon)});
        // Destroyed while icon is still in scope, and before the next case puts another toolbar
        // with the same id in the same place.
        DestroyWindow(toolbar);
    }
}

TEST_F(ToolbarTest, AToggleShowsDownBetweenClicks) {
    TOOLBARICON icon = FToolbarButton(2, 0, "TWK_C_DEP_UP", "TWK_C_DEP_DOWN", nullptr);
    icon.cycle = 2;
    CreateToolbar(frame, 0, 0, 100, 37, 3, 43, 1, PlatformInstance(), &icon, nullptr);
    TestPumpUntilIdle();
    // With a cycle of 2 the release does not bring the button up again: the down picture has to
    // stay until the second click.
    TestClick(icon.hwnd);
    EXPECT_TRUE(Shown(icon.hwnd) == PictureOf("TWK_C_DEP_DOWN"));
    TestClick(icon.hwnd);
    EXPECT_TRUE(Shown(icon.hwnd) == PictureOf("TWK_C_DEP_UP"));
}

TEST_F(ToolbarTest, ADisabledButtonIgnoresTheMouseAndShowsTheToolbarCursor) {
    const HWND toolbar = MakeProgramToolbar();
    const HWND button = Button(toolbar, 5);
    TOOLBARICON &cash = tbar1[4];
    // Disabling stores the present state in oldstate, so that enabling can restore it.
    EnableToolbarButton(toolbar, 5, FALSE);
    EXPECT_EQ(cash.state, TBS_DISABLED);
    EXPECT_EQ(cash.oldstate, TBS_UP);
    // No disabled picture: the button shows only its class background.
    const QImage blank = Shown(button);
    // The ASSERT stops at the first wrong pixel; otherwise a wrong picture could report up to 1750
    // failures, one for each pixel of a 50 by 35 button.
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), kFace) << x << "," << y;

    TestClick(button);
    EXPECT_EQ(cash.state, TBS_DISABLED);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(g_commands.empty());

    const HCURSOR xcursor = LoadCursor(PlatformInstance(), "X_Cursor");
    ASSERT_NE(xcursor, 0);
    // SetCursor returns the cursor that was set before, so SetCursor(0) reads what the move has
    // just chosen. It also clears it, so the check on the next button can't pass or fail on a
    // leftover.
    TestMouseMove(button, 10, 10);
    EXPECT_EQ(SetCursor(0), xcursor);
    TestMouseMove(Button(toolbar, 6), 10, 10);
    EXPECT_EQ(SetCursor(0), LoadCursor(0, IDC_ARROW));

    EnableToolbarButton(toolbar, 5, TRUE);
    EXPECT_EQ(cash.state, TBS_UP);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_A_SPEND_UP"));
    TestClick(button);
    // One command in total: the click made while the button was disabled added nothing.
    ExpectCommands({CommandOf(cash)});
}

TEST_F(ToolbarTest, EnableAndDisableKeepTheStateToGoBackTo) {
    const HWND toolbar = MakeProgramToolbar();
    TOOLBARICON &dep = tbar1[1];
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, 2);
    // Down is set first so that the state to restore differs from the start-up one. If the second
    // disable saved the state again, oldstate would become disabled and enabling could no longer
    // bring back down.
    EnableToolbarButton(toolbar, 2, FALSE);
    EnableToolbarButton(toolbar, 2, FALSE); // already disabled: oldstate stays down
    EXPECT_EQ(dep.state, TBS_DISABLED);
    EXPECT_EQ(dep.oldstate, TBS_DOWN);
    EnableToolbarButton(toolbar, 2, TRUE);
    EXPECT_EQ(dep.state, TBS_DOWN);
    EnableToolbarButton(toolbar, 2, TRUE); // already enabled
    EXPECT_EQ(dep.state, TBS_DOWN);
    EXPECT_TRUE(Shown(dep.hwnd) == PictureOf("TWK_C_DEP_DOWN"));

    EnableToolbarButton(toolbar, 99, FALSE); // no such button
    // Having no negative state is taken here as the sign that the unknown id disabled no button.
    for (const TOOLBARICON &icon : tbar1)
        EXPECT_GE(icon.state, 0) << icon.id;
}

// The messages work in two forms. Sent to the toolbar, they find the button by the id in the low
// word of lParam; sent to a button's own window, they act on that button and need no id.
TEST_F(ToolbarTest, StateMessagesToTheToolbarReachTheButtonById) {
    const HWND toolbar = MakeProgramToolbar();
    TOOLBARICON &interest = tbar1[2];
    EXPECT_EQ(SendMessage(toolbar, TB_GETSTATE, 0, MAKELPARAM(3, 0)), TBS_UP);
    EXPECT_EQ(SendMessage(toolbar, TB_SETSTATE, TBS_GRAYED, MAKELPARAM(3, 0)), 0);
    EXPECT_EQ(interest.state, TBS_GRAYED);
    // Setting a state by message sets oldstate too, so it is also the state a dragged-off press
    // falls back to.
    EXPECT_EQ(interest.oldstate, TBS_GRAYED);
    EXPECT_TRUE(Shown(interest.hwnd) == PictureOf("TWK_C_INT_DOWN"));
    EXPECT_EQ(SendMessage(toolbar, TB_GETSTATE, 0, MAKELPARAM(3, 0)), TBS_GRAYED);

    // A negative state is answered as a negative number.
    SendMessage(toolbar, TB_SETSTATE, static_cast<WPARAM>(-1), MAKELPARAM(3, 0));
    // The sign has to survive on the way back: a 16-bit state widened without it would be answered
    // as 65535 instead of -1. Both forms of the message are checked.
    EXPECT_EQ(SendMessage(toolbar, TB_GETSTATE, 0, MAKELPARAM(3, 0)), -1);
    EXPECT_EQ(SendMessage(interest.hwnd, TB_GETSTATE, 0, 0), -1);

    // An id no button has is answered 0 and changes nothing.
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, 0);
    EXPECT_EQ(SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(13, 0)), 0);
    // MAKELPARAM(1, 1) is 65537 as a whole number. It reaches button 1 because the high word is
    // dropped.
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(1, 1)); // only the low word counts
    EXPECT_EQ(tbar1[0].state, TBS_DOWN);
    SendMessage(interest.hwnd, TB_SETSTATE, TBS_GRAYED, 0);
    EXPECT_EQ(SendMessage(toolbar, TB_GETSTATE, 0, MAKELPARAM(13, 0)), 0);
    EXPECT_EQ(SendMessage(toolbar, TB_GETSTATE, 0, MAKELPARAM(3, 0)), TBS_GRAYED);
    // Index 3 is button 4. The loop starts there because buttons 1 and 3 were set on purpose
    // above.
    for (int i = 3; i < TOOLBAR_BUTTONS; ++i)
        EXPECT_EQ(tbar1[i].state, TBS_UP) << i + 1;
}

// Greyed is a look, not a lock: the button can be pressed. Dragging off it goes back to greyed and
// not to up, because the message stored greyed in oldstate.
TEST_F(ToolbarTest, AGreyedButtonReactsLikeAnUpOne) {
    const HWND toolbar = MakeProgramToolbar();
    SendMessage(toolbar, TB_SETSTATE, TBS_GRAYED, MAKELPARAM(8, 0));
    const HWND button = Button(toolbar, 8);
    TestMousePress(button, 5, 5);
    EXPECT_EQ(tbar1[7].state, TBS_PRESSING);
    TestMouseMove(button, 60, 5);
    EXPECT_EQ(tbar1[7].state, TBS_GRAYED);
    TestMouseRelease(button, 60, 5);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(ToolbarTest, GetToolbarButtonCopiesTheDescriptor) {
    const HWND toolbar = MakeProgramToolbar();
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(10, 0));
    TOOLBARICON copy{};
    EXPECT_EQ(GetToolbarButton(toolbar, 10, &copy), tbar1[9].hwnd);
    EXPECT_EQ(copy.id, 10);
    // The x of the tenth button, 50 * 9.
    EXPECT_EQ(copy.x, 450);
    EXPECT_EQ(copy.state, TBS_DOWN);
    EXPECT_EQ(copy.oldstate, TBS_DOWN);
    EXPECT_EQ(copy.hwnd, tbar1[9].hwnd);
    EXPECT_STREQ(copy.undepressed, "TWK_S_SAV_UP");
    EXPECT_EQ(copy.grayed, nullptr);

    // A failed lookup returns 0 and must not write to the caller's descriptor; the odd values 77
    // and 7 would show it. Ids 0 and 13 lie just outside the valid 1 to 12.
    TOOLBARICON untouched = FToolbarButton(77, 7, "a", "b", "c");
    EXPECT_EQ(GetToolbarButton(toolbar, 0, &untouched), 0);
    EXPECT_EQ(GetToolbarButton(toolbar, 13, &untouched), 0);
    EXPECT_EQ(untouched.id, 77);
    EXPECT_EQ(untouched.x, 7);
}

// The replacement's id, x, state, cycle and pictures are taken over, while hwnd and oldstate keep
// the button's own values. The window is not moved and keeps its control id, so descriptor and
// window can differ afterwards.
TEST_F(ToolbarTest, ModifyToolbarButtonChangesTheDescriptorButNotTheWindow) {
    const HWND toolbar = MakeProgramToolbar();
    const HWND button = Button(toolbar, 1);
    // Gives the button an oldstate that differs from the replacement's, so that the check below
    // can tell which of the two was kept.
    SendMessage(button, TB_SETSTATE, TBS_GRAYED, 0); // oldstate 2
    TOOLBARICON replacement = FToolbarButton(77, 300, "TWK_S_SAV_UP", "TWK_S_SAV_DOWN", nullptr);
    // Another button's handle on purpose: if it were copied, the descriptor would point to the
    // wrong window.
    replacement.hwnd = Button(toolbar, 2);
    replacement.oldstate = TBS_DOWN;
    replacement.cycle = 2;
    ModifyToolbarButton(button, &replacement);

    const TOOLBARICON &icon = tbar1[0];
    EXPECT_EQ(icon.id, 77);
    EXPECT_EQ(icon.x, 300);
    EXPECT_EQ(icon.state, TBS_UP);
    EXPECT_EQ(icon.cycle, 2);
    EXPECT_STREQ(icon.undepressed, "TWK_S_SAV_UP");
    EXPECT_EQ(icon.hwnd, button);
    EXPECT_EQ(icon.oldstate, TBS_GRAYED);
    EXPECT_TRUE(Shown(button) == PictureOf("TWK_S_SAV_UP"));

    RECT toolbarRect, rect;
    GetWindowRect(toolbar, &toolbarRect);
    GetWindowRect(button, &rect);
    // The descriptor now says x 300 and id 77, yet the window is still at 0 with control id 1.
    EXPECT_EQ(rect.left - toolbarRect.left, 0);
    EXPECT_EQ(GetDlgCtrlID(button), 1);
    // Lookups and commands go by the id in the descriptor: 77 finds the button and 1 no longer
    // finds any.
    EXPECT_EQ(GetToolbarButton(toolbar, 77, nullptr), button);
    EXPECT_EQ(GetToolbarButton(toolbar, 1, nullptr), 0);
    TestClick(button);
    ExpectCommands({{77, MAKELPARAM(button, 0)}});
    EXPECT_EQ(icon.state, TBS_DOWN); // the new cycle 2 makes it a toggle
}

// Counts the paints of a button, which the test has subclassed.
int g_paints = 0;
// The button's own procedure, as returned by SetWindowProc. It must be set before a message
// reaches CountingButtonProc, which hands everything on to it.
WindowProcedure g_buttonProc = nullptr;
// Counts and then forwards the message, so the button behaves as it does without the subclass.
LRESULT CountingButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT)
        ++g_paints;
    return CallWindowProc(g_buttonProc, hwnd, message, wParam, lParam);
}

TEST_F(ToolbarTest, ChangesOfStateRepaintAtOnceAndOnlyThen) {
    const HWND toolbar = MakeProgramToolbar();
    const HWND button = Button(toolbar, 9);
    // Done after the toolbar has settled, so that the first paints are not counted.
    g_buttonProc = SetWindowProc(button, CountingButtonProc);
    // A copy taken while the button is up. By the time "modify" uses it the button is down, so
    // that step is a real change of state.
    TOOLBARICON modified = tbar1[8];
    // The steps form one sequence and each starts from the state the one before it left, so they
    // can't be reordered or dropped singly. For example, "move further out" expects no repaint
    // because the mouse was already outside at y 40, below the button's 35 rows.
    struct Step {
        const char *name;
        std::function<void()> act;
        bool repaints;
    };
    const Step steps[] = {
        {"press", [&] { TestMousePress(button, 5, 5); }, true},
        {"move within", [&] { TestMouseMove(button, 6, 6); }, false},
        {"move out", [&] { TestMouseMove(button, 5, 40); }, true},
        {"move further out", [&] { TestMouseMove(button, 5, 50); }, false},
        {"move in", [&] { TestMouseMove(button, 5, 5); }, true},
        {"release", [&] { TestMouseRelease(button, 5, 5); }, true},
        {"move, not held", [&] { TestMouseMove(button, 7, 7); }, false},
        {"disable", [&] { EnableToolbarButton(toolbar, 9, FALSE); }, true},
        {"disable again", [&] { EnableToolbarButton(toolbar, 9, FALSE); }, false},
        {"press while disabled", [&] { TestMousePress(button, 5, 5); }, false},
        {"release while disabled", [&] { TestMouseRelease(button, 5, 5); }, false},
        {"enable", [&] { EnableToolbarButton(toolbar, 9, TRUE); }, true},
        {"enable again", [&] { EnableToolbarButton(toolbar, 9, TRUE); }, false},
        {"set the same state", [&] { SendMessage(button, TB_SETSTATE, TBS_UP, 0); }, false},
        {"set another state", [&] { SendMessage(button, TB_SETSTATE, TBS_DOWN, 0); }, true},
        {"modify", [&] { ModifyToolbarButton(button, &modified); }, true},
    };
    for (const Step &step : steps) {
        const int before = g_paints;
        step.act();
        // Asks whether the step painted, not how often. The count is read directly after the step,
        // with no pumping in the loop, so a repaint that was merely queued would be missed and
        // fail the test.
        EXPECT_EQ(g_paints > before, step.repaints) << step.name;
    }
    // The whole sequence holds one complete click, the press and release at its start. The pair
    // made while the button was disabled sends nothing.
    ExpectCommands({CommandOf(tbar1[8])});
}

TEST_F(ToolbarTest, APaintReleasesEveryObjectItMade) {
    const HWND toolbar = MakeProgramToolbar();
    // Puts one button down, so that the paints below load both kinds of picture.
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(6, 0));
    // Counted after the toolbar is complete, so that objects it keeps for its lifetime are in both
    // numbers and just those left over by the paints would make a difference.
    const int before = GdiLiveObjectCount();
    // Invalidating and then updating forces the paint now; the buttons are windows of their own
    // and need the same done for each.
    InvalidateRect(toolbar, nullptr, TRUE);
    UpdateWindow(toolbar);
    for (const TOOLBARICON &icon : tbar1) {
        InvalidateRect(icon.hwnd, nullptr, TRUE);
        UpdateWindow(icon.hwnd);
    }
    TestPumpUntilIdle();
    EXPECT_EQ(GdiLiveObjectCount(), before);
    EXPECT_TRUE(Shown(tbar1[5].hwnd) == PictureOf("TWK_A_PIGGY_DOWN"));
}

TEST_F(ToolbarTest, TheFaceIsRaisedWithTheToolbarsThickness) {
    const HWND toolbar = MakeProgramToolbar();
    const QImage face = Shown(toolbar);
    // The strip beside the last button: x 600..639, y 0..36.
    EXPECT_EQ(face.pixel(639, 10), kBlack);
    // With a thickness of 3 the top reads: outline at y 0, white at 1 to 3, face from 4. The
    // bottom and right mirror this in shadow: outline at y 36 and x 639, bevel at 33 to 35 and 636
    // to 638. The first and last bevel pixels and the first face pixel are probed, so a bevel one
    // pixel too thick or too thin is caught.
    EXPECT_EQ(face.pixel(620, 0), kBlack);
    EXPECT_EQ(face.pixel(620, 36), kBlack);
    EXPECT_EQ(face.pixel(620, 1), kWhite);
    EXPECT_EQ(face.pixel(620, 3), kWhite);
    EXPECT_EQ(face.pixel(620, 4), kFace);
    EXPECT_EQ(face.pixel(638, 10), kShadow);
    EXPECT_EQ(face.pixel(636, 10), kShadow);
    EXPECT_EQ(face.pixel(635, 10), kFace);
    EXPECT_EQ(face.pixel(620, 35), kShadow);
    EXPECT_EQ(face.pixel(620, 33), kShadow);
    EXPECT_EQ(face.pixel(620, 32), kFace);
    // Below the buttons (y 35 and 36) the bottom bevel and outline show.
    EXPECT_EQ(face.pixel(300, 35), kShadow);
    EXPECT_EQ(face.pixel(300, 36), kBlack);
}

TEST_F(ToolbarTest, ResetPutsTheStartUpTableBack) {
    const HWND toolbar = MakeProgramToolbar();
    SendMessage(toolbar, TB_SETSTATE, TBS_DOWN, MAKELPARAM(1, 0));
    EnableToolbarButton(toolbar, 12, FALSE);
    DestroyWindow(toolbar);
    FResetToolbarTable();
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        // A comparison of bytes, so the picture names must be the same pointers as in the start-up
        // table, not merely equal text. It also covers the handles and states that the toolbar had
        // changed.
        EXPECT_EQ(std::memcmp(&tbar1[i], &kToolbarStartup[i], sizeof tbar1[i]), 0) << i + 1;
        EXPECT_EQ(tbar1[i].state, TBS_UP);
        EXPECT_EQ(tbar1[i].hwnd, 0);
    }
    // A second toolbar registers nothing new and works as the first did.
    const HWND again = MakeProgramToolbar();
    TestClick(Button(again, 12));
    ExpectCommands({CommandOf(tbar1[11])});
}

// Create3DEffect drawn on a memory DC, copied into a window and read back from it.
struct Bevel {
    int style;
    int thickness;
};
// Hands the case to BevelProc, which gets no other parameters. It is read at paint time, so it
// must be set before the window is created and left alone until the picture has been taken.
Bevel g_bevel;
constexpr int kBevelWidth = 44, kBevelHeight = 34;
// Right and bottom are exclusive: the effect covers x 2..41 and y 2..31 of the 44 by 34 area,
// leaving two pixels of paper on each side to show drawing outside the rectangle.
const RECT kBevelRect = {2, 2, 42, 32};
// Must match the brush colour in BevelProc. The two are written separately because a QRgb and a
// GDI colour order their bytes differently.
const QRgb kPaper = qRgb(10, 20, 30);

LRESULT BevelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, kBevelWidth, kBevelHeight);
    // The bitmap selected before is kept, because the new one has to be taken out of the DC again
    // before it can be deleted.
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH paper = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all = {0, 0, kBevelWidth, kBevelHeight};
    FillRect(memory, &all, paper);
    DeleteObject(paper);
    Create3DEffect(memory, &kBevelRect, g_bevel.thickness, g_bevel.style);
    BitBlt(hdc, 0, 0, kBevelWidth, kBevelHeight, memory, 0, 0, SRCCOPY);
    // The order is fixed: put the old bitmap back, delete the DC, then delete the bitmap, since
    // GDI objects must not be deleted while selected. The test counts the live objects and would
    // notice one left behind.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    EndPaint(hwnd, &ps);
    return 0;
}

// The colours expected for a style: the face, the bevel along the top and left, and the bevel
// along the bottom and right.
struct BevelCase {
    const char *name;
    int style;
    int thickness;
    QRgb face, topLeft, bottomRight;
};

// One pixel to check; the name tells in a failure which part of the effect was wrong.
struct Probe {
    const char *name;
    int x, y;
    QRgb expected;
};

TEST_F(ToolbarTest, Create3DEffectDrawsOutlineBevelsAndFace) {
    RegisterTestClass("Bevel Test", BevelProc);
    // The thicknesses 0, 1 and 5 test the edges of the arithmetic: no bevel at all, a bevel whose
    // outer and inner pixel are the same, and one wider than the toolbar uses.
    const BevelCase cases[] = {
        {"raised", TB3D_RAISED, 3, kFace, kWhite, kShadow},
        {"sunken", TB3D_SUNKEN, 3, kFace, kShadow, kWhite},
        {"white face", TB3D_WHITE, 3, kWhite, kBlack, kShadow},
        {"raised, one pixel", TB3D_RAISED, 1, kFace, kWhite, kShadow},
        {"sunken, five pixels", TB3D_SUNKEN, 5, kFace, kShadow, kWhite},
        {"no bevel", TB3D_RAISED, 0, kFace, kFace, kFace},
    };
    // The last pixels inside the rectangle, r 41 and b 31, hence the - 1. The point (20, 15) lies
    // away from the corners and within the face even at thickness 5, where the face covers x 8..35
    // and y 8..25.
    const int l = kBevelRect.left, t = kBevelRect.top, r = kBevelRect.right - 1,
              b = kBevelRect.bottom - 1, mx = 20, my = 15;
    for (const BevelCase &c : cases) {
        SCOPED_TRACE(c.name);
        g_bevel = {c.style, c.thickness};
        const int n = c.thickness;
        const HWND window =
            CreateWindow("Bevel Test", "", WS_CHILD | WS_VISIBLE, 0, 0, kBevelWidth, kBevelHeight,
                         frame, (HMENU)7, PlatformInstance(), nullptr);
        // Counted with the window in place but before the queue is pumped, so the check below
        // covers the objects made while painting.
        const int objects = GdiLiveObjectCount();
        TestPumpUntilIdle();
        const QImage image = Shown(window);
        EXPECT_EQ(GdiLiveObjectCount(), objects);
        // Going in from the left there is the outline at l, the bevel from l + 1 to l + n, and the
        // face from l + n + 1; at thickness 3 that is x 2, 3 to 5, and 6. When n is 0, l + n is
        // the outline itself, so the "inner" probes expect black and the "outer" ones the face.
        // The two corner probes fix which bevel wins where a light and a dark side meet.
        const Probe probes[] = {
            {"outside left", l - 1, my, kPaper},
            {"outside bottom right", r + 1, b + 1, kPaper},
            {"outline top left", l, t, kBlack},
            {"outline left", l, my, kBlack},
            {"outline right", r, my, kBlack},
            {"outline top", mx, t, kBlack},
            {"outline bottom", mx, b, kBlack},
            {"outline bottom right", r, b, kBlack},
            {"left bevel outer", l + 1, my, n ? c.topLeft : c.face},
            {"left bevel inner", l + n, my, n ? c.topLeft : kBlack},
            {"face inside left", l + n + 1, my, c.face},
            {"top bevel outer", mx, t + 1, n ? c.topLeft : c.face},
            {"top bevel inner", mx, t + n, n ? c.topLeft : kBlack},
            {"face inside top", mx, t + n + 1, c.face},
            {"right bevel outer", r - 1, my, n ? c.bottomRight : c.face},
            {"right bevel inner", r - n, my, n ? c.bottomRight : kBlack},
            {"face inside right", r - n - 1, my, c.face},
            {"bottom bevel outer", mx, b - 1, n ? c.bottomRight : c.face},
            {"bottom bevel inner", mx, b - n, n ? c.bottomRight : kBlack},
            {"face inside bottom", mx, b - n - 1, c.face},
            {"bottom left corner takes the bottom bevel", l + 1, b - 1, n ? c.bottomRight : c.face},
            {"top right corner keeps the top bevel", r - 1, t + 1, n ? c.topLeft : c.face},
            {"centre", mx, my, c.face},
        };
        for (const Probe &p : probes)
            EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << p.name;
        // The next case creates its window with the same id and place, and needs a new one so that
        // it paints with the new g_bevel.
        DestroyWindow(window);
    }
}

} // namespace
