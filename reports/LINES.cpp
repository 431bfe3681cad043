// The text of the reports, without any window: the register lines of the four ledgers with their
// running balances, the register headers, and the rows of the type legend.
#include "reports/LINES.h"

#include "data/DEFAULT.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

enum Direction { MONEY_OUT, MONEY_IN };

// One kind of record in a register: which column its amount goes in, and its description: a
// fixed text, or the payee (`order`) after a prefix.
struct LineKind {
    short id;
    Direction direction;
    const char *text;
    bool withOrder;
};

struct LedgerLines {
    const char *headerFirst;
    LineKind kinds[4];
};

constexpr LineKind kNone{0, MONEY_OUT, "", false};

constexpr LedgerLines kLedgers[LEDGER_COUNT] = {
    {"| Date | Check# |         Transaction ",
     {{KIND_CHECK, MONEY_OUT, "", true},
      {KIND_CHECKING_MACHINE, MONEY_OUT, "MACHINE @", true},
      {KIND_CHECKING_DEPOSIT, MONEY_IN, "DEPOSIT", false},
      {KIND_CHECKING_INTEREST, MONEY_IN, "INTEREST", false}}},
    {"| Date |   Ref#   |         Transaction ",
     {{KIND_SAVINGS_WITHDRAWL, MONEY_OUT, "", true},
      {KIND_SAVINGS_MACHINE, MONEY_OUT, "MACHINE @", true},
      {KIND_SAVINGS_DEPOSIT, MONEY_IN, "DEPOSIT", false},
      {KIND_SAVINGS_INTEREST, MONEY_IN, "INTEREST", false}}},
    {"| Date |   Ref#   |         Transaction ",
     {{KIND_CARD_CHARGE, MONEY_OUT, "", true},
      {KIND_CARD_INTEREST, MONEY_OUT, "INTEREST CHARGE", false},
      {KIND_CARD_MACHINE, MONEY_OUT, "MACHINE @", true},
      {KIND_CARD_REFUND, MONEY_IN, "REFUND", false}}},
    {"| Date |   Ref#   |         Transaction ",
     {{KIND_CASH_SPENDATURE, MONEY_OUT, "", true},
      {KIND_CASH_PIGGYBANK, MONEY_IN, "DEPOSIT", false},
      kNone,
      kNone}},
};

// The header parts after each register's own first part.
constexpr char kHeaderDescription[] = "Description              |CT|    ";
constexpr char kHeaderAmounts[] = "Amount   |    Deposit   |   Balance  |     ";
constexpr size_t kHeaderTrailingBlanks = 129;
static_assert(sizeof kHeaderDescription - 1 == 33 && sizeof kHeaderAmounts - 1 == 43);

constexpr size_t kDateWidth = 5;
constexpr size_t kNumberWidth = 7;
constexpr size_t kDescriptionWidth = 30;
constexpr size_t kColumnWidth = 10; // an empty amount or deposit column
constexpr size_t kAmountWidth = 9;
constexpr size_t kAmountTextMost = 10;
constexpr size_t kBalanceIntegerPlaces = 6;

// Appends to a buffer of fixed capacity, cutting what does not fit; always terminated.
class TextWriter {
  public:
    TextWriter(char *text, size_t capacity) : text_(text), capacity_(capacity) {
        if (capacity_ > 0)
            text_[0] = '\0';
    }
    void Put(char c) {
        if (length_ + 1 < capacity_) {
            text_[length_++] = c;
            text_[length_] = '\0';
        }
    }
    void Put(const char *s, size_t n) {
        for (size_t i = 0; i < n; i++)
            Put(s[i]);
    }
    void Put(const char *s) { Put(s, std::strlen(s)); }
    void Blanks(size_t n) {
        for (size_t i = 0; i < n; i++)
            Put(' ');
    }

  private:
    char *text_;
    size_t capacity_;
    size_t length_ = 0;
};

const LineKind *FFindKind(RegisterLedger ledger, short id) {
    for (const LineKind &kind : kLedgers[ledger].kinds)
        if (kind.id != 0 && kind.id == id)
            return &kind;
    return nullptr;
}

// The description column: the kind's text and its payee, cut to the column, underscores shown as
// spaces, padded.
void FPutDescription(TextWriter &out, const LineKind *kind, const MainStruct &t) {
    char description[kDescriptionWidth + 1] = "";
    if (kind != nullptr) {
        TextWriter text(description, sizeof description);
        text.Put(kind->text);
        if (kind->withOrder)
            text.Put(t.order, strnlen(t.order, sizeof t.order));
    }
    size_t length = std::strlen(description);
    for (size_t i = 0; i < length; i++)
        out.Put(description[i] == '_' ? ' ' : description[i]);
    out.Blanks(kDescriptionWidth - length);
}

// The sums are taken in long double and kept in the double after each record.
void FMoveBalance(double &balance, const MainStruct &t, Direction direction) {
    long double amount = FAmountValue(t.amount);
    long double sum = direction == MONEY_IN ? balance + amount : balance - amount;
    balance = static_cast<double>(sum);
}

