// The fuzz target of the statement readers. The first byte of an input chooses the reader and its
// options; the rest is the file (for CSV: the rules file, a NUL byte, then the CSV). A reading
// either fails with no statement and an error that names a line within the file (or none), or
// gives statements whose dates are calendar dates, whose texts are valid UTF-8, whose check
// numbers are digits and whose lines are lines of the file. Then the reading is planned into an
// account made of some of its own lines (uncleared ones to clear, cleared ones already there):
// every line is added, clears or is already there, one to one with records of its ledger and
// amount; the plan is applied, and the account must pass the loaded account's checks and
// survive a save and a load back. Any failure aborts, so that libFuzzer keeps the input.
#include "fuzz_folder.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "import/MATCH.h"
#include "import/RD_CAMT.h"
#include "import/RD_CSV.h"
#include "import/RD_OFX.h"
#include "import/RD_QIF.h"
#include "import/RECORD.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const char *what, const std::string &detail) {
    FuzzFail("statement import fault", what, detail);
}

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : 9;
        if (n == 9 || i + n >= s.size())
            return false;
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (size_t k = 1; k <= n; k++) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        static const char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        char escaped[8];
        snprintf(escaped, sizeof escaped, c >= 0x20 && c < 0x7f ? "%c" : "\\x%02x", c);
        out += escaped;
    }
    return out + "\"";
}

void CheckText(const char *what, std::string_view text) {
    if (!IsUtf8(text))
        Fail("a text that is not UTF-8", std::string(what) + " " + Quoted(text));
}

void CheckDate(const char *what, const CalendarDate &d) {
    if (!FIsCalendarDate(d.year, d.month, d.day))
        Fail("a date that is no calendar date", std::string(what) + " " + std::to_string(d.year) +
                                                    "-" + std::to_string(d.month) + "-" +
                                                    std::to_string(d.day));
}

void CheckLedger(Ledger ledger) {
    if (ledger < Ledger::unknown || ledger > Ledger::cash)
        Fail("a ledger out of its range", std::to_string(static_cast<int>(ledger)));
}

// An amount of at most fifteen digits before its decimal mark.
void CheckCents(const char *what, int64_t cents) {
    if (cents <= -100000000000000000 || cents >= 100000000000000000)
        Fail("an amount of more than fifteen digits",
             std::string(what) + " " + std::to_string(cents));
}

// What every reader promises of its reading of a file of `lines` lines.
void CheckReading(const StatementRead &read, long lines) {
    if (!read.ok()) {
        if (!read.statements.empty())
            Fail("a refused file gave statements", read.error);
        if (read.error_line < 0 || read.error_line > lines)
            Fail("the error names a line out of the file", std::to_string(read.error_line) +
                                                               " of " + std::to_string(lines) +
                                                               ": " + read.error);
        if (read.error_line > 0 &&
            read.error.rfind("line " + std::to_string(read.error_line) + ": ", 0) != 0)
            Fail("the error does not begin with its line", read.error);
        CheckText("error", read.error);
        return;
    }
    for (const std::string &note : read.notes)
        CheckText("note", note);
    for (const Statement &s : read.statements) {
        CheckLedger(s.ledger);
        CheckText("account id", s.account_id);
        if (s.has_period) {
            CheckDate("first day", s.first_day);
            CheckDate("last day", s.last_day);
        }
        // A closing balance has a date: its own, the period's end, or the latest line's; a
        // statement with no line and no date gives none.
        if (s.has_closing) {
            CheckCents("closing balance", s.closing_cents);
            if (!s.lines.empty() || s.closing_date.year != 0)
                CheckDate("closing date", s.closing_date);
        }
        if (s.has_start) {
            CheckCents("opening balance", s.start_cents);
            if (s.start_line < 1 || s.start_line > lines)
                Fail("an opening balance out of the file", std::to_string(s.start_line));
        }
        for (const BankLine &l : s.lines) {
            CheckLedger(l.ledger);
            CheckDate("line date", l.date);
            CheckCents("line amount", l.cents);
            if (l.line < 1 || l.line > lines)
                Fail("a bank line out of the file",
                     std::to_string(l.line) + " of " + std::to_string(lines));
            if (l.check_number.find_first_not_of("0123456789") != std::string::npos)
                Fail("a check number that is not digits", Quoted(l.check_number));
            CheckText("bank id", l.bank_id);
            CheckText("check number", l.check_number);
            CheckText("code", l.code);
            CheckText("payee", l.payee);
            CheckText("memo", l.memo);
            CheckText("category", l.category);
        }
    }
}

