// Applying a statement to the account. The records are indexed once by ledger, amount and date
// (two ordered sets: the cleared records and the uncleared ones); each bank line takes at most
// one record out of them; the plan is applied only when every record it adds has been allocated.
#include "import/MATCH.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>
#include <set>
#include <tuple>

#include "data/DEFAULT.h"
#include "import/RECORD.h"

namespace {

constexpr int kLedgers = 4; // checking, savings, card, cash

int SlotOf(Ledger ledger) {
    switch (ledger) {
    case Ledger::checking: return 0;
    case Ledger::savings: return 1;
    case Ledger::card: return 2;
    case Ledger::cash: return 3;
    default: return -1;
    }
}

const Ledger kSlotLedgers[kLedgers] = {Ledger::checking, Ledger::savings, Ledger::card,
                                       Ledger::cash};

char *StartOf(const ImportAccount &a, int slot) {
    char *const starts[kLedgers] = {a.checking_start, a.savings_start, a.card_start, a.cash_start};
    return starts[slot];
}

// A check number without its leading zeros, so that 000319 is 319.
std::string Number(const std::string &digits) {
    size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? (digits.empty() ? "" : "0") : digits.substr(first);
}

// A record's date: month/day/year, the year of two digits taken in the century that puts it
// nearest to `reference`. -1 when it is no date.
bool RecordDay(const char *text, int reference, long &day) {
    int month = 0, dday = 0, year = 0, digits = 0;
    int parts[3] = {0, 0, 0}, counts[3] = {0, 0, 0}, part = 0;
    for (const char *p = text; *p != '\0'; p++) {
        if (*p == '/') {
            if (++part > 2)
                return false;
        } else if (*p >= '0' && *p <= '9' && counts[part] < 4) {
            parts[part] = parts[part] * 10 + (*p - '0');
            counts[part]++;
        } else {
            return false;
        }
    }
    if (part != 2 || counts[0] == 0 || counts[1] == 0 || counts[2] == 0)
        return false;
    month = parts[0], dday = parts[1], year = parts[2], digits = counts[2];
    if (digits <= 2) {
        int century = reference - reference % 100;
        year += century;
        if (year > reference + 50)
            year -= 100;
        else if (year <= reference - 50)
            year += 100;
    }
    if (!FIsCalendarDate(year, month, dday))
        return false;
    day = FDayNumber(CalendarDate{year, month, dday});
    return true;
}

// A record in the index: its ledger, its signed amount, its day, and its place in the list.
using Key = std::tuple<int, int64_t, long, size_t>;

struct Indexed {
    MainStruct *record;
    std::string number; // a check's number, without leading zeros; else empty
};

bool NumbersAgree(const std::string &a, const std::string &b) {
    return a.empty() || b.empty() || a == b;
}

struct Planner {
    const ImportAccount &account;
    const ImportOptions &options;
    ImportPlan plan;
    std::vector<Indexed> records;
    std::set<Key> cleared, uncleared;
    int64_t bank[kLedgers] = {}; // the cleared sums of the records, without the start
    int64_t whole[kLedgers] = {};
    int reference_year = 2000;

    Planner(const ImportAccount &a, const ImportOptions &o) : account(a), options(o) {}

    void Index() {
        size_t seq = 0;
        for (MainStruct *r = account.tail; r != nullptr && r->next != nullptr; r = r->next) {
            int slot = SlotOf(FLedgerOfKind(r->id));
            int64_t cents = 0;
            if (slot < 0 || !FParseCents(r->amount, '.', cents))
                continue;
            if (FKindIsDebit(r->id))
                cents = -cents;
            whole[slot] += cents;
            if (r->cleared == 'y')
                bank[slot] += cents;
            long day = 0;
            if (!RecordDay(r->date, reference_year, day))
                continue;
            bool check =
                r->id == KIND_CHECK && r->number[0] != '\0' &&
                std::string(r->number).find_first_not_of("0123456789") == std::string::npos;
            records.push_back({r, check ? Number(r->number) : ""});
            (r->cleared == 'y' ? cleared : uncleared).insert(Key{slot, cents, day, seq++});
        }
    }

