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

} // namespace

short FKindOfLine(Ledger ledger, const BankLine &line) {
    bool debit = line.cents < 0;
    bool machine = CodeIs(line, {"ATM", "CASH"});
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

bool FMakeRecord(const BankLine &line, short kind, const char types[30][30], short types_length,
                 MainStruct &record, long &replaced, std::string &error) {
    if (!FIsKind(kind)) {
        error = "a line of no ledger";
        return false;
    }
    uint64_t magnitude = line.cents < 0 ? 0 - static_cast<uint64_t>(line.cents) : line.cents;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%llu.%02llu",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    if (std::strlen(amount) >= sizeof record.amount) {
        error = std::string("the amount ") + amount + " does not fit the record's " +
                std::to_string(sizeof record.amount - 1) + " characters";
        return false;
    }
    const KindRow &row = kKindRows[kind];
    long count = 0;
    record.id = kind;
    FCopyField(record.amount, amount);
    FDateText(record.date, line.date.year, line.date.month, line.date.day);
    std::string number = !line.check_number.empty() ? line.check_number
                         : !line.code.empty()       ? line.code
                                                    : row.word;
    Store(record.number, number, count);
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
        for (short i = 0; i < types_length && i < 30; i++)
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
