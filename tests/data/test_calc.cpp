// Balances of the four ledgers and the checking spending by type.
#include <gtest/gtest.h>

#include "data/CALC.h"
#include "data/CALC_BAL.h"
#include "list_fixture.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the Balance tests that go through a whole list. The seven rows of `item` are input and
// output at once: they go in holding the starting texts and come back holding the results, in the
// order of the BAL_ slots. Fill `item` again before a second calculation, or the first result
// would serve as its start.
void Balances(TestList &list, const char *const start[7], char item[7][20]) {
    for (int i = 0; i < 7; i++)
        FCopyText(item[i], 20, start[i]);
    FCalcBalance(list.first, item);
}

} // namespace

TEST(Balance, EmptyAccountGivesZeroEverywhere) {
    // A new TestList holds just its pending record, so nothing is summed here. The empty starting
    // texts read as 0 and come back as "0.00", so a slot is written even when it has nothing to
    // show.
    TestList list;
    const char *start[7] = {"", "", "", "", "", "", ""};
    char item[7][20];
    Balances(list, start, item);
    for (auto &slot : item)
        EXPECT_STREQ(slot, "0.00");
}

TEST(Balance, UserAndBankBalancesBySignAndClearedMark) {
    TestList list;
    list.Add(KIND_CHECK, "", "", "120.50", "", 'y');
    list.Add(KIND_CHECKING_DEPOSIT, "", "", "30", "", 'n');
    list.Add(KIND_CHECKING_INTEREST, "", "", "1.005", "", 'Y'); // only 'y' counts as cleared
    list.Add(KIND_CHECKING_MACHINE, "", "", "0.004", "", 'y');
    list.Add(KIND_SAVINGS_WITHDRAWL, "", "", "10", "", 'y');
    list.Add(KIND_SAVINGS_DEPOSIT, "", "", "5", "", 'y');
    list.Add(KIND_SAVINGS_INTEREST, "", "", "2", "", 'n');
    list.Add(KIND_SAVINGS_MACHINE, "", "", "1", "", 'n');
    list.Add(KIND_CARD_CHARGE, "", "", "40", "", 'y');
    list.Add(KIND_CARD_REFUND, "", "", "15", "", 'y');
    list.Add(KIND_CARD_INTEREST, "", "", "2.5", "", 'n');
    list.Add(KIND_CARD_MACHINE, "", "", "$20", "", 'y'); // not a number: counts 0
    list.Add(KIND_CASH_SPENDATURE, "", "", "5", "", 'y');
    list.Add(KIND_CASH_PIGGYBANK, "", "", "0.5", "", 'n');
    // Kind 0 belongs to no ledger, so its 1000 may appear in no slot, although it is marked
    // cleared.
    list.Add(0, "", "", "1000", "", 'y');
    // The pending record is filled by hand, without Add, so it stays the last node. The walk has
    // to stop before it: counted as a check, its 1000 would turn the checking balance of 410.50
    // into -589.50.
    FCopyField(list.pending->amount, "1000");
    list.pending->id = KIND_CHECK;
    const char *start[7] = {"500", "100", "0", "20", "500", "100", "0"};
    char item[7][20];
    Balances(list, start, item);
    EXPECT_STREQ(item[BAL_CHECKING], "410.50"); // 500 - 120.50 + 30 + 1.005 - 0.004 = 410.501
    // The user's slot takes both marks: 100 - 10 + 5 + 2 - 1 = 96. The bank's slot below takes
    // just the cleared withdrawal and deposit: 100 - 10 + 5 = 95.
    EXPECT_STREQ(item[BAL_SAVINGS], "96.00");
    // 0 - 40 + 15 - 2.5 = -27.50, with "$20" adding nothing. The bank leaves out the uncleared
    // interest: -40 + 15 = -25.
    EXPECT_STREQ(item[BAL_CREDITCARD], "-27.50");
    EXPECT_STREQ(item[BAL_MONEY], "15.50");
    EXPECT_STREQ(item[BAL_CHECKING_BANK], "379.50"); // 500 - 120.50 - 0.004
    EXPECT_STREQ(item[BAL_SAVINGS_BANK], "95.00");
    EXPECT_STREQ(item[BAL_CREDITCARD_BANK], "-25.00");
}