    // Step 1: a cleared record of the line's day.
    bool FindAlready(PlannedLine &p, int slot, long day) {
        std::string number = Number(p.line.check_number);
        for (auto it = cleared.lower_bound(Key{slot, p.line.cents, day, 0});
             it != cleared.end() && std::get<0>(*it) == slot && std::get<1>(*it) == p.line.cents &&
             std::get<2>(*it) == day;
             ++it) {
            const Indexed &r = records[std::get<3>(*it)];
            if (NumbersAgree(r.number, number)) {
                p.action = LineAction::already;
                p.record = r.record;
                p.what = "already in the account";
                cleared.erase(it);
                return true;
            }
        }
        // A check is known by its number: one the bank posted days after it was written, and
        // that an earlier import cleared, is the same check.
        if (number.empty())
            return false;
        int window = std::max(0, options.window_days);
        for (auto it = cleared.lower_bound(Key{slot, p.line.cents, day - window, 0});
             it != cleared.end() && std::get<0>(*it) == slot && std::get<1>(*it) == p.line.cents &&
             std::get<2>(*it) <= day + window;
             ++it) {
            const Indexed &r = records[std::get<3>(*it)];
            if (r.number == number) {
                p.action = LineAction::already;
                p.record = r.record;
                p.what = "already in the account";
                cleared.erase(it);
                return true;
            }
        }
        return false;
    }

