// Start-up: the frame, its menu and key table, the start-up values, the About box shown before
// the loop, a start-up that a taken class name ends, and the whole WINMAIN run from start to exit.
#include "frame_fixture.h"

#include "data/INIT.h"
#include "dialogs/DIALOG.h"
#include "shell/GLOBAL.h"
#include "shell/WINMAIN.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <Qt>

#include <cstring>
#include <string>
#include <vector>

namespace {

using StartupTest = FrameTest;

// Calls FStartup itself, with a hook of its own, because these checks have to run while the About
// box is still open. The box is modal, so the hook runs inside FStartup, and only its final click
// on OK lets the call return. The flag `checked` is set after the checks in the hook, so a box
// that never opened, or a hook that stopped early at its ASSERT, fails the test after FStartup
// returns.
TEST_F(StartupTest, FrameIsMaximisedWithTheAboutBoxOnTopAndTheListHoldsOnlyThePendingRecord) {
    bool checked = false;
    TestModalHook about([&](TestModal &m) {
        // The About box opens before the loop, over the maximised frame.
        EXPECT_EQ(m.Kind(), TestModalKind::Dialog);
        EXPECT_EQ(m.Caption(), "ABOUT  Tallowick V0.3");
        EXPECT_EQ(GetParent(m.Window()), hWndFrame);
        EXPECT_TRUE(IsZoomed(hWndFrame));
        char caption[64];
        GetWindowText(hWndFrame, caption, sizeof caption);
        EXPECT_STREQ(caption, "Tallowick V0.3");
        EXPECT_EQ(hWndClient, GetWindow(hWndFrame, GW_CHILD));
        EXPECT_EQ(GetDlgCtrlID(hWndClient), 1);
        EXPECT_EQ(g_hWnd, hWndFrame);
        ASSERT_NE(head, nullptr);
        // One record that is both first and last, with no successor, is how an empty account
        // looks: the pending record is there from the start, and its kind of 0 marks it as blank.
        EXPECT_EQ(head, tail);
        EXPECT_EQ(head->next, nullptr);
        EXPECT_EQ(head->id, 0);
        checked = true;
        m.Click(IDOK);
    });
    ASSERT_TRUE(FStartup(PlatformInstance(), 0));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(IsWindowVisible(hWndFrame));
}

TEST_F(StartupTest, ToolbarIsAtTheTopOfTheClientWithTwelveButtons) {
    Start();
    ASSERT_NE(hWndToolbar, 0);
    EXPECT_EQ(GetParent(hWndToolbar), hWndClient);
    EXPECT_EQ(GetDlgCtrlID(hWndToolbar), 42);
    RECT rect;
    // A client rectangle starts at 0,0, so right and bottom are the toolbar's width and height.
    GetClientRect(hWndToolbar, &rect);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 37);
    int buttons = 0;
    // Walks the toolbar's direct children from the first to the last sibling. Whatever child is
    // added there counts, not just push buttons, so a new child of another sort changes the twelve
    // as well.
    for (HWND b = GetWindow(hWndToolbar, GW_CHILD); b != 0; b = GetWindow(b, GW_HWNDNEXT))
        buttons++;
    EXPECT_EQ(buttons, 12);
}

