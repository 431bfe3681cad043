// An account written for other tools: a plain-text accounting journal, a CSV table and QIF.
#include "cli/EXPORT.h"

#include "data/DEFAULT.h"
#include "data/VAILDATE.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Ledger { CHECKING, SAVINGS, CARD, MONEY, LEDGERS };

struct LedgerInfo {
    const char *name;    // the CSV's ledger column, as `twk register --ledger` names it
    const char *account; // the journal's account
    const char *qifName; // the QIF account and its type
    const char *qifType;
};

constexpr LedgerInfo kLedgers[LEDGERS] = {
    {"checking", "Assets:Checking", "Checking", "Bank"},
    {"savings", "Assets:Savings", "Savings", "Bank"},
    {"card", "Liabilities:Credit Card", "Credit Card", "CCard"},
    {"money", "Assets:Cash", "Cash", "Cash"},
};

// A kind of record: its ledger, whether its amount comes in (+1) or goes out (-1), its name,
// and the category of a record without a type.
struct KindInfo {
    short id;
    Ledger ledger;
    int sign;
    const char *name;
    const char *category;
};

constexpr KindInfo kKinds[] = {
    {KIND_CHECK, CHECKING, -1, "check", "Other"},
    {KIND_CHECKING_DEPOSIT, CHECKING, +1, "deposit", "Deposit"},
    {KIND_CHECKING_INTEREST, CHECKING, +1, "interest", "Interest"},
    {KIND_CHECKING_MACHINE, CHECKING, -1, "cash machine", "Cash Machine"},
    {KIND_SAVINGS_WITHDRAWL, SAVINGS, -1, "withdrawal", "Other"},
    {KIND_SAVINGS_DEPOSIT, SAVINGS, +1, "deposit", "Deposit"},
    {KIND_SAVINGS_INTEREST, SAVINGS, +1, "interest", "Interest"},
    {KIND_SAVINGS_MACHINE, SAVINGS, -1, "cash machine", "Cash Machine"},
    {KIND_CARD_CHARGE, CARD, -1, "charge", "Other"},
    {KIND_CARD_REFUND, CARD, +1, "refund", "Refund"},
    {KIND_CARD_INTEREST, CARD, -1, "finance charge", "Finance Charge"},
    {KIND_CARD_MACHINE, CARD, -1, "cash machine", "Cash Machine"},
    {KIND_CASH_SPENDATURE, MONEY, -1, "spending", "Other"},
    {KIND_CASH_PIGGYBANK, MONEY, +1, "piggy bank", "Piggy Bank"},
};

const KindInfo *FKind(short id) {
    for (const KindInfo &kind : kKinds)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

// A field's text (bounded by the field), as UTF-8.
template <size_t N> std::string FText(const char (&field)[N]) {
    return FUtf8(std::string(field, strnlen(field, N)));
}

// Every control character made a space; runs of spaces made one; no space at either end.
std::string FClean(std::string text) {
    bool clean = text.empty() || (text.front() != ' ' && text.back() != ' ');
    for (size_t i = 0; clean && i < text.size(); i++) {
        unsigned char c = (unsigned char)text[i];
        clean = c >= 0x20 && c != 0x7F && !(c == ' ' && text[i + 1] == ' ');
    }
    if (clean)
        return text;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The characters of from replaced by those of to, which mean something to the reader of the
// format.
std::string FReplaced(std::string text, const char *from, const char *to) {
    for (char &c : text)
        for (const char *f = from; *f != '\0'; f++)
            if (*f == c) {
                c = to[f - from];
                break;
            }
    return text;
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
        return negative ? "-" + s : s;
    }
    double value = FAmountValue(text);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(value) ? value : 0.0);
    return buffer;
}

std::string FNegated(const std::string &decimal) {
    if (!decimal.empty() && decimal[0] == '-')
        return decimal.substr(1);
    return decimal == "0" ? decimal : "-" + decimal;
}

struct Date {
    int year = 0, month = 0, day = 0;
    bool ok = false;
};

Date FParseDate(const char *text) {
    Date d;
    if (!FDateValidate(text))
        return d;
    const char *year = std::strchr(std::strchr(text, '/') + 1, '/') + 1;
    size_t digits = std::strlen(year);
    if (digits == 0 || digits == 3 || digits > 4)
        return d;
    int y = std::atoi(year);
    d.year = digits == 4 ? y : y < 69 ? 2000 + y : 1900 + y;
    d.month = std::atoi(text);
    d.day = std::atoi(std::strchr(text, '/') + 1);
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

std::string FFormat(const Date &d, bool iso) {
    std::string text;
    text.reserve(10);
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
    return text;
}

// One record as every format writes it.
struct Entry {
    const MainStruct *record;
    const KindInfo *kind;
    Date date;          // the record's, or the one it is dated by when its own cannot be read
    bool dateAsWritten; // false when the record's own date could not be read
    std::string amount; // signed for the ledger: money out negative
    bool amountAsWritten;
    std::string payee;
    std::string category; // the type, or the kind's category
};

// The opening's date: the account's earliest date, 2000-01-01 when it has none.
Date FOpeningDate(const CliAccount &account) {
    Date opening{2000, 1, 1, true};
    bool any = false;
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        Date d = FKind(r->id) != nullptr ? FParseDate(r->date) : Date{};
        if (d.ok && (!any || FBefore(d, opening))) {
            opening = d;
            any = true;
        }
    }
    return opening;
}

