// The matcher's properties as a table of small accounts and statements, the kinds and records
// that bank lines become, and whole imports of fixtures: again, overlapping, refused.
#include <gtest/gtest.h>

#include <cstring>

#include "account_fixture.h"
#include "data/CALC_BAL.h"
#include "import/RD_OFX.h"
#include "import/RECORD.h"
#include "read_dump.h"

namespace {

// A record put into the account before the import, in the texts the account stores. The amount has
// no sign, since the kind tells which way the money went: a KIND_CHECK of "25.00" stands against a
// bank line of -2500 cents.
struct Rec {
    short kind;
    const char *number, *date, *amount;
    char cleared;
};

// A row gives the account, the statement and, in the statement's order, what the plan says of each
// line. Rows are filled by position and the last two members have defaults, so a row that sets
// again_changes must write out window before it, even when it stays 10.
struct MatchCase {
    const char *name;
    std::vector<Rec> account;
    std::vector<BankLine> lines; // of the checking ledger
    std::vector<const char *> what;
    // Days allowed between an uncleared record and the line that clears it, the last one included:
    // a deposit of 01/01/24 is cleared by a line of 2024-01-11, ten days on, but not by one of
    // 2024-01-12.
    int window = 10;
    // What importing the same statement once more adds or clears: nothing, but for a line that
    // cleared a record of another date, without a check number to tie them, that lies outside
    // the statement's days (the record keeps no trace of the bank's date): that line is added,
    // or clears another record of its amount.
    long again_changes = 0;
};

// Bank lines carry signed cents and ISO dates, records unsigned texts and MM/DD/YY dates. In "the
// nearest date is cleared first" the line of 01-07 is six days from check 101 and one from check
// 102, so it clears 102. That record now lies outside the statement's only day, so the same import
// again does not know it and clears 101 instead, hence again_changes of 1.
const std::vector<MatchCase> kCases = {
    {"identical lines in one statement stay two records",
     {},
     {FLine("2024-01-09", -6000, "", "ATM"), FLine("2024-01-09", -6000, "", "ATM")},
     {"new", "new"}},
    {"a hand-entered check is cleared, not added again",
     {{KIND_CHECK, "319", "01/02/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500, "319", "CHECK")},
     {"clears check 319"}},
    {"a check of another number is not cleared",
     {{KIND_CHECK, "318", "01/02/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500, "319", "CHECK")},
     {"new"}},
    {"leading zeros do not make another check number",
     {{KIND_CHECK, "319", "01/02/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500, "000319")},
     {"clears check 319"}},
    {"a cleared record is never matched again",
     {{KIND_CHECKING_MACHINE, "ATM", "01/01/24", "60.00", 'y'}},
     {FLine("2024-01-08", -6000, "", "ATM")},
     {"new"}},
    {"a cleared record of the same day is the line itself",
     {{KIND_CHECKING_MACHINE, "ATM", "01/08/24", "60.00", 'y'}},
     {FLine("2024-01-08", -6000, "", "ATM"), FLine("2024-01-08", -6000, "", "ATM")},
     {"already in the account", "new"}},
    {"the last day of the window clears",
     {{KIND_CHECKING_DEPOSIT, "12", "01/01/24", "100.00", 'n'}},
     {FLine("2024-01-11", 10000)},
     {"clears deposit 12"},
     10,
     1},
    {"the day after the window does not",
     {{KIND_CHECKING_DEPOSIT, "12", "01/01/24", "100.00", 'n'}},
     {FLine("2024-01-12", 10000)},
     {"new"}},
    {"a window of the caller's",
     {{KIND_CHECKING_DEPOSIT, "12", "12/20/23", "100.00", 'n'}},
     {FLine("2024-01-12", 10000)},
     {"clears deposit 12"},
     30,
     1},
    {"the nearest date is cleared first",
     {{KIND_CHECK, "101", "01/01/24", "25.00", 'n'}, {KIND_CHECK, "102", "01/08/24", "25.00", 'n'}},
     {FLine("2024-01-07", -2500)},
     {"clears check 102"},
     10,
     1},
    {"of two as near, the earlier",
     {{KIND_CHECK, "101", "01/03/24", "25.00", 'n'}, {KIND_CHECK, "102", "01/07/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500)},
     {"clears check 101"},
     10,
     1},
    {"a line without a number leaves the check a later line names",
     {{KIND_CHECK, "101", "01/05/24", "25.00", 'n'}, {KIND_CHECK, "102", "01/06/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500), FLine("2024-01-06", -2500, "101")},
     {"clears check 102", "clears check 101"},
     10,
     1},
    {"one record clears one line only",
     {{KIND_CHECK, "101", "01/05/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500), FLine("2024-01-05", -2500)},
     {"clears check 101", "new"}},
    {"another amount is another transaction",
     {{KIND_CHECK, "101", "01/05/24", "25.01", 'n'}},
     {FLine("2024-01-05", -2500)},
     {"new"}},
    {"a deposit does not clear a check of its amount",
     {{KIND_CHECK, "101", "01/05/24", "25.00", 'n'}},
     {FLine("2024-01-05", 2500)},
     {"new"}},
    {"another ledger's record is not matched",
     {{KIND_SAVINGS_WITHDRAWL, "7", "01/05/24", "25.00", 'n'}},
     {FLine("2024-01-05", -2500)},
     {"new"}},
    {"a statement imported again knows the line that cleared a record of another day",
     {{KIND_CHECKING_DEPOSIT, "", "01/03/24", "100.00", 'n'}},
     {FLine("2024-01-01", -500), FLine("2024-01-05", 10000), FLine("2024-01-09", -700)},
     {"new", "clears deposit of 01/03/24", "new"}},
    {"a later statement's line is new beside a cleared record of its amount before it",
     {{KIND_CHECKING_MACHINE, "ATM", "01/03/24", "4.50", 'y'}},
     {FLine("2024-01-05", -100), FLine("2024-01-10", -450)},
     {"new", "new"}},
    {"a cleared record of another day within the statement is the line",
     {{KIND_CHECKING_MACHINE, "ATM", "01/04/24", "4.50", 'y'}},
     {FLine("2024-01-01", -100), FLine("2024-01-06", -450)},
     {"new", "already in the account"}},
    {"a line is the cleared record of another day before it clears one",
     {{KIND_CHECKING_MACHINE, "ATM", "01/04/24", "4.50", 'y'},
      {KIND_CHECKING_MACHINE, "ATM", "01/06/24", "4.50", 'n'}},
     {FLine("2024-01-01", -100), FLine("2024-01-06", -450)},
     {"new", "already in the account"}},
    {"a two-digit year is read in the statement's century",
     {{KIND_CHECK, "101", "12/30/99", "25.00", 'n'}},
     {FLine("2000-01-02", -2500)},
     {"clears check 101"},
     10,
     1},
};

// Plans the import, compares the plan's words, applies it, and then checks rules that hold
// whatever the row: no record is lost or rewritten, the counts in the plan agree with the account,
// and a second plan finds its own work. A new row needs no code here, only its expected words and,
// where the second import is not idle, its again_changes.
TEST(Matcher, Properties) {
    for (const MatchCase &c : kCases) {
        SCOPED_TRACE(c.name);
        TestAccount account;
        for (const Rec &r : c.account)
            account.Add(r.kind, r.number, r.date, r.amount, r.cleared);
        // Copied as text before the import, because applying a plan marks existing records in
        // place. The cleared mark is left out of the text, being the one thing about an old record
        // that an import may change.
        std::vector<std::string> before;
        for (MainStruct *r : account.Records())
            before.push_back(std::string(r->number) + r->date + r->amount + r->order);
        ImportOptions options;
        options.window_days = c.window;
        // Kept in a variable that lives as long as both plans, since a planned line refers to its
        // bank line through a pointer. The same reading is also planned a second time below.
        const StatementRead read = FStatement(Ledger::checking, c.lines);
        ImportPlan plan = FPlanImport(read, account.View(), options);
        ASSERT_TRUE(plan.ok()) << plan.error;
        // Stops the test when the counts differ, as the loop below uses the row's count to index
        // the plan's lines.
        ASSERT_EQ(plan.lines.size(), c.what.size());
        for (size_t i = 0; i < c.what.size(); i++)
            EXPECT_EQ(plan.lines[i].What(), c.what[i]) << "line " << i;
        ImportAccount view = account.View();
        // Planning only decides; the account changes here. The view is then handed back with Take
        // before the records are looked at again.
        ASSERT_EQ(FApplyImport(plan, view), 0);
        account.Take(view);
        // Every line is one record, every record that was there is still there as it was but
        // for its mark, and every record is cleared.
        std::vector<MainStruct *> after = account.Records();
        // Only added lines make the account longer. A line that clears a record or is already
        // there uses one that exists: one ATM record of the same day and two equal lines give 1 +
        // 1 = 2 records.
        EXPECT_EQ(after.size(), c.account.size() + static_cast<size_t>(plan.added));
        // Compares by position, which works because new records go after the old ones. Inserting
        // them by date among the old ones would fail here.
        for (size_t i = 0; i < before.size(); i++)
            EXPECT_EQ(std::string(after[i]->number) + after[i]->date + after[i]->amount +
                          after[i]->order,
                      before[i]);
        long cleared = 0;
        for (MainStruct *r : after)
            cleared += r->cleared == 'y';
        long were_cleared = 0;
        for (const Rec &r : c.account)
            were_cleared += r.cleared == 'y';
        // A new record is stored as cleared, so it counts like one that was marked. Records that
        // no line matched keep their 'n', which is why the sum is not the number of records: with
        // check 318 in the account and a line for check 319, it is 0 + 1 + 0 = 1 of two records.
        EXPECT_EQ(cleared, were_cleared + plan.added + plan.cleared);
        // The same statement again finds every line already there.
        ImportPlan again = FPlanImport(read, account.View(), options);
        // Counts changes of either sort and does not apply them. In "the last day of the window
        // clears" the deposit keeps its date of 01/01/24 while the statement begins on 2024-01-11,
        // so the line is planned as new and the sum is 1.
        EXPECT_EQ(again.added + again.cleared, c.again_changes);
    }
}

// Takes one bank line at a time through the two steps of an import: the kind is chosen from the
// ledger, the amount's sign, the bank's word, the check number and the payee, then the record is
// filled in for that kind. No matching takes place, so a failure here points at one of these two
// steps.
TEST(Matcher, KindsAndRecords) {
    struct Row {
        Ledger ledger;
        BankLine line;
        const char *category;
        short kind;
        // Expected texts of the record. Number is a check number without leading zeros ("000319"
        // gives "319", "0000" keeps one "0"), or a short word. Spending puts the payee in order
        // and the category in type, whatever its case ("GAS" gives "Gas"), with "Personal" when
        // the category is empty or not known. Deposits carry the kind's name or nothing in order,
        // and the payee in memo.
        const char *number, *order, *memo, *type, *radio;
    } const kRows[] = {
        {Ledger::checking, FLine("2024-01-05", -2500, "319", "CHECK", "Bob"), "food", KIND_CHECK,
         "319", "Bob", "", "Food", ""},
        {Ledger::checking, FLine("2024-01-05", -2500, "", "POS", "Shop"), "nothing", KIND_CHECK,
         "POS", "Shop", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -2500, "", "", "Shop"), "", KIND_CHECK, "EFT",
         "Shop", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -6000, "", "ATM", "Machine"), "",
         KIND_CHECKING_MACHINE, "ATM", "Machine", "", "Personal", ""},
        // Without the bank's word or a check number, the payee names the cash machine.
        {Ledger::checking, FLine("2024-01-05", -6000, "", "", "ATM WITHDRAWAL 0412"), "",
         KIND_CHECKING_MACHINE, "ATM", "ATM WITHDRAWAL 0412", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -6000, "", "", "Cash-withdrawal"), "",
         KIND_CHECKING_MACHINE, "ATM", "Cash-withdrawal", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -6000, "", "", "Atmosphere Cafe"), "", KIND_CHECK,
         "EFT", "Atmosphere Cafe", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -6000, "", "POS", "ATM SHOP"), "", KIND_CHECK, "POS",
         "ATM SHOP", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -6000, "320", "", "ATM"), "", KIND_CHECK, "320",
         "ATM", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", 6000, "", "", "CASH DEPOSIT"), "",
         KIND_CHECKING_DEPOSIT, "DEP", "CHECKING_DEPOSIT", "CASH DEPOSIT", "", ""},
        {Ledger::card, FLine("2024-01-05", -10000, "", "", "cash advance"), "", KIND_CARD_MACHINE,
         "ATM", "cash advance", "", "Personal", "1"},
        // Words the registers' number column would not show whole, apart from the payee.
        {Ledger::checking, FLine("2024-01-05", 150000, "", "DIRECTDEP", "ACME"), "",
         KIND_CHECKING_DEPOSIT, "DEP", "CHECKING_DEPOSIT", "ACME", "", ""},
        {Ledger::checking, FLine("2024-01-05", -2000, "", "PAYMENT", "Phone"), "", KIND_CHECK,
         "PMT", "Phone", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -2000, "", "LASTSCHRIFT", "Strom"), "", KIND_CHECK,
         "EFT", "Strom", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -2000, "", "CREDIT", "Odd"), "", KIND_CHECK,
         "CREDIT", "Odd", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -2500, "000319", "CHECK", "Bob"), "", KIND_CHECK,
         "319", "Bob", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", -2500, "0000", "", "Zero"), "", KIND_CHECK, "0",
         "Zero", "", "Personal", ""},
        {Ledger::checking, FLine("2024-01-05", 42, "", "INT", "Bank"), "", KIND_CHECKING_INTEREST,
         "INT", "Bank", "", "", ""},
        {Ledger::savings, FLine("2024-01-05", 42, "", "INT", "Bank"), "", KIND_SAVINGS_INTEREST,
         "INT", "SAVINGS_INTEREST", "Bank", "", ""},
        {Ledger::savings, FLine("2024-01-05", -5000, "", "DEBIT", "Out"), "Auto",
         KIND_SAVINGS_WITHDRAWL, "DEBIT", "Out", "", "Auto", ""},
        {Ledger::savings, FLine("2024-01-05", 5000, "", "", "In"), "", KIND_SAVINGS_DEPOSIT, "DEP",
         "SAVINGS_DEPOSIT", "In", "", ""},
        {Ledger::savings, FLine("2024-01-05", -5000, "", "CASH", "Teller"), "",
         KIND_SAVINGS_MACHINE, "CASH", "Teller", "", "Personal", ""},
        {Ledger::card, FLine("2024-01-05", -4590, "", "DEBIT", "Books"), "GAS", KIND_CARD_CHARGE,
         "DEBIT", "Books", "", "Gas", "1"},
        {Ledger::card, FLine("2024-01-05", 1000, "", "CREDIT", "Return"), "", KIND_CARD_REFUND,
         "CREDIT", "Return", "", "", "1"},
        {Ledger::card, FLine("2024-01-05", -250, "", "SRVCHG", "Fee"), "", KIND_CARD_INTEREST,
         "SRVCHG", "Fee", "", "", "1"},
        {Ledger::card, FLine("2024-01-05", -10000, "", "ATM", "Advance"), "", KIND_CARD_MACHINE,
         "ATM", "Advance", "", "Personal", "1"},
        {Ledger::cash, FLine("2024-01-05", -450, "", "", "Paper"), "", KIND_CASH_SPENDATURE, "CASH",
         "Paper", "", "Personal", ""},
        {Ledger::cash, FLine("2024-01-05", 2000, "", "", "Found"), "", KIND_CASH_PIGGYBANK, "DEP",
         "", "Found", "", ""},
    };
    // Serves only for its list of types; the records made below are never added to it, so the rows
    // cannot affect one another.
    TestAccount account;
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.order);
        // The rows are constant, so the category goes into a copy of the line. It is set before
        // the record is made, which is where it becomes the type.
        BankLine line = row.line;
        line.category = row.category;
        short kind = FKindOfLine(row.ledger, line);
        EXPECT_EQ(kind, row.kind);
        // Starts as zeros, so that a text the kind leaves unset compares equal to "".
        MainStruct r{};
        long replaced = 0;
        std::string error;
        ASSERT_TRUE(
            FMakeRecord(line, kind, account.types, account.types_length, r, replaced, error));
        EXPECT_EQ(r.id, row.kind);
        EXPECT_STREQ(r.number, row.number);
        EXPECT_STREQ(r.date, "01/05/24");
        EXPECT_STREQ(r.order, row.order);
        EXPECT_STREQ(r.memo, row.memo);
        EXPECT_STREQ(r.type, row.type);
        EXPECT_STREQ(r.radio, row.radio);
        EXPECT_EQ(r.cleared, 'y');
        // The kind must lead back to the ledger it was chosen for, because a kind of another
        // ledger would put the money in the wrong balance and hide the record from later matching.
        EXPECT_EQ(FLedgerOfKind(kind), row.ledger);
    }
}

// Texts may lose characters to fit the record, but an amount that does not fit is an error. The
// largest that fits is 99999999 cents, "999999.99"; one cent more is refused below.
TEST(Matcher, TextsAreCutAndAmountsNeverAre) {
    TestAccount account;
    BankLine line = FLine("2024-01-05", -99999999, "", "", "");
    // The cup has no place in Windows-1252 and comes after 60 letters, more than order holds. It
    // is therefore cut away, yet still counted as replaced.
    line.payee = std::string(60, 'x') + "\xe2\x98\x95";
    line.memo = "Caf\xc3\xa9 \xe2\x98\x95 \xe2\x82\xac";
    MainStruct r{};
    long replaced = 0;
    std::string error;
    ASSERT_TRUE(
        FMakeRecord(line, KIND_CHECK, account.types, account.types_length, r, replaced, error));
    EXPECT_STREQ(r.amount, "999999.99");
    // Filled to the last place but one, which keeps the ending zero that the other string checks
    // rely on.
    EXPECT_EQ(std::strlen(r.order), sizeof r.order - 1);
    // The accented letter and the euro sign each become one byte of Windows-1252, and the cup
    // becomes "?".
    EXPECT_STREQ(r.memo, "Caf\xe9 ? \x80");
    EXPECT_EQ(replaced, 2); // the cup in the memo and the one cut from the payee's end
    line.cents = -100000000;
    MainStruct too_big{};
    // The payee and memo still hold the two characters that were counted above, so a refused
    // record that had added its replacements would make this 4 and not 2.
    long before = replaced;
    EXPECT_FALSE(FMakeRecord(line, KIND_CHECK, account.types, account.types_length, too_big,
                             replaced, error));
    // The message shows the amount without its sign, as the record would have held it.
    EXPECT_NE(error.find("1000000.00"), std::string::npos) << error;
    EXPECT_EQ(replaced, before);
}

// A statement with a line that cannot be stored, a reading that failed, a ledger nobody names:
// each is refused in the plan and the account stays as it was.
TEST(Matcher, AFailedImportChangesNothing) {
    TestAccount account;
    // Has the day and amount of the first line in two of the statements below, so an import that
    // was applied in part would show as a 'y' on this record.
    MainStruct *check = account.Add(KIND_CHECK, "101", "01/05/24", "25.00", 'n');
    StatementRead too_big =
        FStatement(Ledger::checking, {FLine("2024-01-05", -2500), FLine("2024-01-06", 100000000)});
    // Fails in the reader, not in the matcher; the plan passes on the reader's error and its line
    // number.
    StatementRead failed = FReadOfx(FFixture("bad_date.ofx"));
    StatementRead unnamed = FStatement(Ledger::unknown, {FLine("2024-01-05", -2500)});
    struct Row {
        const char *name;
        // A reference, so the three readings above must outlive the table.
        const StatementRead &read;
        // Zero means the refusal is about the statement as a whole, so its message must not begin
        // with a line number.
        long line;
    } const kRows[] = {
        {"amount too wide", too_big, 2}, {"unreadable", failed, 26}, {"no ledger", unnamed, 0}};
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        ImportPlan plan = FPlanImport(row.read, account.View(), ImportOptions{});
        EXPECT_FALSE(plan.ok());
        EXPECT_EQ(plan.error_line, row.line) << plan.error;
        // The line is named once, at the start, when there is one.
        const std::string named = "line " + std::to_string(row.line) + ": ";
        EXPECT_EQ(plan.error.rfind(named, 0) == 0, row.line > 0) << plan.error;
        EXPECT_EQ(plan.error.find(named, 1), std::string::npos) << plan.error;
        EXPECT_TRUE(plan.lines.empty());
        ImportAccount view = account.View();
        // A refused plan may be given to FApplyImport, which answers -1 and sets errno. The errno
        // check has to come straight after, before another call can change it.
        EXPECT_EQ(FApplyImport(plan, view), -1);
        EXPECT_EQ(errno, EINVAL);
        account.Take(view);
        ASSERT_EQ(account.Records().size(), 1u);
        EXPECT_EQ(check->cleared, 'n');
    }
}

// One reading holds two bank accounts. Without an account id the plan is refused with
// choose_account set, which tells the caller that naming an account will help; with an id, only
// that statement is planned.
TEST(Matcher, WhichLedgerAndWhichAccount) {
    StatementRead two;
    for (const char *id : {"A", "B"}) {
        StatementRead one = FStatement(Ledger::bank, {FLine("2024-01-05", -2500)}, id);
        two.statements.push_back(one.statements[0]);
    }
    // Gives B an amount of its own, so that the plan shows which of the two statements was taken.
    two.statements[1].lines[0].cents = -700;
    TestAccount account;
    ImportOptions options;
    ImportPlan refused = FPlanImport(two, account.View(), options);
    EXPECT_NE(refused.error.find("two checking accounts"), std::string::npos);
    EXPECT_TRUE(refused.choose_account);
    options.account_id = "B";
    ImportPlan plan = FPlanImport(two, account.View(), options);
    ASSERT_TRUE(plan.ok()) << plan.error;
    EXPECT_FALSE(plan.choose_account);
    ASSERT_EQ(plan.lines.size(), 1u);
    EXPECT_EQ(plan.lines[0].line->cents, -700);
    // "Bank" is checking unless the caller says savings.
    options.ledger = Ledger::savings;
    // The same statement of B with -700 cents is now a withdrawal from savings, so the ledger
    // option decides the kind and not only a label.
    EXPECT_EQ(FPlanImport(two, account.View(), options).lines.at(0).kind, KIND_SAVINGS_WITHDRAWL);
    options.account_id = "C";
    // An id that no statement carries is refused; the plan does not fall back on another account.
    EXPECT_FALSE(FPlanImport(two, account.View(), options).ok());
}

// A new account from the OFX fixtures: each ledger starts where its bank balance is the
// statement's closing balance; importing the same files again adds nothing and clears nothing.
TEST(Matcher, NewAccountFromStatementsAndTheSameFilesAgain) {
    TestAccount account;
    ImportOptions options;
    // Lets the plan set the start of a ledger, working back from the closing balance: 1903.08 at
    // the end and 500.00 at the start mean that the checking lines add up to 1403.08.
    options.new_account = true;
    for (const char *fixture : {"checking_sgml.ofx", "card_and_checking_xml.ofx"}) {
        SCOPED_TRACE(fixture);
        // The first file holds one statement and needs no id. The second holds two, so the id
        // picks one, and without it the plan could take the wrong one or none.
        options.account_id = std::strcmp(fixture, "checking_sgml.ofx") == 0 ? "" : "4111-0000";
        const StatementRead read = FReadOfx(FFixture(fixture));
        ImportPlan plan = FPlanImport(read, account.View(), options);
        ASSERT_TRUE(plan.ok()) << plan.error;
        ImportAccount view = account.View();
        ASSERT_EQ(FApplyImport(plan, view), 0);
        account.Take(view);
    }
    // Counts the records of both files together, since the account is carried from one turn of the
    // loop to the next.
    EXPECT_EQ(account.Records().size(), 9u);
    EXPECT_STREQ(account.starts[0], "500.00");
    EXPECT_EQ(account.Balance(BAL_CHECKING_BANK), "1903.08");
    EXPECT_EQ(account.Balance(BAL_CREDITCARD_BANK), "-638.40");
    // The account now has its starts and records. The second round plans without applying, so each
    // file is compared with the same account.
    options.new_account = false;
    for (const char *fixture : {"checking_sgml.ofx", "card_and_checking_xml.ofx"}) {
        SCOPED_TRACE(fixture);
        options.account_id = std::strcmp(fixture, "checking_sgml.ofx") == 0 ? "" : "4111-0000";
        const StatementRead read = FReadOfx(FFixture(fixture));
        ImportPlan plan = FPlanImport(read, account.View(), options);
        ASSERT_TRUE(plan.ok()) << plan.error;
        EXPECT_EQ(plan.added + plan.cleared, 0);
        EXPECT_EQ(plan.already, static_cast<long>(plan.lines.size()));
        // Even a plan that changes nothing still reports on the statement's closing balance.
        EXPECT_NE(plan.Text().find("closing balance"), std::string::npos);
    }
}

// Two statements that share their middle lines: the second adds only what is new to it, and
// the plan says which is which.
TEST(Matcher, OverlappingStatementsAddOnlyTheNewLines) {
    std::vector<BankLine> all = {FLine("2024-01-02", -1000), FLine("2024-01-03", -2000),
                                 FLine("2024-01-03", -2000), FLine("2024-01-04", 5000),
                                 FLine("2024-01-05", -3000)};
    TestAccount account;
    ImportAccount view = account.View();
    // Older holds the first three lines and newer the last four, so they share the two equal lines
    // of 01-03. Those two must find two different records; if one record could answer for both, a
    // missing twin would go unnoticed.
    const StatementRead older = FStatement(Ledger::checking, {all.begin(), all.begin() + 3});
    const StatementRead newer = FStatement(Ledger::checking, {all.begin() + 1, all.end()});
    ImportPlan first = FPlanImport(older, view, ImportOptions{});
    ASSERT_EQ(FApplyImport(first, view), 0);
    account.Take(view);
    ImportPlan second = FPlanImport(newer, account.View(), ImportOptions{});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.already, 2);
    EXPECT_EQ(second.added, 2);
    std::string text = second.Text();
    EXPECT_NE(text.find("line 1 2024-01-03 -20.00: already in the account"), std::string::npos)
        << text;
    EXPECT_NE(text.find("line 3 2024-01-04 50.00: new deposit DEP"), std::string::npos) << text;
    view = account.View();
    ASSERT_EQ(FApplyImport(second, view), 0);
    account.Take(view);
    EXPECT_EQ(account.Records().size(), 5u);
    // The ledger starts at zero and holds the five lines once: -10 - 20 - 20 + 50 - 30 = -30. A
    // shared line added twice would make it lower.
    EXPECT_EQ(account.Balance(BAL_CHECKING_BANK), "-30.00");
}

