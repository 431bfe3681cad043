// An account written for other tools: a plain-text accounting journal, a beancount ledger, a CSV
// table and QIF.
#include "cli/EXPORT.h"

#include "data/CHARSET.h"
#include "data/DEFAULT.h"
#include "data/VAILDATE.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The UTF-8 form of one byte of the account's text at `to`; answers the bytes written (1 to 3).
size_t FCharUtf8(char *to, unsigned char byte) {
    if (byte < 0x80) {
        to[0] = static_cast<char>(byte);
        return 1;
    }
    char16_t c = FCharOfByte(byte);
    if (c < 0x800) {
        to[0] = static_cast<char>(0xC0 | (c >> 6));
        to[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    to[0] = static_cast<char>(0xE0 | (c >> 12));
    to[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    to[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

bool FIsControl(unsigned char c) {
    return c < ' ' || c == 0x7F;
}

// Text put together in a buffer on the stack and appended to a string a piece at a time.
class Piece {
  public:
    explicit Piece(std::string &out) : out_(out) {}
    ~Piece() { Flush(); }
    void Put(unsigned char byte) {
        if (used_ > sizeof buffer_ - 3)
            Flush();
        used_ += FCharUtf8(buffer_ + used_, byte);
    }
    void Flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

  private:
    std::string &out_;
    char buffer_[512];
    size_t used_ = 0;
};

// The text of at most `length` bytes at `text` (a NUL ends it sooner), as UTF-8, appended; with
// `shown`, as the program shows it on a line: a control character is a space.
void FPutText(std::string &out, const char *text, size_t length, bool shown = false) {
    Piece piece(out);
    for (size_t i = 0; i < length && text[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        piece.Put(shown && FIsControl(c) ? ' ' : c);
    }
}

// The same text cleaned: every control character (and, with `parentheses`, each parenthesis)
// made a space; runs of spaces made one; no space at either end. Answers whether anything was
// appended.
bool FPutClean(std::string &out, const char *text, size_t length, bool parentheses = false) {
    size_t n = strnlen(text, length);
    // Mostly a text is clean already: printable ASCII with single spaces inside it.
    bool clean = n > 0 && text[0] != ' ' && text[n - 1] != ' ';
    for (size_t i = 0; clean && i < n; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        clean = c > ' ' ? c < 0x7F && !(parentheses && (c == '(' || c == ')'))
                        : c == ' ' && text[i + 1] != ' ';
    }
    if (clean) {
        out.append(text, n);
        return true;
    }
    bool any = false, space = false;
    Piece piece(out);
    for (size_t i = 0; i < length && text[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= ' ' || c == 0x7F || (parentheses && (c == '(' || c == ')'))) {
            space = any;
            continue;
        }
        if (space)
            piece.Put(' ');
        space = false;
        any = true;
        piece.Put(c);
    }
    return any;
}
template <size_t N> bool FPutClean(std::string &out, const char (&field)[N]) {
    return FPutClean(out, field, N);
}

// A field's text (bounded by the field), as UTF-8: as it is, or as the program shows it.
template <size_t N> std::string FText(const char (&field)[N], bool shown = false) {
    std::string text;
    FPutText(text, field, N, shown);
    return text;
}

// A field's text cleaned, as FPutClean cleans it.
template <size_t N> std::string FCleanText(const char (&field)[N]) {
    std::string text;
    FPutClean(text, field, N);
    return text;
}

// A text of the account (Windows-1252) as UTF-8, as the program shows it.
std::string FShown(const std::string &text) {
    std::string out;
    FPutText(out, text.data(), text.size(), true);
    return out;
}

// A text without the spaces at its ends.
std::string FTrimmed(const std::string &text) {
    size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos)
        return "";
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// Whether a plain decimal number is zero: a zero has no sign in any export.
bool FIsZero(const std::string &decimal) {
    return decimal.find_first_not_of("+-0.") == std::string::npos;
}

// An amount text as a plain decimal number ("12.50", "-3", "0.5"), the value of its numeric
// prefix when it is not one (0 when it has none or when the value is not finite).
std::string FDecimal(const char *text, bool &asWritten) {
    asWritten = FAmountValidate(text) != 0;
    if (asWritten) {
        std::string s = text[0] == '+' ? text + 1 : text;
        bool negative = !s.empty() && s[0] == '-';
        if (negative)
            s.erase(0, 1);
        if (s[0] == '.')
            s.insert(0, "0");
        if (s.back() == '.')
            s.pop_back();
        return negative && !FIsZero(s) ? "-" + s : s;
    }
    double value = FAmountValue(text);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(value) && value != 0 ? value : 0.0);
    return buffer;
}

std::string FNegated(const std::string &decimal) {
    if (!decimal.empty() && decimal[0] == '-')
        return decimal.substr(1);
    return FIsZero(decimal) ? decimal : "-" + decimal;
}

// The first year the export takes: ledger reads no date before 1400.
constexpr int kFirstYear = 1400;

struct Date {
    int year = 0, month = 0, day = 0;
    bool ok = false;
    bool monthEnd = false; // the day written is not in its year: this is the month's last day
};

bool FLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

Date FParseDate(const char *text) {
    Date d;
    if (!FDateValidate(text))
        return d;
    // Checked: one or two digits, "/", one or two digits, "/", and digits only to the end.
    const char *p = text;
    auto number = [&p] {
        int value = 0;
        for (; *p >= '0' && *p <= '9'; p++)
            value = value * 10 + (*p - '0');
        return value;
    };
    d.month = number();
    p++;
    d.day = number();
    const char *year = ++p;
    size_t digits = std::strlen(year);
    if (digits == 0 || digits == 3 || digits > 4)
        return d;
    int y = number();
    d.year = digits == 4 ? y : y < 69 ? 2000 + y : 1900 + y;
    if (d.year < kFirstYear)
        return d;
    // The forms take February 29 in any year; the check of the month's days is the only one.
    if (d.month == 2 && d.day == 29 && !FLeapYear(d.year)) {
        d.day = 28;
        d.monthEnd = true;
    }
    d.ok = true;
    return d;
}

bool FBefore(const Date &a, const Date &b) {
    return a.year != b.year     ? a.year < b.year
           : a.month != b.month ? a.month < b.month
                                : a.day < b.day;
}

// The digits of a date part, zero-padded to its width.
void FPutNumber(std::string &out, int value, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; i--, value /= 10)
        digits[i] = (char)('0' + value % 10);
    out.append(digits, (size_t)width);
}

void FPutDate(std::string &text, const Date &d, bool iso) {
    if (iso) {
        FPutNumber(text, d.year, 4);
        text += '-';
        FPutNumber(text, d.month, 2);
        text += '-';
        FPutNumber(text, d.day, 2);
    } else {
        FPutNumber(text, d.month, 2);
        text += '/';
        FPutNumber(text, d.day, 2);
        text += '/';
        FPutNumber(text, d.year, 4);
    }
}

std::string FFormat(const Date &d, bool iso) {
    std::string text;
    FPutDate(text, d, iso);
    return text;
}

// One record as every format writes it.
struct Entry {
    const MainStruct *record;
    const KindFacts *kind;
    Date date;          // the record's, or the one it is dated by when its own cannot be read
    bool dateOwn;       // false when the record's own date could not be read
    std::string amount; // signed for the ledger: money out negative
    bool amountAsWritten;
    std::string payee; // as the program shows it; empty when the field holds the kind's rate
    std::string rate;  // that rate, cleaned, with "%" after a number
    std::string type;  // the type field's bytes, or the kind's category when it is blank

    // Whether the date written is the one the record has.
    bool DateAsWritten() const { return dateOwn && !date.monthEnd; }
};

// The opening's date: the account's earliest date, 2000-01-01 when it has none.
Date FOpeningDate(const CliAccount &account) {
    Date opening{2000, 1, 1, true};
    bool any = false;
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        Date d = FIsKind(r->id) ? FParseDate(r->date) : Date{};
        if (d.ok && (!any || FBefore(d, opening))) {
            opening = d;
            any = true;
        }
    }
    opening.monthEnd = false;
    return opening;
}

// Calls fn(entry) for each record of a ledger, in list order; a record whose date cannot be read
// is dated like the one before it.
template <typename Fn> void FForEachEntry(const CliAccount &account, const Date &opening, Fn fn) {
    Date last = opening;
    // One entry for all the records, so that its texts keep their room.
    Entry e{};
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        if (!FIsKind(r->id))
            continue; // a record of no ledger
        const KindFacts *kind = &FKind(r->id);
        e.record = r;
        e.kind = kind;
        e.date = FParseDate(r->date);
        e.dateOwn = e.date.ok;
        if (!e.date.ok)
            e.date = last;
        last = e.date;
        std::string decimal = FDecimal(r->amount, e.amountAsWritten);
        e.amount = kind->sign < 0 ? FNegated(decimal) : decimal;
        e.payee.clear();
        e.rate.clear();
        if (!kind->rateInPayee)
            FPutText(e.payee, r->order, sizeof r->order, true);
        else if (FPutClean(e.rate, r->order) && FAmountValidate(e.rate.c_str()))
            e.rate += '%';
        size_t typed = strnlen(r->type, sizeof r->type);
        if (std::strspn(r->type, " ") < typed)
            e.type.assign(r->type, typed);
        else
            e.type = kind->category;
        fn(static_cast<const Entry &>(e));
    }
}

// The payee a format writes that cannot carry spaces at the ends of a text: the payee without
// them, or the kind's description when it has none.
std::string FPayee(const Entry &e) {
    std::string payee = FTrimmed(e.payee);
    return payee.empty() ? e.kind->category : payee;
}

// Calls fn(label, text) for what an entry keeps beside its fields: its date and its amount as
// written when the export writes others, and the rate of an interest or finance-charge form.
template <typename Fn> void FForEachNote(const Entry &e, Fn fn) {
    const MainStruct &r = *e.record;
    if (!e.DateAsWritten())
        fn("date as written", FText(r.date, true));
    if (!e.amountAsWritten)
        fn("amount as written", FText(r.amount, true));
    if (!e.rate.empty())
        fn("rate", e.rate);
}

// The notes as one text, "label: text" with "; " between them.
std::string FNotesText(const Entry &e) {
    std::string notes;
    FForEachNote(e, [&](const char *label, const std::string &text) {
        notes += notes.empty() ? "" : "; ";
        notes += label;
        notes += ": ";
        notes += text;
    });
    return notes;
}

// The payee details that hold anything, cleaned, with "; " between them; false when none does.
bool FPutDetail(std::string &out, const DetailStruct *d) {
    if (d == nullptr)
        return false;
    size_t before = out.size();
    auto part = [&](const auto &field) {
        size_t at = out.size();
        if (at > before)
            out += "; ";
        if (!FPutClean(out, field))
            out.resize(at);
    };
    part(d->name);
    part(d->address1);
    part(d->address2);
    part(d->address3);
    part(d->phone);
    part(d->comment);
    return out.size() > before;
}

std::string FDetailText(const DetailStruct *d) {
    std::string out;
    FPutDetail(out, d);
    return out;
}

// Calls fn(row, label, amount) for each check (row 0 to 5) and the cash (row -1) of a deposit's
// breakdown that holds anything, the label and the amount text cleaned.
template <typename Fn> void FForEachBreakdown(const MainStruct &r, Fn fn) {
    if (r.deposit == nullptr)
        return;
    const CDepositStruct &d = *r.deposit;
    std::string label, amount;
    for (int i = 0; i < 6; i++) {
        label = "check ";
        bool number = FPutClean(label, d.checks[i]);
        if (FAmountValue(d.amounts[i]) != 0 || (number && label != "check n/a")) {
            amount.clear();
            FPutClean(amount, d.amounts[i]);
            fn(i, label, amount);
        }
    }
    if (FAmountValue(d.cash) != 0) {
        amount.clear();
        FPutClean(amount, d.cash);
        fn(-1, std::string("cash"), amount);
    }
}

// The names of the types in a format: the format's form of each distinct type, and where two
// types come to the same form, the later one numbered ("Food-2", "Food-3"), so that the other
// tool keeps apart what the program keeps apart.
class TypeNames {
  public:
    // The form of a type's bytes (Windows-1252), as UTF-8.
    using Form = std::string (*)(const std::string &type);
    explicit TypeNames(Form form) : form_(form) {}

    // The name of a type under `parent` ("Expenses:"); `fresh` tells whether it is named for the
    // first time.
    const std::string &Name(const char *parent, const std::string &type, bool &fresh) {
        std::string key = std::string(parent) + '\0' + type;
        auto found = names_.find(key);
        fresh = found == names_.end();
        if (!fresh)
            return found->second;
        std::string base = parent + form_(type), name = base;
        for (int n = 2; !taken_.insert(name).second; n++)
            name = base + "-" + std::to_string(n);
        return names_.emplace(std::move(key), std::move(name)).first->second;
    }
    const std::string &Name(const char *parent, const std::string &type) {
        bool fresh;
        return Name(parent, type, fresh);
    }

  private:
    Form form_;
    std::map<std::string, std::string> names_;
    std::set<std::string> taken_;
};

// A type as the last part of a ledger account. Ledger and hledger end an account at two spaces
// and drop the spaces at its ends: a type with such spaces has each of its spaces as "_", as the
// account file writes them (a type read from it holds no "_"). A ":" would begin a sub-account.
std::string FLedgerTypeName(const std::string &type) {
    std::string name = FShown(type);
    bool spaced = name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos;
    for (char &c : name)
        c = c == ' ' && spaced ? '_' : c == ':' ? '-' : c;
    return name;
}

// The ledger journal and the beancount ledger, written a block at a time.

constexpr size_t kBlock = 1 << 16;

class Blocks {
  public:
    explicit Blocks(std::ostream &out) : out_(out) { text.reserve(2 * kBlock); }
    // Writes the text once it fills a block; Write writes what is left.
    void Next() {
        if (text.size() >= kBlock)
            Write();
    }
    void Write() {
        out_.write(text.data(), (std::streamsize)text.size());
        text.clear();
    }
    std::string text;

  private:
    std::ostream &out_;
};

// Square brackets in a note would be read as a date: they become parentheses from `from` on.
void FNoBrackets(std::string &out, size_t from) {
    for (size_t i = from; i < out.size(); i++)
        if (out[i] == '[' || out[i] == ']')
            out[i] = out[i] == '[' ? '(' : ')';
}

// A comment of what `put` appends after the label, left out when it appends nothing.
template <typename Put> void FJournalNote(std::string &out, const char *label, Put put) {
    size_t at = out.size();
    out += "    ; ";
    out += label;
    size_t from = out.size();
    if (!put()) {
        out.resize(at);
        return;
    }
    FNoBrackets(out, from);
    out += '\n';
}

void FJournalComment(std::string &out, const char *label, const std::string &text) {
    FJournalNote(out, label, [&] {
        out += text;
        return true;
    });
}

void FPosting(std::string &out, const char *account, const std::string &amount) {
    out += "    ";
    out += account;
    if (!amount.empty()) {
        out += "  $";
        out += amount;
    }
    out += '\n';
}

void FLedgerOpening(const CliAccount &account, const Date &opening, std::string &out) {
    const LedgerStarts<const char> starts = account.Starts();
    out += FFormat(opening, true) + " * Opening balances\n";
    for (Ledger l : kAllLedgers) {
        bool asWritten;
        FPosting(out, FLedger(l).account, FDecimal(starts[l], asWritten));
        if (!asWritten && starts[l][0] != '\0')
            FJournalComment(out, "starting balance as written: ", FUtf8(starts[l]));
    }
    out += "    Equity:Opening Balances\n\n";
}

// A character a ledger reader takes for something else, made `by`, in what is put from `from` on.
void FReplaceFrom(std::string &out, size_t from, char c, char by) {
    for (size_t i = from; i < out.size(); i++)
        if (out[i] == c)
            out[i] = by;
}

void FLedgerEntry(const Entry &e, const Date &, TypeNames &types, std::string &out) {
    const MainStruct &r = *e.record;
    FPutDate(out, e.date, true);
    if (r.cleared == 'y')
        out += " *";
    size_t at = out.size();
    out += " (";
    bool code = FPutClean(out, r.number, sizeof r.number, true);
    if (code)
        out += ')';
    else
        out.resize(at);
    out += ' ';
    // A payee that begins like a cleared or pending mark or a code follows an empty code, which
    // tells both tools where the payee begins.
    std::string payee = FPayee(e);
    if (!code && (payee[0] == '(' || payee[0] == '*' || payee[0] == '!'))
        out += "() ";
    // hledger ends a payee at a ";": it gets a "," there, and ledger the payee whole from its
    // Payee tag.
    size_t from = out.size();
    out += payee;
    FReplaceFrom(out, from, ';', ',');
    out += '\n';
    if (payee.find(';') != std::string::npos)
        FJournalComment(out, "Payee: ", payee);
    FJournalNote(out, "memo: ", [&] { return FPutClean(out, r.memo); });
    if (r.tax == 'y')
        FJournalComment(out, "tax: yes", "");
    FForEachNote(e, [&](const char *label, const std::string &text) {
        FJournalComment(out, (std::string(label) + ": ").c_str(), text);
    });
    FJournalNote(out, "detail: ", [&] { return FPutDetail(out, r.detail); });
    FForEachBreakdown(r, [&](int, const std::string &label, const std::string &amount) {
        FJournalComment(out, "", label + ": " + amount);
    });
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            FJournalNote(out, "check ", [&] {
                size_t from = out.size();
                FPutClean(out, r.deposit->checks[i]);
                out += " detail: ";
                if (FPutDetail(out, r.deposit->details[i]))
                    return true;
                out.resize(from);
                return false;
            });
    FPosting(out, FLedger(e.kind->ledger).account, e.amount);
    out += "    ";
    out += types.Name(e.kind->sign < 0 ? "Expenses:" : "Income:", e.type);
    out += "\n\n";
}

// A journal written a block at a time: its opening, then each record's entry, the types named
// in their `form`.
template <typename Opening, typename Put>
void FExportJournal(const CliAccount &account, std::ostream &out, TypeNames::Form form,
                    Opening putOpening, Put putEntry) {
    Date opening = FOpeningDate(account);
    TypeNames types(form);
    Blocks blocks(out);
    putOpening(account, opening, blocks.text);
    FForEachEntry(account, opening, [&](const Entry &e) {
        putEntry(e, opening, types, blocks.text);
        blocks.Next();
    });
    blocks.Write();
}

// Beancount.

// Whether a byte of the account's text is a letter or a digit, as beancount reads the character
// it stands for in an account name.
bool FIsNameCharacter(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x83: // f with hook
    case 0x8A: // S, O E, Z with caron, their small letters, Y with diaeresis
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xB5: return true; // micro sign
    default: return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// The capital of a letter or digit byte, as UTF-8: a beancount name begins with one.
void FPutCapital(std::string &out, unsigned char c) {
    switch (c) {
    case 0x83: out += "\xC6\x91"; return; // F with hook
    case 0xB5: out += "\xCE\x9C"; return; // Greek capital mu
    case 0xDF: out += "Ss"; return;       // beancount takes no capital sharp s
    case 0x9A:
    case 0x9C:
    case 0x9E: c = static_cast<unsigned char>(c - 0x10); break;
    case 0xFF: c = 0x9F; break;
    default:
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c != 0xF7))
            c = static_cast<unsigned char>(c - 0x20);
    }
    char bytes[3];
    out.append(bytes, FCharUtf8(bytes, c));
}

// A type as the last part of a beancount account: its letters and digits, each run of anything
// else between them a "-", and a capital to begin; "Other" when it has no letter or digit.
std::string FBeanTypeName(const std::string &type) {
    std::string name;
    bool gap = false;
    for (char c : type) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (!FIsNameCharacter(byte)) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '-';
        gap = false;
        if (name.empty()) {
            FPutCapital(name, byte);
        } else {
            char bytes[3];
            name.append(bytes, FCharUtf8(bytes, byte));
        }
    }
    return name.empty() ? "Other" : name;
}

