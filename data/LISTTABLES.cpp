// The two tables kept beside the list: every kind's largest number, and every ledger's records in
// list order.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "data/DEFAULT.h"
#include "data/INIT.h"

namespace {

// The place of a kind's ledger (checking, savings, credit card, cash: 0-3), or -1 for a record of
// none.
int LedgerOf(short id) {
    return FIsKind(id) ? FLedgerIndex(FKind(id).ledger) : -1;
}

// The value FNumberValue32 gives a number, read here for a text of digits alone (every number a
// form proposes), which is what nearly every record holds.
int32_t NumberValue(const char *text) {
    uint32_t value = 0;
    int i = 0;
    // Stopping at nine digits keeps the sum at 999999999 or below, which an int32_t holds; a tenth
    // digit could overflow it.
    for (; i < 9 && text[i] >= '0' && text[i] <= '9'; i++)
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    // "1024" stops at its terminator and gives 1024 here. A text with no leading digit, or with
    // ten digits or more, goes to FNumberValue32.
    if (i > 0 && !(text[i] >= '0' && text[i] <= '9'))
        return static_cast<int32_t>(value);
    return FNumberValue32(text);
}

struct Tables {
    // The list each table is of; null when it is of none.
    MainStruct *numbers_of = nullptr;
    // A list is known by the address of its first node alone, so a change behind the same first
    // node goes unnoticed until FListChanged or FNumbersChanged sets these to null.
    MainStruct *ledgers_of = nullptr;
    // Indexed by kind id. It starts at 0 and only rises, so a kind without records, or with
    // negative numbers alone, has 0.
    int64_t largest[kKindCount + 1] = {};
    RecordTable ledgers[kLedgerCount];
};
Tables g_tables;

// The records of the list from `first`, the pending record left out.
template <typename F> void EachRecord(MainStruct *first, F f) {
    for (MainStruct *node = first; node != nullptr && node->next != nullptr; node = node->next)
        f(node);
}

void MakeNumbers(MainStruct *first) {
    // The maximum below can only raise a value, so what an earlier list or an older number left
    // must go first.
    std::fill(std::begin(g_tables.largest), std::end(g_tables.largest), 0);
    EachRecord(first, [](MainStruct *r) {
        if (FIsKind(r->id))
            g_tables.largest[r->id] =
                std::max<int64_t>(g_tables.largest[r->id], NumberValue(r->number));
    });
    g_tables.numbers_of = first;
}

void MakeLedgers(MainStruct *first) {
    ListTables tables;
    EachRecord(first, [&](MainStruct *r) { tables.Place(r); });
    // Passing the same list twice keeps the largest numbers if they are already this list's, and
    // otherwise marks them as belonging to none.
    tables.InstallOrder(first, first);
}

// The index-th record of a ledger by a walk, when there is no memory for the table.
MainStruct *WalkTo(MainStruct *first, uint32_t index, int ledger) {
    // Counts matching records only: for checking, savings, checking, index 1 reaches the third
    // node. 64 bits hold every uint32_t index beside the -1.
    int64_t counter = -1;
    for (MainStruct *node = first; node != nullptr && node->next != nullptr; node = node->next) {
        if (LedgerOf(node->id) == ledger && ++counter == index)
            return node;
    }
    return nullptr;
}

MainStruct *LedgerRecord(MainStruct *first, uint32_t index, int ledger) {
    if (g_tables.ledgers_of != first)
        MakeLedgers(first);
    // Still unequal after MakeLedgers means that memory ran out, so this lookup walks the list
    // instead.
    if (g_tables.ledgers_of != first)
        return WalkTo(first, index, ledger);
    const RecordTable &records = g_tables.ledgers[ledger];
    return index < records.size() ? records[index] : nullptr;
}

size_t PageBytes(size_t bytes) {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4096 bytes, 5000 gives 9095 / 4096 = 2 pages, 8192
    // bytes. Mapping and unmapping both use it, so their lengths agree.
    return (bytes + page - 1) / page * page;
}

} // namespace

