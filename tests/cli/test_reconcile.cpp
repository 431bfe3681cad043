// twk reconcile run as a user runs it on fixtures/reconcile.acc: a table of runs with their
// status, output and the account file and backup afterwards; and, once --auto has cleared a
// statement's records, ledger and hledger reading the export to the statement's balance on its
// date.
#include "cli_run.h"

#include "cli/ACCOUNT.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char *const kOlderBackup = "an older backup\n";

// The cleared marks of the account's records, in the file's order: "y" or "n" each.
std::string FClearedMarks(const std::string &path) {
    CliAccount account;
    std::string error;
    if (!account.Read(path, error))
        return "unreadable: " + error;
    std::string marks;
    for (MainStruct *r = account.first; r != account.pending; r = r->next)
        marks += r->cleared;
    return marks;
}

// fixtures/reconcile.acc: checking (500.00, a check of 120.50 cleared; a deposit of 30, a check
// of 25 and a machine of 40 in January; interest of 1.25 cleared and a check of 9 after it),
// savings (1000: a withdrawal of 500, interest of 2.10), the card (0: charges of 40 and 17, a
// refund of 17) and money (20: spending of 2.75, the piggy bank's 5).
const std::string kMarksBefore = "ynnnynnnnnnnn";

const std::string kCheckingLines = "[ ] 01/03/93  1        DEPOSIT                        30.00\n"
                                   "[ ] 01/09/93  102      Corner Grocery                -25.00\n"
                                   "[ ] 01/12/93  2        MACHINE @Main Street          -40.00\n";

struct ReconcileCase {
    const char *name;
    std::vector<std::string> args; // after "reconcile a.acc"
    int status;
    std::string out;
    std::string err;
    std::string marks; // a.acc's cleared marks afterwards; "" when it is as it was
};

void PrintTo(const ReconcileCase &c, std::ostream *out) {
    *out << c.name;
}

const ReconcileCase kCases[] = {
    {"ListsTheUnclearedRecordsUpToTheDate",
     {"--ledger", "checking", "--date", "1/31/93", "--balance", "369.50"},
     0,
     kCheckingLines + "cleared balance 379.50, statement balance 369.50, difference -10.00\n",
     "",
     ""},
    {"AutoClearsTheOneSetAndSaves",
     {"--ledger", "checking", "--date", "1/31/93", "--balance", "369.50", "--auto"},
     0,
     "[x] 01/03/93  1        DEPOSIT                        30.00\n"
     "[ ] 01/09/93  102      Corner Grocery                -25.00\n"
     "[x] 01/12/93  2        MACHINE @Main Street          -40.00\n"
     "cleared balance 369.50, statement balance 369.50, difference 0.00\n"
     "2 records cleared\n",
     "",
     "yynyynnnnnnnn"},
    {"ADryRunTellsAndWritesNothing",
     {"--ledger", "money", "--date", "01/31/93", "--balance", "22.25", "--auto", "--dry-run"},
     0,
     "[x] 01/02/93  15       Newsagent                      -2.75\n"
     "[x] 01/03/93  16       DEPOSIT                         5.00\n"
     "cleared balance 22.25, statement balance 22.25, difference 0.00\n"
     "2 records cleared\n"
     "(a dry run: a.acc is not written)\n",
     "",
     ""},
    {"AutoAtADifferenceOfZero",
     {"--ledger", "checking", "--date", "1/31/93", "--balance", "379.50", "--auto"},
     1,
     kCheckingLines + "cleared balance 379.50, statement balance 379.50, difference 0.00\n",
     "twk: The difference is already zero; a.acc is as it was\n",
     ""},
    {"AutoWithoutASet",
     {"--ledger", "checking", "--date", "1/31/93", "--balance", "379.49", "--auto"},
     1,
     kCheckingLines + "cleared balance 379.50, statement balance 379.49, difference -0.01\n",
     "twk: No set of records explains the difference; a.acc is as it was\n",
     ""},
    {"AutoLeavesAPurchaseAndItsRefundToTheUser",
     {"--ledger", "card", "--date", "1/31/93", "--balance=-40.00", "--auto"},
     1,
     "[ ] 01/05/93  11       Garage                        -40.00\n"
     "[ ] 01/07/93  12       Shoe Shop                     -17.00\n"
     "[ ] 01/09/93  13       REFUND                         17.00\n"
     "cleared balance 0.00, statement balance -40.00, difference -40.00\n",
     "twk: More than one set explains the difference; mark them yourself; a.acc is as it was\n",
     ""},
    {"ADateTheFormsRefuse",
     {"--ledger", "checking", "--date", "2/30/93", "--balance", "1", "--auto"},
     2,
     "",
     "twk: --date 2/30/93: is not a date as the forms take it (month/day/year, as 12/31/93)\n",
     ""},
    {"ABalanceOfThreeDecimals",
     {"--ledger", "checking", "--date", "1/31/93", "--balance", "369.505", "--auto"},
     2,
     "",
     "twk: --balance 369.505: is not an amount written in digits with at most two decimals, "
     "as 1234.56\n",
     ""},
    {"ALedgerOfNoAccount",
     {"--ledger", "cash", "--date", "1/31/93", "--balance", "1"},
     2,
     "",
     "twk: --ledger: cash not in {checking,savings,card,money}\n(twk --help, or twk COMMAND "
     "--help)\n",
     ""},
};

