// Reconciling a ledger against the bank's statement: the candidates, the cleared balance on the
// statement's date, the difference, and the search for the one set of records that explains it.
#include "data/RECONCILE.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/VAILDATE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The day of the records of an account without a date that can be read, as the exports date them.
constexpr int32_t kNoDates = 20000101;

// What one record does to its ledger's balance, by the balances' own function: the sum of a
// ledger that holds this record alone.
double FSignedValue(const MainStruct &record, Ledger ledger) {
    double bal[BAL_SLOTS] = {};
    FBalanceAdd(record, bal);
    return bal[FBalanceSlot(ledger)];
}

// Cents from a value in units; a value too large for cents answers false.
bool FCentsOf(double value, int64_t &cents) {
    double c = std::round(value * 100.0);
    if (!std::isfinite(c) || std::fabs(c) > 9.0e18)
        return false;
    cents = static_cast<int64_t>(c);
    return true;
}

// The sums of every subset of values[0, n), in ascending order, each with the subset as a bit
// mask: the list of the first k values' sums is merged with itself shifted by the next value,
// so that the whole is made in order without sorting.
struct SubsetSum {
    int64_t sum;
    uint64_t mask;
};

void FSubsetSums(const int64_t *values, size_t n, size_t firstBit, std::vector<SubsetSum> &sums,
                 std::vector<SubsetSum> &spare) {
    sums.assign(1, SubsetSum{0, 0});
    sums.reserve(size_t{1} << n);
    spare.reserve(size_t{1} << n);
    for (size_t i = 0; i < n; i++) {
        spare.clear();
        uint64_t bit = uint64_t{1} << (firstBit + i);
        size_t a = 0, b = 0, count = sums.size();
        while (a < count || b < count) {
            if (b == count || (a < count && sums[a].sum <= sums[b].sum + values[i]))
                spare.push_back(sums[a++]);
            else {
                spare.push_back(SubsetSum{sums[b].sum + values[i], sums[b].mask | bit});
                b++;
            }
        }
        std::swap(sums, spare);
    }
}

// How many sets of values[0, n) (up to two) sum to target, and the set when there is one; -1 when
// memory runs out for the halves' sums.
int FCountSets(const int64_t *values, size_t n, int64_t target, uint64_t &found) try {
    size_t low = n / 2;
    std::vector<SubsetSum> left, right, spare;
    FSubsetSums(values, low, 0, left, spare);
    FSubsetSums(values + low, n - low, low, right, spare);
    // The left sums upwards, the right ones downwards: each pair that meets the target is found
    // once, a run of equal sums on either side giving as many sets as the runs' product.
    uint64_t sets = 0;
    size_t i = 0;
    size_t j = right.size();
    while (i < left.size() && j > 0 && sets < 2) {
        int64_t sum = left[i].sum + right[j - 1].sum;
        if (sum < target) {
            i++;
        } else if (sum > target) {
            j--;
        } else {
            size_t i2 = i, j2 = j;
            while (i2 < left.size() && left[i2].sum == left[i].sum)
                i2++;
            while (j2 > 0 && right[j2 - 1].sum == right[j - 1].sum)
                j2--;
            sets += static_cast<uint64_t>(i2 - i) * static_cast<uint64_t>(j - j2);
            found = left[i].mask | right[j - 1].mask;
            i = i2;
            j = j2;
        }
    }
    return sets >= 2 ? 2 : static_cast<int>(sets);
} catch (const std::bad_alloc &) {
    return -1;
}

// The most a figure in cents takes: a sign, 19 digits and the point.
constexpr size_t kCentsChars = 24;

// Cents as the balances write them ("-12.30", "0.05") into text; answers the length.
size_t FCentsChars(int64_t cents, char (&text)[kCentsChars]) {
    uint64_t magnitude =
        cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char digits[kCentsChars];
    size_t n = 0;
    // The digits backwards, at least three (0.05), the point before the last two.
    do {
        if (n == 2)
            digits[n++] = '.';
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n < 4);
    size_t length = 0;
    if (cents < 0)
        text[length++] = '-';
    while (n > 0)
        text[length++] = digits[--n];
    return length;
}

// Appends the first `length` characters of text, at most `width` of them, padded with spaces to
// `width` (before them when right-aligned).
void FPutColumn(std::string &line, const char *text, size_t length, size_t width, bool right) {
    length = std::min(length, width);
    if (right)
        line.append(width - length, ' ');
    line.append(text, length);
    if (!right)
        line.append(width - length, ' ');
}

} // namespace