// One cleared record of each kind moves its ledger's slot, and the bank's slot of that ledger,
// by its sign; every other slot keeps its start value.
TEST(Balance, EachKindMovesOnlyItsLedgersSlots) {
    // No slot has the index -1, so for the two cash kinds the comparison with `bank` below never
    // matches and just the money slot is expected to move.
    const int kNone = -1;
    const struct {
        short id;
        int slot, bank;
        const char *moved;
    } cases[] = {
        {KIND_CHECK, BAL_CHECKING, BAL_CHECKING_BANK, "90.00"},
        {KIND_CHECKING_DEPOSIT, BAL_CHECKING, BAL_CHECKING_BANK, "110.00"},
        {KIND_CHECKING_INTEREST, BAL_CHECKING, BAL_CHECKING_BANK, "110.00"},
        {KIND_CHECKING_MACHINE, BAL_CHECKING, BAL_CHECKING_BANK, "90.00"},
        {KIND_SAVINGS_WITHDRAWL, BAL_SAVINGS, BAL_SAVINGS_BANK, "90.00"},
        {KIND_SAVINGS_DEPOSIT, BAL_SAVINGS, BAL_SAVINGS_BANK, "110.00"},
        {KIND_SAVINGS_INTEREST, BAL_SAVINGS, BAL_SAVINGS_BANK, "110.00"},
        {KIND_SAVINGS_MACHINE, BAL_SAVINGS, BAL_SAVINGS_BANK, "90.00"},
        {KIND_CARD_CHARGE, BAL_CREDITCARD, BAL_CREDITCARD_BANK, "90.00"},
        {KIND_CARD_REFUND, BAL_CREDITCARD, BAL_CREDITCARD_BANK, "110.00"},
        {KIND_CARD_INTEREST, BAL_CREDITCARD, BAL_CREDITCARD_BANK, "90.00"},
        {KIND_CARD_MACHINE, BAL_CREDITCARD, BAL_CREDITCARD_BANK, "90.00"},
        {KIND_CASH_SPENDATURE, BAL_MONEY, kNone, "90.00"},
        {KIND_CASH_PIGGYBANK, BAL_MONEY, kNone, "110.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TestList list;
        list.Add(c.id, "", "", "10", "", 'y');
        // Every slot starts at the same 100 and the amount is 10, so a plus gives 110.00, a minus
        // 90.00, and an amount booked to a wrong ledger shows up as a slot that is not 100.00.
        const char *start[BAL_SLOTS] = {"100", "100", "100", "100", "100", "100", "100"};
        char item[BAL_SLOTS][20];
        Balances(list, start, item);
        for (int slot = 0; slot < BAL_SLOTS; slot++) {
            bool moves = slot == c.slot || slot == c.bank;
            EXPECT_STREQ(item[slot], moves ? c.moved : "100.00") << "slot " << slot;
        }
    }
}

// The examples of the balances, each on an account of its own.
TEST(Balance, Examples) {
    struct Entry {
        short id;
        const char *amount;
        char cleared;
    };
    // Columns are checking, savings, card and money, then the bank's checking, savings and card.
    // In the rounding case three times 0.004 is 0.012 and the two cleared ones are 0.008; both
    // print 0.01, while amounts rounded one by one would have given 0.00. In the last case
    // "-0.001" keeps its sign and prints as "-0.00".
    const struct {
        const char *name;
        std::vector<Entry> records;
        const char *start[7];
        const char *result[7];
    } cases[] = {
        {"check cleared, deposit not",
         {{KIND_CHECK, "120.50", 'y'}, {KIND_CHECKING_DEPOSIT, "30", 'n'}},
         {"500", "", "", "", "500", "", ""},
         {"409.50", "0.00", "0.00", "0.00", "379.50", "0.00", "0.00"}},
        {"cash spending marked cleared changes the money balance only",
         {{KIND_CASH_SPENDATURE, "5", 'y'}},
         {"10", "10", "10", "10", "10", "10", "10"},
         {"10.00", "10.00", "10.00", "5.00", "10.00", "10.00", "10.00"}},
        {"card charge goes below the starting balance",
         {{KIND_CARD_CHARGE, "40", 'n'}},
         {"", "", "0", "", "", "", "0"},
         {"0.00", "0.00", "-40.00", "0.00", "0.00", "0.00", "0.00"}},
        {"amounts are summed as read, only the result is rounded",
         {{KIND_CHECKING_INTEREST, "0.004", 'y'},
          {KIND_CHECKING_INTEREST, "0.004", 'y'},
          {KIND_CHECKING_INTEREST, "0.004", 'n'}},
         {"", "", "", "", "", "", ""},
         {"0.01", "0.00", "0.00", "0.00", "0.01", "0.00", "0.00"}},
        {"starting balances are read as numbers and written with two decimals",
         {},
         {"1.005e2", "-0.001", "12abc", "x", "$5", "-3", "+1"},
         {"100.50", "-0.00", "12.00", "0.00", "0.00", "-3.00", "1.00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        for (const Entry &e : c.records)
            list.Add(e.id, "", "", e.amount, "", e.cleared);
        char item[7][20];
        Balances(list, c.start, item);
        for (int i = 0; i < 7; i++)
            EXPECT_STREQ(item[i], c.result[i]) << "slot " << i;
    }
}

TEST(Balance, NonNumericStartingBalanceCountsZero) {
    TestList list;
    list.Add(KIND_CARD_CHARGE, "", "", "40");
    // "n/a" and "abc" have no leading number and read as 0. The charge on the card ledger shows
    // that such a start does not stop the calculation of the other slots.
    const char *start[7] = {"n/a", "", "", "", "abc", "", ""};
    char item[7][20];
    Balances(list, start, item);
    EXPECT_STREQ(item[0], "0.00");
    EXPECT_STREQ(item[2], "-40.00");
    EXPECT_STREQ(item[4], "0.00");
}

// A balance is shown in a text of 20: one that needs more than 19 characters, or that is not a
// finite number, fills the field with '#', as a figure that cannot be shown, never a cut one.
TEST(Balance, AFigureThatDoesNotFitOrIsNoNumberFillsTheFieldWithHashes) {
    const std::string hashes(19, '#');
    // The limit is the printed length, not the size of the value. 9007199254740992.00 has 16
    // digits, a point and 2 decimals, which makes 19. The minus sign costs one digit:
    // -999999999999999.00 is 19 as well, but -1000000000000000.00 is 20 and turns into hashes.
    const struct {
        double value;
        std::string shown;
    } cases[] = {
        {9007199254740992.0, "9007199254740992.00"}, // 19 characters: the widest that fits
        {-999999999999999.0, "-999999999999999.00"},
        {10000000000000000.0, hashes},
        {-1000000000000000.0, hashes},
        {123e18, hashes},
        {1e308, hashes},
        {HUGE_VAL, hashes},
        {-HUGE_VAL, hashes},
        {std::nan(""), hashes},
        {0.005, "0.01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        double bal[BAL_SLOTS];
        // The other slots hold an ordinary figure, so that hashes running over the end of their
        // row would be noticed.
        for (double &slot : bal)
            slot = 1.5;
        bal[BAL_SAVINGS_BANK] = c.value;
        char item[BAL_SLOTS][20];
        FBalanceWrite(bal, item);
        EXPECT_EQ(item[BAL_SAVINGS_BANK], c.shown);
        EXPECT_STREQ(item[BAL_SAVINGS], "1.50") << "the other slots as always";
    }
}

// The starting balances and the records that give such figures, as a file may hold them.
TEST(Balance, StartingBalancesAndSumsThatCannotBeShown) {
    const std::string hashes(19, '#');
    TestList list;
    list.Add(KIND_SAVINGS_WITHDRAWL, "", "", "1e999", "", 'y'); // infinite, from an infinite start
    list.Add(KIND_CARD_CHARGE, "", "", "9e15", "", 'n');
    // Only the money slot fits. The card slot goes from -1e15 by the charge of 9e15 to -1e16; its
    // bank slot stays at -1e15, as the charge is not cleared. The withdrawal is cleared, so both
    // savings slots become infinite less infinite.
    const char *start[7] = {"123e18", "1e999", "-1e15", "-999999999999999", "-1e999", "1e999",
                            "-1e15"};
    char item[7][20];
    Balances(list, start, item);
    EXPECT_EQ(item[BAL_CHECKING], hashes) << "not 1230000000000000000, a hundred times too small";
    EXPECT_EQ(item[BAL_SAVINGS], hashes) << "infinite less infinite is no number";
    EXPECT_EQ(item[BAL_CREDITCARD], hashes) << "-1e16";
    EXPECT_STREQ(item[BAL_MONEY], "-999999999999999.00");
    EXPECT_EQ(item[BAL_CHECKING_BANK], hashes) << "minus infinite";
    EXPECT_EQ(item[BAL_SAVINGS_BANK], hashes);
    EXPECT_EQ(item[BAL_CREDITCARD_BANK], hashes) << "-1e15 is 20 characters";
}

// Fixture for FCheckCalc, which takes no arguments: it walks the list from the global `tail`,
// looks types up in `g_types` and sums into `g_chart_amount`. SetUp points these globals at a list
// of the test's own and the start-up types, and TearDown puts the list pointer and the type table
// back. The sums are not restored.
class Totals : public ::testing::Test {
  protected:
    MainStruct *saved_tail = nullptr;
    char saved_types[kTypeRows][kTypeNameSize];
    TestList list;

    void SetUp() override {
        saved_tail = tail;
        std::memcpy(saved_types, g_types, sizeof g_types);
        // The count is needed for the call and then dropped; the fixture leaves the program's own
        // type count alone.
        short length;
        FInstallStartupTypes(g_types, length);
        // `tail` is the first node here, whatever its name suggests. Add links new nodes behind
        // it, so the pointer stays right while a test adds records.
        tail = list.first;
    }
    void TearDown() override {
        // This runs before the member `list` is destroyed, so the global never points at freed
        // nodes.
        tail = saved_tail;
        std::memcpy(g_types, saved_types, sizeof g_types);
    }
};

TEST_F(Totals, NoChecksGiveTenZeroSlots) {
    list.Add(KIND_SAVINGS_WITHDRAWL, "", "", "5", "Food");
    // A leftover from an earlier calculation: it has to be gone afterwards, which shows that the
    // slots are reset before summing. The savings withdrawal adds nothing, though its type is in
    // the table.
    g_chart_amount[3] = 99;
    FCheckCalc();
    for (double slot : g_chart_amount)
        EXPECT_EQ(slot, 0);
}

TEST_F(Totals, ChecksAndCashMachineByExactType) {
    list.Add(KIND_CHECK, "", "", "10", "Food");
    list.Add(KIND_CHECKING_MACHINE, "", "", "2.5", "Food", 'y');
    list.Add(KIND_SAVINGS_WITHDRAWL, "", "", "100", "Food");
    list.Add(KIND_CHECK, "", "", "4", "food");   // case counts: Other
    list.Add(KIND_CHECK, "", "", "3", "");       // first empty row, slot 7
    list.Add(KIND_CHECK, "", "", "abc", "Auto"); // not a number: adds 0
    list.Add(KIND_CHECK, "", "", "7", "Personal");
    list.pending->id = KIND_CHECK;
    FCopyField(list.pending->amount, "1000");
    FCopyField(list.pending->type, "Food");
    FCheckCalc();
    EXPECT_DOUBLE_EQ(g_chart_amount[0], 7);
    // 10 from the check and 2.5 from the cash machine. The withdrawal of 100 has the same type but
    // belongs to savings, and the 1000 of the pending record is not reached.
    EXPECT_DOUBLE_EQ(g_chart_amount[1], 12.5);
    EXPECT_DOUBLE_EQ(g_chart_amount[2], 0);
    EXPECT_DOUBLE_EQ(g_chart_amount[7], 3);
    EXPECT_DOUBLE_EQ(g_chart_amount[9], 4);
}

// There are ten sums for a longer table. Rows 0 to 8 have a slot each; the last slot gathers row
// 9, the rows after it and names not in the table. T9 and T11 therefore meet in slot 9: 2 + 4 = 6.
TEST_F(Totals, RowsPastNineAndRepeatedNames) {
    for (int i = 0; i < 12; i++)
        std::snprintf(g_types[i], kTypeNameSize, "T%d", i);
    std::strcpy(g_types[4], "T1"); // the same name twice: only the first row collects
    list.Add(KIND_CHECK, "", "", "1", "T1");
    list.Add(KIND_CHECK, "", "", "2", "T9");
    list.Add(KIND_CHECK, "", "", "4", "T11");
    list.Add(KIND_CHECK, "", "", "8", "T8");
    FCheckCalc();
    EXPECT_DOUBLE_EQ(g_chart_amount[1], 1);
    EXPECT_DOUBLE_EQ(g_chart_amount[4], 0);
    EXPECT_DOUBLE_EQ(g_chart_amount[8], 8);
    EXPECT_DOUBLE_EQ(g_chart_amount[9], 6);
}

// The window layer sets the user's locale at start-up; under a locale whose decimal separator is
// a comma, amounts are still read and balances still written with a point.
TEST(Balance, PointUnderACommaLocale) {
    const char *saved_path = std::getenv("LOCPATH");
    // Copied before setenv, which may invalidate the text getenv points at. Afterwards
    // `saved_path` only tells whether the variable was set at all.
    std::string restore_path = saved_path != nullptr ? saved_path : "";
    setenv("LOCPATH", TWK_LOCALE_DIR, 1);
    // Finding the locale is not enough: without a comma as its separator the test would pass and
    // prove nothing, so it is skipped then.
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                 std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    if (!comma) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma in " TWK_LOCALE_DIR;
    }
    TestList list;
    list.Add(KIND_CHECK, "", "", "120.50", "", 'y');
    list.Add(KIND_CHECKING_DEPOSIT, "", "", "30");
    const char *start[7] = {"500.25", "", "", "", "500", "", ""};
    char item[7][20];
    Balances(list, start, item);
    double value = FAmountValue("12.5");
    // The texts and the value were made under the comma locale. They are compared only after "C"
    // is back, so the checks themselves do not depend on it. Expected: 500.25 - 120.50 + 30 =
    // 409.75, and 500 - 120.50 for the bank.
    std::setlocale(LC_ALL, "C");
    if (saved_path != nullptr)
        setenv("LOCPATH", restore_path.c_str(), 1);
    else
        unsetenv("LOCPATH");
    EXPECT_STREQ(item[0], "409.75");
    EXPECT_STREQ(item[4], "379.50");
    EXPECT_DOUBLE_EQ(value, 12.5);
}
