// File / Reconcile... driven as a user drives it: the menu item, the dialog's controls in tab
// order, marks toggled with Space and double clicks while the figures follow, Auto, Finish
// refused until the difference is zero and then storing the marks, Cancel changing nothing,
// invalid dates and balances refused, and the date and balance of the last imported statement.
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <Qt>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr UINT kReconcile = 1106;
constexpr UINT kImport = 1105;
constexpr UINT kReportChecking = 1150;

// Taken from this source file's own path: two steps up from the file is the folder that holds both
// dialogs and import. The tests must run where that path can still be reached. The closing slash
// lets a file name be appended directly.
const std::string kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/import/fixtures/";

// What the user saw: the three figures and whether Finish could be pressed.
struct Figures {
    // Kept as the text on screen, so an empty figure and "0.00" stay different.
    std::string cleared, statement, difference;
    bool finish;
    bool operator==(const Figures &) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it the message would show
// raw bytes instead of the figures.
std::ostream &operator<<(std::ostream &out, const Figures &f) {
    return out << "{" << f.cleared << ", " << f.statement << ", " << f.difference << ", "
               << (f.finish ? "Finish" : "no Finish") << "}";
}

// IDOK is the Finish button, so its enabled state is the fourth value.
Figures Shown(TestModal &m) {
    return {m.ItemText(IDC_RECON_CLEARED), m.ItemText(IDC_RECON_STATEMENT),
            m.ItemText(IDC_RECON_DIFFERENCE), m.IsEnabled(IDOK)};
}

// The marks the list shows, "x" or " " for each line.
std::string Marks(TestModal &m) {
    // A row begins with "[ ]" or "[x]", so the mark is its second character. A row too short to
    // have one gives "?", which fails a comparison instead of reading past the end; an empty list
    // gives an empty string.
    std::string marks;
    for (const std::string &row : ListRows(m, IDC_RECON_LIST))
        marks += row.size() > 1 ? row[1] : '?';
    return marks;
}

// Both ledgers have a known starting balance, 500.00 for checking and 0 for the card, from which
// the expected figures in the tests are worked out. Run drives the dialog and keeps its message
// boxes; Cleared reads back what was really stored.
class ReconcileDialogTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Start();
        std::snprintf(checking_starting_balance, sizeof checking_starting_balance, "500.00");
        std::snprintf(creditcard_starting_balance, sizeof creditcard_starting_balance, "0");
    }
    // Fills the blank record at head and moves head to a new blank one, so records stand in the
    // order entered. Unless told otherwise a record is not cleared and has no payee.
    MainStruct *Enter(short kind, const char *number, const char *date, const char *amount,
                      char cleared = 'n', const char *order = "") {
        MainStruct *r = head;
        r->id = kind;
        std::snprintf(r->number, sizeof r->number, "%s", number);
        std::snprintf(r->date, sizeof r->date, "%s", date);
        std::snprintf(r->amount, sizeof r->amount, "%s", amount);
        std::snprintf(r->order, sizeof r->order, "%s", order);
        r->cleared = cleared;
        r->tax = 'n';
        head->next = FInitMainStruct();
        head = head->next;
        return r;
    }
    // Checking from 500.00: a check of 120.50 cleared; a deposit of 30, a check of 25 and a
    // machine of 40 not cleared in January; a check of 9 in March.
    void EnterJanuary() {
        // With only this check cleared the bank has 500.00 - 120.50 = 379.50, the figure each
        // January test starts from. Marking adds 30 for the deposit, takes off 25 for check 102
        // and 40 for the machine.
        Enter(KIND_CHECK, "101", "01/02/93", "120.50", 'y', "Landlord");
        Enter(KIND_CHECKING_DEPOSIT, "1", "01/03/93", "30.00");
        Enter(KIND_CHECK, "102", "01/09/93", "25.00", 'n', "Corner Grocery");
        Enter(KIND_CHECKING_MACHINE, "2", "01/12/93", "40.00", 'n', "Main Street");
        Enter(KIND_CHECK, "103", "03/01/93", "9.00", 'n', "Book Shop");
    }
    // The list is walked from tail through next up to head, which is the blank record and is left
    // out. The result has one letter for each record in the order entered, so after EnterJanuary
    // it is "ynnnn" until Finish stores something.
    std::string Cleared() const {
        std::string marks;
        for (MainStruct *r = tail; r != head; r = r->next)
            marks += r->cleared;
        return marks;
    }
    // Runs the dialog through its command; message boxes inside it are kept and answered.
    void Run(const std::function<void(TestModal &)> &drive, UINT command = kReconcile) {
        // Message boxes come through the same hook as the dialog and are answered here, so `drive`
        // sees only the dialog itself. A box has been noted and closed by the time the key or
        // click that raised it returns.
        TestModalHook hook([&](TestModal &m) {
            if (m.Kind() == TestModalKind::MessageBox) {
                boxes.push_back(m.Caption() + ": " + m.Text());
                m.Answer(IDOK);
                return;
            }
            EXPECT_EQ(m.TemplateName(), "RECONCILE_FORM");
            UntilModalActive(m);
            drive(m);
        });
        Command(command);
        TestPumpUntilIdle();
        // If the dialog never opened, the expectations in `drive` would be skipped without a word.
        // Message boxes count as well, hence at least one and not exactly one.
        EXPECT_GE(hook.Opened(), 1);
    }
    std::vector<std::string> boxes;
};

