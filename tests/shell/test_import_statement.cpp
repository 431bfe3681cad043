// File / Import Statement... driven as a user drives it: the menu item, the Open dialogs choosing
// statements (and a CSV's rules) from the import fixtures, the import dialog read and answered
// with the mouse and the keys, and what the account and its registers hold afterwards.
#include "frame_fixture.h"

#include "../dialogs/dialog_steps.h"

#include "data/INIT.h"
#include "import/RECORD.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <Qt>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const std::string kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/import/fixtures/";

constexpr UINT kImport = 1105;
constexpr UINT kReportChecking = 1150;

// A record as the registers show it: kind, number, date, amount, cleared mark.
using Row = std::tuple<short, std::string, std::string, std::string, char>;

// What a hook saw of a file dialog or a message box.
struct Seen {
    TestModalKind kind;
    std::string caption;
    std::string text; // a message box's text
    std::vector<std::string> filters;
    std::string directory, offered; // a file dialog's folder and the name in its field
};

// Answers every modal window of one import: the file dialogs choose `files` in turn (Cancel once
// they run out), the import dialog is handed to `dialog`, a message box is answered OK. What was
// seen is kept in order; the import dialog's entry says "import".
class Importing {
  public:
    Importing(std::vector<std::string> files, std::function<void(TestModal &)> dialog)
        : files_(std::move(files)), dialog_(std::move(dialog)),
          hook_([this](TestModal &m) { Answer(m); }) {}
    std::vector<Seen> seen;

  private:
    void Answer(TestModal &m) {
        UntilModalActive(m);
        Seen s{m.Kind(), m.Caption(), "", {}, "", ""};
        if (m.Kind() == TestModalKind::FileDialog) {
            s.filters = m.NameFilters();
            s.directory = m.Directory();
            s.offered = m.FileNameText();
            seen.push_back(s);
            if (next_ < files_.size())
                m.ChooseFile(files_[next_++]);
            else
                m.Cancel();
            return;
        }
        if (m.Kind() == TestModalKind::MessageBox) {
            s.text = m.Text();
            seen.push_back(s);
            m.Answer(IDOK);
            return;
        }
        s.text = "import";
        seen.push_back(s);
        EXPECT_EQ(m.TemplateName(), "IMPORT_FORM");
        if (dialog_)
            dialog_(m);
    }

    std::vector<std::string> files_;
    size_t next_ = 0;
    std::function<void(TestModal &)> dialog_;
    TestModalHook hook_;
};

class ImportTest : public FrameTest {
  protected:
    // A record entered by hand before the pending record.
    void Enter(short kind, const char *number, const char *date, const char *amount,
               char cleared = 'n') {
        head->id = kind;
        std::snprintf(head->number, sizeof head->number, "%s", number);
        std::snprintf(head->date, sizeof head->date, "%s", date);
        std::snprintf(head->amount, sizeof head->amount, "%s", amount);
        std::snprintf(head->type, sizeof head->type, "%s", g_types[0]);
        head->cleared = cleared;
        head->tax = 'n';
        head->next = FInitMainStruct();
        head = head->next;
    }

    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (MainStruct *r = tail; r != head; r = r->next)
            rows.emplace_back(r->id, r->number, r->date, r->amount, r->cleared);
        return rows;
    }

    // The hand-entered check that the OFX fixture's check 319 (25.00 on 01/05/24) clears, and a
    // deposit of an amount the statement does not hold.
    void EnterCheck319() {
        Enter(KIND_CHECK, "319", "01/03/24", "25.00");
        Enter(KIND_CHECKING_DEPOSIT, "DEP", "01/02/24", "80.00");
    }

    TempFolder folder;
};

std::string Summary(TestModal &m) {
    return m.ItemText(IDC_IMPORT_SUMMARY);
}

bool StartsWith(const std::string &text, const std::string &start) {
    return text.rfind(start, 0) == 0;
}

// The lines of the list that say what their bank line becomes, in order.
std::vector<std::string> Becomes(TestModal &m) {
    std::vector<std::string> what;
    for (const std::string &row : ListRows(m, IDC_IMPORT_LIST)) {
        if (StartsWith(row, "Note: "))
            continue;
        // The what column follows the payee column: the last two-space gap.
        size_t gap = row.rfind("  ");
        what.push_back(gap == std::string::npos ? row : row.substr(gap + 2));
    }
    return what;
}