TEST_F(StartupTest, PositionsAndTypeTableHaveTheirStartupValues) {
    Start();
    // Pairs the expected numbers with references to the globals, so the loop below reads the
    // globals themselves and a failure is reported under the window's name.
    struct Place {
        const char *window;
        short x, y, cx, cy;
        short &gx, &gy, &gcx, &gcy;
    };
    // The numbers tile the frame's client area. The four registers are stacked 100 high, from 38
    // to 138, 238 and 338. The three graph windows share one row at 238 and meet edge to edge: 0 +
    // 175 = 175, 175 + 225 = 400 and 400 + 240 = 640, the frame's width. Their bottom, 238 + 200 =
    // 438, is also that of the savings register, 338 + 100. Changing one size means moving its
    // neighbours.
    const Place places[] = {
        {"frame", 0, 0, 640, 480, g_main_x, g_main_y, g_main_cx, g_main_cy},
        {"checking", 0, 38, 639, 100, g_check_x, g_check_y, g_check_cx, g_check_cy},
        {"money", 0, 138, 639, 100, g_money_x, g_money_y, g_money_cx, g_money_cy},
        {"credit card", 0, 238, 639, 100, g_credit_x, g_credit_y, g_credit_cx, g_credit_cy},
        {"savings", 0, 338, 639, 100, g_savings_x, g_savings_y, g_savings_cx, g_savings_cy},
        {"pie", 0, 238, 175, 200, g_pie_x, g_pie_y, g_pie_cx, g_pie_cy},
        {"types", 175, 238, 225, 200, g_types_x, g_types_y, g_types_cx, g_types_cy},
        {"bar", 400, 238, 240, 200, g_bar_x, g_bar_y, g_bar_cx, g_bar_cy},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.window);
        EXPECT_EQ(p.gx, p.x);
        EXPECT_EQ(p.gy, p.y);
        EXPECT_EQ(p.gcx, p.cx);
        EXPECT_EQ(p.gcy, p.cy);
    }
    // The expected table is filled by FInstallStartupTypes rather than written out here, so a
    // change to the names it installs needs no change in this test. It starts zeroed because the
    // memcmp below compares the whole table, including the bytes after each name's end and the
    // unused rows.
    char expected[kTypeRows][kTypeNameSize] = {};
    short expected_length = 0;
    FInstallStartupTypes(expected, expected_length);
    EXPECT_EQ(g_types_length, expected_length);
    // Without this, two empty tables would agree and the test would pass.
    EXPECT_GT(g_types_length, 0);
    EXPECT_EQ(std::memcmp(g_types, expected, sizeof expected), 0);
}

struct ClassRow {
    const char *name;
    UINT style;
    int extra;
    const char *icon; // "ZIB", "application" or "none"
    HBRUSH background;
};

TEST_F(StartupTest, TheEightClassesHaveTheirStylesIconsAndBackgrounds) {
    Start();
    // A class background may be a system colour's index plus one instead of a real brush;
    // COLOR_MENU is 4, hence 5.
    const HBRUSH menuColour = (HBRUSH)5;
    const HBRUSH lightGrey = GetStockObject(LTGRAY_BRUSH);
    const UINT redraw = CS_HREDRAW | CS_VREDRAW;
    const ClassRow rows[] = {
        {"ProgName", redraw | CS_BYTEALIGNWINDOW, 0, "ZIB", menuColour},
        {"Child2Name", redraw, 2, "application", menuColour},
        {"ChildName", redraw, 2, "application", menuColour},
        {"Credit Card", redraw, 2, "application", menuColour},
        {"Money", redraw, 2, "application", menuColour},
        {"Pie Chart", redraw, 2, "none", lightGrey},
        {"Bar Chart", redraw, 2, "none", lightGrey},
        {"Type", redraw, 2, "application", lightGrey},
    };
    for (const ClassRow &row : rows) {
        SCOPED_TRACE(row.name);
        WNDCLASS wc{};
        ASSERT_TRUE(GetClassInfo(hInst, row.name, &wc));
        EXPECT_EQ(wc.style, row.style);
        EXPECT_EQ(wc.cbClsExtra, 0);
        EXPECT_EQ(wc.cbWndExtra, row.extra);
        // Made a std::string so that the comparisons below are of text, not of pointers. The word
        // is then turned into the handle the class should hold: the program's own icon is loaded
        // from hInst, the stock one from instance 0, and "none" becomes 0. Comparing handles works
        // because loading the same shared icon again gives the same handle.
        const std::string icon = row.icon;
        const HICON expected = icon == "ZIB"           ? LoadIcon(hInst, "ZIB")
                               : icon == "application" ? LoadIcon(0, IDI_APPLICATION)
                                                       : 0;
        EXPECT_EQ(wc.hIcon, expected);
        EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
        EXPECT_EQ(wc.hbrBackground, row.background);
        EXPECT_STREQ(wc.lpszMenuName, "COMMANDS");
    }
}