// A record's amount with the sign of its kind.
int64_t SignedCents(const MainStruct &r) {
    int64_t cents = 0;
    FParseCents(r.amount, '.', cents);
    return FKindIsDebit(r.id) ? -cents : cents;
}

// The ledger the plan gives a statement of the file's ledger `said`, the caller choosing
// checking.
Ledger Resolved(Ledger said) {
    return said == Ledger::unknown || said == Ledger::bank ? Ledger::checking : said;
}

// Adds records made from every third line (cleared) and the line after it (not cleared, a day
// earlier when it can), up to 64, before the pending record.
void AddRecordsOfLines(FaultAccount &account, const StatementRead &read) {
    MainStruct *before = nullptr;
    for (MainStruct *r = account.tail; r != account.head; r = r->next)
        before = r;
    int made = 0, seen = 0;
    for (const Statement &s : read.statements)
        for (const BankLine &line : s.lines) {
            int turn = seen++ % 3;
            if (turn == 2 || made == 64)
                continue;
            short kind = FKindOfLine(Resolved(s.ledger), line);
            MainStruct record{};
            long replaced = 0;
            std::string error;
            if (!FMakeRecord(line, kind, account.types, account.types_length, record, replaced,
                             error))
                continue;
            MainStruct *r = FInitMainStruct();
            *r = record;
            r->cleared = turn == 0 ? 'y' : 'n';
            if (turn == 1 && line.date.day > 1)
                FDateText(r->date, line.date.year, line.date.month, line.date.day - 1);
            if (FKindHasDeposit(kind))
                r->deposit = FInitCDepositStruct();
            r->next = account.head;
            (before != nullptr ? before->next : account.tail) = r;
            before = r;
            made++;
        }
    // The list changed as no entry form changes it: its tables are made again when asked.
    FListChanged();
}

void CheckPlanAndApply(const StatementRead &read, unsigned char options_byte) {
    FaultAccount account;
    AddRecordsOfLines(account, read);
    std::set<const MainStruct *> records;
    std::set<const MainStruct *> cleared_before;
    for (MainStruct *r = account.tail; r != account.head; r = r->next) {
        records.insert(r);
        if (r->cleared == 'y')
            cleared_before.insert(r);
    }
    ImportAccount view{account.head, account.tail,
                       FLedgerStarts<char>(account.balances[0], account.balances[1],
                                           account.balances[2], account.balances[3]),
                       account.types, account.types_length};
    ImportOptions options;
    options.ledger = Ledger::checking;
    options.window_days = options_byte & 0x40 ? 0 : 10;
    options.new_account = (options_byte & 0x80) != 0;
    ImportPlan plan = FPlanImport(read, view, options);
    if (!read.ok()) {
        // A failed reading is refused with its own reason and line.
        if (plan.ok() || plan.error_line != read.error_line ||
            plan.error.size() < read.error.size() ||
            plan.error.compare(plan.error.size() - read.error.size(), std::string::npos,
                               read.error) != 0)
            Fail("a failed reading is not refused with its reason", plan.error);
        return;
    }
    if (!plan.ok()) {
        if (plan.error.empty())
            Fail("a refused plan without a reason", "");
        return;
    }
    size_t lines = 0;
    for (const Statement &s : read.statements)
        lines += s.lines.size();
    if (plan.lines.size() != lines ||
        plan.added + plan.cleared + plan.already != static_cast<long>(lines))
        Fail("the plan does not account for every line",
             std::to_string(plan.lines.size()) + " planned of " + std::to_string(lines));
    std::set<const MainStruct *> matched;
    for (const PlannedLine &p : plan.lines) {
        std::string where = "line " + std::to_string(p.line->line);
        if (p.action == LineAction::add) {
            if (p.record != nullptr || FLedgerOfKind(p.kind) != p.ledger)
                Fail("a line to add is not of its ledger", where);
            continue;
        }
        if (records.count(p.record) == 0 || !matched.insert(p.record).second)
            Fail("a line matches a record not in the account, or one matched already", where);
        if (FLedgerOfKind(p.record->id) != p.ledger || SignedCents(*p.record) != p.line->cents)
            Fail("a line matches a record of another ledger or amount", where);
        if ((p.action == LineAction::clear) == (cleared_before.count(p.record) != 0))
            Fail(p.action == LineAction::clear ? "a line clears a cleared record"
                                               : "a line is taken for an uncleared record",
                 where);
    }
    size_t count = FaultRecordCount(account);
    if (FApplyImport(plan, view) != 0)
        Fail("a plan that is ok is not applied", strerror(errno));
    account.tail = view.tail;
    if (FaultRecordCount(account) != count + static_cast<size_t>(plan.added))
        Fail("the import did not add its records", std::to_string(plan.added));
    // The records added are those not there before, after all of them, one a line to add, in
    // the order of the lines' days (of one day, the plan's).
    std::vector<const PlannedLine *> to_add;
    for (const PlannedLine &p : plan.lines) {
        if (p.action == LineAction::clear && p.record->cleared != 'y')
            Fail("a record to clear is not cleared", "line " + std::to_string(p.line->line));
        if (p.action == LineAction::add)
            to_add.push_back(&p);
    }
    std::stable_sort(to_add.begin(), to_add.end(), [](const PlannedLine *a, const PlannedLine *b) {
        return FDayNumber(a->line->date) < FDayNumber(b->line->date);
    });
    MainStruct *added = account.tail;
    while (added != account.head && records.count(added) != 0)
        added = added->next;
    for (const PlannedLine *p : to_add) {
        std::string where = "line " + std::to_string(p->line->line);
        if (added == account.head || records.count(added) != 0 || added->id != p->kind ||
            added->cleared != 'y' || SignedCents(*added) != p->line->cents)
            Fail("a line is not added as its kind, ledger and amount, after the account's "
                 "records in the order of the days",
                 where);
        added = added->next;
    }
    std::string fault = FaultCheckLoaded(account);
    if (!fault.empty())
        Fail("the account after the import is inconsistent", fault);
    fault = FaultRoundTrip(account, FuzzFolder());
    if (!fault.empty())
        Fail("the account after the import does not survive a save", fault);
}

