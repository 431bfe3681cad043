// The register lines of the four ledgers, their balance fields and headers, and the legend's
// rows, without any window: golden lines for each kind of each register and the balance-field
// boundaries.
#include "reports/LINES.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// One record, the balance before it, and the line and balance expected after it. The line is
// compared whole, so a column that moves by one space fails. CheckOut takes 12.50 from 100, prints
// 87.50 and leaves 87.5 behind.
struct LineCase {
    const char *name;
    Ledger ledger;
    short id;
    const char *date;
    const char *number;
    const char *order;
    const char *amount;
    char cleared;
    char tax;
    double before;
    const char *line;
    double after;
};

// Each kind of each register, money out and money in, short dates, long numbers and payees,
// underscores, the marks, and balances at the field's boundaries.
const LineCase kLines[] = {
    {"CheckOut", Ledger::checking, 1, "01/05/93", "101", "Corner Grocery", "12.50", 'n', 'n', 100,
     "01/05 101    Corner Grocery                        12.50               87.50", 87.5},
    {"DepositIn", Ledger::checking, 2, "01/06/93", "", "", "20.00", 'n', 'n', 87.5,
     "01/06        DEPOSIT                                         20.00    107.50", 107.5},
    {"InterestClearedFromZero", Ledger::checking, 3, "01/31/93", "", "", "1.25", 'y', 'n', 0,
     "01/31        INTEREST                       C                 1.25      1.25", 1.25},
    {"MachineUnderscoresTo2500", Ledger::checking, 4, "02/01/93", "", "Main_Street", "40.00", 'n',
     'n', 2540, "02/01        MACHINE @Main Street                  40.00             2500.00",
     2500},
    {"ShortDateMovesTheLineLeftHalfDollar", Ledger::checking, 1, "1/5/93", "102", "Gas", "5.00",
     'n', 'n', 5.5, "1/5/9 102    Gas                                    5.00                 .50",
     0.5},
    {"LongNumberAndPayeeCutFiveCents", Ledger::checking, 1, "03/15/93", "123456789012",
     "A very long payee name that runs past thirty", "1.00", 'n', 'n', 1.05,
     "03/15 1234567A very long payee name that ru         1.00                 .05",
     0.050000000000000044},
    {"ClearedAndTaxMinus12_30", Ledger::checking, 1, "03/16/93", "103", "Joe_s_Diner", "8.25", 'y',
     'y', -4.05, "03/16 103    Joe s Diner                    CT      8.25              -12.30",
     -12.3},
    {"NineCharacterAmountToAMillion", Ledger::checking, 2, "03/17/93", "", "", "123456.78", 'n',
     'n', 876543.22,
     "03/17        DEPOSIT                                     123456.78 1000000.00", 1000000},
    {"DecimalsCutNotRounded", Ledger::checking, 1, "03/18/93", "104", "Tailor", "0.01", 'n', 'n',
     12.359, "03/18 104    Tailor                                 0.01               12.34",
     12.349},
    {"BelowOneCutNotRoundedUp", Ledger::checking, 1, "03/19/93", "105", "Florist", "0.004", 'n',
     'n', 1, "03/19 105    Florist                               0.004                 .99", 0.996},
    {"SavingsWithdrawal", Ledger::savings, 5, "04/01/93", "7", "Withdrawal_for_rent", "500.00", 'n',
     'n', 400, "04/01 7      Withdrawal for rent                  500.00             -100.00",
     -100},
    {"SavingsDeposit", Ledger::savings, 6, "04/02/93", "", "", "0.05", 'n', 'n', 0,
     "04/02        DEPOSIT                                          0.05       .05", 0.05},
    {"SavingsInterest", Ledger::savings, 7, "04/03/93", "", "", "2.00", 'n', 'n', 1,
     "04/03        INTEREST                                         2.00      3.00", 3},
    {"SavingsMachine", Ledger::savings, 8, "04/04/93", "9", "Bank", "3.00", 'n', 'n', 3,
     "04/04 9      MACHINE @Bank                          3.00                0.00", 0},
    {"CardCharge", Ledger::card, 9, "05/04/93", "3", "Shoes", "30.00", 'n', 'n', 0,
     "05/04 3      Shoes                                 30.00              -30.00", -30},
    {"CardFinanceCharge", Ledger::card, 11, "05/01/93", "", "", "3.50", 'n', 'n', -8.8,
     "05/01        INTEREST CHARGE                        3.50              -12.30", -12.3},
    {"CardRefundToZero", Ledger::card, 10, "05/02/93", "", "", "12.30", 'n', 'n', -12.3,
     "05/02        REFUND                                          12.30      0.00", 0},
    {"CardMachine", Ledger::card, 12, "05/03/93", "88", "Airport", "60.00", 'y', 'n', 0,
     "05/03 88     MACHINE @Airport               C      60.00              -60.00", -60},
    {"MoneyPiggyBank", Ledger::cash, 14, "06/01/93", "", "", "0.50", 'n', 'n', 0,
     "06/01        DEPOSIT                                          0.50       .50", 0.5},
    {"MoneySpendingMinusHalf", Ledger::cash, 13, "06/02/93", "", "Lunch", "0.50", 'n', 'n', 0,
     "06/02        Lunch                                  0.50                -.50", -0.5},
    {"KindTheRegisterDoesNotListLeavesTheBalance", Ledger::checking, 5, "07/01/93", "9", "Not mine",
     "10.00", 'n', 'n', 50, "07/01 9                                            10.00     50.00",
     50},
};