// Every item of the menu bar, depth first: popups, items with their numbers, separators.
std::vector<std::string> MenuLines(HMENU menu, const std::string &indent) {
    std::vector<std::string> lines;
    for (int i = 0; i < GetMenuItemCount(menu); i++) {
        char text[64] = "";
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID gives no number for a popup, which shows here as 0xFFFF, and 0 for a
        // separator. Both have to be sorted out before the last branch, which takes the id as a
        // command number.
        if (id == 0xFFFF) {
            lines.push_back(indent + "popup " + text);
            // Each level adds two spaces, so the depth can be read from the text: "by &Date"
            // stands under Sort, which stands under Options, and gets four.
            for (const std::string &line : MenuLines(GetSubMenu(menu, i), indent + "  "))
                lines.push_back(line);
        } else if (id == 0) {
            lines.push_back(indent + "separator");
        } else {
            lines.push_back(indent + text + " = " + std::to_string(id));
        }
    }
    return lines;
}

TEST_F(StartupTest, MenuBarHasEveryItemOfTheCommandsMenu) {
    Start();
    // Compared as a whole and in order, so adding, moving or renaming an item, or changing its
    // number or key text, has to be repeated here.
    const std::vector<std::string> expected = {
        "popup &File",
        "  &New Account... = 1100",
        "  &Open...\tF3 = 1101",
        "  Save &as... = 1102",
        "  &Save\tF2 = 1103",
        "  separator",
        "  &Balances Show = 5550",
        "  &Change Initial Balances... = 5551",
        "  &Import Statement... = 1105",
        "  &Reconcile... = 1106",
        "  &Print Checks... = 1107",
        "  Prin&t = 1108",
        "  separator",
        "  E&xit\tAlt+X = 1104",
        "popup &Report",
        "  &Checking = 1150",
        "  &Savings = 1151",
        "  &Money = 1158",
        "  Credit Car&ds = 1157",
        "popup &Banking",
        "  &Check...\tF5 = 1110",
        "  &Deposit...\tF6 = 1111",
        "  Cash &Machine... = 1112",
        "  &Interest... = 1113",
        "  separator",
        "  &Withdrawl Savings... = 1140",
        "  &Savings Deposit... = 1141",
        "  C&ash Machine... = 1142",
        "  &Earned Interest... = 1143",
        "popup &Money",
        "  &Spendature\tF7 = 1120",
        "  &Piggy Bank\tF8 = 1121",
        "popup &Credit Cards",
        "  &Charge\tF9 = 1130",
        "  &Refund = 1131",
        "  Cash &Machine = 1132",
        "  &Interest Charges = 1133",
        "popup &Options",
        "  &Types Setup... = 3444",
        "  separator",
        "  popup &Sort",
        "    by &Date = 1165",
        "    by &Number = 1166",
        "  popup &Graph",
        "    &Pie Chart = 1162",
        "    &Bar Chart = 1163",
        "  &Show Type = 5553",
        "popup &Help",
        "  &Index\tF1 = 1170",
        "  &About TWK V0.3 = 1172",
    };
    HMENU menu = GetMenu(hWndFrame);
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(MenuLines(menu, ""), expected);
    // No item is greyed or checked.
    for (UINT id : {1100u, 1104u, 1130u, 1165u, 5553u, 1172u}) {
        // Both calls return the state the item had before, so asking for the state it should
        // already have reads it without altering it. 0 means enabled here and unchecked on the
        // next line; an id that is not in the menu gives -1 and fails too.
        EXPECT_EQ(EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED), 0) << id;
        EXPECT_EQ(CheckMenuItem(menu, id, MF_BYCOMMAND | MF_UNCHECKED), 0) << id;
    }
}

// Triggers the Qt action itself instead of sending the command number, so the link from the
// visible menu to the command is tested too. The loop is run before anything is checked, and the
// result is judged by the register window that opened and by its flag.
TEST_F(StartupTest, ChoosingAMenuItemRunsItsCommand) {
    Start();
    auto *bar = TestOuterWidget(hWndFrame)->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *checking = nullptr;
    for (QAction *popup : bar->actions())
        if (popup->text() == "&Report" && popup->menu() != nullptr)
            for (QAction *item : popup->menu()->actions())
                if (item->text() == "&Checking")
                    checking = item;
    ASSERT_NE(checking, nullptr);
    checking->trigger();
    RunLoop();
    EXPECT_EQ(ChildrenOfClass("Child2Name").size(), 1u);
    EXPECT_EQ(g_report_checking, 1);
}