// Calls fn(entry) for each record of a ledger, in list order; a record whose date cannot be read
// is dated like the one before it.
template <typename Fn> void FForEachEntry(const CliAccount &account, const Date &opening, Fn fn) {
    Date last = opening;
    Entry e{};
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        const KindInfo *kind = FKind(r->id);
        if (kind == nullptr)
            continue; // a record of no ledger
        e.record = r;
        e.kind = kind;
        e.date = FParseDate(r->date);
        e.dateAsWritten = e.date.ok;
        if (!e.date.ok)
            e.date = last;
        last = e.date;
        std::string decimal = FDecimal(r->amount, e.amountAsWritten);
        e.amount = kind->sign < 0 ? FNegated(decimal) : decimal;
        e.payee = FClean(FText(r->order));
        std::string type = FClean(FText(r->type));
        e.category = type.empty() ? kind->category : type;
        fn(static_cast<const Entry &>(e));
    }
}

std::string FDetailText(const DetailStruct *d) {
    if (d == nullptr)
        return "";
    std::string out;
    for (const std::string &part : {FText(d->name), FText(d->address1), FText(d->address2),
                                    FText(d->address3), FText(d->phone), FText(d->comment)}) {
        std::string clean = FClean(part);
        if (clean.empty())
            continue;
        out += (out.empty() ? "" : "; ") + clean;
    }
    return out;
}

// The checks and the cash of a deposit's breakdown that hold anything: (label, amount text).
std::vector<std::pair<std::string, std::string>> FBreakdown(const MainStruct &r) {
    std::vector<std::pair<std::string, std::string>> parts;
    if (r.deposit == nullptr)
        return parts;
    const CDepositStruct &d = *r.deposit;
    for (int i = 0; i < 6; i++) {
        std::string number = FClean(FText(d.checks[i])), amount = FClean(FText(d.amounts[i]));
        if (FAmountValue(d.amounts[i]) != 0 || (!number.empty() && number != "n/a"))
            parts.push_back({"check " + number, amount});
    }
    if (FAmountValue(d.cash) != 0)
        parts.push_back({"cash", FClean(FText(d.cash))});
    return parts;
}

// The ledger journal, written a block at a time.

constexpr size_t kBlock = 1 << 16;

void FJournalComment(std::string &out, const char *label, const std::string &text) {
    out += "    ; ";
    out += label;
    size_t from = out.size();
    out += text;
    // Square brackets in a note would be read as a date.
    for (size_t i = from; i < out.size(); i++)
        if (out[i] == '[' || out[i] == ']')
            out[i] = out[i] == '[' ? '(' : ')';
    out += '\n';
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
    const char *starts[LEDGERS] = {account.checking, account.savings, account.creditcard,
                                   account.money};
    out += FFormat(opening, true) + " * Opening balances\n";
    for (int l = 0; l < LEDGERS; l++) {
        bool asWritten;
        FPosting(out, kLedgers[l].account, FDecimal(starts[l], asWritten));
        if (!asWritten && starts[l][0] != '\0')
            FJournalComment(out, "starting balance as written: ", FUtf8(starts[l]));
    }
    out += "    Equity:Opening Balances\n\n";
}

void FLedgerEntry(const Entry &e, std::string &out) {
    const MainStruct &r = *e.record;
    std::string code = FClean(FReplaced(FText(r.number), "()", "  "));
    std::string payee = FReplaced(e.payee, ";|", ",/");
    while (!payee.empty() &&
           (payee[0] == '*' || payee[0] == '!' || payee[0] == '(' || payee[0] == ' '))
        payee.erase(0, 1);
    if (payee.empty())
        payee = e.kind->category;
    out += FFormat(e.date, true);
    if (r.cleared == 'y')
        out += " *";
    if (!code.empty())
        out += " (" + code + ")";
    out += ' ';
    out += payee;
    out += '\n';
    if (std::string memo = FClean(FText(r.memo)); !memo.empty())
        FJournalComment(out, "memo: ", memo);
    if (r.tax == 'y')
        FJournalComment(out, "tax: yes", "");
    if (!e.dateAsWritten)
        FJournalComment(out, "date as written: ", FText(r.date));
    if (!e.amountAsWritten)
        FJournalComment(out, "amount as written: ", FText(r.amount));
    if (std::string detail = FDetailText(r.detail); !detail.empty())
        FJournalComment(out, "detail: ", detail);
    for (const auto &[label, amount] : FBreakdown(r))
        FJournalComment(out, "", label + ": " + amount);
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            if (std::string detail = FDetailText(r.deposit->details[i]); !detail.empty())
                FJournalComment(
                    out, "", "check " + FClean(FText(r.deposit->checks[i])) + " detail: " + detail);
    FPosting(out, kLedgers[e.kind->ledger].account, e.amount);
    out += e.kind->sign < 0 ? "    Expenses:" : "    Income:";
    out += FReplaced(e.category, ":", "-");
    out += "\n\n";
}

