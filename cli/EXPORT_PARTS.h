// What every export format is written with: the account's texts as UTF-8, its amounts as plain
// decimals, its dates as the export reads them, one entry per record, the types' names, and the
// walk over the records. Each format is a file of its own (cli/EXPORT_*.cpp) with one writer and
// a row in the table of formats (cli/EXPORT.cpp); this header is for those files alone.
#pragma once

#include "cli/EXPORT.h"
#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/VAILDATE.h"

#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace export_parts {

// Texts.

// The UTF-8 form of one byte of the account's text at `to`; answers the bytes written (1 to 3).
size_t FCharUtf8(char *to, unsigned char byte);

// The text of at most `length` bytes at `text` (a NUL ends it sooner), as UTF-8, appended; with
// `shown`, as the program shows it on a line: a control character is a space.
void FPutText(std::string &out, const char *text, size_t length, bool shown = false);

// The same text cleaned: every control character (and, with `parentheses`, each parenthesis)
// made a space; runs of spaces made one; no space at either end. Answers whether anything was
// appended.
bool FPutClean(std::string &out, const char *text, size_t length, bool parentheses = false);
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
std::string FShown(const std::string &text);
// A text without the spaces at its ends.
std::string FTrimmed(const std::string &text);
// A character a ledger reader takes for something else, made `by`, in what is put from `from` on.
void FReplaceFrom(std::string &out, size_t from, char c, char by);

// Amounts.

// An amount text as a plain decimal number ("12.50", "-3", "0.5"), the value of its numeric
// prefix when it is not one (0 when it has none or when the value is not finite).
std::string FDecimal(const char *text, bool &asWritten);
std::string FNegated(const std::string &decimal);

// Dates.

using Date = CalendarDate; // read by FCalendarDate
bool FBefore(const Date &a, const Date &b);
// As YYYY-MM-DD (`iso`) or MM/DD/YYYY, appended or as a text.
void FPutDate(std::string &text, const Date &d, bool iso);
std::string FFormat(const Date &d, bool iso);

// Records.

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

// What a format writes from: the records, walked as often as it needs, the opening's date (the
// account's earliest, found by the first walk) and the starting balances.
struct ExportWalk {
    ExportRecords &records;
    Date opening;
    LedgerStarts<const char> Starts() const { return records.Starts(); }
};

// Fills the entry of a record of a kind; `last` is the date of the record before, and becomes
// this one's.
void FMakeEntry(const MainStruct &r, Date &last, Entry &e);

// Calls fn(entry) for each record of a ledger (of `only`, unless it is unknown), in the account's
// order; a record whose date cannot be read is dated like the one before it (the first ones like
// the opening), whatever its ledger. Throws std::runtime_error when the records cannot be read
// again.
template <typename Fn> void FForEachEntry(ExportWalk &walk, Fn fn, Ledger only = Ledger::unknown) {
    Date last = walk.opening;
    // One entry for all the records, so that its texts keep their room.
    Entry e{};
    std::string error;
    bool walked = walk.records.Walk(
        [&](const MainStruct &r) {
            if (!FIsKind(r.id))
                return; // a record of no ledger
            if (only != Ledger::unknown && FKind(r.id).ledger != only) {
                if (Date d = FCalendarDate(r.date); d.ok)
                    last = d;
                return;
            }
            FMakeEntry(r, last, e);
            fn(static_cast<const Entry &>(e));
        },
        error);
    if (!walked)
        throw std::runtime_error(error);
}

// The payee a format writes that cannot carry spaces at the ends of a text: the payee without
// them, or the kind's description when it has none.
std::string FPayee(const Entry &e);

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
std::string FNotesText(const Entry &e);

// The payee details that hold anything, cleaned, with "; " between them; false when none does.
bool FPutDetail(std::string &out, const DetailStruct *d);
std::string FDetailText(const DetailStruct *d);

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

// Types.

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
std::string FLedgerTypeName(const std::string &type);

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

// A journal written a block at a time: its opening, then each record's entry, the types named
// in their `form`.
template <typename Opening, typename Put>
void FExportJournal(ExportWalk &walk, std::ostream &out, TypeNames::Form form, Opening putOpening,
                    Put putEntry) {
    TypeNames types(form);
    Blocks blocks(out);
    putOpening(walk, blocks.text);
    FForEachEntry(walk, [&](const Entry &e) {
        putEntry(e, walk.opening, types, blocks.text);
        blocks.Next();
    });
    blocks.Write();
}

} // namespace export_parts
