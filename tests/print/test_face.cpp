// What a printed check shows of its record, the choice of checks by number, the offset typed,
// and a register's print job.
#include "print_fixture.h"

#include "data/TAMOUNT2.h"
#include "print/FACE.h"
#include "print/JOBS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The payee comes from the record's order field and the notes from its type. The expected words
// are made by FAmountWords from the same typed text, so this test checks that both agree, not how
// the words are spelt.
TEST(CheckFace, EachFieldFromItsRecordAndTheWordsOfTheCheckForm) {
    PrintList list;
    MainStruct &check = list.Add(KIND_CHECK, "1042", "1234.5");
    FCopyField(check.memo, "Rent for May");
    CheckFace face = FCheckFace(check);
    EXPECT_EQ(face.payee, "Grocer");
    EXPECT_EQ(face.date, "03/04/24");
    EXPECT_EQ(face.amount_number, "1234.50");
    char words[200];
    FAmountWords("1234.5", words);
    EXPECT_EQ(face.amount_words, words);
    EXPECT_EQ(face.memo, "Rent for May");
    EXPECT_EQ(face.check_number, "1042");
    EXPECT_EQ(face.notes, "Food");
    EXPECT_EQ(face.address, (std::vector<std::string>{"Grocer"})) << "no detail: the payee alone";
}

// An amount as typed into the record, and the figures expected on the check.
struct AmountCase {
    const char *typed;
    const char *number;
};

// The figures agree with the words, which cut the cents rather than round them.
const AmountCase kAmounts[] = {
    {"25", "25.00"},     {"8.255", "8.25"}, {".5", "0.50"},
    {"007.10", "7.10"},  {"0", "0.00"},     {"-0.00", "0.00"},
    {"-12.3", "-12.30"}, {"+4", "4.00"},    {"9999999.9", "9999999.90"},
    {"12abc", "12.00"},  {"", "0.00"},
};

// Cutting shows in 8.255, which gives 8.25 where rounding up would give 8.26. A zero loses its
// minus sign, leading zeros go, "12abc" counts as far as its digits reach, and an empty amount
// prints as 0.00. The typed text is the failure message, as it tells the cases apart.
TEST(CheckFace, TheAmountInFiguresHasTwoDecimalsCutAsTheWordsAre) {
    PrintList list;
    for (const AmountCase &c : kAmounts) {
        MainStruct &check = list.Add(KIND_CHECK, "1", c.typed);
        EXPECT_EQ(FCheckFace(check).amount_number, c.number) << c.typed;
    }
}

TEST(CheckFace, TheAddressIsTheDetailsNameAndTheLinesFilledIn) {
    PrintList list;
    MainStruct &check = list.Add(KIND_CHECK, "7", "10");
    check.detail = FInitDetailStruct();
    // The lines below write through this pointer, so the test must stop here if it is null.
    ASSERT_NE(check.detail, nullptr);
    // A new detail is all "n/a": the payee's name stands in for its name.
    EXPECT_EQ(FCheckFace(check).address, (std::vector<std::string>{"Grocer"}));
    FCopyField(check.detail->name, "Corner Grocery Ltd");
    FCopyField(check.detail->address1, "1 Main Street");
    FCopyField(check.detail->address2, "");
    FCopyField(check.detail->address3, "Springfield");
    // The emptied second line leaves no gap: four fields were set, and three entries come back.
    EXPECT_EQ(FCheckFace(check).address,
              (std::vector<std::string>{"Corner Grocery Ltd", "1 Main Street", "Springfield"}));
    // The address item prints the same entries joined by line breaks, with none after the last.
    LayoutItem address;
    address.type = LayoutItemType::address;
    EXPECT_EQ(FItemText(address, FCheckFace(check)),
              "Corner Grocery Ltd\n1 Main Street\nSpringfield");
}

TEST(CheckFace, ItemsWithoutAFieldOfTheCheckPrintTheirOwnTextOrNothing) {
    // The face stays empty, so whatever text comes out can only be the item's own.
    CheckFace face;
    LayoutItem item;
    item.text = "Pay to";
    struct {
        LayoutItemType type;
        const char *text;
    } cases[] = {{LayoutItemType::text, "Pay to"},  {LayoutItemType::date_format, "Pay to"},
                 {LayoutItemType::action, ""},      {LayoutItemType::splits_amount, ""},
                 {LayoutItemType::splits_memo, ""}, {LayoutItemType::splits_account, ""},
                 {LayoutItemType::picture, ""}};
    for (auto c : cases) {
        item.type = c.type;
        EXPECT_EQ(FItemText(item, face), c.text) << (int)c.type;
    }
    // Only a date format without text falls back to a default; with "Pay to" set it printed that.
    item.type = LayoutItemType::date_format;
    item.text.clear();
    EXPECT_EQ(FItemText(item, face), "MM/DD/YY") << "the forms' own date format";
}

