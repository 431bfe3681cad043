// Tests of the amount in words: the whole example table, the odd forms of text that still give
// words, and what the call leaves in its two buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/TAMOUNT2.h"

namespace {

// The callers' buffers: a 200-character result and a scratch copy of the amount with room for
// the three characters that normalising may add.
std::string Words(const char *amount) {
    char text[200] = {};
    char scratch[32] = {};
    snprintf(scratch, sizeof scratch, "%s", amount);
    FTextAmount(text, scratch);
    return text;
}

struct Case {
    const char *name;
    const char *amount;
    const char *words;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class TextAmountTable : public ::testing::TestWithParam<Case> {};

TEST_P(TextAmountTable, WritesTheWordsExactly) {
    EXPECT_EQ(Words(GetParam().amount), GetParam().words)
        << "amount \"" << GetParam().amount << "\"";
}

const Case kExamples[] = {
    {"PointOnly", ".05", "05 Cents"},
    {"OneCent", "0.01", "01 Cent"},
    {"HalfDollar", "0.5", "50 Cents"},
    {"NoPoint", "5", "Five Only"},
    {"OneCentsDigit", "5.5", "Five & 50 Cents"},
    {"CentsCutNotRounded", "5.999", "Five & 99 Cents"},
    {"OneDollar", "1.00", "One Only"},
    {"FiveAndOneCent", "5.01", "Five & 01 Cent"},
    {"Teen", "19.99", "Nineteen & 99 Cents"},
    {"Twenty", "20.00", "Twenty Only"},
    {"TwentyOne", "21.00", "Twenty One Only"},
    {"ThirtyAndCents", "30.05", "Thirty & 05 Cents"},
    {"OneHundred", "100.00", "One Hundred Only"},
    {"OneHundredOne", "101.50", "One Hundred One & 50 Cents"},
    {"OneHundredTen", "110.00", "One Hundred Ten Only"},
    {"TwoHundreds", "200.00", "Two Hundreds Only"},
    {"OneThousand", "1000.00", "One Thousand Only"},
    {"OneThousandOneHundred", "1100.00", "One Thousand One Hundred Only"},
    {"TwoThousandsOne", "2001.00", "Two Thousands One Only"},
    {"TenThousands", "10000.00", "Ten Thousands Only"},
    {"FiveDigits", "12345.67", "Twelve Thousands Three Hundreds Forty Five & 67 Cents"},
    {"TwentyOneThousands", "21000.00", "Twenty One Thousands Only"},
    {"OneHundredThousand", "100000.00", "One Hundred Thousand Only"},
    {"OneHundredOneThousand", "101000.00", "One Hundred One Thousand Only"},
    {"OneHundredTenThousands", "110000.00", "One Hundred Ten Thousands Only"},
    {"TwoHundredsThousand", "200000.00", "Two Hundreds Thousand Only"},
    {"SixNines", "999999.99",
     "Nine Hundreds Ninety Nine Thousands Nine Hundreds Ninety Nine & 99 Cents"},
    {"OneMillion", "1000000.00", "One Million Only"},
    {"OneMillionOneThousand", "1001000.00", "One Million One Thousand Only"},
    {"OneMillionOneHundredThousand", "1100000.00", "One Million One Hundred Thousand Only"},
    {"SevenDigits", "1234567.89",
     "One Million Two Hundreds Thirty Four Thousands Five Hundreds Sixty Seven & 89 Cents"},
    {"TwoMillions", "2000000.00", "Two Millions Only"},
    {"SevenNines", "9999999.99",
     "Nine Millions Nine Hundreds Ninety Nine Thousands Nine Hundreds Ninety Nine & 99 Cents"},
    {"EightDigitsAreEmpty", "10000000.00", ""},
    {"ZeroIsEmpty", "0.00", ""},
    {"BareZeroIsEmpty", "0", ""},
    {"BarePointIsEmpty", ".", ""},
    {"EmptyTextIsEmpty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Examples, TextAmountTable, ::testing::ValuesIn(kExamples),
                         [](const auto &info) { return std::string(info.param.name); });

// Texts that are not plain amounts, and the corners of the thousands word, still follow the
// position rules.
const Case kOddForms[] = {
    {"LeadingZeroDropsTheAmpersand", "05.50", "Five 50 Cents"},
    {"OnlyZeroPointZeroZeroIsEmptied", "00.00", "Only"},
    {"ThirdDecimalIsCutNotRounded", "1.005", "One Only"},
    {"BelowOneHasNoAmpersand", "0.99", "99 Cents"},
    {"MinusSignHasNoWord", "-5.00", "Five Only"},
    {"PlusSignHasNoWord", "+5.50", "Five & 50 Cents"},
    {"CommaIsAnIntegerPosition", "12,345.67",
     "One Hundred Twenty Thousands Three Hundreds Forty Five & 67 Cents"},
    {"CommaAfterATenDigitHasNoTeenWord", "1,234.00", "Thousands Two Hundreds Thirty Four Only"},
    {"LeadingPointDropsTheThirdCharacterAfterIt", ".5.25", "Five 50 Cents"},
    {"LastPointIsTheDecimalPoint", "1.2.3", "One Hundred Two & 30 Cents"},
    {"SixZerosStillSayThousand", "000000.00", "Thousand Only"},
    {"SevenZerosSayNoThousand", "0000000.00", "Only"},
    {"MillionsDigitZeroHundredThousand", "0100000.00", "One Hundred Thousand Only"},
    {"MillionsDigitZeroOneThousand", "0001000.00", "One Thousand Only"},
    {"FiveDigitsLeadingZeroOneThousand", "01000.00", "One Thousand Only"},
    {"FourDigitsLeadingZeroNoThousand", "0001.00", "One Only"},
    {"EightDigitsWithoutPoint", "12345678", ""},
    {"CentsAreCopiedAsTheyStand", "5.ab", "Five & ab Cents"},
};

INSTANTIATE_TEST_SUITE_P(OddForms, TextAmountTable, ::testing::ValuesIn(kOddForms),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TextAmount, LongestResultsAreNinetyThreeCharacters) {
    const std::string sevens = Words("7777777.77");
    EXPECT_EQ(sevens,
              "Seven Millions Seven Hundreds Seventy Seven Thousands Seven Hundreds Seventy "
              "Seven & 77 Cents");
    EXPECT_EQ(sevens.size(), 93u);
    const std::string threes = Words("3373373.77");
    EXPECT_EQ(threes,
              "Three Millions Three Hundreds Seventy Three Thousands Three Hundreds Seventy "
              "Three & 77 Cents");
    EXPECT_EQ(threes.size(), 93u);
}

// Over a spread of plain amounts of one to seven digits: no result ends in a space or holds two
// spaces in a row, and none is longer than 93 characters.
TEST(TextAmount, PlainAmountsNeverEndInASpace) {
    for (long value = 1; value < 1000000000L; value += value / 64 + 1) {
        char amount[32];
        snprintf(amount, sizeof amount, "%ld.%02ld", value / 100, value % 100);
        const std::string words = Words(amount);
        SCOPED_TRACE(amount);
        ASSERT_FALSE(words.empty());
        EXPECT_NE(words.back(), ' ');
        EXPECT_EQ(words.find("  "), std::string::npos);
        EXPECT_LE(words.size(), 93u);
    }
}

// The caller's amount text is empty afterwards, and so is every byte the text or its normalised
// form ever used, even when the cents were cut off.
TEST(TextAmount, AmountBufferIsAllNulAfterwards) {
    const char *amounts[] = {"5.99999", ".12345", "12345.67", "", "10000000.00", "5", ".5"};
    for (const char *a : amounts) {
        SCOPED_TRACE(a);
        char text[200] = {};
        char amount[32] = {};
        snprintf(amount, sizeof amount, "%s", a);
        FTextAmount(text, amount);
        for (size_t i = 0; i < sizeof amount; ++i)
            ASSERT_EQ(amount[i], '\0') << "at " << i;
    }
}

// The result is emptied up to its old terminator before the words are written, so nothing of a
// longer earlier result is left behind the new one; what lies past that terminator is not touched.
TEST(TextAmount, ResultIsEmptiedUpToItsTerminatorFirst) {
    const struct {
        const char *amount;
        const char *words;
    } cases[] = {{"5", "Five Only"}, {"0.00", ""}, {"10000000.00", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        char text[200];
        memset(text, 'Z', sizeof text);
        const char earlier[] = "Twelve Thousands Three Hundreds Forty Five & 67 Cents";
        memcpy(text, earlier, sizeof earlier);
        char amount[32] = {};
        snprintf(amount, sizeof amount, "%s", c.amount);
        FTextAmount(text, amount);
        EXPECT_STREQ(text, c.words);
        for (size_t i = strlen(c.words); i < sizeof earlier; ++i)
            ASSERT_EQ(text[i], '\0') << "at " << i;
        for (size_t i = sizeof earlier; i < sizeof text; ++i)
            ASSERT_EQ(text[i], 'Z') << "at " << i;
    }
}

} // namespace