class Reconcile : public ::testing::TestWithParam<ReconcileCase> {};

TEST_P(Reconcile, AnswersAndLeavesTheAccountAsExpected) {
    const ReconcileCase &c = GetParam();
    CliTempFolder temp;
    const std::string before = FReadFile(FFixture("reconcile.acc"));
    FWriteFile(temp.Path("a.acc"), before);
    FWriteFile(temp.Path("a.BAK"), kOlderBackup);
    std::vector<std::string> args = {"reconcile", "a.acc"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = FRunTwk(args, temp.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    if (c.marks.empty()) {
        EXPECT_EQ(FReadFile(temp.Path("a.acc")), before);
        EXPECT_EQ(FReadFile(temp.Path("a.BAK")), kOlderBackup);
    } else {
        EXPECT_EQ(FClearedMarks(temp.Path("a.acc")), c.marks);
        EXPECT_EQ(FReadFile(temp.Path("a.BAK")), before) << "the file before is the backup";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Reconcile, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Reconcile, TheFixtureIsAsItsTableSays) {
    EXPECT_EQ(FClearedMarks(FFixture("reconcile.acc")), kMarksBefore);
}

// An account whose reading left records out would lose them at the save: --auto refuses it and
// writes nothing, and a listing says so after its lines.
TEST(Reconcile, ADamagedAccountIsListedButNotSaved) {
    CliTempFolder temp;
    const std::string damaged = FReadFile(FFixture("reconcile.acc")) + "CHECKING_CHECK 104\r\n";
    FWriteFile(temp.Path("a.acc"), damaged);
    std::vector<std::string> list = {"reconcile", "a.acc",   "--ledger",  "checking",
                                     "--date",    "1/31/93", "--balance", "369.50"};
    CliRun listed = FRunTwk(list, temp.path());
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.out.substr(0, kCheckingLines.size()), kCheckingLines);
    EXPECT_NE(listed.err.find("could not be read"), std::string::npos) << listed.err;
    list.push_back("--auto");
    CliRun refused = FRunTwk(list, temp.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("nothing is cleared: the save would drop what was left out"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(FReadFile(temp.Path("a.acc")), damaged);
}

TEST(Reconcile, AnAccountThatIsNotThereIsTold) {
    CliTempFolder temp;
    CliRun run = FRunTwk(
        {"reconcile", "none.acc", "--ledger", "checking", "--date", "1/31/93", "--balance", "1"},
        temp.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("none.acc"), std::string::npos) << run.err;
}

// Auto's search at forty records takes some 50 MB; under a limit that leaves twk less, it says so
// and writes nothing, and with the memory it finds the one set (all forty checks).
TEST(Reconcile, AutoWithoutMemoryEnoughForTheSearchSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves terabytes of address space at start-up, so a program built
    // with it cannot start under an address-space limit at all.
    GTEST_SKIP() << "twk built with the address sanitizer cannot run under ulimit -v";
#endif
    CliTempFolder temp;
    std::string account = "TWK\r\n\r\nCHECKING_STARTING_BALANCE 0\r\nSAVINGS_STARTING_BALANCE 0\r\n"
                          "MONEY_STARTING_BALANCE 0\r\nCREDITCARD_STARTING_BALANCE 0\r\n\r\n"
                          "TYPE_BEGIN\r\nPersonal\r\nTYPE_END\r\n\r\n";
    for (int i = 1; i <= 40; i++)
        account += "CHECKING_CHECK " + std::to_string(100 + i) + " 01/" + (i % 28 < 9 ? "0" : "") +
                   std::to_string(1 + i % 28) + "/93 Shop " + std::to_string(i) +
                   ".00 Personal _ n n \r\nNO_DETAIL \r\n";
    FWriteFile(temp.Path("a.acc"), account);
    const std::vector<std::string> args = {
        "reconcile", "a.acc",    "--ledger", "checking",
        "--date",    "12/31/93", "--auto",   "--balance=-820.00"};
    CliRun limited = FRunTwkLimited("ulimit -v 24576", args, temp.path());
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_EQ(limited.err,
              "twk: There is not memory enough to look for the set; a.acc is as it was\n");
    EXPECT_EQ(FReadFile(temp.Path("a.acc")), account);
    CliRun run = FRunTwk(args, temp.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FClearedMarks(temp.Path("a.acc")), std::string(40, 'y'));
}

// The figure of `account` in a flat balance report of ledger or hledger ("$369.50"), or "".
std::string FToolFigure(const std::string &report, const std::string &account) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.rfind("  " + account);
        if (at == std::string::npos || at + 2 + account.size() != line.size())
            continue;
        std::istringstream figure(line.substr(0, at));
        std::string amount;
        figure >> amount;
        return amount;
    }
    return "";
}

// Each ledger's January statement cleared by --auto; the export read by both tools, cleared
// transactions only, up to the statement's day: the ledger's account holds the statement's
// balance to the cent. The checking interest cleared in February is left out by its date in both
// the program and the tools.
TEST(Reconcile, AfterAutoLedgerAndHledgerGiveTheStatementsBalance) {
    struct Statement {
        const char *ledger, *date, *balance;
        const char *next_day; // the journals' end date, exclusive
        const char *account;  // as the export names it
    } statements[] = {
        {"checking", "1/31/93", "369.50", "1993-02-01", "Assets:Checking"},
        {"savings", "01/28/93", "502.10", "1993-01-29", "Assets:Savings"},
        {"card", "1/9/93", "-57.00", "1993-01-10", "Liabilities:Credit Card"},
        {"money", "1/31/93", "22.25", "1993-02-01", "Assets:Cash"},
    };
    CliTempFolder temp;
    FWriteFile(temp.Path("a.acc"), FReadFile(FFixture("reconcile.acc")));
    for (const Statement &s : statements) {
        SCOPED_TRACE(s.ledger);
        CliRun run = FRunTwk({"reconcile", "a.acc", "--ledger", s.ledger, "--date", s.date,
                              std::string("--balance=") + s.balance, "--auto"},
                             temp.path());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        ASSERT_EQ(
            FRunTwk({"export", "--to", "ledger", "-o", "a.ledger", "a.acc"}, temp.path()).status,
            0);
        CliRun ledger = FRunProgram(
            "ledger", {"-f", "a.ledger", "--cleared", "-e", s.next_day, "balance", "--flat"},
            temp.path());
        ASSERT_EQ(ledger.status, 0) << ledger.err;
        EXPECT_EQ(FToolFigure(ledger.out, s.account), std::string("$") + s.balance) << ledger.out;
        CliRun hledger =
            FRunProgram("hledger", {"-f", "a.ledger", "balance", "-C", "-e", s.next_day, "--flat"},
                        temp.path());
        ASSERT_EQ(hledger.status, 0) << hledger.err;
        EXPECT_EQ(FToolFigure(hledger.out, s.account), std::string("$") + s.balance) << hledger.out;
    }
    EXPECT_EQ(FClearedMarks(temp.Path("a.acc")), "yynyynyyyynyy")
        << "left: the check of 25, the check after the statement, the refund";
}

} // namespace
