// The text of the reports, without any window: the register lines of the four ledgers with their
// running balances, the register headers, and the rows of the type legend.
#include "reports/LINES.h"

#include "data/DEFAULT.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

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
        n = std::min(n, Room());
        std::memcpy(text_ + length_, s, n);
        End(n);
    }
    void Put(const char *s) { Put(s, std::strlen(s)); }
    void Blanks(size_t n) {
        n = std::min(n, Room());
        std::memset(text_ + length_, ' ', n);
        End(n);
    }

  private:
    size_t Room() const { return capacity_ > length_ + 1 ? capacity_ - length_ - 1 : 0; }
    void End(size_t added) {
        length_ += added;
        if (capacity_ > 0)
            text_[length_] = '\0';
    }

    char *text_;
    size_t capacity_;
    size_t length_ = 0;
};

// A balance's magnitude rounded to 8 decimal places, as "%.8f" rounds it (to the nearest, a half
// to the even neighbour, from the double's exact value): its integer digits and its first two
// decimals. The digits of magnitudes below 2^100 are made from the double's own bits; larger
// ones are written by std::to_chars, which rounds the same.
struct RoundedBalance {
    char integer[400]; // the integer part's digits, "0" when it is 0; terminated
    size_t places;     // how many
    char decimals[2];
    bool zero; // every digit is 0
};

constexpr uint64_t kHundredMillion = 100000000;

// The magnitude times 10^8 rounded to a whole number, when it is below 2^127.
bool FScaledBalance(double magnitude, unsigned __int128 &scaled) {
    uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    int biased = (int)((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    int exponent = biased == 0 ? -1074 : biased - 1075; // magnitude = mantissa * 2^exponent
    unsigned __int128 product = (unsigned __int128)mantissa * kHundredMillion; // below 2^80
    if (exponent >= 0) {
        if (exponent > 47)
            return false;
        scaled = product << exponent;
        return true;
    }
    int shift = -exponent;
    if (shift >= 128) { // below a half of 10^-8
        scaled = 0;
        return true;
    }
    unsigned __int128 whole = product >> shift;
    unsigned __int128 rest = product - (whole << shift);
    unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0))
        whole++;
    scaled = whole;
    return true;
}

// The digits of a number below 10^39, most significant first; answers how many (1 for 0).
size_t FDigits(unsigned __int128 n, char *out) {
    char reversed[40];
    size_t count = 0;
    while (n > 0xFFFFFFFFFFFFFFFFull) {
        reversed[count++] = (char)('0' + (int)(n % 10));
        n /= 10;
    }
    uint64_t small = (uint64_t)n;
    do {
        reversed[count++] = (char)('0' + small % 10);
        small /= 10;
    } while (small > 0);
    for (size_t i = 0; i < count; i++)
        out[i] = reversed[count - 1 - i];
    return count;
}

RoundedBalance FRoundBalance(double magnitude) {
    RoundedBalance r;
    unsigned __int128 scaled;
    if (FScaledBalance(magnitude, scaled)) {
        unsigned __int128 integer = scaled / kHundredMillion;
        uint64_t decimals = (uint64_t)(scaled % kHundredMillion) / 1000000;
        r.places = FDigits(integer, r.integer);
        r.decimals[0] = (char)('0' + decimals / 10);
        r.decimals[1] = (char)('0' + decimals % 10);
        r.zero = scaled == 0;
    } else {
        char digits[400];
        char *end = std::to_chars(digits, digits + sizeof digits - 1, magnitude,
                                  std::chars_format::fixed, 8)
                        .ptr;
        r.places = (size_t)(end - digits) - 9; // the point and 8 decimals follow
        std::memcpy(r.integer, digits, r.places);
        r.decimals[0] = digits[r.places + 1];
        r.decimals[1] = digits[r.places + 2];
        r.zero = false;
    }
    r.integer[r.places] = '\0';
    return r;
}