    // Step 2: the nearest uncleared record within the window, the earlier of two as near.
    bool FindToClear(PlannedLine &p, int slot, long day) {
        std::string number = Number(p.line.check_number);
        int window = std::max(0, options.window_days);
        auto in_bucket = [&](const Key &k) {
            return std::get<0>(k) == slot && std::get<1>(k) == p.line.cents;
        };
        auto best = uncleared.end();
        long best_distance = window + 1L;
        auto consider = [&](std::set<Key>::iterator it) {
            long distance = std::labs(std::get<2>(*it) - day);
            if (distance < best_distance || (distance == best_distance && best != uncleared.end() &&
                                             std::get<2>(*it) < std::get<2>(*best))) {
                best = it;
                best_distance = distance;
            }
        };
        auto start = uncleared.lower_bound(Key{slot, p.line.cents, day, 0});
        for (auto it = start;
             it != uncleared.end() && in_bucket(*it) && std::get<2>(*it) - day <= window; ++it)
            if (NumbersAgree(records[std::get<3>(*it)].number, number)) {
                consider(it);
                break;
            }
        for (auto it = start; it != uncleared.begin();) {
            --it;
            if (!in_bucket(*it) || day - std::get<2>(*it) > window)
                break;
            if (NumbersAgree(records[std::get<3>(*it)].number, number)) {
                consider(it);
                break;
            }
        }
        if (best == uncleared.end())
            return false;
        const Indexed &r = records[std::get<3>(*best)];
        p.action = LineAction::clear;
        p.record = r.record;
        p.what = std::string("clears ") + FKindName(r.record->id) +
                 (r.record->number[0] != '\0' ? std::string(" ") + r.record->number
                                              : std::string(" of ") + r.record->date);
        uncleared.erase(best);
        return true;
    }
};

// The ledger of a statement, or unknown when neither the file nor the caller says it.
Ledger ResolveLedger(Ledger said, Ledger chosen) {
    if (said == Ledger::bank)
        return chosen == Ledger::savings ? Ledger::savings : Ledger::checking;
    if (said == Ledger::unknown)
        return chosen == Ledger::bank ? Ledger::checking : chosen;
    return said;
}

void Refuse(ImportPlan &plan, long line, const std::string &message) {
    plan.lines.clear();
    plan.error_line = line;
    plan.error = line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

std::string LineText(const PlannedLine &p) {
    std::string text = "line " + std::to_string(p.line.line) + " " + FIsoDate(p.line.date) + " " +
                       FCentsText(p.line.cents);
    if (!p.line.payee.empty())
        text += " " + p.line.payee;
    text += ": " + p.what;
    if (p.action == LineAction::add)
        text += std::string(" ") + FKindName(p.kind) + " " + p.made.number;
    return text;
}

ImportPlan Plan(const StatementRead &read, const ImportAccount &account,
                const ImportOptions &options) {
    Planner planner(account, options);
    // The plan is the planner's, moved out when it is done, never copied.
    ImportPlan &plan = planner.plan;
    if (!read.ok()) {
        // The reading's error names its line already.
        Refuse(plan, 0, read.error);
        plan.error_line = read.error_line;
        return std::move(plan);
    }
    plan.notes = read.notes;
    // Which statements, of which ledger.
    std::vector<std::pair<const Statement *, int>> chosen;
    std::string ids[kLedgers];
    bool used[kLedgers] = {};
    bool found = options.account_id.empty();
    for (const Statement &s : read.statements) {
        if (!options.account_id.empty() && s.account_id != options.account_id)
            continue;
        found = true;
        int slot = SlotOf(ResolveLedger(s.ledger, options.ledger));
        if (slot < 0) {
            Refuse(plan, 0,
                   "the file does not say which ledger its statement" +
                       (s.account_id.empty() ? "" : " of " + s.account_id) +
                       " is for: choose checking, savings, card or cash");
            return std::move(plan);
        }
        if (used[slot] && ids[slot] != s.account_id) {
            Refuse(plan, 0,
                   std::string("the file holds two ") + FLedgerName(kSlotLedgers[slot]) +
                       " accounts (" + ids[slot] + ", " + s.account_id +
                       "): choose one by its account id");
            return std::move(plan);
        }
        used[slot] = true;
        ids[slot] = s.account_id;
        chosen.emplace_back(&s, slot);
    }
    if (!found) {
        Refuse(plan, 0, "the file holds no statement of the account " + options.account_id);
        return std::move(plan);
    }
    int latest = 0;
    for (const auto &[s, slot] : chosen)
        for (const BankLine &l : s->lines)
            latest = std::max(latest, l.date.year);
    planner.reference_year = latest > 0 ? latest : 2000;
    planner.Index();

    for (const auto &[s, slot] : chosen)
        for (const BankLine &l : s->lines) {
            PlannedLine p;
            p.line = l;
            p.ledger = kSlotLedgers[slot];
            p.kind = FKindOfLine(p.ledger, l);
            plan.lines.push_back(std::move(p));
        }
    auto slot_of = [](const PlannedLine &p) { return SlotOf(p.ledger); };
    for (PlannedLine &p : plan.lines)
        planner.FindAlready(p, slot_of(p), FDayNumber(p.line.date));
    // Lines with a check number choose first: a line without one must not take the check
    // that a later line names.
    for (int numbered = 1; numbered >= 0; numbered--)
        for (PlannedLine &p : plan.lines)
            if (p.record == nullptr && p.line.check_number.empty() != (numbered == 1))
                planner.FindToClear(p, slot_of(p), FDayNumber(p.line.date));
    int64_t added_bank[kLedgers] = {}, added_new[kLedgers] = {};
    for (PlannedLine &p : plan.lines) {
        int slot = slot_of(p);
        if (p.action == LineAction::already) {
            plan.already++;
            continue;
        }
        added_bank[slot] += p.line.cents;
        if (p.action == LineAction::clear) {
            plan.cleared++;
            continue;
        }
        added_new[slot] += p.line.cents;
        std::string error;
        if (!FMakeRecord(p.line, p.kind, account.types, account.types_length, p.made, plan.replaced,
                         error)) {
            Refuse(plan, p.line.line, error);
            return std::move(plan);
        }
        p.what = "new";
        plan.added++;
    }
    // The balances: the statement's closing balance beside the bank's balance after the import.
    for (int slot = 0; slot < kLedgers; slot++) {
        if (!used[slot])
            continue;
        LedgerResult r;
        r.ledger = kSlotLedgers[slot];
        const Statement *last = nullptr;
        for (const auto &[s, sl] : chosen) {
            if (sl != slot)
                continue;
            if (s->has_closing &&
                (last == nullptr || FDayNumber(s->closing_date) >= FDayNumber(last->closing_date)))
                last = s;
            if (s->has_start && !options.new_account)
                plan.notes.push_back("the opening balance of " + s->account_id + " (" +
                                     FCentsText(s->start_cents) + ", line " +
                                     std::to_string(s->start_line) +
                                     ") is left out: the account has its own starting balance");
            if (s->has_start && options.new_account && !r.start_set) {
                r.start_set = true;
                r.start_cents = s->start_cents;
            }
        }
        // Cash has no bank: its balance is the whole of its records.
        int64_t sums = slot == 3 ? planner.whole[slot] + added_new[slot]
                                 : planner.bank[slot] + added_bank[slot];
        if (last != nullptr) {
            r.has_closing = true;
            r.closing_cents = last->closing_cents;
            r.closing_date = last->closing_date;
        }
        if (options.new_account) {
            if (r.has_closing)
                r.start_cents = r.closing_cents - sums;
            r.start_set = true;
        } else if (!FParseCents(StartOf(account, slot), '.', r.start_cents)) {
            r.start_cents = 0;
        }
        r.bank_cents = r.start_cents + sums;
        plan.ledgers.push_back(r);
    }
    return std::move(plan);
}

} // namespace

std::string ImportPlan::Text() const {
    if (!ok())
        return "refused: " + error + "\n";
    std::string text;
    for (const PlannedLine &p : lines)
        text += LineText(p) + "\n";
    text += std::to_string(added) + " added, " + std::to_string(cleared) + " cleared, " +
            std::to_string(already) + " already in the account, " + std::to_string(replaced) +
            " characters replaced by '?'\n";
    for (const LedgerResult &r : ledgers) {
        text += std::string(FLedgerName(r.ledger)) + ": ";
        text += r.has_closing ? "closing balance " + FCentsText(r.closing_cents)
                              : std::string("no closing balance");
        text += std::string(r.ledger == Ledger::cash ? ", balance " : ", bank balance ") +
                FCentsText(r.bank_cents) + " after the import";
        if (r.start_set)
            text += ", starting balance " + FCentsText(r.start_cents);
        text += "\n";
    }
    for (const std::string &note : notes)
        text += "note: " + note + "\n";
    return text;
}

ImportPlan FPlanImport(const StatementRead &read, const ImportAccount &account,
                       const ImportOptions &options) {
    try {
        return Plan(read, account, options);
    } catch (const std::bad_alloc &) {
        ImportPlan plan;
        Refuse(plan, 0, "out of memory while planning the import");
        return plan;
    }
}

int FApplyImport(const ImportPlan &plan, ImportAccount &account) {
    if (!plan.ok()) {
        errno = EINVAL;
        return -1;
    }
    std::vector<MainStruct *> made;
    auto fail = [&] {
        for (MainStruct *r : made) {
            FFreeRecordParts(r);
            FFreeMainStruct(r);
        }
        errno = ENOMEM;
        return -1;
    };
    try {
        made.reserve(static_cast<size_t>(plan.added));
    } catch (const std::bad_alloc &) {
        return fail();
    }
    for (const PlannedLine &p : plan.lines) {
        if (p.action != LineAction::add)
            continue;
        MainStruct *r = FInitMainStruct();
        if (r == nullptr)
            return fail();
        *r = p.made;
        r->deposit = nullptr;
        r->detail = nullptr;
        r->next = nullptr;
        made.push_back(r);
        // A deposit always has its breakdown, as one read from the file does.
        if (FKindHasDeposit(r->id) && (r->deposit = FInitCDepositStruct()) == nullptr)
            return fail();
    }
    // Nothing can fail from here on.
    MainStruct *before = nullptr;
    for (MainStruct *r = account.tail; r != nullptr && r != account.head; r = r->next)
        before = r;
    for (size_t i = 0; i + 1 < made.size(); i++)
        made[i]->next = made[i + 1];
    if (!made.empty()) {
        made.back()->next = account.head;
        (before != nullptr ? before->next : account.tail) = made.front();
    }
    for (const PlannedLine &p : plan.lines)
        if (p.action == LineAction::clear)
            p.record->cleared = 'y';
    for (const LedgerResult &r : plan.ledgers) {
        if (!r.start_set)
            continue;
        char *start = StartOf(account, SlotOf(r.ledger));
        if (start != nullptr)
            FCopyText(start, 20, FCentsText(r.start_cents).c_str());
    }
    FListChanged();
    return 0;
}
