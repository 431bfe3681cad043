// The facts of each kind of record and of each ledger, one table each: the account file's
// keyword, the ledger, money in or out, the register's description, the export's names. Every
// part of the program that differs by kind or by ledger reads them.
#pragma once

#include <cstddef>

// The four ledgers of an account, checking to cash in the order of their registers and of their
// balances. A statement may name none of them (`unknown`, also the ledger of no kind), or a bank
// account without saying whether it is checking or savings (`bank`); no record is of either.
enum class Ledger : int { unknown, bank, checking, savings, card, cash };
constexpr int kLedgerCount = 4;

// The place of one of the four ledgers in their order, 0 to kLedgerCount - 1.
constexpr int FLedgerIndex(Ledger ledger) {
    return static_cast<int>(ledger) - static_cast<int>(Ledger::checking);
}

// Transaction kinds, 1 to kKindCount; 0 is no kind (a blank record).
enum : short {
    KIND_CHECK = 1,
    KIND_CHECKING_DEPOSIT = 2,
    KIND_CHECKING_INTEREST = 3,
    KIND_CHECKING_MACHINE = 4,
    KIND_SAVINGS_WITHDRAWL = 5,
    KIND_SAVINGS_DEPOSIT = 6,
    KIND_SAVINGS_INTEREST = 7,
    KIND_SAVINGS_MACHINE = 8,
    KIND_CARD_CHARGE = 9,
    KIND_CARD_REFUND = 10,
    KIND_CARD_INTEREST = 11,
    KIND_CARD_MACHINE = 12,
    KIND_CASH_SPENDATURE = 13,
    KIND_CASH_PIGGYBANK = 14,
};
constexpr short kKindCount = KIND_CASH_PIGGYBANK;

// What a kind's record is. Its amount adds to its ledger's balance (and, once cleared, to the
// bank's balance) for money in, and is taken from them for money out.
struct KindFacts {
    const char *keyword; // the account file's keyword
    Ledger ledger;
    int sign;        // +1: money in; -1: money out
    bool hasRadio;   // the record carries a `radio` code
    bool hasDeposit; // the record carries a deposit breakdown
    // The register's description: this text, followed by the payee (`order`) when registerPayee.
    const char *registerText;
    bool registerPayee;
    const char *name;     // in words: "check", "finance charge"
    const char *category; // the export's category of a record without a type
    bool rateInPayee;     // the form keeps a rate, not a payee, in `order`
};

// Row 0 is no kind: no keyword, no ledger, no effect.
inline constexpr KindFacts kKinds[kKindCount + 1] = {
    {nullptr, Ledger::unknown, 0, false, false, "", false, "", "", false},
    {"CHECKING_CHECK", Ledger::checking, -1, false, false, "", true, "check", "Other", false},
    {"CHECKING_DEPOSIT", Ledger::checking, +1, false, true, "DEPOSIT", false, "deposit", "Deposit",
     false},
    {"CHECKING_INTEREST", Ledger::checking, +1, false, false, "INTEREST", false, "interest",
     "Interest", true},
    {"CHECKING_MACHINE", Ledger::checking, -1, false, false, "MACHINE @", true, "cash machine",
     "Cash Machine", false},
    {"SAVINGS_WITHDRAWL", Ledger::savings, -1, true, false, "", true, "withdrawal", "Other", false},
    {"SAVINGS_DEPOSIT", Ledger::savings, +1, false, true, "DEPOSIT", false, "deposit", "Deposit",
     false},
    {"SAVINGS_INTEREST", Ledger::savings, +1, false, false, "INTEREST", false, "interest",
     "Interest", false},
    {"SAVINGS_MACHINE", Ledger::savings, -1, false, false, "MACHINE @", true, "cash machine",
     "Cash Machine", false},
    {"CREDITCARD_CHARGE", Ledger::card, -1, true, false, "", true, "charge", "Other", false},
    {"CREDITCARD_REFUND", Ledger::card, +1, true, false, "REFUND", false, "refund", "Refund",
     false},
    {"CREDITCARD_INTEREST", Ledger::card, -1, true, false, "INTEREST CHARGE", false,
     "finance charge", "Finance Charge", true},
    {"CREDITCARD_MACHINE", Ledger::card, -1, true, false, "MACHINE @", true, "cash machine",
     "Cash Machine", false},
    {"CASH_SPENDATURE", Ledger::cash, -1, false, false, "", true, "spending", "Other", false},
    {"CASH_PIGGYBANK", Ledger::cash, +1, false, false, "DEPOSIT", false, "piggy bank", "Piggy Bank",
     false},
};

// Whether id is a kind, 1 to kKindCount.
constexpr bool FIsKind(short id) {
    return id >= 1 && id <= kKindCount;
}
// The facts of kind id; row 0's (no ledger, no effect) for anything that is not a kind.
constexpr const KindFacts &FKind(short id) {
    return kKinds[FIsKind(id) ? id : 0];
}

// What a ledger is, and how the export names it.
struct LedgerFacts {
    const char *name;           // as `twk register --ledger` and the export's CSV name it
    bool hasBank;               // the bank keeps a balance of it (cash has none)
    const char *registerHeader; // the register header's own first part
    const char *account;        // the journal's account
    const char *beancount;      // the beancount account
    const char *qifName;        // the QIF account and its type
    const char *qifType;
};

inline constexpr LedgerFacts kLedgers[kLedgerCount] = {
    {"checking", true, "| Date | Check# |         Transaction ", "Assets:Checking",
     "Assets:Checking", "Checking", "Bank"},
    {"savings", true, "| Date |   Ref#   |         Transaction ", "Assets:Savings",
     "Assets:Savings", "Savings", "Bank"},
    {"card", true, "| Date |   Ref#   |         Transaction ", "Liabilities:Credit Card",
     "Liabilities:Credit-Card", "Credit Card", "CCard"},
    {"money", false, "| Date |   Ref#   |         Transaction ", "Assets:Cash", "Assets:Cash",
     "Cash", "Cash"},
};

// The four ledgers in their order, for walking them.
inline constexpr Ledger kAllLedgers[kLedgerCount] = {Ledger::checking, Ledger::savings,
                                                     Ledger::card, Ledger::cash};

// The facts of one of the four ledgers (not `unknown` or `bank`).
constexpr const LedgerFacts &FLedger(Ledger ledger) {
    return kLedgers[FLedgerIndex(ledger)];
}
// The ledger named `name` ("checking", "savings", "card", "money"); false for any other.
bool FLedgerOfName(const char *name, Ledger &ledger);

// The starting balances of the four ledgers in the ledgers' order. The account file, and the
// texts that keep them, have them in another order: checking, savings, money, credit card; this
// is the one place that maps it.
template <typename Text> struct LedgerStarts {
    Text *text[kLedgerCount];
    Text *operator[](Ledger ledger) const { return text[FLedgerIndex(ledger)]; }
};
template <typename Text>
constexpr LedgerStarts<Text> FLedgerStarts(Text *checking, Text *savings, Text *money,
                                           Text *creditcard) {
    return {{checking, savings, creditcard, money}};
}

// The account file's keyword of kind `id` ("CHECKING_CHECK" for 1), or null for no kind.
const char *FKindKeyword(short id);
// The kind whose keyword is the `length` characters at `word`, or 0 when none is.
short FKindOfKeyword(const char *word, size_t length);
// The savings withdrawal and the credit-card kinds carry a `radio` code; the two deposit kinds a
// breakdown.
bool FKindHasRadio(short id);
bool FKindHasDeposit(short id);
