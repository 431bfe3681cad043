// twk import: bank statements applied to an account.
#include "cli/IMPORT.h"

#include "cli/ACCOUNT.h"
#include "cli/SHOW.h"
#include "data/SAVE.h"
#include "import/MATCH.h"
#include "import/RECORD.h"
#include "import/STATEMENT.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

Ledger LedgerNamed(const std::string &name) {
    if (name == "checking")
        return Ledger::checking;
    if (name == "savings")
        return Ledger::savings;
    if (name == "card")
        return Ledger::card;
    if (name == "cash")
        return Ledger::cash;
    return Ledger::unknown;
}

DateOrder OrderNamed(const std::string &name) {
    if (name == "mdy")
        return DateOrder::mdy;
    if (name == "dmy")
        return DateOrder::dmy;
    if (name == "ymd")
        return DateOrder::ymd;
    return DateOrder::unknown;
}

// "1 line", "2 lines".
std::string Count(long n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The starting balance of a ledger in the account's own texts.
char *StartOf(ImportAccount &account, Ledger ledger) {
    int index = FLedgerIndex(ledger);
    return index >= 0 && index < kLedgerCount ? account.starts[ledger] : nullptr;
}

// In an account made by this run, a ledger takes its starting balance from the first statement
// that gives one (a closing balance, a QIF opening balance): a later statement of that ledger
// finds it set and keeps it, its bank balance then the one the account has. A ledger that a
// statement without a balance started at 0 is still open to the next.
void KeepStartsSet(ImportPlan &plan, ImportAccount &account, bool started[6]) {
    for (LedgerResult &r : plan.ledgers) {
        int ledger = static_cast<int>(r.ledger);
        if (r.start_set && started[ledger]) {
            int64_t start = 0;
            FParseCents(StartOf(account, r.ledger), '.', start);
            if (start != r.start_cents)
                plan.notes.push_back("the starting balance of " +
                                     std::string(FLedgerName(r.ledger)) + " stays " +
                                     FCentsText(start) + ", as an earlier statement set it (not " +
                                     FCentsText(r.start_cents) + ")");
            r.bank_cents += start - r.start_cents;
            r.start_cents = start;
            r.start_set = false;
        }
        started[ledger] = started[ledger] || (r.start_set && (r.has_closing || r.start_cents != 0));
    }
}

// The summary of a statement's import, on one line.
std::string Summary(const std::string &file, StatementFormat format, const ImportPlan &plan) {
    std::string line = file + " (" + FStatementFormatName(format) +
                       "): " + Count(plan.added, "line", "lines") + " added, " +
                       Count(plan.cleared, "record", "records") + " cleared, " +
                       Count(plan.already, "line", "lines") + " already in the account, " +
                       Count(plan.replaced, "character", "characters") + " replaced";
    for (const LedgerResult &r : plan.ledgers) {
        if (!r.has_closing)
            continue;
        line += std::string("; ") + FLedgerName(r.ledger) + ": closing balance " +
                FCentsText(r.closing_cents) +
                (r.ledger == Ledger::cash ? ", balance " : ", bank balance ") +
                FCentsText(r.bank_cents);
    }
    return line + "\n";
}

// A line for each bank line: where it stands in the file, its date, amount and payee, and what it
// becomes. The payee's control characters (a line end inside a quoted CSV field, an escape) are
// shown as spaces, so that each bank line keeps one line of the terminal.
std::string BankLines(const ImportPlan &plan) {
    std::string out;
    for (const PlannedLine &p : plan.lines) {
        out += "  line " + std::to_string(p.line->line) + " " + FIsoDate(p.line->date) + " " +
               FCentsText(p.line->cents);
        if (!p.line->payee.empty()) {
            std::string payee = p.line->payee;
            for (char &c : payee)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    c = ' ';
            out += " " + payee;
        }
        out += ": " + p.What();
        if (p.action == LineAction::add)
            out += std::string(" ") + FKindName(p.kind) + " " + FRecordNumber(*p.line, p.kind);
        out += "\n";
    }
    return out;
}

} // namespace

int FCliImport(const CliImportArguments &a, std::ostream &out, std::ostream &err) {
    CliAccount account;
    struct stat info;
    bool made = stat(a.account.c_str(), &info) != 0 && errno == ENOENT;
    if (made) {
        for (char *start : {account.checking, account.savings, account.money, account.creditcard})
            std::strcpy(start, "0.00");
    } else {
        std::string error;
        if (!account.Read(a.account, error)) {
            err << "twk: " << error << "\n";
            return kExitUnreadable;
        }
        std::string damage = FCliDamageNote(a.account, account.damage);
        if (!damage.empty()) {
            err << "twk: " << damage << "\n"
                << "twk: " << a.account
                << ": nothing is imported: the save would drop what was left out (twk check "
                   "tells what it is)\n";
            return kExitReported;
        }
    }
    ImportAccount target;
    target.head = account.pending;
    target.tail = account.first;
    target.starts =
        FLedgerStarts<char>(account.checking, account.savings, account.money, account.creditcard);
    target.types = account.types;
    target.types_length = account.types_length;
    ImportOptions options;
    options.ledger = LedgerNamed(a.ledger);
    options.account_id = a.account_id;
    options.window_days = a.window_days;
    options.new_account = made;
    bool started[6] = {};

    // Everything is planned and applied in memory first: the file is written once, at the end,
    // when every statement went in.
    std::string report, notes;
    for (const std::string &file : a.statements) {
        StatementFormat format;
        StatementRead read = FReadStatementFile(file, a.rules, OrderNamed(a.date_order), format);
        ImportPlan plan;
        if (read.ok())
            plan = FPlanImport(read, target, options);
        if (!read.ok() || !plan.ok()) {
            // A reading's error names the file already; the matcher's does not.
            err << "twk: " << (read.ok() ? file + ": " + plan.error : read.error) << "\n"
                << "twk: nothing is imported; " << a.account
                << (made ? " is not made\n" : " is as it was\n");
            return kExitReported;
        }
        KeepStartsSet(plan, target, started);
        if (FApplyImport(plan, target) != 0)
            throw std::bad_alloc();
        account.first = target.tail;
        if (a.dry_run)
            report += BankLines(plan);
        report += Summary(file, format, plan);
        for (const std::string &note : plan.notes)
            notes += "twk: " + file + ": " + note + "\n";
    }
    if (!a.dry_run &&
        save(account.pending, account.first, a.account.c_str(), account.checking, account.savings,
             account.money, account.creditcard, account.types, account.types_length) != 0) {
        err << notes << "twk: " << a.account << ": cannot be saved: " << FSaveFailure()
            << (made ? " (it is not made)\n" : " (it is as it was)\n");
        return kExitUnreadable;
    }
    out << report;
    if (a.dry_run)
        out << "(a dry run: " << a.account << " is not written)\n";
    err << notes;
    return kExitOk;
}