class RegisterLine : public ::testing::TestWithParam<LineCase> {};

// Builds one line straight from a record through the builder its ledger selects. Only ids that
// belong to the ledger move the balance: id 5 in the checking ledger prints its amount but leaves
// 50 at 50.
TEST_P(RegisterLine, IsBuiltFieldByFieldAndMovesTheBalance) {
    const LineCase &c = GetParam();
    // The test owns this record and deletes it at the end. The checks are EXPECT and not ASSERT,
    // so a failure still reaches the delete.
    MainStruct *t = FInitMainStruct();
    t->id = c.id;
    FCopyField(t->date, c.date);
    FCopyField(t->number, c.number);
    FCopyField(t->order, c.order);
    FCopyField(t->amount, c.amount);
    t->cleared = c.cleared;
    t->tax = c.tax;
    double balance = c.before;
    char line[kRegisterLineCapacity];
    // Fields are cut to their columns here: the number to 7 characters and the payee to 30, so
    // "123456789012" prints as "1234567". Underscores in the payee come out as spaces. balance is
    // passed by reference and comes back changed.
    FRegisterLineBuilder(c.ledger)(t, balance, line);
    EXPECT_EQ(std::string(line), c.line);
    // Compares the number itself, which keeps the decimals the line cut off: 12.359 less 0.01
    // prints 12.34 but stays 12.349. The comparison allows four units in the last place; 1.05 less
    // 1.00 is further than that from 0.05, which is why the table spells out 0.050000000000000044.
    EXPECT_DOUBLE_EQ(balance, c.after);
    delete t;
}

INSTANTIATE_TEST_SUITE_P(Golden, RegisterLine, ::testing::ValuesIn(kLines),
                         [](const auto &info) { return std::string(info.param.name); });

// A balance and its printed field, leading spaces included. The usual width is ten: a sign place,
// six for whole digits, the point and two decimals.
struct FieldCase {
    const char *name;
    double balance;
    const char *field;
};

// The value is first rounded to eight decimals, then cut to two. So 0.996 gives .99, while
// 0.999999999 becomes 1.00000000 and gives 1.00. The sign goes only when all eight decimals are
// zero: -0.000000001 prints 0.00, but -0.000000006 rounds to 0.00000001 and prints -.00. Digits
// beyond six widen the field instead of being lost.
const FieldCase kFields[] = {
    {"Zero", 0, "      0.00"},
    {"Half", 0.5, "       .50"},
    {"FiveCents", 0.05, "       .05"},
    {"MinusHalf", -0.5, "      -.50"},
    {"Minus12_30", -12.3, "    -12.30"},
    {"Plain2500", 2500, "   2500.00"},
    {"AMillionWidensByOne", 1000000, " 1000000.00"},
    {"MinusAMillion", -1000000, "-1000000.00"},
    {"CutAtTheSecondDecimal", 12.349, "     12.34"},
    {"CutBelowOne", 0.996, "       .99"},
    {"RoundedAtTheEighthPlaceCarries", 0.999999999, "      1.00"},
    {"NegativeThatRoundsToZeroHasNoSign", -0.000000001, "      0.00"},
    {"NegativeThatDoesNotRoundToZero", -0.000000006, "      -.00"},
    {"NinetyNineCentsAndAHair", 99.99999999, "     99.99"},
    {"TwentyEightDigits", 1e28, " 9999999999999999583119736832.00"},
};