int32_t FReconcileDate(const char *text) {
    CalendarDate d = FCalendarDate(text);
    return d.ok ? d.year * 10000 + d.month * 100 + d.day : -1;
}

bool FReconcileCents(const char *text, int64_t &cents) {
    size_t length = std::strlen(text);
    if (length > 19 || !FAmountValidate(text))
        return false;
    const char *point = std::strchr(text, '.');
    if (point != nullptr && std::strlen(point + 1) > 2)
        return false;
    // At most 16 digits before the point: the cents, and a difference of two of them, fit in 64
    // bits.
    const char *p = text;
    if (std::strspn(p + (*p == '+' || *p == '-'), "0123456789") > 16)
        return false;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    int64_t value = 0;
    int decimals = -1;
    for (; *p != '\0'; p++) {
        if (*p == '.') {
            decimals = 0;
            continue;
        }
        value = value * 10 + (*p - '0');
        if (decimals >= 0)
            decimals++;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 2; d++)
        value *= 10;
    cents = negative ? -value : value;
    return true;
}

std::string FReconcileCentsText(int64_t cents) {
    char text[kCentsChars];
    return std::string(text, FCentsChars(cents, text));
}

bool FReconcileBegin(Reconciliation &r, MainStruct *first, Ledger ledger, const char *start) {
    r.ledger = ledger;
    FCopyField(r.start, start);
    r.date = -1;
    r.listed = 0;
    r.items.clear();
    r.counted.clear();
    try {
        // A record whose date cannot be read takes the last date read before it, of any ledger;
        // one before any date is read takes the account's earliest date, known at the end of the
        // walk (1 January 2000 when there is none), and is kept as -1 until then. So the first
        // walk reads the dates of the ledger's own records only, and only when one of them
        // cannot be read is the list walked again reading every date.
        int32_t last = -1, earliest = -1;
        for (bool everyDate = false;; everyDate = true) {
            r.items.clear();
            r.counted.clear();
            last = earliest = -1;
            bool unread = false;
            for (MainStruct *m = first; m != nullptr && m->next != nullptr; m = m->next) {
                if (!FIsKind(m->id))
                    continue;
                bool own = FKind(m->id).ledger == ledger;
                if (!own && !everyDate)
                    continue;
                int32_t d = FReconcileDate(m->date);
                if (d >= 0) {
                    earliest = earliest < 0 || d < earliest ? d : earliest;
                    last = d;
                } else {
                    d = last;
                    unread = unread || own;
                }
                if (!own)
                    continue;
                long item = -1;
                if (m->cleared != 'y') {
                    int64_t cents = 0;
                    FCentsOf(FSignedValue(*m, ledger), cents);
                    item = static_cast<long>(r.items.size());
                    r.items.push_back(ReconcileItem{m, d, cents, false, r.counted.size()});
                }
                r.counted.push_back(Reconciliation::Counted{m, d, item});
            }
            if (!unread || everyDate)
                break;
        }
        int32_t opening = earliest >= 0 ? earliest : kNoDates;
        for (Reconciliation::Counted &c : r.counted)
            c.date = c.date < 0 ? opening : c.date;
        for (ReconcileItem &item : r.items)
            item.date = item.date < 0 ? opening : item.date;
        std::stable_sort(
            r.items.begin(), r.items.end(),
            [](const ReconcileItem &a, const ReconcileItem &b) { return a.date < b.date; });
        for (size_t i = 0; i < r.items.size(); i++)
            r.counted[r.items[i].counted].item = static_cast<long>(i);
    } catch (const std::bad_alloc &) {
        r.items.clear();
        r.counted.clear();
        return false;
    }
    return true;
}

void FReconcileSetDate(Reconciliation &r, int32_t date) {
    r.date = date;
    if (date < 0) {
        r.listed = 0;
        return;
    }
    auto after =
        std::upper_bound(r.items.begin(), r.items.end(), date,
                         [](int32_t day, const ReconcileItem &item) { return day < item.date; });
    r.listed = static_cast<size_t>(after - r.items.begin());
}