TEST_F(ImportTest, TheFileMenuHasImportStatementUnderChangeInitialBalancesAndItAsksForAStatement) {
    Start();
    EnterCheck319();
    const std::vector<Row> before = Rows();
    auto *bar = TestOuterWidget(hWndFrame)->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> items;
    QAction *import = nullptr;
    for (QAction *popup : bar->actions())
        if (popup->text() == "&File" && popup->menu() != nullptr)
            for (QAction *item : popup->menu()->actions()) {
                items.push_back(item->isSeparator() ? "-" : item->text().toStdString());
                if (item->text() == "&Import Statement...")
                    import = item;
            }
    const std::vector<std::string> file = {"&New Account...",
                                           "&Open...\tF3",
                                           "Save &as...",
                                           "&Save\tF2",
                                           "-",
                                           "&Balances Show",
                                           "&Change Initial Balances...",
                                           "&Import Statement...",
                                           "&Reconcile...",
                                           "&Print Checks...",
                                           "Prin&t",
                                           "-",
                                           "E&xit\tAlt+X"};
    EXPECT_EQ(items, file);
    ASSERT_NE(import, nullptr);

    Importing cancel({}, nullptr);
    import->trigger();
    RunLoop();
    ASSERT_EQ(cancel.seen.size(), 1u) << "a cancelled Open dialog ends the command";
    EXPECT_EQ(cancel.seen[0].kind, TestModalKind::FileDialog);
    EXPECT_EQ(cancel.seen[0].caption, "IMPORT STATEMENT");
    ASSERT_EQ(cancel.seen[0].filters.size(), 2u);
    EXPECT_TRUE(StartsWith(cancel.seen[0].filters[0], "Statements (*.ofx;*.qfx;*.qif;*.csv;*.xml)"))
        << cancel.seen[0].filters[0];
    EXPECT_TRUE(StartsWith(cancel.seen[0].filters[1], "All Files (*.*)"))
        << cancel.seen[0].filters[1];
    EXPECT_EQ(Rows(), before);
}

TEST_F(ImportTest, AnOfxImportClearsTheHandEnteredCheckAddsTheRestAndRefreshesTheRegisters) {
    Start();
    EnterCheck319();
    Command(kReportChecking);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    const int refreshed = refreshes[checking];

    std::vector<std::string> rows, becomes;
    std::string summary;
    Importing run({kFixtures + "checking_sgml.ofx"}, [&](TestModal &m) {
        rows = ListRows(m, IDC_IMPORT_LIST);
        becomes = Becomes(m);
        summary = Summary(m);
        EXPECT_EQ(m.FocusId(), IDC_IMPORT_LIST) << "the list takes the focus";
        // The statement names its ledger: nothing to choose.
        EXPECT_TRUE(m.IsChecked(IDC_IMPORT_CHECKING));
        for (int id : {IDC_IMPORT_CHECKING, IDC_IMPORT_SAVINGS, IDC_IMPORT_CARD, IDC_IMPORT_CASH,
                       IDC_IMPORT_MDY, IDC_IMPORT_DMY})
            EXPECT_FALSE(m.IsEnabled(id)) << id;
        m.Key(Qt::Key_Return);
    });
    Command(kImport);

    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(StartsWith(rows[0], "01/05/24     -25.00  CHECK 319")) << rows[0];
    // The payee in the program's own code page, lined up in its column.
    EXPECT_TRUE(StartsWith(rows[1], "01/06/24     -12.34  CAF\xC9 M&M  ")) << rows[1];
    EXPECT_EQ(becomes,
              (std::vector<std::string>{"clears check 319", "new check", "new cash machine",
                                        "new deposit", "new interest"}));
    EXPECT_NE(summary.find("4 new, 1 cleared, 0 already in the account"), std::string::npos)
        << summary;
    // 80.00 not yet cleared, so the bank balance is the statement's lines alone.
    EXPECT_NE(
        summary.find("Checking: closing balance 1903.08, bank balance after the import 1403.08"),
        std::string::npos)
        << summary;

    std::vector<Row> after = Rows();
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[0], Row(KIND_CHECK, "319", "01/03/24", "25.00", 'y')) << "cleared, kept";
    EXPECT_EQ(after[1], Row(KIND_CHECKING_DEPOSIT, "DEP", "01/02/24", "80.00", 'n'));
    int checks319 = 0;
    for (const Row &row : after)
        checks319 += std::get<1>(row) == "319";
    EXPECT_EQ(checks319, 1) << "the check is not entered twice";
    EXPECT_EQ(after[5], Row(KIND_CHECKING_INTEREST, "INT", "01/31/24", "0.42", 'y'));
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(head->id, 0) << "the pending record stays last and blank";
    EXPECT_GT(refreshes[checking], refreshed) << "the register shows the import";
}