class BalanceField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BalanceField, ShowsTheBalanceCutAtTheSecondDecimal) {
    char field[64];
    FBalanceField(GetParam().balance, field, sizeof field);
    EXPECT_EQ(std::string(field), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Golden, BalanceField, ::testing::ValuesIn(kFields),
                         [](const auto &info) { return std::string(info.param.name); });

// The field as printf made it: "%.8f" of the magnitude, the integer digits right-aligned in six
// places after the sign column, the first two decimals; "0.00" and no sign for what rounds to 0.
std::string FPrintfField(double balance) {
    // printf's spelling of these differs between C libraries, for example in the sign of a NaN, so
    // the words are fixed here and right-aligned to ten characters.
    if (!std::isfinite(balance)) {
        const char *word = std::isnan(balance) ? "nan" : balance < 0 ? "-inf" : "inf";
        return std::string(10 - std::strlen(word), ' ') + word;
    }
    // The largest double has 309 whole digits; with the point and eight decimals that makes 318
    // characters, so 400 holds any of them.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.8f", std::fabs(balance));
    std::string text(digits);
    size_t point = text.find('.');
    std::string integer = text.substr(0, point), decimals = text.substr(point + 1);
    // Judged on the rounded digits and not on the value, so a tiny negative balance that rounds
    // away counts as zero and loses its sign.
    bool zero = integer.find_first_not_of('0') == std::string::npos &&
                decimals.find_first_not_of('0') == std::string::npos;
    if (zero)
        integer = "0";
    else if (integer == "0")
        integer.clear();
    // Pads to six places, then puts the sign directly before the digits: -12.3 gives four spaces,
    // "-12" and ".30". For 0.5 the lone 0 was cleared above, which leaves seven spaces and ".50".
    std::string field(integer.size() < 6 ? 6 - integer.size() : 0, ' ');
    return field + (balance < 0 && !zero ? '-' : ' ') + integer + "." + decimals.substr(0, 2);
}

std::string FField(double balance) {
    // Wide enough for the largest double with its sign, so no result is cut before the comparison.
    char field[400];
    FBalanceField(balance, field, sizeof field);
    return field;
}

// Halves at the eighth place (a multiple of 1/512 is one, exactly), sums of cents, the edges of
// the digits made from the double's bits (2^53, 2^64 / 10^8, 2^100), the largest and smallest
// doubles, negative zero and what is no number.
const double kPrintfValues[] = {
    0.0, -0.0, 0.001953125, -0.001953125, 0.005859375, 0.009765625, 1.0 / 1024, 3.0 / 1024,
    1.0 / 8192, 1.00000000500000000, 0.015, 0.125, 0.995, 1.005, 2.675, 12.345, -12.345,
    99.999999995, 99.999999994999, 0.1 + 0.2, 1e-8, 5e-9, 4.9999999999999e-9, 5.0000000001e-9,
    1e-300, 4.9406564584124654e-324, 2.2250738585072014e-308, 184467440737.09551615,
    184467440737.0955, 9007199254740992.0, 9007199254740993.0, 1.2676506002282294e30,
    1.2676506002282295e30, 1e28, 1e30, 1e300, 1.7976931348623157e308, -1.7976931348623157e308,
    123456789.125, -987654321.00390625, 1e15 + 0.5, 4503599627370495.5,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN()};

// Sets FBalanceField against the printf version for each listed value. Rounding at the eighth
// place reaches the two visible decimals only when it carries all the way, as it may near
// 99.999999995, or when it decides whether the value is zero.
TEST(BalanceField, IsWhatPrintfWroteForEveryValueOfTheTable) {
    for (double v : kPrintfValues) {
        SCOPED_TRACE(v);
        EXPECT_EQ(FField(v), FPrintfField(v));
    }
}

// The running balances of a long ledger (cents in and out, summed as the walk sums them) and
// doubles of every exponent made from random bits.
TEST(BalanceField, IsWhatPrintfWroteForRunningBalancesAndRandomDoubles) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(27);
    double balance = 0;
    for (int i = 0; i < 200000; i++) {
        // Amounts run from 0.00 to 4999.99. The sum is formed in long double and stored as a
        // double, so the small errors of a running balance build up. Two of three amounts are
        // subtracted, which takes the balance well below zero.
        long double amount = (long double)(random() % 500000) / 100;
        balance = (double)(random() % 3 == 0 ? balance + amount : balance - amount);
        // ASSERT stops at the first difference instead of reporting up to 200000 of them.
        ASSERT_EQ(FField(balance), FPrintfField(balance)) << balance;
    }
    for (int i = 0; i < 200000; i++) {
        // Any 64 bits form a double, so this also reaches infinities, NaNs and denormals. Most
        // values drawn this way are huge or print as zero, which the scaled ones below make up
        // for.
        double v = std::bit_cast<double>(random());
        ASSERT_EQ(FField(v), FPrintfField(v)) << v;
        // 53 random bits fit a double exactly. The exponent runs from -120 to 39, so the values
        // stay below 2^92 and many have digits on both sides of the point.
        double scaled = std::ldexp((double)(random() >> 11), (int)(random() % 160) - 120);
        ASSERT_EQ(FField(scaled), FPrintfField(scaled)) << scaled;
    }
}