void *FMapPages(size_t bytes) {
    void *p = mmap(nullptr, PageBytes(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void FUnmapPages(void *start, size_t bytes) {
    if (start != nullptr)
        munmap(start, PageBytes(bytes));
}

void ListTables::Place(MainStruct *record) {
    int ledger = LedgerOf(record->id);
    if (ledger < 0 || failed_)
        return;
    try {
        ledgers_[ledger].push_back(record);
    } catch (const std::bad_alloc &) {
        failed_ = true;
        // One missing record would shift every later index, so all four tables are given up.
        // Swapping with an empty table returns the pages, which clear() would keep.
        for (RecordTable &records : ledgers_)
            RecordTable().swap(records);
    }
}

void ListTables::Add(MainStruct *record) {
    if (FIsKind(record->id))
        largest_[record->id] = std::max<int64_t>(largest_[record->id], NumberValue(record->number));
    Place(record);
}

void ListTables::Append(ListTables &later) {
    // The numbers are merged whether or not the ledgers' tables failed, since they need no memory.
    for (int id = 0; id <= kKindCount; id++)
        largest_[id] = std::max(largest_[id], later.largest_[id]);
    failed_ = failed_ || later.failed_;
    for (int i = 0; i < kLedgerCount; i++) {
        if (!failed_) {
            try {
                ledgers_[i].insert(ledgers_[i].end(), later.ledgers_[i].begin(),
                                   later.ledgers_[i].end());
            } catch (const std::bad_alloc &) {
                failed_ = true;
            }
        }
        // Emptied ledger by ledger, so the copied pages are returned before the next ledger asks
        // for more.
        RecordTable().swap(later.ledgers_[i]);
    }
    if (failed_) {
        for (RecordTable &records : ledgers_)
            RecordTable().swap(records);
    }
}

void ListTables::Moved(const MainStruct *from, MainStruct *to) {
    // The kind is read from `to`, because `from` may already be freed (Join in data/LOAD.cpp does
    // so); `from` serves only as an address to compare.
    int ledger = LedgerOf(to->id);
    if (ledger < 0)
        return;
    for (MainStruct *&record : ledgers_[ledger]) {
        if (record == from) {
            record = to;
            return;
        }
    }
}

void ListTables::TakeLedgers(MainStruct *first) {
    // The swap leaves the former tables in this object, which frees them when it is destroyed.
    for (int i = 0; i < kLedgerCount; i++)
        g_tables.ledgers[i].swap(ledgers_[i]);
    g_tables.ledgers_of = failed_ ? nullptr : first;
}

void ListTables::Install(MainStruct *first) {
    TakeLedgers(first);
    std::copy(std::begin(largest_), std::end(largest_), g_tables.largest);
    g_tables.numbers_of = first;
}

void ListTables::InstallOrder(MainStruct *before, MainStruct *first) {
    TakeLedgers(first);
    // Sorting changes no number, so a table made for `before` is only renamed to the new first
    // node; one made for another list is dropped.
    g_tables.numbers_of = g_tables.numbers_of == before ? first : nullptr;
}

void FRecordStored(MainStruct *record) {
    FNumberStored(record->id, record->number);
    int ledger = LedgerOf(record->id);
    // Without a table there is nothing to extend: the next lookup's walk picks the record up once
    // it has a successor.
    if (g_tables.ledgers_of == nullptr || ledger < 0)
        return;
    try {
        g_tables.ledgers[ledger].push_back(record);
    } catch (const std::bad_alloc &) {
        // The table now lacks this record, so it is disowned and the next lookup makes it again.
        g_tables.ledgers_of = nullptr;
    }
}

void FEntryStored(MainStruct *record) {
    if (record->next == nullptr)
        FRecordStored(record);
    else
        FNumbersChanged();
}

void FNumberStored(short id, const char *number) {
    if (g_tables.numbers_of != nullptr && FIsKind(id))
        g_tables.largest[id] = std::max<int64_t>(g_tables.largest[id], NumberValue(number));
}

void FNumbersChanged() {
    // A maximum cannot be lowered in place: when 9 of 7 and 9 becomes 3, only a new walk finds 7.
    g_tables.numbers_of = nullptr;
}

void FListChanged() {
    g_tables.numbers_of = nullptr;
    g_tables.ledgers_of = nullptr;
    // A cleared account leaves no table of its records behind.
    for (RecordTable &records : g_tables.ledgers)
        RecordTable().swap(records);
}

char *FNextNumber(MainStruct *first, char *number, short id) {
    // An id outside 1 to kKindCount must not index the table of largest numbers.
    if (!FIsKind(id))
        return FCurrentNumber(first, number, id);
    if (g_tables.numbers_of != first)
        MakeNumbers(first);
    return FNumberAfter(g_tables.largest[id], id, number);
}

MainStruct *const *FKeptLedgerRecords(const MainStruct *first, Ledger ledger, size_t &count) {
    count = 0;
    int index = FLedgerIndex(ledger);
    // Ledger::unknown and Ledger::bank give -2 and -1, which the range test turns away.
    if (first == nullptr || g_tables.ledgers_of != first || index < 0 || index >= kLedgerCount)
        return nullptr;
    const RecordTable &records = g_tables.ledgers[index];
    count = records.size();
    // The pointer holds only until the table changes: a stored record may move the array, and
    // FListChanged frees it.
    return records.data();
}

MainStruct *FGetCheckingPos(MainStruct *first, uint32_t index) {
    return LedgerRecord(first, index, FLedgerIndex(Ledger::checking));
}

MainStruct *FGetSavingsPos(MainStruct *first, uint32_t index) {
    return LedgerRecord(first, index, FLedgerIndex(Ledger::savings));
}

MainStruct *FGetCreditCardPos(MainStruct *first, uint32_t index) {
    return LedgerRecord(first, index, FLedgerIndex(Ledger::card));
}

MainStruct *FGetMoneyPos(MainStruct *first, uint32_t index) {
    return LedgerRecord(first, index, FLedgerIndex(Ledger::cash));
}