// A cleared record of another day is found again only within the statement's days: from its
// period's first day when it gives one, else from its first line's.
TEST(Matcher, AStatementsPeriodBoundsTheClearedRecordsItFinds) {
    for (bool period : {true, false}) {
        SCOPED_TRACE(period);
        TestAccount account;
        // Seven days before the line, so within the window of ten. The window alone does not make
        // a cleared record the line; its date must also fall in the statement's days.
        account.Add(KIND_CHECKING_DEPOSIT, "", "01/03/24", "100.00", 'y');
        StatementRead read = FStatement(Ledger::checking, {FLine("2024-01-10", 10000)});
        // The days below are filled in on both turns, so this flag alone decides. With it the
        // statement begins on 01-01 and takes in the record of 01-03; without it the statement
        // begins with its line of 01-10 and the line is new.
        read.statements[0].has_period = period;
        read.statements[0].first_day = {2024, 1, 1};
        read.statements[0].last_day = {2024, 1, 31};
        ImportPlan plan = FPlanImport(read, account.View(), ImportOptions{});
        ASSERT_TRUE(plan.ok()) << plan.error;
        EXPECT_EQ(plan.lines.at(0).What(), period ? "already in the account" : "new");
    }
}

// New records go after every record of the account, as an entry goes, whatever their dates; among
// themselves by date, of one date in the file's order, though the bank listed them newest first.
TEST(Matcher, AddedRecordsFollowTheAccountInTheOrderOfTheirDays) {
    TestAccount account;
    // Dated after the whole statement, so sorting the entire account by date would move it from
    // its first place.
    account.Add(KIND_CHECK, "101", "02/01/24", "1.00", 'n');
    const StatementRead read =
        FStatement(Ledger::checking, {FLine("2024-01-20", -200), FLine("2024-01-05", -300),
                                      FLine("2024-01-20", -400), FLine("2024-01-10", -500)});
    ImportPlan plan = FPlanImport(read, account.View(), ImportOptions{});
    ImportAccount view = account.View();
    ASSERT_EQ(FApplyImport(plan, view), 0);
    account.Take(view);
    std::vector<std::string> order;
    for (MainStruct *r : account.Records())
        order.push_back(std::string(r->date) + " " + r->amount);
    // The lines come in as 2.00, 3.00, 4.00 and 5.00. By date they become 3.00, 5.00, 2.00 and
    // 4.00, where the two of 01-20 keep the file's order; a sort that does not keep equal dates in
    // order could swap them.
    EXPECT_EQ(order, (std::vector<std::string>{"02/01/24 1.00", "01/05/24 3.00", "01/10/24 5.00",
                                               "01/20/24 2.00", "01/20/24 4.00"}));
}

// A QIF opening balance starts a new account's ledger, and is left out, with a note, from an
// account that has its own.
TEST(Matcher, QifOpeningBalance) {
    StatementRead read = FStatement(Ledger::checking, {FLine("2024-01-05", -2500)}, "Checking");
    // An opening balance is the start itself, unlike a closing balance, from which the lines are
    // taken back. The start is thus 500.00, and the line of -25.00 does not alter it.
    read.statements[0].has_start = true;
    read.statements[0].start_cents = 50000;
    read.statements[0].start_line = 2;
    for (bool created : {true, false}) {
        SCOPED_TRACE(created);
        TestAccount account;
        ImportOptions options;
        options.new_account = created;
        ImportPlan plan = FPlanImport(read, account.View(), options);
        ImportAccount view = account.View();
        ASSERT_EQ(FApplyImport(plan, view), 0);
        account.Take(view);
        EXPECT_STREQ(account.starts[0], created ? "500.00" : "0.00");
        // The balance left out of an existing account is not an error: the plan is still applied,
        // and its one note is how the user learns of it.
        EXPECT_EQ(plan.notes.size(), created ? 0u : 1u);
    }
}

} // namespace