// The kind of a record when the register lists it, else null.
const KindFacts *FFindKind(Ledger ledger, short id) {
    const KindFacts &kind = FKind(id);
    return FIsKind(id) && kind.ledger == ledger ? &kind : nullptr;
}

// The description column: the kind's text and its payee, cut to the column, underscores shown as
// spaces, padded.
void FPutDescription(TextWriter &out, const KindFacts *kind, const MainStruct &t) {
    char description[kDescriptionWidth + 1] = "";
    if (kind != nullptr) {
        TextWriter text(description, sizeof description);
        text.Put(kind->registerText);
        if (kind->registerPayee)
            text.Put(t.order, strnlen(t.order, sizeof t.order));
    }
    size_t length = std::strlen(description);
    for (size_t i = 0; i < length; i++)
        out.Put(description[i] == '_' ? ' ' : description[i]);
    out.Blanks(kDescriptionWidth - length);
}

// The sums are taken in long double and kept in the double after each record.
void FMoveBalance(double &balance, const MainStruct &t, int sign) {
    long double amount = FAmountValue(t.amount);
    long double sum = sign > 0 ? balance + amount : balance - amount;
    balance = static_cast<double>(sum);
}

void FBuildLine(Ledger ledger, MainStruct *t, double &balance, char *string) {
    TextWriter out(string, kRegisterLineCapacity);
    const KindFacts *kind = FFindKind(ledger, t->id);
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
    if (kind != nullptr && kind->sign > 0) {
        out.Blanks(kColumnWidth);
        FMoveBalance(balance, *t, kind->sign);
    }
    size_t amount = strnlen(t->amount, std::min(kAmountTextMost, sizeof t->amount));
    if (amount < kAmountWidth)
        out.Blanks(kAmountWidth - amount);
    out.Put(t->amount, amount);
    if (kind != nullptr && kind->sign < 0) {
        out.Blanks(kColumnWidth);
        FMoveBalance(balance, *t, kind->sign);
    }
    // Room for every digit a double can have; what does not fit the line is cut there.
    char field[400];
    FBalanceField(balance, field, sizeof field);
    out.Put(field);
}

} // namespace

void FGetListBoxStrings(MainStruct *t, double &balance, char *string) {
    FBuildLine(Ledger::checking, t, balance, string);
}

void FGetListBoxStrings_save(MainStruct *t, double &balance, char *string) {
    FBuildLine(Ledger::savings, t, balance, string);
}

void FGetList(MainStruct *t, double &balance, char *string) {
    FBuildLine(Ledger::card, t, balance, string);
}

void FGetListBoxStrings_money(MainStruct *t, double &balance, char *string) {
    FBuildLine(Ledger::cash, t, balance, string);
}

RegisterLineBuilder FRegisterLineBuilder(Ledger ledger) {
    constexpr RegisterLineBuilder kBuilders[kLedgerCount] = {
        FGetListBoxStrings, FGetListBoxStrings_save, FGetList, FGetListBoxStrings_money};
    return kBuilders[FLedgerIndex(ledger)];
}

int FRegisterLists(Ledger ledger, short id) {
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
    RoundedBalance rounded = FRoundBalance(std::fabs(balance));
    // A balance that rounds to zero shows "0.00" and no sign; below 1 it shows no integer digit.
    bool zero = rounded.zero;
    size_t places = zero ? 1 : (rounded.places == 1 && rounded.integer[0] == '0') ? 0 : rounded.places;
    if (places < kBalanceIntegerPlaces)
        out.Blanks(kBalanceIntegerPlaces - places);
    out.Put(balance < 0 && !zero ? '-' : ' ');
    out.Put(rounded.integer, places);
    out.Put('.');
    out.Put(rounded.decimals, 2);
}

void FRegisterHeader(Ledger ledger, char *text, size_t capacity) {
    TextWriter out(text, capacity);
    out.Put(FLedger(ledger).registerHeader);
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
