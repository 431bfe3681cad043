// The kinds of bank lines and the records they become.
#include "import/RECORD.h"

#include <cstdio>
#include <cstring>

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "import/CODEPAGE.h"

namespace {

bool CodeIs(const BankLine &line, std::initializer_list<const char *> words) {
    for (const char *w : words)
        if (line.code == w)
            return true;
    return false;
}

// What every kind's record holds beyond the shared fields, as its entry form stores it.
struct KindRow {
    const char *word; // the number when the bank gives neither a check number nor a word
    const char
        *fixed_order; // the keyword the form stores in `order`, or null: the payee goes there
    bool has_order;   // false: no payee field, the payee goes before the memo
    bool has_type;
};

const KindRow kKindRows[kKindCount + 1] = {
    {"", nullptr, false, false},
    {"EFT", nullptr, true, true},
    {"DEP", "CHECKING_DEPOSIT", false, false},
    {"INT", nullptr, true, false},
    {"ATM", nullptr, true, true},
    {"WD", nullptr, true, true},
    {"DEP", "SAVINGS_DEPOSIT", false, false},
    {"INT", "SAVINGS_INTEREST", false, false},
    {"ATM", nullptr, true, true},
    {"POS", nullptr, true, true},
    {"CR", nullptr, true, false},
    {"FEE", nullptr, true, false},
    {"ATM", nullptr, true, true},
    {"CASH", nullptr, true, true},
    {"DEP", nullptr, false, false},
};

template <size_t N> void Store(char (&field)[N], const std::string &utf8, long &replaced) {
    FCopyField(field, FToWindows1252(utf8, replaced).c_str());
}

// Whether the text holds ATM or CASH as a word, between characters that are no ASCII letters or
// digits, without regard to case.
bool NamesCashMachine(std::string_view text) {
    auto alnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    auto is = [](std::string_view word, const char *capitals) {
        for (size_t i = 0; i < word.size(); i++)
            if (capitals[i] == '\0' || (word[i] & ~0x20) != capitals[i])
                return false;
        return capitals[word.size()] == '\0';
    };
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && alnum(text[end]))
            end++;
        std::string_view word = text.substr(at, end - at);
        if ((word.size() == 3 && is(word, "ATM")) || (word.size() == 4 && is(word, "CASH")))
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

short FKindOfLine(Ledger ledger, const BankLine &line) {
    bool debit = line.cents < 0;
    // A cash machine is known by the bank's word; a statement that gives no word and no check
    // number (a CSV or QIF file) names it in the payee ("ATM WITHDRAWAL").
    bool machine =
        CodeIs(line, {"ATM", "CASH"}) ||
        (debit && line.code.empty() && line.check_number.empty() && NamesCashMachine(line.payee));
    bool interest = CodeIs(line, {"INT", "DIV"});
    switch (ledger) {
    case Ledger::checking:
        return debit ? (machine ? KIND_CHECKING_MACHINE : KIND_CHECK)
                     : (interest ? KIND_CHECKING_INTEREST : KIND_CHECKING_DEPOSIT);
    case Ledger::savings:
        return debit ? (machine ? KIND_SAVINGS_MACHINE : KIND_SAVINGS_WITHDRAWL)
                     : (interest ? KIND_SAVINGS_INTEREST : KIND_SAVINGS_DEPOSIT);
    case Ledger::card:
        if (!debit)
            return KIND_CARD_REFUND;
        if (CodeIs(line, {"INT", "FEE", "SRVCHG"}))
            return KIND_CARD_INTEREST;
        return machine ? KIND_CARD_MACHINE : KIND_CARD_CHARGE;
    case Ledger::cash: return debit ? KIND_CASH_SPENDATURE : KIND_CASH_PIGGYBANK;
    default: return 0;
    }
}

Ledger FLedgerOfKind(short id) {
    return FKind(id).ledger;
}

bool FKindIsDebit(short id) {
    return FKind(id).sign < 0;
}

const char *FKindName(short id) {
    return FKind(id).name;
}

namespace {

// The record's amount: the line's without its sign ("1234.56"); false when it does not fit the
// field.
bool AmountText(const BankLine &line, char (&amount)[32], std::string &error) {
    uint64_t magnitude = line.cents < 0 ? 0 - static_cast<uint64_t>(line.cents) : line.cents;
    char digits[32];
    size_t n = 0;
    for (uint64_t rest = magnitude; n < 4 || rest != 0; rest /= 10) {
        digits[n++] = static_cast<char>('0' + rest % 10);
        if (n == 2)
            digits[n++] = '.';
    }
    for (size_t i = 0; i < n; i++)
        amount[i] = digits[n - 1 - i];
    amount[n] = '\0';
    if (n >= sizeof MainStruct::amount) {
        error = std::string("the amount ") + amount + " does not fit the record's " +
                std::to_string(sizeof MainStruct::amount - 1) + " characters";
        return false;
    }
    return true;
}

// Whether a line can be stored as a record of the kind: a kind of a ledger, and an amount that
// fits, which `amount` then holds.
bool Storable(const BankLine &line, short kind, char (&amount)[32], std::string &error) {
    if (!FIsKind(kind)) {
        error = "a line of no ledger";
        return false;
    }
    return AmountText(line, amount, error);
}

// The longest word the registers show in their number column with a space after it.
constexpr size_t kShownWord = 6;

// The record's number (UTF-8): the line's check number without leading zeros (000319 is check
// 319); else the bank's word when the registers show it whole and apart from the payee, or its
// short form (PAYMENT: PMT); else the kind's word.
const std::string &NumberOf(const BankLine &line, const KindRow &row, std::string &word) {
    if (!line.check_number.empty()) {
        size_t first = line.check_number.find_first_not_of('0');
        word = first == std::string::npos ? "0" : line.check_number.substr(first);
        return word;
    }
    static const struct {
        const char *word, *short_form;
    } kShortForms[] = {
        {"PAYMENT", "PMT"}, {"REPEATPMT", "PMT"}, {"DIRECTDEBIT", "DEBIT"}, {"DIRECTDEP", "DEP"}};
    word = row.word;
    if (!line.code.empty() && line.code.size() <= kShownWord)
        return line.code;
    for (const auto &s : kShortForms)
        if (line.code == s.word)
            word = s.short_form;
    return word;
}

} // namespace

bool FCheckRecord(const BankLine &line, short kind, long &replaced, std::string &error) {
    char amount[32];
    if (!Storable(line, kind, amount, error))
        return false;
    std::string word;
    // The payee and the memo are stored whole in one field or the other.
    replaced += FReplacedCount(NumberOf(line, kKindRows[kind], word)) + FReplacedCount(line.payee) +
                FReplacedCount(line.memo);
    return true;
}

std::string FRecordNumber(const BankLine &line, short kind) {
    if (!FIsKind(kind))
        return "";
    MainStruct record{};
    long replaced = 0;
    std::string word;
    Store(record.number, NumberOf(line, kKindRows[kind], word), replaced);
    return record.number;
}

bool FMakeRecord(const BankLine &line, short kind, const char types[kTypeRows][kTypeNameSize],
                 short types_length, MainStruct &record, long &replaced, std::string &error) {
    char amount[32];
    if (!Storable(line, kind, amount, error))
        return false;
    const KindRow &row = kKindRows[kind];
    long count = 0;
    record.id = kind;
    FCopyField(record.amount, amount);
    FDateText(record.date, line.date.year, line.date.month, line.date.day);
    std::string word;
    Store(record.number, NumberOf(line, row, word), count);
    std::string memo = line.memo;
    if (row.has_order) {
        Store(record.order, line.payee, count);
    } else {
        if (row.fixed_order != nullptr)
            FCopyField(record.order, row.fixed_order);
        if (!line.payee.empty())
            memo = line.memo.empty() ? line.payee : line.payee + " - " + line.memo;
    }
    Store(record.memo, memo, count);
    if (row.has_type && types_length > 0) {
        FCopyField(record.type, types[0]);
        long ignored = 0; // the category is looked up, not stored
        std::string category = FToWindows1252(line.category, ignored);
        for (short i = 0; i < types_length && i < kTypeRows; i++)
            if (types[i][0] != '\0' && FSameNoCase(types[i], category))
                FCopyField(record.type, types[i]);
    }
    if (FKindHasRadio(kind) && kind != KIND_SAVINGS_WITHDRAWL)
        FCopyField(record.radio, "1");
    record.cleared = 'y';
    record.tax = 'n';
    replaced += count;
    return true;
}
