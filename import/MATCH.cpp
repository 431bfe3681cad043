// Applying a statement to the account. The records are sorted once by ledger and amount (their
// bucket), date and check number, the bank lines by bucket; the two are walked side by side, and
// within a bucket each bank line takes at most one record, a taken record being skipped from
// then on. The plan is applied only when every record it adds has been allocated.
#include "import/MATCH.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "data/DEFAULT.h"
#include "import/RECORD.h"

namespace {

// A ledger's slot is its place in the ledgers' order (kAllLedgers); -1 for none of the four.
constexpr int kLedgers = kLedgerCount;

int SlotOf(Ledger ledger) {
    int slot = FLedgerIndex(ledger);
    return slot >= 0 && slot < kLedgers ? slot : -1;
}

char *StartOf(const ImportAccount &a, int slot) { return a.starts.text[slot]; }

// A record's date: month/day/year, the year of two digits taken in the century that puts it
// nearest to `reference`. False when it is no date.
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

// A check number as a number, so that 000319 is 319: 0 for none, the number plus one for
// digits, kOddNumber for one that no record's number can be (too long, or not digits).
constexpr uint64_t kOddNumber = UINT64_MAX;
uint64_t NumberCode(const char *text, size_t length) {
    if (length == 0)
        return 0;
    uint64_t value = 0;
    int digits = 0;
    for (size_t i = 0; i < length; i++) {
        if (text[i] < '0' || text[i] > '9')
            return kOddNumber;
        if (digits == 0 && text[i] == '0')
            continue;
        if (++digits > 18)
            return kOddNumber;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    return value + 1;
}

uint64_t NumberCode(const std::string &text) {
    return NumberCode(text.data(), text.size());
}

// A ledger and a signed amount in one number: a line can match only records of its bucket.
// Amounts have at most seventeen digits, so that the product never overflows.
int64_t Bucket(int slot, int64_t cents) {
    return cents * kLedgers + slot;
}

// A record in a sorted list: its bucket, its check number (0 in the lists not by number), its
// day and its place among the records; the links that skip the records taken (see Sorted); and
// the same record's place in the other list of its mark, with kTwinNumbered set when that is the
// list of checks.
struct Entry {
    int64_t bucket;
    uint64_t number;
    int32_t day;
    uint32_t seq;
    uint32_t next = 0, prev_after = 0;
    uint32_t twin = 0;
    bool operator<(const Entry &o) const {
        if (bucket != o.bucket)
            return bucket < o.bucket;
        if (number != o.number)
            return number < o.number;
        if (day != o.day)
            return day < o.day;
        return seq < o.seq;
    }
};
constexpr uint32_t kTwinNumbered = 0x80000000U;

// Which of two records comes first by date, and of one date by their place in the list.
bool Before(const Entry &a, const Entry &b) {
    return a.day != b.day ? a.day < b.day : a.seq < b.seq;
}

// Records sorted by their key, the ones taken skipped: from place i, `next` leads to the nearest
// entry not taken at or after it (the end, the place after the last entry, being never taken),
// and `prev` of place i + 1 to place j + 1 of the nearest one j not taken at or before i (place
// 0 standing for none); both halve their paths as they are followed, so that no search walks
// over the same taken records again and again. Each entry keeps its own links, read with it.
struct Sorted {
    std::vector<Entry> entries;
    size_t bucket_end = 0; // the walk: where the current bucket's entries end

    void Sort() {
        std::sort(entries.begin(), entries.end());
        Ready();
    }
    // The entries in order already, none taken.
    void Ready() {
        for (uint32_t i = 0; i < entries.size(); i++) {
            entries[i].next = i;
            entries[i].prev_after = i + 1;
        }
    }
    uint32_t Next(uint32_t i) const { return i < entries.size() ? entries[i].next : i; }
    uint32_t Prev(uint32_t j) const { return j == 0 ? 0 : entries[j - 1].prev_after; }
    // The first entry not taken at or after place i; the end when there is none.
    uint32_t After(uint32_t i) {
        while (Next(i) != i) {
            entries[i].next = Next(Next(i));
            i = entries[i].next;
        }
        return i;
    }
    // The last entry not taken before place i; -1 when there is none.
    long BeforePlace(uint32_t i) {
        while (Prev(i) != i) {
            entries[i - 1].prev_after = Prev(Prev(i));
            i = entries[i - 1].prev_after;
        }
        return static_cast<long>(i) - 1;
    }
    void Take(uint32_t i) {
        entries[i].next = i + 1;
        entries[i].prev_after = i;
    }
};

// The entries of one bucket in a sorted list, a range of it.
struct Range {
    uint32_t begin = 0, end = 0;

    uint32_t LowerBound(const Sorted &list, uint64_t number, long day) const {
        Entry key{0, number, static_cast<int32_t>(day), 0};
        auto less = [](const Entry &a, const Entry &b) {
            return a.number != b.number ? a.number < b.number
                                        : (a.day != b.day ? a.day < b.day : a.seq < b.seq);
        };
        const Entry *first = list.entries.data();
        return static_cast<uint32_t>(std::lower_bound(first + begin, first + end, key, less) -
                                     first);
    }
    // The first record not taken of the number dated from `day` to `last`.
    const Entry *First(Sorted &list, uint64_t number, long day, long last) const {
        uint32_t i = list.After(LowerBound(list, number, day));
        if (i >= end)
            return nullptr;
        const Entry &e = list.entries[i];
        return e.number == number && e.day <= last ? &e : nullptr;
    }
    // The last record not taken of the number dated before `day` and from `first` on.
    const Entry *Last(Sorted &list, uint64_t number, long day, long first) const {
        long i = list.BeforePlace(LowerBound(list, number, day));
        if (i < static_cast<long>(begin))
            return nullptr;
        const Entry &e = list.entries[static_cast<size_t>(i)];
        return e.number == number && e.day >= first ? &e : nullptr;
    }
};

const Entry *Earlier(const Entry *a, const Entry *b) {
    if (a == nullptr || b == nullptr)
        return a != nullptr ? a : b;
    return Before(*a, *b) ? a : b;
}
const Entry *Later(const Entry *a, const Entry *b) {
    if (a == nullptr || b == nullptr)
        return a != nullptr ? a : b;
    return Before(*a, *b) ? b : a;
}

// The records of one mark (cleared, or not) in three lists: all of them by bucket and date,
// those without a check number alike, and the checks by bucket, number and date.
struct Marked {
    Sorted all, unnumbered, numbered;
    // One bucket's ranges of the three.
    struct Ranges {
        Range all, unnumbered, numbered;
    };

    // The first record of the bucket dated from `day` to `last` whose check number agrees with
    // the number (when both have one), by date and then by place.
    const Entry *FirstAgreeing(const Ranges &in, uint64_t number, long day, long last) {
        if (number == 0)
            return in.all.First(all, 0, day, last);
        return Earlier(in.unnumbered.First(unnumbered, 0, day, last),
                       in.numbered.First(numbered, number, day, last));
    }
    // The last one dated before `day` and from `first` on.
    const Entry *LastAgreeing(const Ranges &in, uint64_t number, long day, long first) {
        if (number == 0)
            return in.all.Last(all, 0, day, first);
        return Later(in.unnumbered.Last(unnumbered, 0, day, first),
                     in.numbered.Last(numbered, number, day, first));
    }

    // The ranges of a bucket, walking the buckets upwards.
    Ranges Walk(int64_t bucket) {
        Ranges r;
        Range *ranges[3] = {&r.all, &r.unnumbered, &r.numbered};
        Sorted *lists[3] = {&all, &unnumbered, &numbered};
        for (int i = 0; i < 3; i++) {
            Sorted &s = *lists[i];
            size_t at = s.bucket_end;
            while (at < s.entries.size() && s.entries[at].bucket < bucket)
                at++;
            size_t end = at;
            while (end < s.entries.size() && s.entries[end].bucket == bucket)
                end++;
            s.bucket_end = end;
            *ranges[i] = Range{static_cast<uint32_t>(at), static_cast<uint32_t>(end)};
        }
        return r;
    }
};

// The days a statement covers: its period and its lines' days.
struct Span {
    int32_t first, last;
};

// The records of one bucket, of both marks.
struct Bucketed {
    int64_t bucket;
    Marked::Ranges cleared, uncleared;
};

struct Planner {
    const ImportAccount &account;
    const ImportOptions &options;
    ImportPlan plan;
    std::vector<MainStruct *> records; // by seq
    std::vector<bool> numbered;        // by seq: a check known by its number
    Marked cleared, uncleared;
    std::vector<Bucketed> buckets; // ascending
    // Where a bucket is in `buckets` (plus one; 0 for a free place) with the high half of its
    // hash beside it, at its hash: small enough to stay at hand for the many lines that match
    // no record.
    std::vector<uint64_t> table;
    int64_t bank[kLedgers] = {}; // the cleared sums of the records, without the start
    int64_t whole[kLedgers] = {};
    int reference_year = 2000;
    long window = 0;

    Planner(const ImportAccount &a, const ImportOptions &o)
        : account(a), options(o), window(std::max(0, o.window_days)) {}

    // Indexes the records of the ledgers the statements are of (`used`), and sums them.
    // The records of each ledger come from the table of them kept beside the list: the other
    // ledgers' records are not looked at, and no record waits for the one before it to be read.
    void Index(const bool used[kLedgers]) {
        using Lookup = MainStruct *(*)(MainStruct *, uint32_t);
        const Lookup kRecordsOf[kLedgers] = {FGetCheckingPos, FGetSavingsPos, FGetCreditCardPos,
                                             FGetMoneyPos};
        std::vector<MainStruct *> of[kLedgers];
        size_t count = 0;
        for (int slot = 0; slot < kLedgers; slot++) {
            for (uint32_t i = 0; used[slot]; i++) {
                MainStruct *r = kRecordsOf[slot](account.tail, i);
                if (r == nullptr)
                    break;
                of[slot].push_back(r);
            }
            count += of[slot].size();
        }
        records.reserve(count);
        for (Marked *m : {&cleared, &uncleared})
            m->all.entries.reserve(count);
        for (int slot = 0; slot < kLedgers; slot++)
            for (size_t k = 0; k < of[slot].size(); k++) {
                // The fields of a record some records ahead are asked for while this one is read.
                constexpr size_t kAhead = 8;
                if (k + kAhead < of[slot].size()) {
                    const MainStruct *ahead = of[slot][k + kAhead];
                    __builtin_prefetch(ahead->date);
                    __builtin_prefetch(ahead->amount);
                    __builtin_prefetch(&ahead->id);
                }
                Add(of[slot][k], slot);
            }
        Sort();
    }

    // Sums a record of the ledger and puts it in the lists of its mark.
    void Add(MainStruct *r, int slot) {
        int64_t cents = 0;
        if (!FParseCents(r->amount, '.', cents))
            return;
        if (FKindIsDebit(r->id))
            cents = -cents;
        whole[slot] += cents;
        if (r->cleared == 'y')
            bank[slot] += cents;
        long day = 0;
        if (!RecordDay(r->date, reference_year, day))
            return;
        // A check is known by its number when it is digits.
        uint64_t number = r->id == KIND_CHECK ? NumberCode(r->number, std::strlen(r->number)) : 0;
        if (number == kOddNumber)
            number = 0;
        auto seq = static_cast<uint32_t>(records.size());
        records.push_back(r);
        numbered.push_back(number != 0);
        Marked &m = r->cleared == 'y' ? cleared : uncleared;
        int64_t bucket = Bucket(slot, cents);
        m.all.entries.push_back({bucket, 0, static_cast<int32_t>(day), seq});
        if (number != 0)
            m.numbered.entries.push_back({bucket, number, static_cast<int32_t>(day), seq});
    }

    // Sorts the lists and finds each bucket's ranges in them.
    void Sort() {
        for (Marked *m : {&cleared, &uncleared}) {
            m->all.Sort();
            m->numbered.Sort();
            // Those without a number are in the order of all of them.
            std::vector<uint32_t> place(records.size());
            for (Entry &e : m->all.entries) {
                if (numbered[e.seq])
                    continue;
                e.twin = static_cast<uint32_t>(m->unnumbered.entries.size());
                m->unnumbered.entries.push_back(e);
            }
            m->unnumbered.Ready();
            for (uint32_t i = 0; i < m->numbered.entries.size(); i++)
                place[m->numbered.entries[i].seq] = i | kTwinNumbered;
            for (uint32_t i = 0; i < m->all.entries.size(); i++) {
                Entry &e = m->all.entries[i];
                if (numbered[e.seq]) {
                    e.twin = place[e.seq];
                    m->numbered.entries[e.twin & ~kTwinNumbered].twin = i;
                } else {
                    m->unnumbered.entries[e.twin].twin = i;
                }
            }
        }
        // Every bucket, with its ranges of both marks, found by a table of its own.
        const std::vector<Entry> &c = cleared.all.entries, &u = uncleared.all.entries;
        for (size_t i = 0, j = 0; i < c.size() || j < u.size();) {
            int64_t bucket = j == u.size() || (i < c.size() && c[i].bucket < u[j].bucket)
                                 ? c[i].bucket
                                 : u[j].bucket;
            buckets.push_back({bucket, cleared.Walk(bucket), uncleared.Walk(bucket)});
            while (i < c.size() && c[i].bucket == bucket)
                i++;
            while (j < u.size() && u[j].bucket == bucket)
                j++;
        }
        size_t capacity = 16;
        while (capacity < 2 * buckets.size())
            capacity *= 2;
        table.assign(capacity, 0);
        for (size_t b = 0; b < buckets.size(); b++) {
            uint64_t hash = Hash(buckets[b].bucket);
            size_t at = hash & (capacity - 1);
            while (table[at] != 0)
                at = (at + 1) & (capacity - 1);
            table[at] = (hash & 0xFFFFFFFF00000000ULL) | (b + 1);
        }
    }

    static uint64_t Hash(int64_t bucket) {
        uint64_t x = static_cast<uint64_t>(bucket) + 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    // The bucket's ranges, or null when no record is of it.
    const Bucketed *Find(int64_t bucket) const {
        uint64_t hash = Hash(bucket);
        for (size_t at = hash & (table.size() - 1);; at = (at + 1) & (table.size() - 1)) {
            uint64_t place = table[at];
            if (place == 0)
                return nullptr;
            size_t b = (place & 0xFFFFFFFFULL) - 1;
            if ((place ^ hash) >> 32 == 0 && buckets[b].bucket == bucket)
                return &buckets[b];
        }
    }

    // Takes the record of an entry of one of the mark's lists out of the two lists it is in.
    static void Take(Marked &m, const Entry &e) {
        for (Sorted *list : {&m.all, &m.unnumbered, &m.numbered}) {
            const Entry *first = list->entries.data();
            if (std::less<const Entry *>()(&e, first) ||
                !std::less<const Entry *>()(&e, first + list->entries.size()))
                continue;
            list->Take(static_cast<uint32_t>(&e - first));
            if (list == &m.all)
                (e.twin & kTwinNumbered ? m.numbered : m.unnumbered).Take(e.twin & ~kTwinNumbered);
            else
                m.all.Take(e.twin);
            return;
        }
    }

    // A line as the matching takes it, read from its bank line once: its bucket, its check
    // number's code, its day, its statement; then its bucket's records (null when it has none,
    // or once it is matched).
    struct Line {
        int64_t bucket;
        uint64_t number;
        int32_t day;
        uint32_t statement;
        const Bucketed *in = nullptr;
        Span span{};
    };

    // A line that is in the account already: a cleared record of its day whose check number
    // agrees; or, for a check, a cleared check of its number within the window (one the bank
    // posted days after it was written, which an earlier import cleared).
    const Entry *FindAlready(const Line &l) {
        const Marked::Ranges &in = l.in->cleared;
        const Entry *e = cleared.FirstAgreeing(in, l.number, l.day, l.day);
        if (e == nullptr && l.number != 0)
            e = in.numbered.First(cleared.numbered, l.number, l.day - window, l.day + window);
        if (e != nullptr)
            Take(cleared, *e);
        return e;
    }

    // The nearest record of the mark within the window (and from `first` to `last`) whose
    // check number agrees, the earlier of two as near; taken.
    static const Entry *TakeNearest(Marked &m, const Marked::Ranges &in, const Line &l, long first,
                                    long last) {
        const Entry *after = m.FirstAgreeing(in, l.number, l.day, last);
        const Entry *before = m.LastAgreeing(in, l.number, l.day, first);
        const Entry *best =
            before != nullptr && (after == nullptr || l.day - before->day <= after->day - l.day)
                ? before
                : after;
        if (best != nullptr)
            Take(m, *best);
        return best;
    }

    // A line found again that cleared a record of another day when it was first imported: the
    // nearest cleared record within the window that lies within the line's statement. The
    // account keeps no bank date, so that a record the bank posted on another day is known only
    // this way; a record dated before the statement is never taken, so that a statement that
    // follows another does not lose its line of the amount of one just before it.
    const Entry *FindClearedBefore(const Line &l) {
        return TakeNearest(cleared, l.in->cleared, l, std::max<long>(l.day - window, l.span.first),
                           std::min<long>(l.day + window, l.span.last));
    }

    // A line that clears a record: the nearest uncleared one within the window whose check
    // number agrees, the earlier of two as near.
    const Entry *FindToClear(const Line &l) {
        return TakeNearest(uncleared, l.in->uncleared, l, l.day - window, l.day + window);
    }

    // Matches every line (`spans` its statement's), in the file's order: first each line finds
    // itself among the cleared records of its day (or a check by its number); then, those with
    // a check number first (a line without one must not take the check that a later line
    // names), each line finds itself among the cleared records of its statement within the
    // window; then, in the same order, it clears a record.
    void Match(std::vector<PlannedLine> &lines, std::vector<Line> &matching,
               const std::vector<Span> &spans) {
        for (size_t i = 0; i < lines.size(); i++) {
            PlannedLine &p = lines[i];
            Line &m = matching[i];
            m.span = spans[m.statement];
            if ((m.in = Find(m.bucket)) == nullptr)
                continue;
            if (const Entry *e = FindAlready(m)) {
                p.action = LineAction::already;
                p.record = records[e->seq];
                m.in = nullptr;
            }
        }
        for (bool clearing : {false, true})
            for (bool numbered : {true, false})
                for (size_t i = 0; i < lines.size(); i++) {
                    Line &m = matching[i];
                    if (m.in == nullptr || (m.number != 0) != numbered)
                        continue;
                    const Entry *e = clearing ? FindToClear(m) : FindClearedBefore(m);
                    if (e == nullptr)
                        continue;
                    lines[i].action = clearing ? LineAction::clear : LineAction::already;
                    lines[i].record = records[e->seq];
                    m.in = nullptr;
                }
    }
};

// The days of a statement: from the first of its period and its lines (`lines`) to the last of
// them.
Span WithPeriod(const Statement &s, Span lines) {
    const CalendarDate &a = s.first_day, &b = s.last_day;
    if (!s.has_period || !FIsCalendarDate(a.year, a.month, a.day) ||
        !FIsCalendarDate(b.year, b.month, b.day))
        return lines;
    auto first = static_cast<int32_t>(FDayNumber(a)), last = static_cast<int32_t>(FDayNumber(b));
    return {std::min({lines.first, first, last}), std::max({lines.last, first, last})};
}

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
    std::string text = "line " + std::to_string(p.line->line) + " " + FIsoDate(p.line->date) + " " +
                       FCentsText(p.line->cents);
    if (!p.line->payee.empty())
        text += " " + p.line->payee;
    text += ": " + p.What();
    if (p.action == LineAction::add)
        text += std::string(" ") + FKindName(p.kind) + " " + FRecordNumber(*p.line, p.kind);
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
                   std::string("the file holds two ") + FLedgerName(kAllLedgers[slot]) +
                       " accounts (" + ids[slot] + ", " + s.account_id +
                       "): choose one by its account id");
            plan.choose_account = true;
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
    // The bank lines are read once for what the matching takes of them: they are many and large.
    size_t count = 0;
    for (const auto &[s, slot] : chosen)
        count += s->lines.size();
    plan.lines.reserve(count);
    std::vector<Planner::Line> matching;
    matching.reserve(count);
    std::vector<Span> spans;
    int latest = 0;
    for (const auto &[s, slot] : chosen) {
        Span span{INT32_MAX, INT32_MIN};
        auto statement = static_cast<uint32_t>(spans.size());
        for (const BankLine &l : s->lines) {
            PlannedLine p;
            p.line = &l;
            p.ledger = kAllLedgers[slot];
            p.kind = FKindOfLine(p.ledger, l);
            plan.lines.push_back(p);
            auto day = static_cast<int32_t>(FDayNumber(l.date));
            matching.push_back({Bucket(slot, l.cents), NumberCode(l.check_number), day, statement});
            span = {std::min(span.first, day), std::max(span.last, day)};
            latest = std::max(latest, l.date.year);
        }
        spans.push_back(WithPeriod(*s, span));
    }
    planner.reference_year = latest > 0 ? latest : 2000;
    planner.Index(used);
    planner.Match(plan.lines, matching, spans);
    int64_t added_bank[kLedgers] = {}, added_new[kLedgers] = {};
    for (PlannedLine &p : plan.lines) {
        int slot = SlotOf(p.ledger);
        if (p.action == LineAction::already) {
            plan.already++;
            continue;
        }
        added_bank[slot] += p.line->cents;
        if (p.action == LineAction::clear) {
            plan.cleared++;
            continue;
        }
        added_new[slot] += p.line->cents;
        std::string error;
        if (!FCheckRecord(*p.line, p.kind, plan.replaced, error)) {
            Refuse(plan, p.line->line, error);
            return std::move(plan);
        }
        plan.added++;
    }
    // The balances: the statement's closing balance beside the bank's balance after the import.
    for (int slot = 0; slot < kLedgers; slot++) {
        if (!used[slot])
            continue;
        LedgerResult r;
        r.ledger = kAllLedgers[slot];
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

std::string PlannedLine::What() const {
    switch (action) {
    case LineAction::add: return "new";
    case LineAction::already: return "already in the account";
    case LineAction::clear: break;
    }
    return std::string("clears ") + FKindName(record->id) +
           (record->number[0] != '\0' ? std::string(" ") + record->number
                                      : std::string(" of ") + record->date);
}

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
    // Each record made, with its day.
    std::vector<std::pair<long, MainStruct *>> made;
    auto fail = [&](int error) {
        for (auto &[day, r] : made) {
            FFreeRecordParts(r);
            FFreeMainStruct(r);
        }
        errno = error;
        return -1;
    };
    try {
        made.reserve(static_cast<size_t>(plan.added));
    } catch (const std::bad_alloc &) {
        return fail(ENOMEM);
    }
    long replaced = 0;
    for (const PlannedLine &p : plan.lines) {
        if (p.action != LineAction::add)
            continue;
        MainStruct *r = FInitMainStruct();
        if (r == nullptr)
            return fail(ENOMEM);
        made.emplace_back(FDayNumber(p.line->date), r);
        std::string error;
        if (!FMakeRecord(*p.line, p.kind, account.types, account.types_length, *r, replaced, error))
            return fail(EINVAL); // not the plan of this line
        // A deposit always has its breakdown, as one read from the file does.
        if (FKindHasDeposit(r->id) && (r->deposit = FInitCDepositStruct()) == nullptr)
            return fail(ENOMEM);
    }
    // Nothing can fail from here on. The records go after the account's, as entries do, in the
    // order of their days (of one day, in the file's order), whichever way the bank listed them.
    std::stable_sort(made.begin(), made.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    MainStruct *before = nullptr;
    for (MainStruct *r = account.tail; r != nullptr && r != account.head; r = r->next)
        before = r;
    for (size_t i = 0; i + 1 < made.size(); i++)
        made[i].second->next = made[i + 1].second;
    if (!made.empty()) {
        made.back().second->next = account.head;
        (before != nullptr ? before->next : account.tail) = made.front().second;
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
