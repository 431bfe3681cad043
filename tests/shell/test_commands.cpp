// The frame's command table: keys, toolbar routing, entry forms and the pending record, register
// and chart windows, refresh all, close all and close active, sorting, help, forwarding.
#include "frame_fixture.h"

#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "reports/REPORTS.h"
#include "shell/CLASSES.h"
#include "shell/GLOBAL.h"
#include "shell/TOOLBAR.h"
#include "shell/WTOOLBAR.h"

#include <QApplication>
#include <QTextBrowser>
#include <QWidget>
#include <Qt>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CommandTest = FrameTest;

// One row drives both sides of the entry tests: the form installed under templateName stores kind,
// and the test then expects that kind in the list after sending command. A wrong row therefore
// shows up as a failed comparison, not as a skipped case.
struct EntryRow {
    UINT command;
    const char *templateName;
    short kind;
};

// The entry commands, their forms and the kinds of record they store.
constexpr EntryRow kEntryRows[] = {
    {1110, "C_CHK_FORM", 1},     {1111, "C_DEP_FORM", 2},       {1112, "C_MAC_FORM", 4},
    {1113, "C_INT_FORM", 3},     {1120, "CASH_SPEND_FORM", 13}, {1121, "CASH_PIGGY_FORM", 14},
    {1130, "CR_CHARGE_FORM", 9}, {1131, "CR_REFUND_FORM", 10},  {1132, "CR_MAC_FORM", 12},
    {1133, "CR_INT_FORM", 11},   {1140, "S_WITH_FORM", 5},      {1141, "S_DEP_FORM", 6},
    {1142, "S_MAC_FORM", 8},     {1143, "S_INT_FORM", 7},
};

// Shared by the tests that need the entry forms. They put them up with StartWithForms, then either
// let RunForm answer a single form or set their own hook when several forms open in a row or
// inside one another.
class EntryTest : public FrameTest {
  protected:
    // Each form is given its own row's command, so its Next button posts the command that opened
    // it and the same form comes up again.
    void StartWithForms() {
        Start();
        for (const EntryRow &row : kEntryRows)
            InstallForm(row.templateName, row.kind, row.command);
    }
    // Runs command, answering the one form that opens with button; answers the form's template.
    std::string RunForm(UINT command, int button) {
        // Stays empty when no form opens, which is how callers tell a command that did nothing
        // from one that ran a form.
        std::string opened;
        // The hook has to exist before the command is sent, because the form is modal and is
        // answered while the command is still running.
        TestModalHook hook([&](TestModal &m) {
            opened = m.TemplateName();
            m.Click(button);
        });
        Command(command);
        // Runs whatever the form has posted, so that a second form opened by a posted command
        // would be counted below.
        RunLoop();
        // None is allowed as well as one, since a missing form is a legitimate case here. A second
        // opening fails.
        EXPECT_LE(hook.Opened(), 1);
        return opened;
    }
};

// The list runs from tail to head, and head is the pending record that forms write into. Storing
// fills that record in place, links a fresh one behind it and moves head on, so after the third
// row there are three stored records and a fourth, empty one.
TEST_F(EntryTest, EachEntryCommandRunsItsFormAndAStoredRecordGetsAFreshPendingOneAfterIt) {
    StartWithForms();
    Command(1150); // a register, to see the refresh
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    int stored = 0;
    for (const EntryRow &row : kEntryRows) {
        SCOPED_TRACE(row.templateName);
        // Kept before the command runs, because a successful store moves head and the filled
        // record could then no longer be reached through it.
        MainStruct *pending = head;
        // The refresh count is cumulative over the rows, so each row compares with the count just
        // before it: one stored record means exactly one more refresh.
        int before = refreshes[checking];
        EXPECT_EQ(RunForm(row.command, kStoreButton), row.templateName);
        stored++;
        EXPECT_EQ(RecordCount(), stored);
        EXPECT_EQ(pending->id, row.kind) << "the form stored into the pending record";
        EXPECT_EQ(pending->next, head);
        EXPECT_NE(head, pending);
        EXPECT_EQ(head->next, nullptr);
        EXPECT_EQ(head->id, 0);
        EXPECT_EQ(refreshes[checking], before + 1);
    }
}

