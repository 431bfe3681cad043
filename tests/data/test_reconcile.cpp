// Reconciling a ledger: the dates and balances it takes, which records it lists, the cleared
// balance on the statement's date, what Auto marks (a table: a set that explains the difference,
// none, zero already, two sets), its speed at 40 records, and what Finish stores.
#include "list_fixture.h"

#include "data/CALC_BAL.h"
#include "data/RECONCILE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include <string>
#include <vector>

namespace {

// Two-digit years turn at 69: 68 is read as 2068 and 69 as 1969. February 29 of a common year,
// 1900 included, is taken as the 28th, yet 4/31 is refused. Years start at 1400, a three-digit
// year is refused, and so is a date with anything after it, even one space.
TEST(ReconcileDate, ReadsTheFormsDatesAsTheExportsDateThem) {
    struct Case {
        const char *text;
        // Year, month and day as one number, year * 10000 + month * 100 + day, so that comparing
        // two of them as integers compares the dates; -1 stands for text that is no date.
        int32_t day;
    } cases[] = {
        {"12/31/93", 19931231},  {"1/5/93", 19930105},  {"01/05/00", 20000105},
        {"6/30/68", 20680630},   {"6/30/69", 19690630}, {"3/1/2024", 20240301},
        {"2/29/93", 19930228},   {"2/29/96", 19960229}, {"2/29/2000", 20000229},
        {"2/29/1900", 19000228}, {"12/31/1399", -1},    {"1/1/1400", 14000101},
        {"1/5/993", -1},         {"1/5/", -1},          {"13/01/93", -1},
        {"4/31/93", -1},         {"12-31-93", -1},      {"", -1},
        {"1/5/93 ", -1},         {"0/5/93", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FReconcileDate(c.text), c.day) << c.text;
}

// Sixteen digits before the point are the most that is taken: with two decimals they make
// 999999999999999999 cents, which fits an int64_t, while seventeen nines of whole units would be
// about 10^19 cents and overflow it.
TEST(ReconcileCents, TakesAmountsOfAtMostTwoDecimals) {
    struct Case {
        const char *text;
        bool taken;
        int64_t cents;
    } cases[] = {
        {"1234.56", true, 123456},
        {"-20", true, -2000},
        {"+.5", true, 50},
        {"0.05", true, 5},
        {"-0.00", true, 0},
        {"7.", true, 700},
        {"12.345", false, 0},
        {"12,50", false, 0},
        {"", false, 0},
        {"1e5", false, 0},
        {"$12", false, 0},
        {"9999999999999999.99", true, 999999999999999999},
        {"99999999999999999.99", false, 0},
        {"99999999999999999", false, 0},
        {"-9999999999999999", true, -999999999999999900},
    };
    for (const Case &c : cases) {
        // None of the accepted cases comes to -1, so finding it afterwards shows that a refusal
        // left the caller's variable alone.
        int64_t cents = -1;
        EXPECT_EQ(FReconcileCents(c.text, cents), c.taken) << c.text;
        if (c.taken)
            EXPECT_EQ(cents, c.cents) << c.text;
        else
            EXPECT_EQ(cents, -1) << c.text << ": unchanged";
    }
    EXPECT_EQ(FReconcileCentsText(-1230), "-12.30");
    EXPECT_EQ(FReconcileCentsText(5), "0.05");
    // The sign has to be written apart from the whole part: -5 / 100 is 0 in integer arithmetic,
    // which would lose the minus.
    EXPECT_EQ(FReconcileCentsText(-5), "-0.05");
    EXPECT_EQ(FReconcileCentsText(0), "0.00");
}

// A checking ledger of its own, starting at 500.00.
class ReconcileTest : public ::testing::Test {
  protected:
    // Uncleared by default, since only uncleared records can be listed and marked; a test passes
    // 'y' for a record that the bank has already counted.
    MainStruct *Add(short id, const char *date, const char *amount, char cleared = 'n',
                    const char *number = "") {
        return list.Add(id, number, date, amount, "", cleared);
    }
    // Called after the records are added. With no date set yet, nothing is listed and there is no
    // cleared balance until FReconcileSetDate gives one.
    void Begin(Ledger ledger = Ledger::checking, const char *start = "500.00") {
        ASSERT_TRUE(FReconcileBegin(r, list.first, ledger, start));
    }
    // Folds a refusal into the text "(none)", so that a test can compare a single string for both
    // outcomes.
    std::string Cleared() {
        char text[20];
        int64_t cents = 0;
        return FReconcileCleared(r, text, cents) ? text : "(none)";
    }
    // The items stand in date order and the first r.listed of them are those up to the statement's
    // date; the rest stay in r.items, beyond that count.
    std::vector<MainStruct *> Listed() const {
        std::vector<MainStruct *> out;
        for (size_t i = 0; i < r.listed; i++)
            out.push_back(r.items[i].record);
        return out;
    }
    // The records whose marks are set, in list order of the items.
    std::vector<MainStruct *> Marked() const {
        // Goes over all of r.items, not just the listed ones, so a mark wrongly set on a record
        // after the date would show up too.
        std::vector<MainStruct *> out;
        for (const ReconcileItem &item : r.items)
            if (item.marked)
                out.push_back(item.record);
        return out;
    }
    // The items of r point at records of this list, so the list is declared first and is destroyed
    // after r.
    TestList list;
    Reconciliation r;
};

// The records are added out of date order, and one date is written without zeros: compared as
// text, "1/4/93" would come after "01/20/93", so the expected order holds only when the dates are
// compared as dates.
TEST_F(ReconcileTest, ListsTheLedgersUnclearedRecordsUpToTheDateByDate) {
    MainStruct *late = Add(KIND_CHECK, "02/10/93", "5.00");
    MainStruct *deposit = Add(KIND_CHECKING_DEPOSIT, "01/20/93", "80.00");
    Add(KIND_CHECK, "01/02/93", "12.00", 'y');     // cleared already
    Add(KIND_SAVINGS_DEPOSIT, "01/03/93", "7.00"); // another ledger
    MainStruct *sameDay = Add(KIND_CHECKING_MACHINE, "01/20/93", "20.00");
    MainStruct *early = Add(KIND_CHECK, "1/4/93", "3.00");
    MainStruct *after = Add(KIND_CHECK, "02/01/93", "9.00");
    Begin();
    EXPECT_TRUE(Listed().empty()) << "nothing before a date is given";
    FReconcileSetDate(r, FReconcileDate("01/31/93"));
    EXPECT_EQ(Listed(), (std::vector<MainStruct *>{early, deposit, sameDay}))
        << "by date, a day's records in list order";
    FReconcileSetDate(r, FReconcileDate("02/10/93"));
    EXPECT_EQ(Listed(), (std::vector<MainStruct *>{early, deposit, sameDay, after, late}))
        << "the statement's own day is in";
    // Moving the date back shortens the list again. The cleared check of 01/02 and the savings
    // deposit of 01/03 do lie within this date, so the empty list also shows that neither was
    // taken in.
    FReconcileSetDate(r, FReconcileDate("01/03/93"));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(ReconcileTest, TheClearedBalanceCountsClearedAndMarkedRecordsOnOrBeforeTheDate) {
    Add(KIND_CHECK, "01/02/93", "120.50", 'y');
    Add(KIND_CHECKING_DEPOSIT, "01/03/93", "30.00");
    Add(KIND_CHECKING_INTEREST, "03/01/93", "1.25", 'y'); // cleared, but after the statement
    Add(KIND_SAVINGS_DEPOSIT, "01/03/93", "700.00", 'y'); // another ledger
    Begin();
    EXPECT_EQ(Cleared(), "(none)") << "no date, no balance";
    FReconcileSetDate(r, FReconcileDate("01/31/93"));
    // 500.00 less the cleared check of 120.50; the deposit of 30.00 is listed but not marked, so
    // it does not count yet.
    EXPECT_EQ(Cleared(), "379.50");
    // The deposit is the ledger's only uncleared record and hence items[0]; marking it gives
    // 379.50 + 30.00 = 409.50.
    r.items[0].marked = true;
    EXPECT_EQ(Cleared(), "409.50");
    int64_t difference = 0;
    ASSERT_TRUE(FReconcileDifference(r, 40000, difference));
    // The difference is the statement's balance less the cleared one: 40000 - 40950 = -950 cents.
    EXPECT_EQ(difference, -950);
    // Without a date limit it is the bank's balance FCalcBalance gives.
    FReconcileSetDate(r, FReconcileDate("12/31/93"));
    // With the mark taken back, only records cleared in the account itself count, as they do in
    // FCalcBalance. The later date now lets in the interest of 03/01: 379.50 + 1.25 = 380.75.
    r.items[0].marked = false;
    char item[BAL_SLOTS][20] = {"500.00", "", "", "", "500.00", "", ""};
    FCalcBalance(list.first, item);
    EXPECT_EQ(Cleared(), std::string(item[BAL_CHECKING_BANK]));
}

// A record whose date cannot be read is dated like the record before it in the list (of any
// ledger), the first ones like the account's earliest date, as the exports date them.
TEST_F(ReconcileTest, ARecordWithoutAReadableDateCountsAsDatedLikeTheOneBeforeIt) {
    MainStruct *first = Add(KIND_CHECK, "bad", "1.00");
    Add(KIND_SAVINGS_DEPOSIT, "03/05/93", "7.00");
    MainStruct *second = Add(KIND_CHECK, "", "2.00");
    MainStruct *earliest = Add(KIND_CHECK, "02/01/93", "4.00");
    Begin();
    FReconcileSetDate(r, FReconcileDate("02/01/93"));
    // The record dated "bad" has none before it, so it takes the account's earliest date,
    // 02/01/93. It then shares that day with the last record added and precedes it by list order.
    EXPECT_EQ(Listed(), (std::vector<MainStruct *>{first, earliest}));
    FReconcileSetDate(r, FReconcileDate("03/05/93"));
    // The record with an empty date follows the savings deposit and takes its 03/05/93, although
    // that deposit belongs to a ledger that is not being reconciled.
    EXPECT_EQ(Listed(), (std::vector<MainStruct *>{first, earliest, second}));
}

TEST_F(ReconcileTest, AnAccountWithoutADateThatCanBeReadCountsAsOfTheYear2000) {
    Add(KIND_CHECK, "13/13/93", "1.00");
    Add(KIND_CHECK, "", "2.00");
    Begin();
    // The two dates are neighbouring days, 19991231 and 20000101, so nothing listed on the first
    // and both records on the second pins the fallback to January 1, 2000.
    FReconcileSetDate(r, FReconcileDate("12/31/99"));
    EXPECT_EQ(r.listed, 0u);
    FReconcileSetDate(r, FReconcileDate("1/1/00"));
    EXPECT_EQ(r.listed, 2u);
}

// In each ledger the incoming record counts +8.00 and the outgoing one -3.00, so 10 becomes 15.00.
// What is owed on a card is negative, and a refund of 8.00 with a charge of 3.00 brings -10 to
// -5.00.
TEST_F(ReconcileTest, EachOfTheFourLedgersHasItsOwnRecordsAndSign) {
    struct Case {
        Ledger ledger;
        short in, out;
        const char *start, *cleared;
    } cases[] = {
        {Ledger::checking, KIND_CHECKING_DEPOSIT, KIND_CHECK, "10", "15.00"},
        {Ledger::savings, KIND_SAVINGS_INTEREST, KIND_SAVINGS_WITHDRAWL, "10", "15.00"},
        {Ledger::card, KIND_CARD_REFUND, KIND_CARD_CHARGE, "-10", "-5.00"},
        {Ledger::cash, KIND_CASH_PIGGYBANK, KIND_CASH_SPENDATURE, "10", "15.00"},
    };
    for (const Case &c : cases) {
        TestList own;
        own.Add(c.in, "", "01/02/93", "8.00", "", 'n');
        own.Add(c.out, "", "01/03/93", "3.00", "", 'n');
        // A record of some other ledger, a card charge when checking is tested and a check
        // otherwise. If it were let in, three records would be listed instead of two.
        own.Add(c.out == KIND_CHECK ? KIND_CARD_CHARGE : KIND_CHECK, "", "01/03/93", "50.00", "",
                'n');
        Reconciliation rc;
        ASSERT_TRUE(FReconcileBegin(rc, own.first, c.ledger, c.start));
        FReconcileSetDate(rc, FReconcileDate("01/31/93"));
        ASSERT_EQ(rc.listed, 2u) << FLedger(c.ledger).name;
        EXPECT_EQ(rc.items[0].cents, 800) << FLedger(c.ledger).name;
        EXPECT_EQ(rc.items[1].cents, -300) << FLedger(c.ledger).name;
        for (ReconcileItem &item : rc.items)
            item.marked = true;
        char text[20];
        int64_t cents = 0;
        ASSERT_TRUE(FReconcileCleared(rc, text, cents));
        EXPECT_STREQ(text, c.cleared) << FLedger(c.ledger).name;
    }
}

// The rule of Auto, on a credit card of its own starting at 0: a charge of 40, a charge of 12.34
// and a refund of 25 in January; in February a purchase of 17 and its refund of 17.
struct AutoCase {
    const char *name;
    const char *date;
    int64_t statement;
    ReconcileAuto answer;
    std::vector<int> marked; // the records marked afterwards, by their place in the list
};

// Takes its list and helpers from ReconcileTest and its case from the table below; every case gets
// a fresh fixture, so marks do not carry over from one to the next.
class ReconcileAutoTest : public ReconcileTest, public testing::WithParamInterface<AutoCase> {};

TEST_P(ReconcileAutoTest, MarksTheOneSetThatExplainsTheDifference) {
    const AutoCase &c = GetParam();
    // A braced list is evaluated from left to right, so the place of a record here is also its
    // place in the account, which is what AutoCase::marked refers to.
    std::vector<MainStruct *> records = {
        Add(KIND_CARD_CHARGE, "01/05/93", "40.00"), Add(KIND_CARD_CHARGE, "01/07/93", "12.34"),
        Add(KIND_CARD_REFUND, "01/09/93", "25.00"), Add(KIND_CARD_CHARGE, "02/02/93", "17.00"),
        Add(KIND_CARD_REFUND, "02/03/93", "17.00"),
    };
    // Starting at 0 with nothing cleared, the difference to explain is the statement's balance
    // itself.
    Begin(Ledger::card, "0");
    FReconcileSetDate(r, FReconcileDate(c.date));
    EXPECT_EQ(FReconcileAuto(r, c.statement), c.answer);
    std::vector<MainStruct *> expected;
    for (int i : c.marked)
        expected.push_back(records[(size_t)i]);
    // For the refusals c.marked is empty, so this also checks that Auto left everything unmarked.
    EXPECT_EQ(Marked(), expected);
    if (c.answer == ReconcileAuto::marked) {
        int64_t difference = -1;
        ASSERT_TRUE(FReconcileDifference(r, c.statement, difference));
        EXPECT_EQ(difference, 0);
    } else {
        EXPECT_STRNE(FReconcileAutoMessage(c.answer), "");
    }
}

// Charges count negative and refunds positive. AllThree, for instance, is -4000 - 1234 + 2500 =
// -2734. The statement of -1700 is just the February purchase, which a date of 01/31/93 keeps out,
// and no set of the three January records makes that sum.
INSTANTIATE_TEST_SUITE_P(
    Rule, ReconcileAutoTest,
    testing::Values(
        AutoCase{"OneCharge", "01/31/93", -4000, ReconcileAuto::marked, {0}},
        AutoCase{"AllThree", "01/31/93", -2734, ReconcileAuto::marked, {0, 1, 2}},
        AutoCase{"TheRefundAlone", "02/28/93", 1700, ReconcileAuto::marked, {4}},
        AutoCase{"NoSet", "01/31/93", -1, ReconcileAuto::no_set, {}},
        AutoCase{"ARecordAfterTheDateIsNoCandidate", "01/31/93", -1700, ReconcileAuto::no_set, {}},
        AutoCase{"AlreadyZero", "01/31/93", 0, ReconcileAuto::already_zero, {}},
        // The charge of 40 alone, or with the purchase and its refund that cancel each other.
        AutoCase{"APurchaseAndItsRefundOfTheSameAmount",
                 "02/28/93",
                 -4000,
                 ReconcileAuto::several_sets,
                 {}}),
    [](const testing::TestParamInfo<AutoCase> &info) { return std::string(info.param.name); });

TEST(ReconcileAutoMessage, SaysWhyNothingWasMarked) {
    EXPECT_STREQ(FReconcileAutoMessage(ReconcileAuto::no_set),
                 "No set of records explains the difference");
    EXPECT_STREQ(FReconcileAutoMessage(ReconcileAuto::already_zero),
                 "The difference is already zero");
    EXPECT_STREQ(FReconcileAutoMessage(ReconcileAuto::several_sets),
                 "More than one set explains the difference; mark them yourself");
}

TEST_F(ReconcileTest, AutoRefusesWithoutADateAndKeepsTheMarksItDoesNotSet) {
    MainStruct *check = Add(KIND_CHECK, "01/07/93", "25.00");
    Add(KIND_CHECK, "01/09/93", "12.34");
    Begin(Ledger::checking, "100");
    EXPECT_EQ(FReconcileAuto(r, 7500), ReconcileAuto::no_balance);
    FReconcileSetDate(r, FReconcileDate("01/31/93"));
    // Marks the check of 12.34, which is not in the set that explains 75.00: from 100.00 only the
    // check of 25.00 leads there. Auto must therefore weigh all the listed records afresh instead
    // of adding to the marks it finds.
    r.items[1].marked = true;
    EXPECT_EQ(FReconcileAuto(r, 1), ReconcileAuto::no_set);
    EXPECT_TRUE(r.items[1].marked) << "a refusal changes no mark";
    // A wrong mark is taken back when the one set does without it.
    EXPECT_EQ(FReconcileAuto(r, 7500), ReconcileAuto::marked);
    EXPECT_EQ(Marked(), std::vector<MainStruct *>{check});
}

// Auto chooses among the first 40 candidates by date, both halves of them: with every amount
// positive, the only set that sums to all forty is all forty. The 41st would explain a difference
// of its own amount, which no set of the forty makes.
TEST_F(ReconcileTest, AutoSearchesTheFirstFortyCandidatesAndNoMore) {
    std::vector<MainStruct *> records;
    int64_t forty = 0;
    for (int i = 0; i < 41; i++) {
        char date[10], amount[10];
        // Days run from 1 to 28 so that each date exists in February too: the first 28 records
        // fall in January and the other 13 in February. The dates rise with i, which makes the
        // record of 140.00 the 41st by date.
        std::snprintf(date, sizeof date, "%02d/%02d/93", 1 + i / 28, 1 + i % 28);
        std::snprintf(amount, sizeof amount, "%d.00", 100 + i);
        records.push_back(Add(KIND_CHECKING_DEPOSIT, date, amount));
        if (i < 40)
            forty += (100 + i) * 100;
    }
    Begin(Ledger::checking, "0");
    FReconcileSetDate(r, FReconcileDate("12/31/93"));
    ASSERT_EQ(r.listed, 41u);
    EXPECT_EQ(FReconcileAuto(r, forty), ReconcileAuto::marked);
    records.pop_back();
    EXPECT_EQ(Marked(), records);
    // A refusal leaves marks as they are, so the forty from the first search have to go before the
    // second one can be seen to set none.
    for (ReconcileItem &item : r.items)
        item.marked = false;
    // 14000 cents is the 41st amount. The forty before it run from 100.00 to 139.00, and even the
    // smallest two add up to 201.00, so no set of them makes 140.00.
    EXPECT_EQ(FReconcileAuto(r, 14000), ReconcileAuto::no_set);
    EXPECT_TRUE(Marked().empty());
}

// Auto's answer against every set counted one by one, on small ledgers of few distinct amounts
// (so that many sums meet) and differences that some sets explain, some none.
TEST(ReconcileAutoSearch, AgreesWithCountingEverySet) {
    // The fixed seed makes every run try the same ledgers, so a trial number reported by a failure
    // can be reproduced.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; trial++) {
        TestList own;
        // At most 12 records, so the count below goes through no more than 4096 sets.
        size_t n = rng() % 13;
        std::vector<int64_t> cents;
        for (size_t i = 0; i < n; i++) {
            int dollars = 1 + (int)(rng() % 6);
            bool in = rng() % 3 == 0;
            char amount[10];
            std::snprintf(amount, sizeof amount, "%d.00", dollars);
            own.Add(in ? KIND_CHECKING_DEPOSIT : KIND_CHECK, "", "01/05/93", amount, "", 'n');
            cents.push_back((in ? 100 : -100) * dollars);
        }
        // Whole amounts from -18.00 to 6.00. The range leans to the negative as the ledgers do,
        // where two draws in three give a check. The cast comes before the subtraction, which in
        // the generator's unsigned type would wrap around.
        int64_t target = 100 * ((int64_t)(rng() % 25) - 18);
        int sets = 0;
        uint32_t found = 0;
        for (uint32_t mask = 0; mask < (1u << n); mask++) {
            int64_t sum = 0;
            for (size_t i = 0; i < n; i++)
                if (mask >> i & 1)
                    sum += cents[i];
            if (sum == target) {
                sets++;
                // Holds the last set that matched, so it is the answer only when sets ends at 1.
                found = mask;
            }
        }
        Reconciliation r;
        ASSERT_TRUE(FReconcileBegin(r, own.first, Ledger::checking, "0"));
        FReconcileSetDate(r, FReconcileDate("01/31/93"));
        ReconcileAuto answer = FReconcileAuto(r, target);
        SCOPED_TRACE(trial);
        // The empty set always sums to 0, so a count of sets says nothing here: with a difference
        // of zero Auto answers already_zero, whatever other sets cancel out.
        if (target == 0) {
            EXPECT_EQ(answer, ReconcileAuto::already_zero);
            continue;
        }
        EXPECT_EQ(answer, sets == 0   ? ReconcileAuto::no_set
                          : sets == 1 ? ReconcileAuto::marked
                                      : ReconcileAuto::several_sets);
        // All records share one date, so the items keep list order and bit i of the mask belongs
        // to items[i]. Unless exactly one set matched, every mark must be off.
        for (size_t i = 0; i < n; i++)
            EXPECT_EQ(r.items[i].marked, sets == 1 && (found >> i & 1)) << i;
    }
}

TEST_F(ReconcileTest, FinishStoresTheMarksOfTheListedRecordsOnly) {
    MainStruct *shown = Add(KIND_CHECK, "01/07/93", "25.00");
    MainStruct *hidden = Add(KIND_CHECK, "03/09/93", "12.34");
    MainStruct *unmarked = Add(KIND_CHECK, "01/08/93", "1.00");
    Begin();
    FReconcileSetDate(r, FReconcileDate("03/31/93"));
    // Marks are set while the later date lists all three records; the earlier date then leaves the
    // record of 03/09 beyond r.listed before Finish runs.
    for (ReconcileItem &item : r.items)
        item.marked = item.record != unmarked;
    FReconcileSetDate(r, FReconcileDate("01/31/93"));
    // The answer counts the records stored as cleared: of the two listed now, only one is marked.
    EXPECT_EQ(FReconcileFinish(r), 1);
    EXPECT_EQ(shown->cleared, 'y');
    EXPECT_EQ(hidden->cleared, 'n') << "a mark of a record after the date is not stored";
    EXPECT_EQ(unmarked->cleared, 'n');
}

// The number is cut to 7 characters and the description to 24, so that long texts cannot push the
// amounts out of their column. The date appears as it was typed, "1/7/93" without zeros, while an
// amount entered as 25 is written with its cents and sign.
TEST_F(ReconcileTest, ALineShowsTheMarkDatePayeeAndSignedAmount) {
    MainStruct *check = Add(KIND_CHECK, "01/05/93", "25", 'n', "319");
    FCopyField(check->order, "Corner Grocery Store and Sons Ltd");
    Add(KIND_CHECKING_DEPOSIT, "01/06/93", "250.00", 'n', "12345678901");
    MainStruct *machine = Add(KIND_CHECKING_MACHINE, "1/7/93", "8.25");
    FCopyField(machine->order, "Main St");
    Begin();
    FReconcileSetDate(r, FReconcileDate("01/31/93"));
    r.items[0].marked = true;
    EXPECT_EQ(FReconcileLine(r.items[0]),
              "[x] 01/05/93  319      Corner Grocery Store and      -25.00");
    EXPECT_EQ(FReconcileLine(r.items[1]),
              "[ ] 01/06/93  1234567  DEPOSIT                       250.00");
    EXPECT_EQ(FReconcileLine(r.items[2]),
              "[ ] 1/7/93             MACHINE @Main St               -8.25");
}

// Each kind is described as its register describes it; the card's finance charge too.
TEST_F(ReconcileTest, ALinesDescriptionIsTheRegistersForEveryKind) {
    const struct {
        Ledger ledger;
        short id;
        const char *description;
    } cases[] = {
        {Ledger::checking, KIND_CHECKING_INTEREST, "INTEREST"},
        {Ledger::savings, KIND_SAVINGS_WITHDRAWL, "Payee"},
        {Ledger::card, KIND_CARD_INTEREST, "INTEREST CHARGE"},
        {Ledger::card, KIND_CARD_REFUND, "REFUND"},
        {Ledger::card, KIND_CARD_MACHINE, "MACHINE @Payee"},
        {Ledger::cash, KIND_CASH_PIGGYBANK, "DEPOSIT"},
    };
    for (const auto &c : cases) {
        TestList one;
        MainStruct *record = one.Add(c.id, "", "01/05/93", "1.00", "", 'n');
        // Set for every kind, also those whose description leaves it out, so that a payee wrongly
        // shown on a deposit or refund would be noticed.
        FCopyField(record->order, "Payee");
        Reconciliation reconciliation;
        ASSERT_TRUE(FReconcileBegin(reconciliation, one.first, c.ledger, "0"));
        FReconcileSetDate(reconciliation, FReconcileDate("01/31/93"));
        ASSERT_EQ(reconciliation.listed, 1u) << c.description;
        std::string line = FReconcileLine(reconciliation.items[0]);
        // The description occupies 24 columns from column 23. Its length without the padding is
        // checked as well as its text, because the comparison of the beginning alone would accept
        // "INTEREST CHARGE" where "INTEREST" is due.
        EXPECT_EQ(line.substr(23, 24).find_last_not_of(' ') + 1, std::strlen(c.description))
            << line;
        EXPECT_EQ(line.substr(23, std::strlen(c.description)), c.description) << line;
    }
}

} // namespace