bool FReconcileCleared(const Reconciliation &r, char text[20], int64_t &cents) {
    char item[BAL_SLOTS][20];
    for (char *slot : item)
        FCopyText(slot, 20, r.start);
    double bal[BAL_SLOTS];
    FBalanceStart(item, bal);
    // The ledger's own slot sums what is given to it, so the cleared and the marked records
    // alone are given, in list order, as FCalcBalance gives the cleared ones to the bank's slot.
    if (r.date >= 0)
        for (const Reconciliation::Counted &c : r.counted) {
            if (c.date > r.date)
                continue;
            if (c.item < 0 || r.items[static_cast<size_t>(c.item)].marked)
                FBalanceAdd(*c.record, bal);
        }
    FBalanceWrite(bal, item);
    FCopyText(text, 20, item[FBalanceSlot(r.ledger)]);
    if (r.date < 0 || !FBalanceShown(text))
        return false;
    return FReconcileCents(text, cents);
}

bool FReconcileDifference(const Reconciliation &r, int64_t statement, int64_t &difference) {
    char text[20];
    int64_t cleared = 0;
    if (!FReconcileCleared(r, text, cleared))
        return false;
    difference = statement - cleared;
    return true;
}

ReconcileAuto FReconcileAuto(Reconciliation &r, int64_t statement) {
    int64_t difference = 0;
    if (!FReconcileDifference(r, statement, difference))
        return ReconcileAuto::no_balance;
    if (difference == 0)
        return ReconcileAuto::already_zero;
    size_t n = std::min(r.listed, kReconcileAutoRecords);
    bool before[kReconcileAutoRecords];
    for (size_t i = 0; i < n; i++) {
        before[i] = r.items[i].marked;
        r.items[i].marked = false;
    }
    auto restore = [&] {
        for (size_t i = 0; i < n; i++)
            r.items[i].marked = before[i];
    };
    int64_t target = 0;
    if (!FReconcileDifference(r, statement, target)) {
        restore();
        return ReconcileAuto::no_balance;
    }
    int64_t values[kReconcileAutoRecords];
    for (size_t i = 0; i < n; i++)
        values[i] = r.items[i].cents;
    uint64_t set = 0;
    int sets = FCountSets(values, n, target, set);
    if (sets != 1) {
        restore();
        return sets == 0   ? ReconcileAuto::no_set
               : sets == 2 ? ReconcileAuto::several_sets
                           : ReconcileAuto::no_memory;
    }
    for (size_t i = 0; i < n; i++)
        r.items[i].marked = (set >> i) & 1;
    // The sum in cents is exact; the balance is the balances' own, which an amount of more than
    // two decimals can leave a cent away.
    if (!FReconcileDifference(r, statement, difference) || difference != 0) {
        restore();
        return ReconcileAuto::no_set;
    }
    return ReconcileAuto::marked;
}

const char *FReconcileAutoMessage(ReconcileAuto answer) {
    switch (answer) {
    case ReconcileAuto::marked: return "";
    case ReconcileAuto::already_zero: return "The difference is already zero";
    case ReconcileAuto::no_set: return "No set of records explains the difference";
    case ReconcileAuto::several_sets:
        return "More than one set explains the difference; mark them yourself";
    case ReconcileAuto::no_balance: return "The cleared balance cannot be shown";
    case ReconcileAuto::no_memory: return "There is not memory enough to look for the set";
    }
    return "";
}

long FReconcileFinish(Reconciliation &r) {
    long stored = 0;
    for (size_t i = 0; i < r.listed; i++)
        if (r.items[i].marked) {
            r.items[i].record->cleared = 'y';
            stored++;
        }
    return stored;
}

std::string FReconcileLine(const ReconcileItem &item) {
    const MainStruct &m = *item.record;
    const KindFacts &kind = FKind(m.id);
    std::string line;
    line.reserve(64);
    line += item.marked ? "[x] " : "[ ] ";
    FPutColumn(line, m.date, strnlen(m.date, sizeof m.date), 8, false);
    line += "  ";
    FPutColumn(line, m.number, strnlen(m.number, sizeof m.number), 7, false);
    line += "  ";
    // As the registers write it: "MACHINE @Main Street".
    size_t at = line.size();
    line += kind.registerText;
    if (kind.registerPayee)
        line.append(m.order, strnlen(m.order, sizeof m.order));
    size_t payee = line.size() - at;
    if (payee > 24)
        line.resize(at + 24);
    else
        line.append(24 - payee, ' ');
    line += ' ';
    char amount[kCentsChars];
    FPutColumn(line, amount, FCentsChars(item.cents, amount), 11, true);
    return line;
}