// Both 0 and -1 count as not stored. A list without records is one node that is head and tail at
// once, so comparing both with the old pending record shows that nothing was linked in and nothing
// was replaced.
TEST_F(EntryTest, ACancelledOrMissingFormLeavesTheListAsItWasAndSendsNoRefresh) {
    StartWithForms();
    Command(1150);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    MainStruct *pending = head;
    struct Case {
        const char *name;
        int button;
    };
    for (Case c : {Case{"cancelled", kCancelButton}, Case{"ended with -1", kMinusOneButton}}) {
        SCOPED_TRACE(c.name);
        RunForm(1110, c.button);
        EXPECT_EQ(head, pending);
        EXPECT_EQ(tail, pending);
        // The count is not reset between the two cases, so it has to stay at 0 through both.
        EXPECT_EQ(refreshes[checking], 0);
    }
    // A form whose procedure is not there does nothing at all.
    FRegisterForm("C_CHK_FORM", nullptr);
    EXPECT_EQ(RunForm(1110, kStoreButton), "");
    EXPECT_EQ(head, pending);
}

// Next ends the form with 1 and posts its command. The frame first links the new pending record,
// and the posted command then opens the form again from the loop.
TEST_F(EntryTest, NextStoresAndTheSameFormOpensAgainOnTheNewPendingRecord) {
    StartWithForms();
    std::vector<MainStruct *> editing;
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), "C_DEP_FORM");
        // Notes which record was pending at each opening. The push comes before the size is
        // compared, so the size is 1 on the first opening (Next) and 2 on the second (Cancel).
        // Cancelling there is what ends the chain of reopened forms.
        editing.push_back(head);
        m.Click(editing.size() == 1 ? kNextButton : kCancelButton);
    });
    Command(1111);
    RunLoop();
    // Has to stop the test on failure, since editing[1] is read below.
    ASSERT_EQ(hook.Opened(), 2);
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(tail->id, 2);
    // The second form was cancelled, so head has not moved since it opened.
    EXPECT_EQ(editing[1], head) << "the second form works on the fresh pending record";
    EXPECT_NE(editing[0], editing[1]);
}

TEST_F(EntryTest, DetailButtonRunsTheDetailFormWhileTheEntryFormStaysOpen) {
    StartWithForms();
    // The detail form is not among the entry rows, so StartWithForms does not install it.
    InstallForm("DETAIL_FORM");
    std::vector<std::string> opened;
    TestModalHook hook([&](TestModal &m) {
        opened.push_back(m.TemplateName());
        // The hook is entered a second time, for the detail form, while the entry form is still
        // up. Returning here matters: the detail form has the same buttons, and going on would
        // press its own detail button and open it again.
        if (m.TemplateName() == "DETAIL_FORM") {
            m.Click(kCancelButton);
            return;
        }
        m.Click(kDetailButton);
        // Checks that the detail form's ending did not end the entry form as well. The entry form
        // can then still store its record.
        EXPECT_FALSE(m.Ended());
        m.Click(kStoreButton);
    });
    Command(1130);
    RunLoop();
    EXPECT_EQ(opened, (std::vector<std::string>{"CR_CHARGE_FORM", "DETAIL_FORM"}));
    EXPECT_EQ(tail->id, 9);
}

// Used by two tests with different meanings of opens: the entry keys compare it with a form's
// template, empty when no form may open, and the exit keys with the caption of the closing prompt.
struct KeyRow {
    const char *name;
    int key;
    int modifiers;
    const char *opens; // a form's template, or a box's caption
};

// GoogleTest finds this by argument type, so it must stay in the namespace of KeyRow. Parameters
// are then printed by name instead of as raw bytes.
void PrintTo(const KeyRow &row, std::ostream *out) {
    *out << row.name;
}

TEST_F(EntryTest, EntryKeysRunTheirFormsAndF9DoesNothing) {
    StartWithForms();
    const KeyRow rows[] = {
        {"F5", Qt::Key_F5, 0, "C_CHK_FORM"},
        {"F6", Qt::Key_F6, 0, "C_DEP_FORM"},
        {"F7", Qt::Key_F7, 0, "CASH_SPEND_FORM"},
        {"F8", Qt::Key_F8, 0, "CASH_PIGGY_FORM"},
        {"F9", Qt::Key_F9, 0, ""},
    };
    for (const KeyRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh for each key, so the F9 row really compares with an empty text and not with the
        // form that F8 opened.
        std::string opened;
        TestModalHook hook([&](TestModal &m) {
            opened = m.TemplateName();
            m.Click(kCancelButton);
        });
        TestKey(hWndFrame, row.key, row.modifiers);
        RunLoop();
        EXPECT_EQ(opened, row.opens);
    }
}