// A list of the records of one ledger, walked as a register walks it.
struct Account {
    // pending is initialised from first, so first has to be declared before it. An empty account
    // is this one blank record.
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = first;
    MainStruct *Add(short id, const char *amount, const char *order = "") {
        MainStruct *r = pending;
        r->id = id;
        FCopyField(r->date, "01/02/93");
        FCopyField(r->amount, amount);
        FCopyField(r->order, order);
        // A new blank record is linked behind the filled one and becomes pending. The list thus
        // ends in a record without an entry, for which the walk prints no line.
        r->next = pending = FInitMainStruct();
        return r;
    }
    std::vector<std::string> Lines(Ledger ledger, const char *startingBalance) {
        std::vector<std::string> lines;
        // The starting balance is text, as in the account, and is turned into a number before the
        // walk. The callback copies each line into a string, so the result does not rely on the
        // walk's buffer.
        FWalkRegister(ledger, first, FAmountValue(startingBalance),
                      [&](const char *line, const MainStruct *) { lines.push_back(line); });
        return lines;
    }
    ~Account() {
        // The last filled record still links to pending while the list is cleared, so pending is
        // deleted afterwards.
        FClearAllStruct(first);
        delete pending;
    }
};

// The balance runs 100 - 12.50 = 87.50, then + 20.00 = 107.50. Had the savings deposit been
// counted, the second line would show 1107.50.
TEST(RegisterWalk, ACheckFrom100ThenADepositGive87_50And107_50) {
    Account account;
    account.Add(KIND_CHECK, "12.50", "Grocer");
    account.Add(KIND_SAVINGS_DEPOSIT, "1000.00"); // another ledger's: not listed, not counted
    account.Add(KIND_CHECKING_DEPOSIT, "20.00");
    std::vector<std::string> lines = account.Lines(Ledger::checking, "100");
    // ASSERT, because the lines below are indexed.
    ASSERT_EQ(lines.size(), 2u);
    // The amounts begin at column 47: nine characters for money out, a gap and nine for money in,
    // then the balance from column 66. That is 29 characters, which makes the full line of 76.
    EXPECT_EQ(lines[0].substr(47), "    12.50" + std::string(10, ' ') + "     87.50");
    EXPECT_EQ(lines[1].substr(47), std::string(10, ' ') + "    20.00" + "    107.50");
    EXPECT_EQ(lines[0].size(), 76u);
}

TEST(RegisterWalk, StartingBalanceCountsItsNumericPrefixAndAnEmptyAccountHasNoLines) {
    Account account;
    EXPECT_TRUE(account.Lines(Ledger::cash, "20").empty());
    account.Add(KIND_CASH_SPENDATURE, "5.00");
    struct Start {
        const char *text;
        const char *balance;
    };
    // "  40.5abc" counts as 40.5, so spending 5.00 leaves 35.50; "abc" has no number in front and
    // counts as 0, which gives -5.00.
    for (Start s :
         {Start{"  40.5abc", "     35.50"}, Start{"abc", "     -5.00"}, Start{"", "     -5.00"}}) {
        SCOPED_TRACE(s.text);
        std::vector<std::string> lines = account.Lines(Ledger::cash, s.text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(66), s.balance);
    }
}