TEST_F(ReconcileDialogTest, TheFileMenuOpensItWithTheLedgerFocusedAndItsControlsInTabOrder) {
    EnterJanuary();
    auto *bar = TestOuterWidget(hWndFrame)->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *reconcile = nullptr;
    // Looks the item up by its text, ampersands included, so this test goes through the menu
    // itself where the others send the command directly.
    for (QAction *popup : bar->actions())
        if (popup->text() == "&File" && popup->menu() != nullptr)
            for (QAction *item : popup->menu()->actions())
                if (item->text() == "&Reconcile...")
                    reconcile = item;
    ASSERT_NE(reconcile, nullptr);

    std::vector<int> walk;
    std::vector<std::string> rows;
    Figures opened{};
    // The item is triggered instead of a command sent, so Run does not fit and the test sets its
    // own hook. What it sees is copied out and compared after the dialog has closed.
    TestModalHook hook([&](TestModal &m) {
        UntilModalActive(m);
        EXPECT_EQ(m.Caption(), "R E C O N C I L E");
        EXPECT_TRUE(m.IsChecked(IDC_RECON_CHECKING));
        EXPECT_EQ(m.ItemText(IDC_RECON_DATE), "") << "no statement imported";
        EXPECT_EQ(m.ItemText(IDC_RECON_BALANCE), "");
        opened = Shown(m);
        // Nine Tabs give ten ids, the start included. There are six stops, so the walk goes once
        // round and four further.
        walk = TabWalk(m, 9);
        // A month of one digit is accepted. The list then leaves out check 101, already cleared,
        // and check 103, dated after the closing date; money going out is shown as negative.
        m.Type(IDC_RECON_DATE, "1/31/93");
        rows = ListRows(m, IDC_RECON_LIST);
        m.Key(Qt::Key_Escape);
    });
    reconcile->trigger();
    RunLoop();
    EXPECT_EQ(hook.Opened(), 1);
    EXPECT_EQ(opened, (Figures{"", "", "", false})) << "no date, no figures";
    // The ledger's buttons are one group, reached at the one that is checked.
    EXPECT_EQ(walk, (std::vector<int>{IDC_RECON_CHECKING, IDC_RECON_DATE, IDC_RECON_BALANCE,
                                      IDC_RECON_LIST, IDC_RECON_AUTO, IDCANCEL, IDC_RECON_CHECKING,
                                      IDC_RECON_DATE, IDC_RECON_BALANCE, IDC_RECON_LIST}))
        << "Finish is greyed, so Tab passes it";
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "[ ] 01/03/93  1        DEPOSIT                        30.00",
                        "[ ] 01/09/93  102      Corner Grocery                -25.00",
                        "[ ] 01/12/93  2        MACHINE @Main Street          -40.00",
                    }));
}