TEST_F(StartupTest, EveryBitmapIconAndTheCursorIsRegistered) {
    Start();
    const char *bitmaps[] = {"TWK_C_CHK_UP",     "TWK_C_CHK_DOWN",  "TWK_C_DEP_UP",
                             "TWK_C_DEP_DOWN",   "TWK_C_INT_UP",    "TWK_C_INT_DOWN",
                             "TWK_C_MAC_UP",     "TWK_C_MAC_DOWN",  "TWK_A_SPEND_UP",
                             "TWK_A_SPEND_DOWN", "TWK_A_PIGGY_UP",  "TWK_A_PIGGY_DOWN",
                             "TWK_CR_CHRG_UP",   "TWK_CR_CHG_DOWN", "TWK_CR_REF_UP",
                             "TWK_CR_REF_DOWN",  "TWK_S_SAV_UP",    "TWK_S_SAV_DOWN"};
    for (const char *name : bitmaps) {
        SCOPED_TRACE(name);
        HBITMAP bitmap = LoadBitmap(hInst, name);
        ASSERT_NE(bitmap, 0u);
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 50);
        EXPECT_EQ(info.bmHeight, 35);
        // A loaded bitmap belongs to the caller and is released here; the icons and the cursor
        // below are shared and are not.
        DeleteObject(bitmap);
    }
    for (const char *name : {"ZIB", "TWK_ICON", "MASTERCARD_ICON", "VISA_ICON", "DISCOVER_ICON",
                             "XPRESS_ICON", "DINERS_ICON"})
        EXPECT_NE(LoadIcon(hInst, name), 0u) << name;
    EXPECT_NE(LoadCursor(hInst, "X_Cursor"), 0u);
    // Shows that the lookup can fail, which is what gives the non-zero checks above their meaning.
    EXPECT_EQ(LoadIcon(hInst, "NO_SUCH_ICON"), 0u);
}

TEST_F(StartupTest, AboutTemplateHasItsSizeFontCaptionIconsRulesAndOneButton) {
    const DLGTEMPLATE *about = FindDialogResource("about");
    Start();
    // Asked for in lower case but stored as "ABOUT": the lookup has to ignore case.
    about = FindDialogResource("about");
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->name, "ABOUT");
    EXPECT_STREQ(about->caption, "ABOUT  Tallowick V0.3");
    EXPECT_EQ(about->cx, 256);
    EXPECT_EQ(about->cy, 124);
    EXPECT_STREQ(about->fontFace, "Arial");
    EXPECT_EQ(about->pointSize, 10);
    std::vector<int> ids;
    const DLGITEMTEMPLATE *button = nullptr;
    const DLGITEMTEMPLATE *zib = nullptr;
    const DLGITEMTEMPLATE *dollar = nullptr;
    const DLGITEMTEMPLATE *title = nullptr;
    for (size_t i = 0; i < about->count; i++) {
        const DLGITEMTEMPLATE &item = about->items[i];
        std::string cls = item.className;
        if (cls == "BorShade")
            ids.push_back(item.id);
        if (cls == "BUTTON")
            button = &item;
        // The low four bits of a static control's style hold its type, so the mask drops the other
        // style bits before comparing. An icon that is not "ZIB" lands in `dollar`, and its name
        // is checked after the loop.
        if (cls == "STATIC" && (item.style & 0x0F) == SS_ICON)
            (std::string(item.text) == "ZIB" ? zib : dollar) = &item;
        // The text is matched exactly, including the space at its end.
        if (cls == "STATIC" && std::string(item.text) == "Tallowick V0.3 ")
            title = &item;
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 103}));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->id, IDOK);
    // Twice the left margin plus the button's width equals the dialog's width only when both
    // margins are equal: in a width of 256, a button 40 wide would have to stand at 108, as 216 +
    // 40 = 256.
    EXPECT_EQ(button->x * 2 + button->cx, about->cx) << "the button is centred";
    EXPECT_GT(button->y, about->cy / 2) << "the button is at the bottom";
    ASSERT_NE(zib, nullptr);
    ASSERT_NE(dollar, nullptr);
    EXPECT_STREQ(dollar->text, "TWK_ICON");
    EXPECT_LT(zib->x, about->cx / 4);
    EXPECT_GT(dollar->x, about->cx * 3 / 4);
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->y, about->cy / 4);
}