// With no file name set yet, F2 cannot write and shows an error box, while F3 brings up the file
// dialog.
TEST_F(CommandTest, FileKeysSaveAndOpen) {
    Start();
    struct Row {
        const char *name;
        int key;
        TestModalKind kind;
        const char *caption;
    };
    const Row rows[] = {
        {"F2 saves: no file name yet", Qt::Key_F2, TestModalKind::MessageBox, "I/O ERROR"},
        {"F3 opens", Qt::Key_F3, TestModalKind::FileDialog, "ACCOUNT OPEN"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestModalHook hook([&](TestModal &m) {
            EXPECT_EQ(m.Kind(), row.kind);
            EXPECT_EQ(m.Caption(), row.caption);
            // Goes by the kind that actually opened, not by the one the row expects, so that a
            // wrong modal is still closed after the failure is noted.
            if (m.Kind() == TestModalKind::FileDialog)
                m.Cancel();
            else
                m.Answer(IDOK);
        });
        TestKey(hWndFrame, row.key);
        RunLoop();
        EXPECT_EQ(hook.Opened(), 1);
    }
}

// A parameterised test rather than a loop, because each key ends the program and the next one
// needs a start-up and tear-down of its own.
class ExitKeyTest : public FrameTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ExitKeyTest, AsksToSaveAndNoEndsTheProgram) {
    Start();
    std::string caption, text;
    TestModalHook hook([&](TestModal &m) {
        // Copied out while the prompt is open, for the checks made after the program has ended.
        caption = m.Caption();
        text = m.Text();
        m.Answer(IDNO);
    });
    TestKey(hWndFrame, GetParam().key, GetParam().modifiers);
    // RunLoop answers false once WM_QUIT has come, so this tells an ended program from one that
    // merely went idle.
    EXPECT_FALSE(RunLoop()) << "the program ended";
    EXPECT_EQ(caption, GetParam().opens);
    EXPECT_EQ(text, "Save Current Account?");
    EXPECT_FALSE(IsWindow(hWndFrame));
}

// The last argument turns the row's name into the end of the test's name, where GoogleTest takes
// only letters, digits and underscores. Hence AltF4 and not Alt+F4.
INSTANTIATE_TEST_SUITE_P(Keys, ExitKeyTest,
                         ::testing::Values(KeyRow{"AltF4", Qt::Key_F4, Qt::AltModifier, "WARNING"},
                                           KeyRow{"AltX", Qt::Key_X, Qt::AltModifier, "WARNING"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandTest, F1OpensTheHelpWindow) {
    Start();
    // Counted relative to the start, so the test does not depend on how many top-level windows the
    // program has of its own.
    int before = TestVisibleTopLevelCount();
    TestKey(hWndFrame, Qt::Key_F1);
    RunLoop();
    EXPECT_EQ(TestVisibleTopLevelCount(), before + 1);
    bool found = false;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *browser = qobject_cast<QTextBrowser *>(w);
        if (browser != nullptr && browser->isVisible() &&
            browser->toPlainText().contains("Tallowick V0.3 Help"))
            found = true;
    }
    EXPECT_TRUE(found) << "a help window showing the program's help";
    // Closes the help window again, so the count can be compared with the one taken before F1.
    WinHelp(hWndFrame, "MENU.HLP", HELP_QUIT, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(TestVisibleTopLevelCount(), before);
}

TEST_F(EntryTest, ToolbarButtonsOneToTwelveRunTheirEntryForms) {
    StartWithForms();
    // Buttons 3 and 4 run interest and cash machine, the other way round from the menu.
    const char *expected[12] = {"C_CHK_FORM",     "C_DEP_FORM",      "C_INT_FORM",
                                "C_MAC_FORM",     "CASH_SPEND_FORM", "CASH_PIGGY_FORM",
                                "CR_CHARGE_FORM", "CR_REFUND_FORM",  "CR_MAC_FORM",
                                "S_WITH_FORM",    "S_DEP_FORM",      "S_INT_FORM"};
    // The button numbers are sent as commands in their own right. Number 3, for example, has to
    // open C_INT_FORM, the form that menu command 1113 opens.
    for (int id = 1; id <= 12; id++) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RunForm(id, kCancelButton), expected[id - 1]);
    }
    // And a real click on the third button.
    std::string opened;
    // The loop sends the numbers straight to the frame. This click also covers the way from the
    // button's window to the frame; index 2 is the third button, as the array counts from 0.
    TestModalHook hook([&](TestModal &m) {
        opened = m.TemplateName();
        m.Click(kCancelButton);
    });
    TestClick(tbar1[2].hwnd);
    RunLoop();
    EXPECT_EQ(opened, "C_INT_FORM");
}

