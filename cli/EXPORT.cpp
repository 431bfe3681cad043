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

// Every control character and the characters that mean something to the reader of the format
// replaced; runs of spaces made one; no space at either end.
std::string FClean(const std::string &text, const char *from = "", const char *to = "") {
    std::string out;
    for (char c : text) {
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = ' ';
        if (const char *at = std::strchr(from, c); at != nullptr && c != '\0')
            c = to[at - from];
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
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

std::string FFormat(const Date &d, bool iso) {
    char text[32];
    if (iso)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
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

// The records of the account in list order, with the opening's date.
struct Journal {
    Date opening;
    std::vector<Entry> entries;
};

Journal FJournal(const CliAccount &account) {
    Journal journal;
    journal.opening = Date{2000, 1, 1, true};
    bool any = false;
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        Date d = FParseDate(r->date);
        if (d.ok && (!any || FBefore(d, journal.opening))) {
            journal.opening = d;
            any = true;
        }
    }
    Date last = journal.opening;
    for (MainStruct *r = account.first; r != nullptr && r->next != nullptr; r = r->next) {
        const KindInfo *kind = FKind(r->id);
        if (kind == nullptr)
            continue; // a record of no ledger
        Entry e{r, kind, FParseDate(r->date), true, "", true, "", ""};
        if (!e.date.ok) {
            e.date = last;
            e.dateAsWritten = false;
        }
        last = e.date;
        std::string decimal = FDecimal(r->amount, e.amountAsWritten);
        e.amount = kind->sign < 0 ? FNegated(decimal) : decimal;
        e.payee = FClean(FText(r->order));
        std::string type = FClean(FText(r->type));
        e.category = type.empty() ? kind->category : type;
        journal.entries.push_back(e);
    }
    return journal;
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

// The ledger journal.

void FJournalComment(std::ostream &out, const std::string &text) {
    // Square brackets in a note would be read as a date.
    out << "    ; " << FClean(text, "[]", "()") << "\n";
}

void FLedgerOpening(const CliAccount &account, const Journal &journal, std::ostream &out) {
    const char *starts[LEDGERS] = {account.checking, account.savings, account.creditcard,
                                   account.money};
    out << FFormat(journal.opening, true) << " * Opening balances\n";
    for (int l = 0; l < LEDGERS; l++) {
        bool asWritten;
        std::string decimal = FDecimal(starts[l], asWritten);
        out << "    " << kLedgers[l].account << "  $" << decimal << "\n";
        if (!asWritten && starts[l][0] != '\0')
            FJournalComment(out, std::string("starting balance as written: ") + FUtf8(starts[l]));
    }
    out << "    Equity:Opening Balances\n\n";
}

void FLedgerEntry(const Entry &e, std::ostream &out) {
    const MainStruct &r = *e.record;
    std::string code = FClean(FText(r.number), "()", "  ");
    std::string payee = FClean(e.payee, ";|", ",/");
    while (!payee.empty() &&
           (payee[0] == '*' || payee[0] == '!' || payee[0] == '(' || payee[0] == ' '))
        payee.erase(0, 1);
    if (payee.empty())
        payee = e.kind->category;
    out << FFormat(e.date, true) << (r.cleared == 'y' ? " *" : "")
        << (code.empty() ? "" : " (" + code + ")") << " " << payee << "\n";
    if (std::string memo = FClean(FText(r.memo)); !memo.empty())
        FJournalComment(out, "memo: " + memo);
    if (r.tax == 'y')
        FJournalComment(out, "tax: yes");
    if (!e.dateAsWritten)
        FJournalComment(out, "date as written: " + FText(r.date));
    if (!e.amountAsWritten)
        FJournalComment(out, "amount as written: " + FText(r.amount));
    if (std::string detail = FDetailText(r.detail); !detail.empty())
        FJournalComment(out, "detail: " + detail);
    for (const auto &[label, amount] : FBreakdown(r))
        FJournalComment(out, label + ": " + amount);
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            if (std::string detail = FDetailText(r.deposit->details[i]); !detail.empty())
                FJournalComment(out, "check " + FClean(FText(r.deposit->checks[i])) +
                                         " detail: " + detail);
    std::string category = FClean(e.category, ":", "-");
    out << "    " << kLedgers[e.kind->ledger].account << "  $" << e.amount << "\n";
    out << "    " << (e.kind->sign < 0 ? "Expenses:" : "Income:") << category << "\n\n";
}

void FExportLedger(const CliAccount &account, std::ostream &out) {
    Journal journal = FJournal(account);
    FLedgerOpening(account, journal, out);
    for (const Entry &e : journal.entries)
        FLedgerEntry(e, out);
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
    for (const Entry &e : FJournal(account).entries) {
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
    }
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
    std::string category = FClean(e.category, "/", "-");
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
    Journal journal = FJournal(account);
    const char *starts[LEDGERS] = {account.checking, account.savings, account.creditcard,
                                   account.money};
    for (int l = 0; l < LEDGERS; l++) {
        const LedgerInfo &ledger = kLedgers[l];
        out << "!Account\nN" << ledger.qifName << "\nT" << ledger.qifType << "\n^\n";
        out << "!Type:" << ledger.qifType << "\n";
        if (FAmountValue(starts[l]) != 0) {
            bool ignored;
            out << "D" << FFormat(journal.opening, false) << "\nT" << FDecimal(starts[l], ignored)
                << "\nPOpening Balance\nL[" << ledger.qifName << "]\nC*\n^\n";
        }
        for (const Entry &e : journal.entries)
            if (e.kind->ledger == l)
                FQifEntry(e, out);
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

std::string FUtf8(const std::string &latin1) {
    std::string out;
    out.reserve(latin1.size());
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