// The earlier hooks are still alive when the next one is installed, so this relies on the newest
// hook getting the box. The differing results bear that out: 1 for the button and for Enter, 0 for
// Escape.
TEST_F(StartupTest, AboutBoxEndsWithOneByItsButtonOrEnterAndZeroByEscape) {
    Start();
    TestModalHook byButton([](TestModal &m) { m.Click(IDOK); });
    EXPECT_EQ(BWCCDialogBox(hInst, "About", hWndFrame, FHABOUT), 1);
    TestModalHook byEnter([](TestModal &m) { m.Key(Qt::Key_Return); });
    EXPECT_EQ(BWCCDialogBox(hInst, "About", hWndFrame, FHABOUT), 1);
    TestModalHook byEscape([](TestModal &m) { m.Key(Qt::Key_Escape); });
    EXPECT_EQ(BWCCDialogBox(hInst, "About", hWndFrame, FHABOUT), 0);
    // The Help menu's About command shows it again.
    TestModalHook again([](TestModal &m) {
        EXPECT_EQ(m.Caption(), "ABOUT  Tallowick V0.3");
        m.Click(IDOK);
    });
    Command(1172);
    // Command hands back no dialog result here, so the hook's count is what proves that the box
    // opened, and opened once.
    EXPECT_EQ(again.Opened(), 1);
}

// Takes one of the names the program registers, under the same instance, before start-up runs;
// that is why Start is not called first.
TEST_F(StartupTest, ATakenClassNameEndsStartupBeforeAnyWindow) {
    WNDCLASS taken{};
    taken.lpfnWndProc = DefWindowProc;
    taken.hInstance = PlatformInstance();
    taken.lpszClassName = "Money";
    ASSERT_NE(RegisterClass(&taken), 0);
    int windows = TestWindowCount();
    TestModalHook none([](TestModal &m) { ADD_FAILURE() << "opened " << m.Caption(); });
    // A normal run answers 0 as well, so the result alone does not show that start-up stopped. The
    // checks that follow do: no modal window, no more windows than before and no frame handle.
    EXPECT_EQ(WINMAIN(PlatformInstance(), 0, (LPSTR) "", SW_SHOWNORMAL), 0);
    EXPECT_EQ(none.Opened(), 0);
    EXPECT_EQ(TestWindowCount(), windows);
    EXPECT_EQ(hWndFrame, 0);
}

TEST_F(StartupTest, WinMainRunsFromTheAboutBoxToExitAndAnswersZero) {
    std::vector<std::string> seen;
    // One hook serves both modal windows of the run, telling them apart by kind: the dialog is the
    // About box, and the other is the question asked on the way out.
    TestModalHook hook([&](TestModal &m) {
        seen.push_back(m.Caption());
        if (m.Kind() == TestModalKind::Dialog) {
            m.Click(IDOK);
            // Alt+x, taken by the program's own loop once the About box has ended: its
            // accelerators are translated against the frame.
            TestKey(hWndFrame, Qt::Key_X, Qt::AltModifier);
        } else {
            EXPECT_EQ(m.Text(), "Save Current Account?");
            EXPECT_EQ(m.Buttons(), (UINT)MB_YESNO);
            EXPECT_EQ(m.Icon(), (UINT)MB_ICONINFORMATION);
            // Answering No keeps the run from saving; the list of captions below then shows that
            // no further window was opened.
            m.Answer(IDNO);
        }
    });
    EXPECT_EQ(WINMAIN(PlatformInstance(), 0, (LPSTR) "", SW_SHOWNORMAL), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"ABOUT  Tallowick V0.3", "WARNING"}));
    EXPECT_FALSE(IsWindow(hWndFrame));
}

} // namespace
