// Entry defaults, text coding, and the values of amount and number texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "data/DEFAULT.h"
#include "data/VAILDATE.h"
#include "list_fixture.h"

TEST(DateStamp, TwoDigitPartsWithTheYearsLastTwoDigits) {
    struct {
        int y, m, d;
        const char *text;
    } cases[] = {{1993, 1, 5, "01/05/93"},
                 {2004, 12, 31, "12/31/04"},
                 {2000, 2, 29, "02/29/00"},
                 {2026, 10, 1, "10/01/26"}};
    for (auto &c : cases) {
        char date[9];
        FDateText(date, c.y, c.m, c.d);
        EXPECT_STREQ(date, c.text);
        EXPECT_EQ(FDateValidate(date), 1) << date;
    }
}

TEST(DateStamp, TodayIsEightCharactersAndValid) {
    char date[16];
    std::memset(date, 'x', sizeof date);
    FDateStamp(date);
    EXPECT_EQ(std::strlen(date), 8u);
    EXPECT_EQ(FDateValidate(date), 1) << date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[9];
    FDateText(expected, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    EXPECT_STREQ(date, expected);
}

TEST(CurrentNumber, EmptyAccountStartsChecksAt101AndOthersAt1) {
    TestList list;
    char number[16];
    EXPECT_STREQ(FCurrentNumber(list.first, number, KIND_CHECK), "101");
    for (short id = 2; id <= 14; id++)
        EXPECT_STREQ(FCurrentNumber(list.first, number, id), "1") << id;
}

TEST(CurrentNumber, LargestNumberOfTheKindPlusOne) {
    struct {
        const char *name;
        std::vector<const char *> checks;
        const char *next;
    } cases[] = {
        {"mixed texts", {"101", "250", "n/a"}, "251"},
        {"below 100", {"7"}, "101"},
        {"99 is below 100", {"99"}, "101"},
        {"100 gives 101", {"100"}, "101"},
        {"101 gives 102", {"101"}, "102"},
        {"letters count by leading digits", {"120A"}, "121"},
        {"past the 16-bit range", {"40000"}, "40001"},
        {"32767 goes on", {"32767"}, "32768"},
    };
    for (auto &c : cases) {
        TestList list;
        for (const char *n : c.checks)
            list.Add(KIND_CHECK, n);
        list.Add(KIND_CHECKING_DEPOSIT, "500"); // other kinds do not count
        list.pending->id = KIND_CHECK;
        FCopyField(list.pending->number, "900"); // nor does the pending record
        char number[16];
        EXPECT_STREQ(FCurrentNumber(list.first, number, KIND_CHECK), c.next) << c.name;
    }
    TestList list;
    list.Add(KIND_CHECKING_DEPOSIT, "500");
    char number[16];
    EXPECT_STREQ(FCurrentNumber(list.first, number, KIND_CHECKING_DEPOSIT), "501");
    EXPECT_STREQ(FCurrentNumber(list.first, number, KIND_CHECKING_INTEREST), "1");
}

// The kept table of largest numbers answers as the walk does, as long as every change to the
// list is told: a new record's number, a changed number, a cleared list.
TEST(NextNumber, AnswersAsTheWalkThroughEveryToldChange) {
    TestList list;
    list.Add(KIND_CHECK, "150");
    list.Add(KIND_CHECK, "130");
    list.Add(KIND_SAVINGS_DEPOSIT, "7");
    list.Add(KIND_CARD_CHARGE, "x");
    auto same = [&](const char *when) {
        for (short id = KIND_CHECK; id <= KIND_CASH_PIGGYBANK; id++) {
            char walked[16], kept[16];
            FCurrentNumber(list.first, walked, id);
            EXPECT_STREQ(FNextNumber(list.first, kept, id), walked) << when << ", kind " << id;
        }
    };
    FNumbersChanged();
    same("first walk");
    // A new check, as a form stores it into the pending record before the frame links a fresh one.
    FNumberStored(KIND_CHECK, "200");
    list.Add(KIND_CHECK, "200");
    same("a new record told");
    // A stored check lowered: told as a change, the table is made again.
    std::strcpy(list.first->next->next->next->next->number, "140");
    FNumbersChanged();
    same("a lowered number told");
    char number[16];
    EXPECT_STREQ(FNextNumber(list.first, number, KIND_CHECK), "151");
    // Another list is walked for itself.
    TestList other;
    other.Add(KIND_CHECK, "900");
    EXPECT_STREQ(FNextNumber(other.first, number, KIND_CHECK), "901");
    EXPECT_STREQ(FNextNumber(list.first, number, KIND_CHECK), "151");
}

// New and Open clear the list and may build the next one at the very address of the last, so a
// clear forgets the table whatever list it clears.
TEST(NextNumber, ClearingAListForgetsTheTable) {
    TestList list;
    MainStruct *check = list.Add(KIND_CHECK, "500");
    char number[16];
    EXPECT_STREQ(FNextNumber(list.first, number, KIND_CHECK), "501");
    TestList cleared;
    cleared.Add(KIND_CHECK, "1");
    FClearAllStruct(cleared.first);
    cleared.first = cleared.pending;
    std::strcpy(check->number, "300"); // a new account at the same first node
    EXPECT_STREQ(FNextNumber(list.first, number, KIND_CHECK), "301");
}

TEST(Coding, UnderscoresAndSpaces) {
    struct {
        const char *text, *coded, *decoded;
    } cases[] = {
        {"", "_", ""},
        {"Rent for May", "Rent_for_May", "Rent for May"},
        {"a_b", "a_b", "a b"},
        {"_", "_", ""},
        {"Credit Card", "Credit_Card", "Credit Card"},
        {"tab\there", "tab_here", "tab here"},
        {"cr\rlf\n", "cr_lf_", "cr lf "},
    };
    for (auto &c : cases) {
        char text[32];
        FCopyField(text, c.text);
        FConvertUnderscore(text);
        EXPECT_STREQ(text, c.coded) << c.text;
        FConvertSpace(text);
        EXPECT_STREQ(text, c.decoded) << c.text;
    }
}

TEST(Values, AmountTexts) {
    struct {
        const char *text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"12.50", 12.5},  {"", 0},       {"n/a", 0},   {"$12", 0},
        {"  7", 7},     {"-3.25", -3.25}, {"+4", 4},     {"1e2", 100}, {"1e", 1},
        {"5.", 5},      {".5", 0.5},      {"12abc", 12}, {"0x10", 0},  {"inf", 0},
        {"nan", 0},     {"1.005", 1.005}, {"-", 0},      {".", 0},
    };
    for (auto &c : cases)
        EXPECT_DOUBLE_EQ(FAmountValue(c.text), c.value) << c.text;
}