TEST_F(ImportTest, CancelAndEscapeChangeNoRecordAndNoMark) {
    const std::pair<const char *, std::function<void(TestModal &)>> ways[] = {
        {"Cancel", [](TestModal &m) { m.Click(IDCANCEL); }},
        {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
        {"Alt+C", [](TestModal &m) { m.Key(Qt::Key_C, Qt::AltModifier); }},
    };
    Start();
    EnterCheck319();
    Command(kReportChecking);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    const std::vector<Row> before = Rows();
    MainStruct *first = tail, *pending = head;
    for (const auto &[name, answer] : ways) {
        SCOPED_TRACE(name);
        const int refreshed = refreshes[checking];
        Importing run({kFixtures + "checking_sgml.ofx"}, answer);
        Command(kImport);
        ASSERT_EQ(run.seen.size(), 2u);
        EXPECT_EQ(run.seen[1].text, "import");
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(tail, first);
        EXPECT_EQ(head, pending);
        EXPECT_EQ(refreshes[checking], refreshed);
    }
}

TEST_F(ImportTest, TheSameStatementTwiceAddsNothingTheSecondTime) {
    Start();
    EnterCheck319();
    auto okay = [](TestModal &m) { m.Click(IDOK); };
    {
        Importing first({kFixtures + "checking_sgml.ofx"}, okay);
        Command(kImport);
    }
    const std::vector<Row> once = Rows();
    ASSERT_EQ(once.size(), 6u);

    std::vector<std::string> becomes;
    std::string summary;
    Importing again({kFixtures + "checking_sgml.ofx"}, [&](TestModal &m) {
        becomes = Becomes(m);
        summary = Summary(m);
        m.Click(IDOK);
    });
    Command(kImport);
    EXPECT_EQ(becomes, std::vector<std::string>(5, "already in the account"));
    EXPECT_NE(summary.find("0 new, 0 cleared, 5 already in the account"), std::string::npos)
        << summary;
    EXPECT_EQ(Rows(), once);
}

TEST_F(ImportTest, ACsvAsksForItsRulesAndTheLedgerChosenPlansAgain) {
    Start();
    // Cancelling the rules ends the command before anything is read.
    {
        Importing cancelRules({kFixtures + "signed.csv"}, nullptr);
        Command(kImport);
        ASSERT_EQ(cancelRules.seen.size(), 2u);
        EXPECT_EQ(cancelRules.seen[1].kind, TestModalKind::FileDialog);
        EXPECT_EQ(cancelRules.seen[1].caption, "CSV RULES");
        ASSERT_EQ(cancelRules.seen[1].filters.size(), 2u);
        EXPECT_TRUE(StartsWith(cancelRules.seen[1].filters[0], "Rules (*.rules)"));
        EXPECT_TRUE(StartsWith(cancelRules.seen[1].filters[1], "All Files (*.*)"));
        // hledger's name for the rules of a CSV, beside it, is offered.
        EXPECT_EQ(std::filesystem::path(cancelRules.seen[1].directory),
                  std::filesystem::path(kFixtures).parent_path());
        EXPECT_EQ(cancelRules.seen[1].offered, "signed.csv.rules");
        EXPECT_EQ(RecordCount(), 0);
    }

    std::string asChecking, asSavings;
    std::vector<std::string> becomes;
    Importing run({kFixtures + "signed.csv", kFixtures + "signed.csv.rules"}, [&](TestModal &m) {
        // A CSV names no ledger: all four are offered, checking first.
        for (int id : {IDC_IMPORT_CHECKING, IDC_IMPORT_SAVINGS, IDC_IMPORT_CARD, IDC_IMPORT_CASH})
            EXPECT_TRUE(m.IsEnabled(id)) << id;
        EXPECT_TRUE(m.IsChecked(IDC_IMPORT_CHECKING));
        EXPECT_FALSE(m.IsEnabled(IDC_IMPORT_MDY)) << "a CSV's dates are its rules'";
        asChecking = Summary(m);
        m.Key(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(m.IsChecked(IDC_IMPORT_SAVINGS));
        EXPECT_FALSE(m.IsChecked(IDC_IMPORT_CHECKING));
        asSavings = Summary(m);
        becomes = Becomes(m);
        m.Key(Qt::Key_Return);
    });
    Command(kImport);
    EXPECT_NE(asChecking.find("Checking: "), std::string::npos) << asChecking;
    EXPECT_NE(asSavings.find("Savings: "), std::string::npos) << asSavings;
    EXPECT_EQ(asSavings.find("Checking: "), std::string::npos) << asSavings;
    // The rules give the cash machine lines no bank's word: their payee names the machine, so
    // they are cash machine records, as an OFX file's ATM lines are; two identical lines stay two.
    EXPECT_EQ(becomes, (std::vector<std::string>{"new deposit", "new withdrawal", "new withdrawal",
                                                 "new cash machine", "new cash machine"}));
    std::vector<Row> after = Rows();
    ASSERT_EQ(after.size(), 5u);
    for (const Row &row : after)
        EXPECT_EQ(FLedgerOfKind(std::get<0>(row)), Ledger::savings) << std::get<1>(row);
    EXPECT_EQ(after[1], Row(KIND_SAVINGS_WITHDRAWL, "319", "01/05/24", "125.50", 'y'));
}

TEST_F(ImportTest, AQifWhoseDatesReadBothWaysOffersTheOrder) {
    Start();
    std::vector<std::string> monthFirst, dayFirst;
    Importing run({kFixtures + "ambiguous.qif"}, [&](TestModal &m) {
        EXPECT_TRUE(m.IsEnabled(IDC_IMPORT_MDY));
        EXPECT_TRUE(m.IsChecked(IDC_IMPORT_MDY));
        // A Bank section: checking or savings.
        EXPECT_TRUE(m.IsEnabled(IDC_IMPORT_SAVINGS));
        EXPECT_FALSE(m.IsEnabled(IDC_IMPORT_CARD));
        EXPECT_FALSE(m.IsEnabled(IDC_IMPORT_CASH));
        monthFirst = ListRows(m, IDC_IMPORT_LIST);
        m.Key(Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(m.IsChecked(IDC_IMPORT_DMY));
        dayFirst = ListRows(m, IDC_IMPORT_LIST);
        m.Click(IDOK);
    });
    Command(kImport);
    ASSERT_EQ(monthFirst.size(), 2u);
    ASSERT_EQ(dayFirst.size(), 2u);
    EXPECT_TRUE(StartsWith(monthFirst[0], "01/02/24")) << monthFirst[0];
    EXPECT_TRUE(StartsWith(dayFirst[0], "02/01/24")) << dayFirst[0];
    EXPECT_TRUE(StartsWith(dayFirst[1], "04/03/24")) << dayFirst[1];
    std::vector<Row> after = Rows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(std::get<2>(after[0]), "02/01/24");
    EXPECT_EQ(std::get<2>(after[1]), "04/03/24");
}

TEST_F(ImportTest, TheTabOrderRunsFromTheListThroughTheChoicesToTheButtons) {
    Start();
    std::vector<int> walk;
    Importing run({kFixtures + "ambiguous.qif"}, [&](TestModal &m) {
        walk = TabWalk(m, 4);
        m.Key(Qt::Key_Escape);
    });
    Command(kImport);
    // Each group is reached at its chosen button.
    EXPECT_EQ(walk, (std::vector<int>{IDC_IMPORT_LIST, IDC_IMPORT_CHECKING, IDC_IMPORT_MDY, IDOK,
                                      IDCANCEL}));
    EXPECT_EQ(RecordCount(), 0);
}

// The entries of a combo box, in order.
std::vector<std::string> ComboRows(TestModal &m, int id) {
    std::vector<std::string> rows;
    HWND box = m.Item(id);
    for (int i = 0, n = (int)SendMessage(box, CB_GETCOUNT, 0, 0); i < n; i++) {
        char text[256] = "";
        SendMessage(box, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        rows.push_back(text);
    }
    return rows;
}

// A file of two checking accounts offers them; the first is planned, the arrow key in the list
// of accounts plans the other, and Okay imports that one only.
TEST_F(ImportTest, AStatementOfTwoAccountsOfOneLedgerOffersThemAndImportsTheOneChosen) {
    Start();
    bool offered = false;
    int focus = 0;
    std::vector<std::string> accounts, first, second;
    std::string summary;
    std::vector<int> walk;
    Importing run({kFixtures + "two_checking.ofx"}, [&](TestModal &m) {
        offered = m.IsEnabled(IDC_IMPORT_ACCOUNT);
        accounts = ComboRows(m, IDC_IMPORT_ACCOUNT);
        first = Becomes(m);
        walk = TabWalk(m, 3);
        m.Key(Qt::Key_Tab); // from Cancel round to the list, then to the accounts
        m.Key(Qt::Key_Tab);
        focus = m.FocusId();
        m.Key(Qt::Key_Down);
        second = Becomes(m);
        summary = Summary(m);
        m.Key(Qt::Key_Return);
    });
    Command(kImport);
    EXPECT_TRUE(offered);
    EXPECT_EQ(accounts,
              (std::vector<std::string>{"111-PERSONAL (checking)", "222-BUSINESS (checking)"}));
    EXPECT_EQ(first, (std::vector<std::string>{"new check", "new deposit"}));
    EXPECT_EQ(walk, (std::vector<int>{IDC_IMPORT_LIST, IDC_IMPORT_ACCOUNT, IDOK, IDCANCEL}));
    EXPECT_EQ(focus, IDC_IMPORT_ACCOUNT);
    EXPECT_EQ(second, (std::vector<std::string>{"new check"}));
    EXPECT_NE(summary.find("closing balance -300.00"), std::string::npos) << summary;
    EXPECT_EQ(Rows(), (std::vector<Row>{Row(KIND_CHECK, "1001", "01/08/24", "300.00", 'y')}));
}

TEST_F(ImportTest, ARefusedStatementOrPlanIsToldWithItsReasonAndChangesNothing) {
    // A QIF line whose amount is too large for a record: read, but refused by the plan.
    const std::string huge = folder.Path("huge.qif");
    WriteWhole(huge, "!Type:Bank\nD01/15/2024\nT-123456789.00\nPBig\n^\n");
    const std::string garbage = folder.Path("garbage.ofx");
    WriteWhole(garbage, std::string("\0\0\0\0", 4));
    struct Refusal {
        std::string file;
        std::string reason;
    };
    const Refusal refusals[] = {
        {kFixtures + "signon_failed.ofx", "the bank refused the sign-on"},
        {kFixtures + "bad_date.ofx", "line 26: a transaction without a date that can be read"},
        {huge, "line 2: the amount 123456789.00 does not fit"},
        {garbage, "garbage.ofx"},
    };
    Start();
    EnterCheck319();
    Command(kReportChecking);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    const std::vector<Row> before = Rows();
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.file);
        const int refreshed = refreshes[checking];
        Importing run({refusal.file}, [](TestModal &m) {
            ADD_FAILURE() << "no plan is shown";
            m.Click(IDCANCEL);
        });
        Command(kImport);
        ASSERT_EQ(run.seen.size(), 2u);
        EXPECT_EQ(run.seen[1].kind, TestModalKind::MessageBox);
        EXPECT_EQ(run.seen[1].caption, "WARNING");
        EXPECT_NE(run.seen[1].text.find(refusal.reason), std::string::npos) << run.seen[1].text;
        EXPECT_NE(run.seen[1].text.find("Nothing was imported."), std::string::npos);
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(refreshes[checking], refreshed);
    }
}

} // namespace