TEST_F(ReconcileDialogTest, MarksFollowSpaceAndDoubleClicksAndFinishStoresThemAtZero) {
    EnterJanuary();
    // A register window is opened first so that its count of refreshes can tell whether Finish
    // reached it.
    Command(kReportChecking);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    const int refreshed = refreshes[checking];
    std::vector<Figures> seen;
    std::vector<std::string> marks;
    Run([&](TestModal &m) {
        m.Type(IDC_RECON_DATE, "01/31/93");
        m.Type(IDC_RECON_BALANCE, "364.50");
        // The difference is the statement less the cleared balance: 364.50 - 379.50 = -15.00.
        seen.push_back(Shown(m));
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_RECON_LIST);
        // A single click only selects the row; the mark comes from the Space after it, and the
        // cleared balance goes to 409.50.
        ClickRow(m, IDC_RECON_LIST, 0);
        m.Key(Qt::Key_Space);
        seen.push_back(Shown(m));
        marks.push_back(Marks(m));
        // The double click marks the machine: 409.50 - 40.00 = 369.50, which leaves -5.00.
        ClickRow(m, IDC_RECON_LIST, 2, true);
        seen.push_back(Shown(m));
        marks.push_back(Marks(m));
        // The double click also selected the row, so Space acts on the machine. Only the marks are
        // noted here, not the figures, so from this point the entries of `seen` and `marks` no
        // longer belong to the same moments.
        m.Key(Qt::Key_Space); // the machine again: unmarked
        marks.push_back(Marks(m));
        // Up selects check 102 and Space marks it: 409.50 - 25.00 = 384.50, a difference of
        // -20.00.
        m.Key(Qt::Key_Up);
        m.Key(Qt::Key_Space);
        seen.push_back(Shown(m));
        marks.push_back(Marks(m));
        m.Click(IDOK);
        EXPECT_FALSE(m.Ended()) << "Finish is greyed";
        m.Key(Qt::Key_Escape);
    });
    EXPECT_EQ(seen, (std::vector<Figures>{{"379.50", "364.50", "-15.00", false},
                                          {"409.50", "364.50", "-45.00", false},
                                          {"369.50", "364.50", "-5.00", false},
                                          {"384.50", "364.50", "-20.00", false}}))
        << "the deposit, then the machine, then the check instead";
    // The lines keep their places; only the mark changes.
    EXPECT_EQ(marks, (std::vector<std::string>{"x  ", "x x", "x  ", "xx "}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cleared(), "ynnnn") << "not zero yet: Finish was greyed and stored nothing";

    // Escape dropped the marks, so the second visit makes them afresh. This time the balance is
    // 500.00 - 120.50 + 30.00 - 25.00 = 384.50, and Finish becomes possible.
    Run([&](TestModal &m) {
        m.Type(IDC_RECON_DATE, "01/31/93");
        m.Type(IDC_RECON_BALANCE, "384.50");
        ClickRow(m, IDC_RECON_LIST, 0, true);
        ClickRow(m, IDC_RECON_LIST, 1, true);
        seen.push_back(Shown(m));
        m.Key(Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(seen.back(), (Figures{"384.50", "384.50", "0.00", true}));
    // In the order entered: check 101 was cleared before, the deposit and check 102 are cleared
    // now, the machine and check 103 stay as they were.
    EXPECT_EQ(Cleared(), "yyynn") << "the deposit and the check of 25";
    EXPECT_GT(refreshes[checking], refreshed) << "every window shows the marks";
}

TEST_F(ReconcileDialogTest, CancelEscapeAndTheCloseBoxLeaveEveryRecordAsItWas) {
    EnterJanuary();
    Command(kReportChecking);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    // Each way of leaving is tried on a dialog that could have finished, so unchanged records show
    // that leaving stored nothing, not that there was nothing to store.
    const std::pair<const char *, std::function<void(TestModal &)>> ways[] = {
        {"Cancel", [](TestModal &m) { m.Click(IDCANCEL); }},
        {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
        {"Alt+C", [](TestModal &m) { m.Key(Qt::Key_C, Qt::AltModifier); }},
        {"close box", [](TestModal &m) { m.Close(); }},
    };
    for (const auto &[name, answer] : ways) {
        SCOPED_TRACE(name);
        // Taken again for each way, just before the dialog opens, so a refresh in one pass is not
        // blamed on another.
        const int refreshed = refreshes[checking];
        Run([&](TestModal &m) {
            m.Type(IDC_RECON_DATE, "01/31/93");
            m.Type(IDC_RECON_BALANCE, "409.50");
            // The deposit's mark gives 379.50 + 30.00 = 409.50, the balance typed.
            ClickRow(m, IDC_RECON_LIST, 0, true);
            EXPECT_TRUE(m.IsEnabled(IDOK)) << "zero: it could finish";
            // With the deposit marked the difference is now 369.50 - 409.50 = -40.00, which is
            // just the machine; Auto ends with both marked.
            m.Type(IDC_RECON_BALANCE, "369.50");
            m.Click(IDC_RECON_AUTO);
            EXPECT_EQ(Marks(m), "x x");
            EXPECT_TRUE(m.IsEnabled(IDOK)) << "zero again, by Auto";
            answer(m);
            EXPECT_TRUE(m.Ended());
        });
        EXPECT_EQ(Cleared(), "ynnnn");
        EXPECT_EQ(refreshes[checking], refreshed);
    }
}

// Enter finishes where the focus is not on a button; with a difference that is not zero, and
// with a date or balance that is not valid, it is refused and the dialog stays as it was.
TEST_F(ReconcileDialogTest, EnterIsRefusedUntilTheFieldsAreValidAndTheDifferenceIsZero) {
    EnterJanuary();
    struct Step {
        const char *date, *balance;
        std::string box;
        int focus;
    } steps[] = {
        {"13/01/93", "409.50", "INVALID ENTRY: Date Format Invalid", IDC_RECON_DATE},
        {"1/31/993", "409.50", "INVALID ENTRY: Date Format Invalid", IDC_RECON_DATE},
        {"01/31/93", "409,50",
         "INVALID ENTRY: Balance must be a number written in digits, as 1234.56",
         IDC_RECON_BALANCE},
        {"01/31/93", "409.505",
         "INVALID ENTRY: Balance must be a number written in digits, as 1234.56",
         IDC_RECON_BALANCE},
        {"01/31/93", "409.51",
         "WARNING: The difference is not zero: mark the records the statement shows",
         IDC_RECON_BALANCE},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.date) + " " + step.balance);
        // The boxes are kept from one Run to the next, so they are emptied for each step; the
        // comparison below then also shows that exactly one box appeared.
        boxes.clear();
        Run([&](TestModal &m) {
            // A valid date comes first because the list has no rows to mark without one. With the
            // deposit marked, 409.50 would balance, so in the steps with that balance only the bad
            // date stands in the way.
            m.Type(IDC_RECON_DATE, "01/31/93");
            ClickRow(m, IDC_RECON_LIST, 0, true);
            m.Type(IDC_RECON_DATE, step.date);
            m.Type(IDC_RECON_BALANCE, step.balance);
            EXPECT_FALSE(m.IsEnabled(IDOK));
            // Finish is greyed, yet Return is still answered with a box that gives the reason.
            m.Key(Qt::Key_Return);
            EXPECT_FALSE(m.Ended());
            // The message box was the active window for a time; the focus is read only once the
            // dialog has it back.
            UntilModalActive(m);
            EXPECT_EQ(m.FocusId(), step.focus);
            if (step.focus == IDC_RECON_DATE) {
                EXPECT_TRUE(AllSelected(m, step.focus)) << "ready to be typed again";
            }
            // Brings the list back after a step that typed an invalid date, so that the mark can
            // be read.
            m.Type(IDC_RECON_DATE, "01/31/93");
            EXPECT_EQ(Marks(m), "x  ") << "the mark stays through any date";
            m.Key(Qt::Key_Escape);
        });
        EXPECT_EQ(boxes, std::vector<std::string>{step.box});
        EXPECT_EQ(Cleared(), "ynnnn");
    }
}

TEST_F(ReconcileDialogTest, AutoMarksTheOneSetOrSaysWhyNot) {
    EnterJanuary();
    std::vector<std::string> marks;
    std::vector<Figures> seen;
    Run([&](TestModal &m) {
        m.Type(IDC_RECON_DATE, "01/31/93");
        // From 379.50 the three balances leave 0.00, 0.01 and -10.00. Of the amounts 30, -25 and
        // -40, only the deposit with the machine makes -10.00, so the third has a single answer.
        for (const char *balance : {"379.50", "379.51", "369.50"}) {
            m.Type(IDC_RECON_BALANCE, balance);
            m.Key(Qt::Key_A, Qt::AltModifier);
            // The two refusals must leave the list without marks; only the third balance changes
            // it.
            marks.push_back(Marks(m));
        }
        seen.push_back(Shown(m));
        m.Key(Qt::Key_Return);
        EXPECT_TRUE(m.Ended()) << "zero: Enter finishes";
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"WARNING: The difference is already zero",
                                               "WARNING: No set of records explains the "
                                               "difference"}));
    EXPECT_EQ(marks, (std::vector<std::string>{"   ", "   ", "x x"}));
    EXPECT_EQ(seen.back(), (Figures{"369.50", "369.50", "0.00", true}));
    // The deposit and the machine are stored as cleared, the check of 25 between them is not.
    EXPECT_EQ(Cleared(), "yynyn");
}

// A purchase on the card and its refund of the same amount: with them or without them, the
// charge of 40 explains the statement, so Auto leaves the marking to the user.
TEST_F(ReconcileDialogTest, AutoLeavesAPurchaseAndItsRefundToTheUser) {
    Enter(KIND_CARD_CHARGE, "1", "01/05/93", "40.00", 'n', "Garage");
    Enter(KIND_CARD_CHARGE, "2", "01/07/93", "17.00", 'n', "Shoe Shop");
    Enter(KIND_CARD_REFUND, "3", "01/09/93", "17.00");
    // A check belongs to the other ledger: it has the same amount as the purchase but must not
    // appear among the card's rows.
    Enter(KIND_CHECK, "104", "01/09/93", "17.00", 'n', "Book Shop");
    std::vector<std::string> rows;
    Run([&](TestModal &m) {
        m.Click(IDC_RECON_CARD);
        EXPECT_TRUE(m.IsChecked(IDC_RECON_CARD));
        m.Type(IDC_RECON_DATE, "01/31/93");
        // The card starts from 0, and both the charge of 40 alone and all three rows together, -40
        // - 17 + 17, give -40.00. Auto finds two answers and marks nothing.
        m.Type(IDC_RECON_BALANCE, "-40.00");
        m.Click(IDC_RECON_AUTO);
        rows = ListRows(m, IDC_RECON_LIST);
        m.Click(IDCANCEL);
    });
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "WARNING: More than one set explains the difference; mark them yourself"});
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "[ ] 01/05/93  1        Garage                        -40.00",
                        "[ ] 01/07/93  2        Shoe Shop                     -17.00",
                        "[ ] 01/09/93  3        REFUND                         17.00",
                    }));
}