// A string as beancount reads it: in quotes, a quote or a backslash after a backslash.
void FBeanString(std::string &out, const std::string &text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// A metadata line: the key (a label, its spaces made "-") and a string or, when `amount`, an
// amount in dollars.
void FBeanMeta(std::string &out, const char *indent, const std::string &label,
               const std::string &value, bool amount = false) {
    out += indent;
    size_t key = out.size();
    out += label;
    FReplaceFrom(out, key, ' ', '-');
    out += ": ";
    if (amount)
        out += value + " USD";
    else
        FBeanString(out, value);
    out += '\n';
}

// An amount of a breakdown: in dollars when it is a number, else its text.
void FBeanBreakdownMeta(std::string &out, const std::string &label, const std::string &amount) {
    bool number;
    std::string decimal = FDecimal(amount.c_str(), number);
    FBeanMeta(out, "  ", label, number ? decimal : amount, number);
}

void FBeanPosting(std::string &out, const char *account, const std::string &amount) {
    out += "  ";
    out += account;
    if (!amount.empty())
        out += "  " + amount + " USD";
    out += '\n';
}

void FBeanOpen(std::string &out, const Date &opening, const std::string &account) {
    FPutDate(out, opening, true);
    out += " open " + account + " USD\n";
}

void FBeanOpening(const CliAccount &account, const Date &opening, std::string &out) {
    out += "option \"title\" \"Tallowick account\"\noption \"operating_currency\" \"USD\"\n\n";
    for (const LedgerFacts &ledger : kLedgers)
        FBeanOpen(out, opening, ledger.beancount);
    FBeanOpen(out, opening, "Equity:Opening-Balances");
    out += '\n';
    const LedgerStarts<const char> starts = account.Starts();
    FPutDate(out, opening, true);
    out += " * \"Opening balances\"\n";
    for (Ledger l : kAllLedgers) {
        bool asWritten;
        FBeanPosting(out, FLedger(l).beancount, FDecimal(starts[l], asWritten));
        if (!asWritten && starts[l][0] != '\0')
            FBeanMeta(out, "    ", "starting balance as written", FUtf8(starts[l]));
    }
    out += "  Equity:Opening-Balances\n\n";
}

void FBeanEntry(const Entry &e, const Date &opening, TypeNames &types, std::string &out) {
    const MainStruct &r = *e.record;
    // The type's account is opened where it is first used, dated like every opening.
    bool fresh;
    const std::string &account =
        types.Name(e.kind->sign < 0 ? "Expenses:" : "Income:", e.type, fresh);
    if (fresh) {
        FBeanOpen(out, opening, account);
        FBeanMeta(out, "  ", "type", FShown(e.type));
        out += '\n';
    }
    FPutDate(out, e.date, true);
    out += r.cleared == 'y' ? " * " : " ! ";
    FBeanString(out, FTrimmed(e.payee).empty() ? e.kind->category : e.payee);
    out += ' ';
    FBeanString(out, FText(r.memo, true));
    out += '\n';
    if (std::string number = FCleanText(r.number); !number.empty())
        FBeanMeta(out, "  ", "number", number);
    if (r.tax == 'y')
        out += "  tax: TRUE\n";
    FForEachNote(
        e, [&](const char *label, const std::string &text) { FBeanMeta(out, "  ", label, text); });
    if (std::string detail = FDetailText(r.detail); !detail.empty())
        FBeanMeta(out, "  ", "detail", detail);
    FForEachBreakdown(r, [&](int row, const std::string &, const std::string &amount) {
        if (row < 0) {
            FBeanBreakdownMeta(out, "cash", amount);
            return;
        }
        std::string check = "check " + std::to_string(row + 1);
        if (std::string number = FCleanText(r.deposit->checks[row]); !number.empty())
            FBeanMeta(out, "  ", check, number);
        if (!amount.empty())
            FBeanBreakdownMeta(out, check + " amount", amount);
    });
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            if (std::string detail = FDetailText(r.deposit->details[i]); !detail.empty())
                FBeanMeta(out, "  ", "check " + std::to_string(i + 1) + " detail", detail);
    FBeanPosting(out, FLedger(e.kind->ledger).beancount, e.amount);
    out += "  " + account + "\n\n";
}

// CSV (RFC 4180).

// A field, quoted when it holds a comma, a quote or a line end, or begins or ends with a space
// that a reader could drop.
std::string FCsvField(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? "\"\"" : std::string(1, c);
    return out + "\"";
}

void FExportCsv(const CliAccount &account, std::ostream &out) {
    out << "ledger,kind,number,date,payee,amount,type,memo,cleared,tax,details,note\r\n";
    FForEachEntry(account, FOpeningDate(account), [&](const Entry &e) {
        const MainStruct &r = *e.record;
        const std::string fields[] = {
            FLedger(e.kind->ledger).name,
            e.kind->name,
            FText(r.number),
            e.dateOwn ? FFormat(e.date, true) : "",
            e.payee,
            e.amount,
            FText(r.type, true),
            FText(r.memo, true),
            r.cleared == 'y' ? "y" : "n",
            r.tax == 'y' ? "y" : "n",
            FDetailText(r.detail),
            FNotesText(e),
        };
        const char *comma = "";
        for (const std::string &field : fields) {
            out << comma << FCsvField(field);
            comma = ",";
        }
        out << "\r\n";
    });
}

// QIF.

// A type as a QIF category: as in the journal, and QIF reads a "/" as the start of a class, a
// ":" as a subcategory's and a category in brackets as a transfer.
std::string FQifTypeName(const std::string &type) {
    std::string name = FLedgerTypeName(type);
    for (char &c : name)
        c = c == '/' ? '-' : c == '[' ? '(' : c == ']' ? ')' : c;
    return name;
}

void FQifEntry(const Entry &e, TypeNames &types, std::ostream &out) {
    const MainStruct &r = *e.record;
    out << "D" << FFormat(e.date, false) << "\n";
    out << "T" << e.amount << "\n";
    if (std::string number = FCleanText(r.number); !number.empty())
        out << "N" << number << "\n";
    out << "P" << FPayee(e) << "\n";
    std::string memo = FCleanText(r.memo);
    if (std::string notes = FNotesText(e); !notes.empty())
        memo += (memo.empty() ? "" : "; ") + notes;
    if (!memo.empty())
        out << "M" << memo << "\n";
    const std::string &category = types.Name("", e.type);
    out << "L" << category << "\n";
    if (r.cleared == 'y')
        out << "C*\n";
    // A deposit's breakdown as splits; whatever the breakdown does not account for is a split
    // of its own, so that the splits add up to the amount.
    std::vector<std::pair<std::string, std::string>> parts;
    FForEachBreakdown(r, [&](int, const std::string &label, const std::string &amount) {
        parts.emplace_back(label, amount);
    });
    if (!parts.empty()) {
        long double rest = FAmountValue(r.amount);
        for (const auto &[label, amount] : parts) {
            bool ignored;
            out << "S" << category << "\nE" << label << "\n$" << FDecimal(amount.c_str(), ignored)
                << "\n";
            rest -= FAmountValue(amount.c_str());
        }
        if (std::fabs((double)rest) >= 0.005) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", (double)rest);
            out << "S" << category << "\nErest\n$" << text << "\n";
        }
    }
    out << "^\n";
}

