// The kind and ledger tables: the keyword lookups, the ledgers by name, and the one mapping of the
// starting balances from the file's order to the ledgers'.
#include "data/CALC_BAL.h"
#include "data/KINDS.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

// Checks that ids and keywords map to each other one to one, that ids outside 1 to kKindCount get
// a neutral entry, and that ledger names and starting balances reach the right ledger. The lookups
// are plain functions of their arguments here, so the tests share nothing.
TEST(KindTable, EveryKindsKeywordFindsItAndNothingElseDoes) {
    std::set<std::string> keywords;
    for (short id = 1; id <= kKindCount; id++) {
        const char *keyword = FKindKeyword(id);
        // A null keyword must end the test here, since the set would build a std::string from it.
        ASSERT_NE(keyword, nullptr) << id;
        EXPECT_TRUE(keywords.insert(keyword).second) << keyword;
        EXPECT_EQ(FKindOfKeyword(keyword, std::strlen(keyword)), id) << keyword;
    }
    for (short id : {short(0), short(-1), short(kKindCount + 1)})
        EXPECT_EQ(FKindKeyword(id), nullptr) << id;
    // The length decides, not the terminator: the first text is a whole keyword, but 13 leaves off
    // its last letter and it must not match.
    const struct {
        const char *text;
        size_t length;
    } others[] = {
        {"CHECKING_CHECK", 13},  // a keyword's start
        {"CHECKING_CHECKS", 15}, // one character more
        {"checking_check", 14},  // another case
        {"TYPE_BEGIN", 10},
        {"", 0},
    };
    for (const auto &other : others)
        EXPECT_EQ(FKindOfKeyword(other.text, other.length), 0) << other.text;
}

TEST(KindTable, NoKindHasNoLedgerAndNoEffect) {
    for (short id : {short(0), short(-3), short(kKindCount + 1), short(1000)}) {
        EXPECT_FALSE(FIsKind(id)) << id;
        EXPECT_EQ(FKind(id).ledger, Ledger::unknown) << id;
        EXPECT_EQ(FKind(id).sign, 0) << id;
        EXPECT_FALSE(FKindHasRadio(id) || FKindHasDeposit(id)) << id;
    }
}

TEST(LedgerTable, NamesOfTheFourLedgers) {
    const struct {
        const char *name;
        Ledger ledger;
    } cases[] = {{"checking", Ledger::checking},
                 {"savings", Ledger::savings},
                 {"card", Ledger::card},
                 {"money", Ledger::cash}};
    for (const auto &c : cases) {
        Ledger found = Ledger::unknown;
        EXPECT_TRUE(FLedgerOfName(c.name, found)) << c.name;
        EXPECT_EQ(found, c.ledger) << c.name;
    }
    // The cash ledger goes by the name "money", so "cash" is refused like a wrong case or an empty
    // name.
    for (const char *other : {"cash", "Checking", "creditcard", "", "bank", "unknown"}) {
        Ledger found = Ledger::unknown;
        EXPECT_FALSE(FLedgerOfName(other, found)) << other;
        EXPECT_EQ(found, Ledger::unknown) << other;
    }
}

TEST(LedgerTable, StartingBalancesInTheFilesOrderFillTheirLedgersSlots) {
    // The file keeps checking, savings, money, credit card.
    char item[BAL_SLOTS][20];
    FBalanceStartTexts(FLedgerStarts<const char>("1.00", "2.00", "3.00", "4.00"), item);
    // Money is third in the file but its 3.00 lands in slot 3, after the card's 4.00 in slot 2.
    // Slots 4 to 6 repeat checking, savings and card; cash has no second slot.
    const char *expected[BAL_SLOTS] = {"1.00", "2.00", "4.00", "3.00", "1.00", "2.00", "4.00"};
    for (int slot = 0; slot < BAL_SLOTS; slot++)
        EXPECT_STREQ(item[slot], expected[slot]) << slot;
    LedgerStarts<const char> starts = FLedgerStarts<const char>("c", "s", "m", "k");
    EXPECT_STREQ(starts[Ledger::card], "k");
    EXPECT_STREQ(starts[Ledger::cash], "m");
}
