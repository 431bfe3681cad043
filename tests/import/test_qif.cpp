// The QIF reader on fixtures beside their expected readings, and its dates as a table.
#include <gtest/gtest.h>

#include "import/RD_QIF.h"
#include "read_dump.h"

namespace {

struct QifCase {
    const char *fixture;
    DateOrder order;
    const char *expected; // the name of the expected reading, beside the fixture
};

const QifCase kCases[] = {
    // Opening balance, M/D/YY and M/D'YY with spaces, splits, "1,234.56", Windows-1252 names.
    {"bank_mdy.qif", DateOrder::unknown, "bank_mdy.qif"},
    // A BOM, a list of accounts, two accounts named by their blocks, day above 12 first.
    {"accounts_dmy.qif", DateOrder::unknown, "accounts_dmy.qif"},
    // Every date reads both ways: refused without an order, read with one.
    {"ambiguous.qif", DateOrder::unknown, "ambiguous.qif"},
    {"ambiguous.qif", DateOrder::dmy, "ambiguous.qif.dmy"},
    // The caller's order gives way to what the file's dates tell.
    {"accounts_dmy.qif", DateOrder::mdy, "accounts_dmy.qif"},
    {"cash_iso.qif", DateOrder::unknown, "cash_iso.qif"},
    {"bad_amount.qif", DateOrder::unknown, "bad_amount.qif"},
    {"invest.qif", DateOrder::unknown, "invest.qif"},
};

TEST(QifReader, ReadsEachFixtureAsExpected) {
    for (const QifCase &c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FCompareExpected(c.expected, FReadQif(FFixture(c.fixture), c.order)), "");
    }
}

TEST(QifReader, DateForms) {
    struct Row {
        const char *date;
        DateOrder order;
        CalendarDate read; // year 0: refused
    } const kRows[] = {
        {"1/5/98", DateOrder::mdy, {1998, 1, 5}},
        {"1/5'05", DateOrder::mdy, {2005, 1, 5}},
        {" 1/ 5' 5", DateOrder::mdy, {2005, 1, 5}},
        {"12/31/1999", DateOrder::mdy, {1999, 12, 31}},
        {"31/12/1999", DateOrder::unknown, {1999, 12, 31}}, // told by the day above 12
        {"1/5/2024", DateOrder::dmy, {2024, 5, 1}},
        {"2024-01-05", DateOrder::dmy, {2024, 1, 5}}, // year first whatever the order
        {"05.01.24", DateOrder::dmy, {2024, 1, 5}},
        {"24/01/05", DateOrder::ymd, {2024, 1, 5}},
        {"01/05/69", DateOrder::mdy, {2069, 1, 5}},
        {"01/05/70", DateOrder::mdy, {1970, 1, 5}},
        {"2/29/2023", DateOrder::mdy, {0, 0, 0}},
        {"13/13/2024", DateOrder::mdy, {0, 0, 0}},
        {"1/5", DateOrder::mdy, {0, 0, 0}},
    };
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.date);
        StatementRead read =
            FReadQif(std::string("!Type:Bank\nD") + row.date + "\nT-1.00\n^\n", row.order);
        if (row.read.year == 0) {
            EXPECT_FALSE(read.ok());
            EXPECT_EQ(read.error_line, 2);
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(FIsoDate(read.statements.at(0).lines.at(0).date), FIsoDate(row.read));
    }
}

// A file whose dates disagree about the order is refused rather than read half one way.
TEST(QifReader, DatesOfBothOrdersAreRefused) {
    StatementRead read =
        FReadQif("!Type:Bank\nD13/01/2024\nT-1\n^\nD01/13/2024\nT-2\n^\n", DateOrder::mdy);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.statements.empty());
}

// A point alone is the decimal mark, commas alone are guessed, both together are thousands and
// mark; an amount with three decimals is refused, never read a thousand times too large.
TEST(QifReader, AmountsTakeTheirDecimalMarkAsQifWritesThem) {
    struct Row {
        const char *amount;
        bool read;
        int64_t cents;
    } rows[] = {
        {"-8.25", true, -825},      {"1,234.56", true, 123456}, {"12,50", true, 1250},
        {"1.234,56", true, 123456}, {"1,234", true, 123400},    {"-8.255", false, 0},
        {"1.234", false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.amount);
        StatementRead read =
            FReadQif(std::string("!Type:Bank\nD01/13/2024\nT") + row.amount + "\n^\n");
        ASSERT_EQ(read.ok(), row.read) << read.error;
        if (row.read) {
            ASSERT_EQ(read.statements.size(), 1u);
            ASSERT_EQ(read.statements[0].lines.size(), 1u);
            EXPECT_EQ(read.statements[0].lines[0].cents, row.cents);
        } else {
            EXPECT_NE(read.error.find("line 2: an amount"), std::string::npos) << read.error;
        }
    }
}

} // namespace