// The position is relative to the MDI client and the size is that of the whole window. Rows that
// leave the refusal null and the numbers 0 are for a test that does not read those fields.
struct RegisterRow {
    UINT command;
    const char *className;
    const char *title;
    short *flag;
    const char *refusal;
    int x, y, cx, cy;
};

TEST_F(CommandTest, ASecondRegisterOfALedgerIsRefusedUntilTheFirstIsClosed) {
    Start();
    const RegisterRow rows[] = {
        {1150, "Child2Name", "Checkbook Report", &g_report_checking,
         "Only one checking report can be opened.", 0, 38, 639, 100},
        {1151, "ChildName", "Savings Report", &g_report_savings,
         "Only one savings report can be opened.", 0, 338, 639, 100},
        {1157, "Credit Card", "Credit Card Report", &g_report_creditcard,
         "Only one credit card report can be opened.", 0, 238, 639, 100},
        {1158, "Money", "Money Report", &g_report_money, "Only one money report can be opened.", 0,
         138, 639, 100},
    };
    for (const RegisterRow &row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(Command(row.command), 0);
        ASSERT_EQ(ChildrenOfClass(row.className).size(), 1u);
        HWND window = ChildrenOfClass(row.className)[0];
        EXPECT_EQ(hWndChild, window);
        EXPECT_EQ(*row.flag, 1);
        char title[64];
        GetWindowText(window, title, sizeof title);
        EXPECT_STREQ(title, row.title);
        // GetWindowRect answers screen coordinates, so the corner is converted to the client's
        // before it is compared. Width and height are differences and need no conversion.
        RECT place;
        GetWindowRect(window, &place);
        POINT corner{place.left, place.top};
        ScreenToClient(hWndClient, &corner);
        EXPECT_EQ(corner.x, row.x);
        EXPECT_EQ(corner.y, row.y);
        EXPECT_EQ(place.right - place.left, row.cx);
        EXPECT_EQ(place.bottom - place.top, row.cy);

        TestModalHook refused([&](TestModal &m) {
            EXPECT_EQ(m.Caption(), "WARNING");
            EXPECT_EQ(m.Text(), row.refusal);
            EXPECT_EQ(m.Icon(), (UINT)MB_ICONINFORMATION);
            EXPECT_EQ(m.Buttons(), (UINT)MB_OK);
            m.Answer(IDOK);
        });
        Command(row.command);
        // Checked before the register is closed and reopened, since the hook stays in place until
        // the end of the row and a later refusal would add to its count.
        EXPECT_EQ(refused.Opened(), 1);
        EXPECT_EQ(ChildrenOfClass(row.className).size(), 1u);

        // The message is sent, not posted, so the window is gone and its flag is expected to be 0
        // as soon as the call returns.
        SendMessage(hWndClient, WM_MDIDESTROY, window, 0);
        EXPECT_EQ(*row.flag, 0);
        Command(row.command);
        EXPECT_EQ(ChildrenOfClass(row.className).size(), 1u) << "opens again once closed";
    }
}