// The CSV rules' patterns are compiled by the system's matcher, which matches in time that
// follows the text however long a field is or however the pattern nests, but whose automaton grows
// with the product of nested repetition counts ("a{99}{99}{99}" is a million states). So that the
// fuzzer spends its time on the readers, rules with a count of more than two digits, or more than
// two quantifiers on a line, are left out.
bool RegexWouldStall(std::string_view rules, std::string_view) {
    size_t digits = 0, quantifiers = 0;
    for (char c : rules) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        quantifiers = c == '\n' ? 0 : quantifiers + (std::strchr("*+?{", c) != nullptr);
        if (digits > 2 || quantifiers > 2)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A folder in memory, so that the round trip of each input costs no disk writes.
    FuzzMakeFolder("statement import fault");
    return 0;
}

// The first byte: bits 0-1 the reader (OFX, QIF, CSV, camt), bits 2-3 the QIF date order
// (unknown, mdy, dmy, ymd), bits 4-5 the encoding of QIF and CSV (guess, UTF-8, Windows-1252,
// guess), bit 6 a window of 0 days in place of 10, bit 7 a new account.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned char selector = data[0];
    std::string_view file(reinterpret_cast<const char *>(data) + 1, size - 1);
    const TextEncoding encodings[4] = {TextEncoding::guess, TextEncoding::utf8,
                                       TextEncoding::windows1252, TextEncoding::guess};
    TextEncoding encoding = encodings[(selector >> 4) & 3];
    StatementRead read;
    switch (selector & 3) {
    case 0: read = FReadOfx(file); break;
    case 1: read = FReadQif(file, static_cast<DateOrder>((selector >> 2) & 3), encoding); break;
    case 2: {
        size_t nul = file.find('\0');
        std::string_view rules = nul == std::string_view::npos ? "" : file.substr(0, nul);
        if (nul != std::string_view::npos)
            file.remove_prefix(nul + 1);
        if (RegexWouldStall(rules, file))
            return 0;
        read = FReadCsv(file, rules, encoding);
        break;
    }
    default: read = FReadCamt(file); break;
    }
    CheckReading(read, FuzzLines(file));
    CheckPlanAndApply(read, selector);
    return 0;
}