TEST_F(ReconcileDialogTest, AnotherLedgerStartsOverWithoutTheMarks) {
    EnterJanuary();
    Enter(KIND_CARD_CHARGE, "1", "01/05/93", "40.00", 'n', "Garage");
    std::vector<std::string> marks;
    Run([&](TestModal &m) {
        m.Type(IDC_RECON_DATE, "01/31/93");
        ClickRow(m, IDC_RECON_LIST, 0, true);
        marks.push_back(Marks(m));
        // Alt+R goes to the card and Alt+K back to checking. Changing the ledger empties the date,
        // so it is typed again each time before the list has rows.
        m.Key(Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(m.ItemText(IDC_RECON_DATE), "") << "no statement of the card was imported";
        m.Type(IDC_RECON_DATE, "01/31/93");
        marks.push_back(Marks(m));
        m.Key(Qt::Key_K, Qt::AltModifier);
        m.Type(IDC_RECON_DATE, "01/31/93");
        marks.push_back(Marks(m));
        m.Key(Qt::Key_Escape);
    });
    // The card has one row, hence the single blank; back in checking all three rows are blank, the
    // deposit's earlier mark included.
    EXPECT_EQ(marks, (std::vector<std::string>{"x  ", " ", "   "}));
}

// The import notes its statement's closing date and balance, which the dialog starts from; after
// the import the bank's balance is the statement's, so only the uncleared check is listed and
// the difference is zero.
TEST_F(ReconcileDialogTest, TheLastImportedStatementGivesTheDateAndTheBalance) {
    Enter(KIND_CHECK, "400", "01/20/24", "40.00", 'n', "Plumber");
    std::snprintf(checking_starting_balance, sizeof checking_starting_balance, "500.00");
    {
        // The import opens two modal windows, the file dialog and then one that is accepted with
        // its OK button. The exact count below fails if a warning or other box comes in between.
        TestModalHook hook([](TestModal &m) {
            if (m.Kind() == TestModalKind::FileDialog)
                m.ChooseFile(kFixtures + "checking_sgml.ofx");
            else
                m.Click(IDOK);
        });
        Command(kImport);
        TestPumpUntilIdle();
        ASSERT_EQ(hook.Opened(), 2);
    }
    std::vector<std::string> rows;
    Figures shown{};
    std::string date, balance;
    // Nothing is typed in this visit: the date, the balance and the rows are read as the dialog
    // opened with them.
    Run([&](TestModal &m) {
        date = m.ItemText(IDC_RECON_DATE);
        balance = m.ItemText(IDC_RECON_BALANCE);
        rows = ListRows(m, IDC_RECON_LIST);
        shown = Shown(m);
        m.Key(Qt::Key_Escape);
    });
    EXPECT_EQ(date, "01/31/24");
    EXPECT_EQ(balance, "1903.08");
    EXPECT_EQ(rows, std::vector<std::string>{
                        "[ ] 01/20/24  400      Plumber                       -40.00"});
    // Finish is possible with no row marked, since the uncleared check is not part of the bank's
    // balance.
    EXPECT_EQ(shown, (Figures{"1903.08", "1903.08", "0.00", true}));
}

} // namespace