// Until the registers' own procedures are there, their classes run a plain MDI child. It must
// still clear the one-window flag when it is closed, or the register could never open again.
TEST_F(CommandTest, TheProgramsRegistersCanBeOpenedAgainAfterTheyAreClosed) {
    const RegisterRow rows[] = {
        {1150, "Child2Name", "Checkbook Report", &g_report_checking, nullptr, 0, 0, 0, 0},
        {1151, "ChildName", "Savings Report", &g_report_savings, nullptr, 0, 0, 0, 0},
        {1157, "Credit Card", "Credit Card Report", &g_report_creditcard, nullptr, 0, 0, 0, 0},
        {1158, "Money", "Money Report", &g_report_money, nullptr, 0, 0, 0, 0},
    };
    // The program's own register procedures in place of the fixture's stand-ins.
    FInstallReports();
    Start();
    for (const RegisterRow &row : rows) {
        SCOPED_TRACE(row.title);
        // No modal is expected here. A refusal that appears because a flag was left at 1 fails the
        // test with its own text.
        TestModalHook none([](TestModal &m) { ADD_FAILURE() << m.Text(); });
        Command(row.command);
        ASSERT_EQ(ChildrenOfClass(row.className).size(), 1u);
        EXPECT_EQ(*row.flag, 1);
        // The close box of the register window.
        SendMessage(ChildrenOfClass(row.className)[0], WM_CLOSE, 0, 0);
        TestPumpUntilIdle();
        EXPECT_TRUE(ChildrenOfClass(row.className).empty());
        EXPECT_EQ(*row.flag, 0);
        // Leaves the register open, so that after the last row all four are open and closing them
        // all has four flags to clear.
        Command(row.command);
        EXPECT_EQ(ChildrenOfClass(row.className).size(), 1u) << "opens again once closed";
    }
    // Close all clears every flag too.
    Command(1202);
    // A flag is 0 or 1, so a sum of 0 means that all four are 0.
    EXPECT_EQ(g_report_checking + g_report_savings + g_report_creditcard + g_report_money, 0);
}

// Unlike the registers, charts have no limit of one: sending the command twice has to give two
// windows and no message.
TEST_F(CommandTest, EveryChartCommandOpensOneMoreWindow) {
    Start();
    struct Row {
        UINT command;
        const char *className;
        const char *title;
    };
    for (Row row : {Row{1162, "Pie Chart", "Pie Chart"}, Row{1163, "Bar Chart", "Bar Chart"},
                    Row{5553, "Type", "Types Show"}}) {
        SCOPED_TRACE(row.title);
        TestModalHook none([](TestModal &m) { ADD_FAILURE() << m.Text(); });
        Command(row.command);
        Command(row.command);
        std::vector<HWND> windows = ChildrenOfClass(row.className);
        ASSERT_EQ(windows.size(), 2u);
        char title[64];
        GetWindowText(windows[1], title, sizeof title);
        EXPECT_STREQ(title, row.title);
    }
    // The client numbers its children from 1000 on.
    EXPECT_EQ(GetDlgCtrlID(ChildrenOfClass("Pie Chart").at(0)), 1000);
    // The pie charts are the first row of the loop, so they took the first two numbers.
    EXPECT_EQ(GetDlgCtrlID(ChildrenOfClass("Pie Chart").at(1)), 1001);
}

TEST_F(CommandTest, RefreshAllRestoresEveryChildAndSendsItTheRefreshMessage) {
    Start();
    Command(1150);
    Command(1162);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    HWND pie = ChildrenOfClass("Pie Chart").at(0);
    ShowWindow(checking, SW_MINIMIZE);
    SendMessage(hWndClient, WM_MDIMAXIMIZE, pie, 0);
    TestPumpUntilIdle();
    // Without this the later check for a restored window would pass even if minimising had never
    // worked.
    ASSERT_TRUE(IsIconic(checking));
    Command(6001);
    EXPECT_EQ(refreshes[checking], 1);
    EXPECT_EQ(refreshes[pie], 1);
    // A wParam of 0 means that the refresh came straight from the command and was not passed on
    // for a child's answer.
    EXPECT_EQ(lastRefreshFrom[checking], 0u);
    EXPECT_FALSE(IsIconic(checking));
    EXPECT_FALSE(IsZoomed(pie));
}