// Every amount text is worth exactly the double the standard parse gives it, bit for bit, on
// both sides of the 15 digits where the quick sum stops: a cent off here is a balance off.
TEST(Values, AmountTextsAreTheNearestDouble) {
    std::mt19937_64 random(20261222);
    std::vector<std::string> texts = {"0.1", "0.3", "-0.00", "1335.26", "999999999999999",
                                      "9999999999999999", "0.000000000000001", "123456789012.345",
                                      "00000000000000000001.5", "4.35", "1e-3", "2.5E+2"};
    for (int i = 0; i < 20000; i++) {
        int digits = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d < digits; d++)
            text += static_cast<char>('0' + random() % 10);
        int point = static_cast<int>(random() % (digits + 1));
        if (point < digits)
            text.insert(text.size() - digits + point, ".");
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        const char *digits = text.c_str() + (text[0] == '-');
        double expected = 0;
        std::from_chars(digits, text.c_str() + text.size(), expected);
        if (text[0] == '-')
            expected = -expected;
        double value = FAmountValue(text.c_str());
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
            << text << ": " << value << " against " << expected;
    }
}

TEST(Values, NumberTexts) {
    struct {
        const char *text;
        int32_t value32;
        short value16;
    } cases[] = {
        {"101", 101, 101},
        {"12A", 12, 12},
        {"", 0, 0},
        {"n/a", 0, 0},
        {"40000", 40000, -25536},
        {"-5", -5, -5},
        {"99999999999", INT32_MAX, -1},
        {"12.9", 12, 12},
    };
    for (auto &c : cases) {
        EXPECT_EQ(FNumberValue32(c.text), c.value32) << c.text;
        EXPECT_EQ(FNumberValue(c.text), c.value16) << c.text;
    }
}

TEST(Copy, CutToCapacityAndTerminated) {
    char field[5];
    std::memset(field, 'x', sizeof field);
    FCopyField(field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
    FCopyField(field, "ab");
    EXPECT_STREQ(field, "ab");
}