void FExportQif(const CliAccount &account, std::ostream &out) {
    Date opening = FOpeningDate(account);
    TypeNames types(FQifTypeName);
    const LedgerStarts<const char> starts = account.Starts();
    for (Ledger l : kAllLedgers) {
        const LedgerFacts &ledger = FLedger(l);
        out << "!Account\nN" << ledger.qifName << "\nT" << ledger.qifType << "\n^\n";
        out << "!Type:" << ledger.qifType << "\n";
        if (FAmountValue(starts[l]) != 0) {
            bool ignored;
            out << "D" << FFormat(opening, false) << "\nT" << FDecimal(starts[l], ignored)
                << "\nPOpening Balance\nL[" << ledger.qifName << "]\nC*\n^\n";
        }
        FForEachEntry(account, opening, [&](const Entry &e) {
            if (e.kind->ledger == l)
                FQifEntry(e, types, out);
        });
    }
}

} // namespace

bool FExportFormat(const std::string &name, ExportFormat &format) {
    if (name == "ledger")
        format = ExportFormat::Ledger;
    else if (name == "beancount")
        format = ExportFormat::Beancount;
    else if (name == "csv")
        format = ExportFormat::Csv;
    else if (name == "qif")
        format = ExportFormat::Qif;
    else
        return false;
    return true;
}

void FExport(const CliAccount &account, ExportFormat format, std::ostream &out) {
    switch (format) {
    case ExportFormat::Ledger:
        FExportJournal(account, out, FLedgerTypeName, FLedgerOpening, FLedgerEntry);
        break;
    case ExportFormat::Beancount:
        FExportJournal(account, out, FBeanTypeName, FBeanOpening, FBeanEntry);
        break;
    case ExportFormat::Csv: FExportCsv(account, out); break;
    case ExportFormat::Qif: FExportQif(account, out); break;
    }
}

std::string FUtf8(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    FPutText(out, text.data(), text.size());
    return out;
}

std::string FIsoDate(const char *date, ExportDate *how) {
    Date d = FParseDate(date);
    if (how != nullptr)
        *how = !d.ok ? ExportDate::None : d.monthEnd ? ExportDate::MonthEnd : ExportDate::AsWritten;
    return d.ok ? FFormat(d, true) : "";
}