// Choosing goes by the kind of record, not by its number: the deposit 102 and the card charge 110
// are left out, while the check numbered ATM stays.
TEST(CheckChoice, TheChecksOfTheListInOrderAndTheirNumbersInRanges) {
    PrintList list;
    list.Add(KIND_CHECK, "101", "1");
    list.Add(KIND_CHECKING_DEPOSIT, "102", "1");
    list.Add(KIND_CHECK, "115", "1");
    list.Add(KIND_CHECK, "ATM", "1");
    list.Add(KIND_CARD_CHARGE, "110", "1");
    std::vector<const MainStruct *> checks = FAccountChecks(list.first());
    std::vector<std::string> numbers;
    for (const MainStruct *c : checks)
        numbers.push_back(c->number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"101", "115", "ATM"}));

    std::vector<NumberRange> ranges;
    std::string error;
    // One range and one single number: 101 and 110 show that both ends count, and 111 falls in the
    // gap before 115.
    ASSERT_TRUE(FParseNumberRanges("101-110,115", ranges, error)) << error;
    EXPECT_TRUE(FInRanges("101", ranges));
    EXPECT_TRUE(FInRanges("110", ranges));
    EXPECT_FALSE(FInRanges("111", ranges));
    EXPECT_TRUE(FInRanges("115", ranges));
    EXPECT_FALSE(FInRanges("ATM", ranges)) << "a number in words is in no range";
    EXPECT_FALSE(FInRanges("", ranges));
    // The whole text must be a number; the leading 105 alone would lie in the range.
    EXPECT_FALSE(FInRanges("105b", ranges));
}

// Covers ranges open at either end or running backwards, an empty entry, a trailing blank and a
// decimal. Each must be refused and also leave a message.
TEST(CheckChoice, ListsOfNumbersThatAreNone) {
    for (const char *text : {"", "101-", "-5", "10-5", "1,,2", "a", "1-2-3", "101 ", "1.5"}) {
        std::vector<NumberRange> ranges;
        std::string error;
        EXPECT_FALSE(FParseNumberRanges(text, ranges, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// An inch is 72 points, and the limit itself is allowed: 72 passes and 72.5 does not. Blanks
// around the numbers and a plus sign are accepted, but exponents and nan are refused, though the C
// library's strtod would read them.
TEST(PrintOffset, PointsEitherWayUpToAnInch) {
    struct {
        const char *text;
        bool ok;
        double x, y;
    } cases[] = {{"0,0", true, 0, 0},       {"2,-1.5", true, 2, -1.5}, {" 3 , +4 ", true, 3, 4},
                 {"72,-72", true, 72, -72}, {"72.5,0", false, 0, 0},   {"1", false, 0, 0},
                 {"1,2,3", false, 0, 0},    {"a,b", false, 0, 0},      {",", false, 0, 0},
                 {"1e1,0", false, 0, 0},    {"nan,0", false, 0, 0}};
    for (auto c : cases) {
        // No case expects 99, so a value the parser failed to set shows up in the comparison.
        double x = 99, y = 99;
        std::string error;
        EXPECT_EQ(FParseOffset(c.text, x, y, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(x, c.x) << c.text;
            EXPECT_EQ(y, c.y) << c.text;
        } else {
            EXPECT_NE(error.find("an offset is X,Y in points"), std::string::npos) << error;
        }
    }
}

TEST(RegisterJob, TheWindowsLinesUnderItsHeaderWithoutTheStripsBlanks) {
    PrintList list;
    list.Add(KIND_CHECK, "101", "12.50");
    list.Add(KIND_SAVINGS_DEPOSIT, "1", "99");
    list.Add(KIND_CHECKING_DEPOSIT, "2", "100");
    RegisterJob job = FRegisterJob(Ledger::checking, list.first(), "500", "/home/me/my.acc");
    EXPECT_EQ(job.title, "Checking Register");
    EXPECT_EQ(job.file_name, "/home/me/my.acc");
    char header[kRegisterHeaderCapacity];
    FRegisterHeader(Ledger::checking, header, sizeof header);
    // A search from the end limited to position 0 matches only at the start, so the job's header
    // must be a beginning of the full one.
    EXPECT_EQ(std::string(header).rfind(job.header, 0), 0u);
    EXPECT_NE(job.header.back(), ' ');
    std::vector<std::string> lines;
    // The expected lines come from the register walk itself, started from the number that "500"
    // stands for, so the job must hold the same lines in the same order.
    FWalkRegister(Ledger::checking, list.first(), 500.0,
                  [&](const char *line, const MainStruct *) { lines.emplace_back(line); });
    EXPECT_EQ(job.lines, lines);
    ASSERT_EQ(job.lines.size(), 2u) << "the savings deposit is not the checking register's";
    // The balance after both entries: 500 less the check of 12.50 is 487.50, and the deposit of
    // 100 makes 587.50.
    EXPECT_NE(job.lines[1].find("587.50"), std::string::npos) << job.lines[1];
}

} // namespace
