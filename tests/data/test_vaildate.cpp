// Tests of the date check: the shape of the text, the month and day ranges, and the highest day of
// each month.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/DEFAULT.h"
#include "data/VAILDATE.h"

namespace {

struct Case {
    const char *name;
    const char *date;
    int valid;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class DateValidateExamples : public ::testing::TestWithParam<Case> {};

TEST_P(DateValidateExamples, AnswersOneOnlyForAValidDate) {
    EXPECT_EQ(FDateValidate(GetParam().date), GetParam().valid)
        << "date \"" << GetParam().date << "\"";
}

const Case kExamples[] = {
    {"TwoDigitParts", "01/05/93", 1},
    {"OneDigitParts", "1/5/93", 1},
    {"FebruaryTwentyNinthInAnyYear", "2/29/93", 1},
    {"FourDigitYear", "12/31/1993", 1},
    {"NoYear", "1/5/", 1},
    {"LongYear", "1/5/1234567890", 1},
    {"TwoDigitMonthOneDigitDay", "11/1/", 1},
    {"ElevenHasThirty", "11/30/93", 1},
    {"NoSecondSlash", "1/5", 0},
    {"MonthThirteen", "13/01/93", 0},
    {"MonthZero", "0/5/93", 0},
    {"MonthZeroZero", "00/05/93", 0},
    {"DayZero", "1/0/93", 0},
    {"DayZeroZero", "1/00/93", 0},
    {"DayThirtyTwo", "1/32/93", 0},
    {"FebruaryThirtieth", "2/30/93", 0},
    {"AprilThirtyFirst", "04/31/93", 0},
    {"NovemberThirtyFirst", "11/31/93", 0},
    {"ThreeDigitDay", "1/123/93", 0},
    {"ThreeDigitMonth", "123/1/93", 0},
    {"LeadingSpace", " 1/5/93", 0},
    {"TrailingSpace", "1/5/93 ", 0},
    {"SpaceInYear", "1/5/9 3", 0},
    {"LetterInYear", "1/5/9a", 0},
    {"ThirdSlash", "1/5/93/", 0},
    {"OtherSeparator", "1-5-93", 0},
    {"EmptyMonth", "/5/93", 0},
    {"EmptyDay", "1//93", 0},
    {"EmptyText", "", 0},
    {"SignedMonth", "+1/5/93", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DateValidateExamples, ::testing::ValuesIn(kExamples),
                         [](const auto &info) { return std::string(info.param.name); });

// Every month in both of its forms accepts each day up to its highest and refuses the next one.
TEST(DateValidate, HighestDayOfEveryMonth) {
    const int highest[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= highest[month] + 1; ++day) {
            const int expected = day <= highest[month] ? 1 : 0;
            char date[32];
            snprintf(date, sizeof date, "%02d/%02d/93", month, day);
            EXPECT_EQ(FDateValidate(date), expected) << date;
            snprintf(date, sizeof date, "%d/%d/04", month, day);
            EXPECT_EQ(FDateValidate(date), expected) << date;
        }
    }
}

} // namespace

// Every date that the date stamp can write, for every day of a leap and a plain year and the
// turn of the century, is a valid date.
TEST(DateValidate, AcceptsEveryDateStamp) {
    const int days[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year : {1993, 1996, 1999, 2000, 2004, 2099}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days[month]; ++day) {
                char date[9];
                FDateText(date, year, month, day);
                ASSERT_EQ(FDateValidate(date), 1) << date;
            }
        }
    }
}

// The amount check takes what the balances read whole, and nothing that they would read only in
// part ("12,50" as 12) or not at all.
TEST(AmountValidate, PlainDecimalNumbersOnly) {
    struct Row {
        const char *amount;
        int valid;
    };
    const Row rows[] = {
        {"12", 1},  {"12.", 1}, {"12.50", 1},  {".5", 1},    {"-3", 1},  {"+3.25", 1}, {"007", 1},
        {"", 0},    {".", 0},   {"-", 0},      {"12,50", 0}, {"1O0", 0}, {"1e3", 0},   {"0x10", 0},
        {" 12", 0}, {"12 ", 0}, {"12.5.1", 0}, {"inf", 0},   {"$12", 0}, {"--1", 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(FAmountValidate(row.amount), row.valid) << '"' << row.amount << '"';
}