// The buffer has 100 characters; a balance too wide for it is cut, never written past it.
TEST(RegisterWalk, AnAbsurdStartingBalanceIsCutAtTheBufferNeverPastIt) {
    Account account;
    MainStruct *check = account.Add(KIND_CHECK, "123456789", "Payee");
    struct Start {
        const char *text;
        const char *fieldStart;
    };
    for (Start s :
         {Start{"1e300", " 10000000000000000525047602552044"}, Start{"1e999", "       inf"}}) {
        SCOPED_TRACE(s.text);
        // Sixteen characters more than the builder may use, filled with a mark. The call passes no
        // size, so the builder has to keep to kRegisterLineCapacity by itself, and a changed mark
        // shows where it did not.
        char guarded[kRegisterLineCapacity + 16];
        std::memset(guarded, '#', sizeof guarded);
        // 1e300 is a valid double of 301 digits; 1e999 is too large for one and becomes infinity.
        double balance = FAmountValue(s.text);
        FGetListBoxStrings(check, balance, guarded);
        std::string line(guarded);
        EXPECT_LE(line.size(), kRegisterLineCapacity - 1);
        // The balance starts at column 66, so a line of 99 characters leaves 33 for it: the sign
        // place and the first 32 digits. The short "inf" field fits whole. Comparing only as much
        // as the line holds serves both.
        EXPECT_EQ(line.substr(66), std::string(s.fieldStart).substr(0, line.size() - 66));
        for (size_t i = kRegisterLineCapacity; i < sizeof guarded; i++)
            ASSERT_EQ(guarded[i], '#') << "written past the buffer at " << i;
    }
}

TEST(RegisterHeader, IsTheFourPartsWithTheRegistersOwnFirstPart) {
    // The part common to the four ledgers, ending in 129 spaces. Only the first part depends on
    // the ledger: checking says Check#, the others Ref# in a wider column.
    const std::string shared = "Description              |CT|    "
                               "Amount   |    Deposit   |   Balance  |     " +
                               std::string(129, ' ');
    struct Row {
        Ledger ledger;
        const char *first;
    };
    for (Row row : {Row{Ledger::checking, "| Date | Check# |         Transaction "},
                    Row{Ledger::savings, "| Date |   Ref#   |         Transaction "},
                    Row{Ledger::card, "| Date |   Ref#   |         Transaction "},
                    Row{Ledger::cash, "| Date |   Ref#   |         Transaction "}}) {
        char header[kRegisterHeaderCapacity];
        FRegisterHeader(row.ledger, header, sizeof header);
        EXPECT_EQ(std::string(header), row.first + shared);
    }
    // Ten characters of room keep nine of the header and the terminator, so a small buffer gets a
    // shortened but complete string.
    char cut[10];
    FRegisterHeader(Ledger::checking, cut, sizeof cut);
    EXPECT_STREQ(cut, "| Date | ");
}

TEST(LegendRows, NamesArePaddedToFifteenOtherAndTotalAsTheyAreAmountsWithADollar) {
    char text[64];
    // "Food" gets eleven spaces to reach fifteen. Fifteen is a minimum and not a limit, so the
    // longer name below comes back uncut.
    FLegendName(0, "Food", text, sizeof text);
    EXPECT_STREQ(text, "Food           ");
    FLegendName(3, "A type name longer than fifteen", text, sizeof text);
    EXPECT_STREQ(text, "A type name longer than fifteen");
    FLegendName(2, "", text, sizeof text);
    EXPECT_STREQ(text, "               ");
    // This slot ignores the name it is given and is not padded.
    FLegendName(kLegendOtherSlot, "Food", text, sizeof text);
    EXPECT_STREQ(text, "Other");
    FLegendTotalName(text, sizeof text);
    EXPECT_STREQ(text, "          Total");
    FLegendAmount(150.75, text, sizeof text);
    EXPECT_STREQ(text, "$  150.75");
    FLegendAmount(0, text, sizeof text);
    EXPECT_STREQ(text, "$    0.00");
    // Amounts here are rounded, unlike the registers' balance field, which cuts: 123456.789 gives
    // .79. The number has at least eight places after the dollar sign, and this one needs nine, so
    // the text grows by one.
    FLegendAmount(123456.789, text, sizeof text);
    EXPECT_STREQ(text, "$123456.79");
}

} // namespace