// A window inside a register that answers the refresh: the register is told, with the window.
LRESULT AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A nonzero answer is what makes the frame refresh the parent as well.
    if (message == 6000)
        return 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(CommandTest, AWindowThatAnswersTheRefreshHasItsParentRefreshedWithIt) {
    Start();
    WNDCLASS inner{};
    inner.lpfnWndProc = AnsweringProc;
    inner.hInstance = hInst;
    inner.lpszClassName = "TestInner";
    RegisterClass(&inner);
    Command(1151);
    HWND savings = ChildrenOfClass("ChildName").at(0);
    HWND child = CreateWindow("TestInner", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, savings,
                              (HMENU)7, hInst, nullptr);
    Command(6001);
    // One refresh is the register's own and one comes from the child's answer. The wParam of the
    // last one is the child, so the register's own came first.
    EXPECT_EQ(refreshes[savings], 2);
    EXPECT_EQ(lastRefreshFrom[savings], (WPARAM)child);
    // The window has to go first, because a class cannot be unregistered while a window of it
    // exists.
    DestroyWindow(child);
    UnregisterClass("TestInner", hInst);
}

TEST_F(CommandTest, CloseAllClosesEveryChildAndMakesANewToolbarWithEveryButtonUp) {
    Start();
    for (UINT command : {1150u, 1151u, 1157u, 1158u, 1162u, 1163u, 5553u})
        Command(command);
    // One child is minimised, so closing is tried on that state too.
    ShowWindow(ChildrenOfClass("Money").at(0), SW_MINIMIZE);
    SendMessage(hWndToolbar, TB_SETSTATE, TBS_DOWN, MAKELONG(5, 0));
    // Makes sure the button is really down. Otherwise finding it up afterwards would not show that
    // the toolbar is new.
    ASSERT_EQ(SendMessage(hWndToolbar, TB_GETSTATE, 0, MAKELONG(5, 0)), TBS_DOWN);
    HWND oldToolbar = hWndToolbar;

    EXPECT_EQ(Command(1202), 0);
    EXPECT_EQ(g_report_checking + g_report_savings + g_report_creditcard + g_report_money, 0);
    std::vector<HWND> left;
    for (HWND child = GetWindow(hWndClient, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT))
        left.push_back(child);
    ASSERT_EQ(left.size(), 1u) << "only the new toolbar is left";
    EXPECT_EQ(left[0], hWndToolbar);
    // The new toolbar may be given the old one's handle, so a valid old handle counts as a failure
    // only when it differs from the new one.
    EXPECT_FALSE(IsWindow(oldToolbar) && oldToolbar != hWndToolbar);
    EXPECT_EQ(SendMessage(hWndToolbar, TB_GETSTATE, 0, MAKELONG(5, 0)), TBS_UP);
    for (const TOOLBARICON &button : tbar1)
        EXPECT_TRUE(IsChild(hWndToolbar, button.hwnd)) << button.id;
}

TEST_F(CommandTest, CloseActiveClosesOnlyTheActiveChild) {
    Start();
    Command(1150);
    Command(1162);
    HWND pie = ChildrenOfClass("Pie Chart").at(0);
    // The active window is in the low word of the answer. The chart was opened last and is
    // therefore the active one, which is why the first 1204 closes it and the second closes the
    // register.
    ASSERT_EQ(LOWORD(SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0)), pie);
    EXPECT_EQ(Command(1204), 0);
    EXPECT_FALSE(IsWindow(pie));
    EXPECT_EQ(ChildrenOfClass("Child2Name").size(), 1u);
    EXPECT_EQ(g_report_checking, 1);
    Command(1204);
    EXPECT_EQ(g_report_checking, 0);
    Command(1204); // nothing is open: nothing happens
}

TEST_F(CommandTest, TileCascadeAndArrangeReachTheClient) {
    Start();
    Command(1162);
    Command(1163);
    HWND pie = ChildrenOfClass("Pie Chart").at(0);
    HWND bar = ChildrenOfClass("Bar Chart").at(0);
    // Gives the edges as left, top, right, bottom, the order that the indexes in the overlap test
    // rely on.
    auto place = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return std::vector<int>{r.left, r.top, r.right, r.bottom};
    };
    std::vector<int> pieBefore = place(pie);
    EXPECT_EQ(Command(1200), 0);
    TestPumpUntilIdle();
    std::vector<int> pieTiled = place(pie);
    EXPECT_NE(pieTiled, pieBefore);
    std::vector<int> barTiled = place(bar);
    // Two windows overlap when each starts before the other ends, both across and down. The
    // comparisons are strict, so windows that share an edge, say 0 to 320 and 320 to 640, do not
    // count as overlapping.
    bool overlap = pieTiled[0] < barTiled[2] && barTiled[0] < pieTiled[2] &&
                   pieTiled[1] < barTiled[3] && barTiled[1] < pieTiled[3];
    EXPECT_FALSE(overlap) << "tiled windows do not overlap";
    EXPECT_EQ(Command(1201), 0);
    TestPumpUntilIdle();
    EXPECT_NE(place(pie), pieTiled);
    ShowWindow(pie, SW_MINIMIZE);
    EXPECT_EQ(Command(1203), 0);
    TestPumpUntilIdle();
    EXPECT_TRUE(IsIconic(pie));
}