void FBuildLine(RegisterLedger ledger, MainStruct *t, double &balance, char *string) {
    TextWriter out(string, kRegisterLineCapacity);
    const LineKind *kind = FFindKind(ledger, t->id);
    // A date shorter than five characters is not padded: the rest of the line moves left.
    out.Put(t->date, strnlen(t->date, kDateWidth));
    out.Put(' ');
    size_t number = strnlen(t->number, kNumberWidth);
    out.Put(t->number, number);
    out.Blanks(kNumberWidth - number);
    FPutDescription(out, kind, *t);
    out.Put(' ');
    out.Put(t->cleared == 'y' ? 'C' : ' ');
    out.Put(t->tax == 'y' ? 'T' : ' ');
    out.Put(' ');
    if (kind != nullptr && kind->direction == MONEY_IN) {
        out.Blanks(kColumnWidth);
        FMoveBalance(balance, *t, MONEY_IN);
    }
    size_t amount = strnlen(t->amount, std::min(kAmountTextMost, sizeof t->amount));
    if (amount < kAmountWidth)
        out.Blanks(kAmountWidth - amount);
    out.Put(t->amount, amount);
    if (kind != nullptr && kind->direction == MONEY_OUT) {
        out.Blanks(kColumnWidth);
        FMoveBalance(balance, *t, MONEY_OUT);
    }
    // Room for every digit a double can have; what does not fit the line is cut there.
    char field[400];
    FBalanceField(balance, field, sizeof field);
    out.Put(field);
}

} // namespace

void FGetListBoxStrings(MainStruct *t, double &balance, char *string) {
    FBuildLine(LEDGER_CHECKING, t, balance, string);
}

void FGetListBoxStrings_save(MainStruct *t, double &balance, char *string) {
    FBuildLine(LEDGER_SAVINGS, t, balance, string);
}

void FGetList(MainStruct *t, double &balance, char *string) {
    FBuildLine(LEDGER_CREDITCARD, t, balance, string);
}

void FGetListBoxStrings_money(MainStruct *t, double &balance, char *string) {
    FBuildLine(LEDGER_MONEY, t, balance, string);
}

RegisterLineBuilder FRegisterLineBuilder(RegisterLedger ledger) {
    constexpr RegisterLineBuilder kBuilders[LEDGER_COUNT] = {
        FGetListBoxStrings, FGetListBoxStrings_save, FGetList, FGetListBoxStrings_money};
    return kBuilders[ledger];
}

int FRegisterLists(RegisterLedger ledger, short id) {
    return FFindKind(ledger, id) != nullptr ? 1 : 0;
}

void FBalanceField(double balance, char *text, size_t capacity) {
    TextWriter out(text, capacity);
    if (!std::isfinite(balance)) {
        // Only an amount or starting balance past the range of a double gets here.
        const char *word = std::isnan(balance) ? "nan" : balance < 0 ? "-inf" : "inf";
        out.Blanks(kColumnWidth - std::strlen(word));
        out.Put(word);
        return;
    }
    // The magnitude rounded to 8 places, as decimal digits: the integer part up to the first
    // character that is not a digit (the point, whatever the locale calls it), then 8 decimals.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.8f", std::fabs(balance));
    size_t integer = std::strspn(digits, "0123456789");
    const char *decimals = digits + integer + 1;
    bool zero = std::strspn(digits, "0") == integer && std::strspn(decimals, "0") == 8;
    // A balance that rounds to zero shows "0.00" and no sign; below 1 it shows no integer digit.
    const char *integerDigits = zero ? "0" : digits;
    size_t places = zero ? 1 : (integer == 1 && digits[0] == '0') ? 0 : integer;
    if (places < kBalanceIntegerPlaces)
        out.Blanks(kBalanceIntegerPlaces - places);
    out.Put(balance < 0 && !zero ? '-' : ' ');
    out.Put(integerDigits, places);
    out.Put('.');
    out.Put(decimals, 2);
}

void FRegisterHeader(RegisterLedger ledger, char *text, size_t capacity) {
    TextWriter out(text, capacity);
    out.Put(kLedgers[ledger].headerFirst);
    out.Put(kHeaderDescription);
    out.Put(kHeaderAmounts);
    out.Blanks(kHeaderTrailingBlanks);
}

void FLegendName(int slot, const char *typeName, char *text, size_t capacity) {
    if (slot == kLegendOtherSlot)
        std::snprintf(text, capacity, "%s", "Other");
    else
        std::snprintf(text, capacity, "%-15s", typeName);
}

void FLegendTotalName(char *text, size_t capacity) {
    std::snprintf(text, capacity, "%-15s", "          Total");
}

void FLegendAmount(double total, char *text, size_t capacity) {
    std::snprintf(text, capacity, "$%8.2lf", total);
}