void FExportLedger(const CliAccount &account, std::ostream &out) {
    Date opening = FOpeningDate(account);
    std::string text;
    text.reserve(2 * kBlock);
    FLedgerOpening(account, opening, text);
    FForEachEntry(account, opening, [&](const Entry &e) {
        FLedgerEntry(e, text);
        if (text.size() >= kBlock) {
            out.write(text.data(), (std::streamsize)text.size());
            text.clear();
        }
    });
    out.write(text.data(), (std::streamsize)text.size());
}

// CSV (RFC 4180).

std::string FCsvField(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? "\"\"" : std::string(1, c);
    return out + "\"";
}

void FExportCsv(const CliAccount &account, std::ostream &out) {
    out << "ledger,kind,number,date,payee,amount,type,memo,cleared,tax,details\r\n";
    FForEachEntry(account, FOpeningDate(account), [&](const Entry &e) {
        const MainStruct &r = *e.record;
        const std::string fields[] = {
            kLedgers[e.kind->ledger].name,
            e.kind->name,
            FText(r.number),
            e.dateAsWritten ? FFormat(e.date, true) : "",
            e.payee,
            e.amount,
            FClean(FText(r.type)),
            FClean(FText(r.memo)),
            r.cleared == 'y' ? "y" : "n",
            r.tax == 'y' ? "y" : "n",
            FDetailText(r.detail),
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

void FQifEntry(const Entry &e, std::ostream &out) {
    const MainStruct &r = *e.record;
    out << "D" << FFormat(e.date, false) << "\n";
    out << "T" << e.amount << "\n";
    if (std::string number = FClean(FText(r.number)); !number.empty())
        out << "N" << number << "\n";
    out << "P" << (e.payee.empty() ? e.kind->category : e.payee) << "\n";
    std::string memo = FClean(FText(r.memo));
    if (!e.dateAsWritten)
        memo += (memo.empty() ? "" : "; ") + ("date as written: " + FText(r.date));
    if (!memo.empty())
        out << "M" << memo << "\n";
    std::string category = FReplaced(e.category, "/", "-");
    out << "L" << category << "\n";
    if (r.cleared == 'y')
        out << "C*\n";
    // A deposit's breakdown as splits; whatever the breakdown does not account for is a split
    // of its own, so that the splits add up to the amount.
    auto parts = FBreakdown(r);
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
    const char *starts[LEDGERS] = {account.checking, account.savings, account.creditcard,
                                   account.money};
    for (int l = 0; l < LEDGERS; l++) {
        const LedgerInfo &ledger = kLedgers[l];
        out << "!Account\nN" << ledger.qifName << "\nT" << ledger.qifType << "\n^\n";
        out << "!Type:" << ledger.qifType << "\n";
        if (FAmountValue(starts[l]) != 0) {
            bool ignored;
            out << "D" << FFormat(opening, false) << "\nT" << FDecimal(starts[l], ignored)
                << "\nPOpening Balance\nL[" << ledger.qifName << "]\nC*\n^\n";
        }
        FForEachEntry(account, opening, [&](const Entry &e) {
            if (e.kind->ledger == l)
                FQifEntry(e, out);
        });
    }
}

} // namespace

bool FExportFormat(const std::string &name, ExportFormat &format) {
    if (name == "ledger")
        format = ExportFormat::Ledger;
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
    case ExportFormat::Ledger: FExportLedger(account, out); break;
    case ExportFormat::Csv: FExportCsv(account, out); break;
    case ExportFormat::Qif: FExportQif(account, out); break;
    }
}

std::string FUtf8(std::string latin1) {
    size_t high = 0;
    for (unsigned char c : latin1)
        high += c >= 0x80;
    if (high == 0)
        return latin1;
    std::string out;
    out.reserve(latin1.size() + high);
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += (char)c;
        } else {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string FIsoDate(const char *date) {
    Date d = FParseDate(date);
    return d.ok ? FFormat(d, true) : "";
}