TEST_F(CommandTest, UnknownCommandsGoToTheActiveChildOrNowhere) {
    Start();
    Command(4242, 77); // no child: dropped
    EXPECT_TRUE(forwarded.empty());
    Command(1158);
    HWND money = ChildrenOfClass("Money").at(0);
    Command(4242, 77);
    // Exactly one entry also shows that the command dropped earlier was not kept and delivered
    // once a child existed.
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded[0].hwnd, money);
    EXPECT_EQ(forwarded[0].wParam, 4242u);
    EXPECT_EQ(forwarded[0].lParam, 77);
    EXPECT_EQ(hWndChild, money);
}

// Links records of the given dates and numbers before the pending record.
void AddRecords(const std::vector<std::pair<const char *, const char *>> &dateAndNumber) {
    // Works as an entry does: fills the pending record, links a fresh one behind it and moves head
    // there. Texts longer than their field are cut off, not written past its end.
    for (const auto &[date, number] : dateAndNumber) {
        head->id = 1;
        std::snprintf(head->date, sizeof head->date, "%s", date);
        std::snprintf(head->number, sizeof head->number, "%s", number);
        head->next = FInitMainStruct();
        head = head->next;
    }
}

std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    // Stops at head, so the pending record is left out and a list without records gives an empty
    // vector.
    for (MainStruct *node = tail; node != head; node = node->next)
        numbers.push_back(node->number);
    return numbers;
}

TEST_F(CommandTest, SortsOrderTheListKeepThePendingRecordLastAndRefresh) {
    Start();
    AddRecords({{"3/1/93", "12"}, {"1/5/93", "30"}, {"2/2/93", "4"}});
    MainStruct *pending = head;
    Command(1150);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    Command(1165);
    // By date the order is 1/5, 2/2, 3/1, which puts the numbers at 30, 4, 12.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"30", "4", "12"}));
    EXPECT_EQ(refreshes[checking], 1);
    Command(1166);
    // Numbers are compared as texts.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"12", "30", "4"}));
    EXPECT_EQ(refreshes[checking], 2);
    // The pending record must remain the very same node at the end, since the next form writes
    // through head.
    EXPECT_EQ(head, pending);
    EXPECT_EQ(head->next, nullptr);
}

TEST_F(CommandTest, DialogCommandsRunTheirFormsAndInitialBalancesAlwaysRefreshes) {
    Start();
    struct Row {
        UINT command;
        const char *templateName;
        int button;
        int refreshesAfter;
    };
    // Each ends with 1 (or 0), yet none of them is an entry: no record follows, no refresh but
    // the starting balances'.
    const Row rows[] = {{1706, "DETAIL_FORM", kStoreButton, 0},
                        {3444, "TYPE_SETUP_FORM", kStoreButton, 0},
                        {5550, "CUR_BAL_FORM", kStoreButton, 0},
                        {5551, "INIT_BAL_FORM", kStoreButton, 1},
                        {5551, "INIT_BAL_FORM", kCancelButton, 1}};
    Command(1151);
    HWND savings = ChildrenOfClass("ChildName").at(0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.templateName);
        InstallForm(row.templateName);
        // Set back for each row, because the window stays open throughout and the starting
        // balances' form appears in two rows.
        refreshes[savings] = 0;
        std::string opened;
        TestModalHook hook([&](TestModal &m) {
            opened = m.TemplateName();
            m.Click(row.button);
        });
        Command(row.command);
        EXPECT_EQ(opened, row.templateName);
        EXPECT_EQ(refreshes[savings], row.refreshesAfter);
        // The Store button does write into the pending record here too, but head does not move on,
        // so that record still does not count.
        EXPECT_EQ(RecordCount(), 0) << "these dialogs add no record";
    }
}

} // namespace
