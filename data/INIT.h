// The account's records, the one list that holds them, and the table of transaction type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "data/KINDS.h"

// The type table's size: kTypeRows names, each in kTypeNameSize characters with its terminator
// (a record's type is one of them).
constexpr int kTypeRows = 30;
constexpr size_t kTypeNameSize = 30;

struct DetailStruct {
    char name[50];
    char address1[50];
    char address2[50];
    char address3[50];
    char memo[50]; // not used by any form and not stored in the account file
    char phone[50];
    char comment[256];
};

struct CDepositStruct {
    char cash[10];
    char checks[6][10];
    char amounts[6][10];
    DetailStruct *details[6];
};

struct MainStruct {
    char number[15];
    char date[10];
    char order[50];
    char amount[10];
    char type[kTypeNameSize];
    char cleared; // 'y' or 'n'
    char tax;     // 'y' or 'n'
    char radio[3];
    char memo[256];
    char percent[15];
    char percent2[15];
    short id; // transaction kind, 1 to kKindCount; 0 in a blank record
    CDepositStruct *deposit;
    DetailStruct *detail;
    MainStruct *next;
};

static_assert(sizeof(short) == 2, "kind codes are 16-bit");

// The list: `tail` is the first node, `head` the pending record at its end, `temp` keeps `head`
// while a register edits an older record in place.
extern MainStruct *head;
extern MainStruct *tail;
extern MainStruct *temp;

// The type table: rows in use are contiguous from row 0, the row after them is empty.
extern char g_types[kTypeRows][kTypeNameSize];
extern short g_types_length;

MainStruct *FInitMainStruct();
DetailStruct *FInitDetailStruct();
CDepositStruct *FInitCDepositStruct();
// The blank values of a new breakdown, given to one that exists (its details are not freed).
void FBlankCDepositStruct(CDepositStruct &deposit);

// The same blank records, cut from blocks of memory that hold many records each, for a large
// account read from its file: a block goes back to the system as a whole once every record cut
// from it is freed. Null when no block can be had. Records of both kinds are freed alike, by
// FClearAllStruct, FFreeRecordParts and FFreeMainStruct, never by delete.
MainStruct *FBlockMainStruct();
DetailStruct *FBlockDetailStruct();
CDepositStruct *FBlockCDepositStruct();
// Whether a record was cut from a block; how many blocks are held.
bool FIsBlockRecord(const void *record);
size_t FBlockCount();
// Several threads cut records from blocks (and free some) from FBeginSharedBlocks to
// FEndSharedBlocks, which the thread that starts and ends them calls: the table of blocks is
// then shared under a lock, with room made in it for `count` more blocks, so that none of them
// needs the heap for it.
void FBeginSharedBlocks(size_t count);
void FEndSharedBlocks();

// Frees every record before the pending record, which stays.
void FClearAllStruct(MainStruct *first);
// Frees what a record owns (its breakdown with the breakdown's details, and its detail) and
// sets both pointers to null; the record itself stays.
void FFreeRecordParts(MainStruct *record);
// Frees one record itself (not what it owns), from a block or from the heap.
void FFreeMainStruct(MainStruct *record);

// The index-th record (from 0) of a ledger in list order, or null; the pending record is never
// one. Answered from a table of each ledger's records kept beside the list (below), made by one
// walk of the list from `first` when there is none for that list.
MainStruct *FGetCheckingPos(MainStruct *first, uint32_t index);
MainStruct *FGetSavingsPos(MainStruct *first, uint32_t index);
MainStruct *FGetCreditCardPos(MainStruct *first, uint32_t index);
MainStruct *FGetMoneyPos(MainStruct *first, uint32_t index);
// The records of a ledger in list order, `count` of them, from the table kept beside the list
// from `first`; null when no table of that list is kept now (none is made for the asking).
MainStruct *const *FKeptLedgerRecords(const MainStruct *first, Ledger ledger, size_t &count);

// Beside the list the program keeps two tables, so that neither a form nor a register walks a
// large account: every kind's largest number (FNextNumber) and every ledger's records in list
// order (the lookups above). Reading the file and sorting make them as they go; whoever else
// changes the list says so:
// - FRecordStored when an entry form stores the pending record, which the frame then follows
//   with a fresh one: the record joins its ledger, its number its kind's largest;
// - FNumbersChanged when a stored record's number changes;
// - FListChanged when records come, go or move otherwise (clearing the list and reading a file
//   say it themselves): both tables are made again by one walk when next asked.
void FRecordStored(MainStruct *record);
void FNumbersChanged();
void FListChanged();
// What an entry form says once it has stored its fields in `record`: FRecordStored for the
// pending record (the one without a successor), FNumbersChanged for an older record it edited
// in place, whose number may have been its kind's largest.
void FEntryStored(MainStruct *record);
// The same as FRecordStored for the numbers alone: a new record of kind `id` takes `number`.
void FNumberStored(short id, const char *number);

// The next reference number of kind `id` (1 to kKindCount) over the list from `first`, from the
// table of largest numbers; written into `number` (at least 12 characters) and returned.
// FCurrentNumber (data/DEFAULT.h) gives the same by a walk.
char *FNextNumber(MainStruct *first, char *number, short id);

// Memory for the tables beside the list, straight from the system and never from the heap: a
// table made by one of the threads that read a large file (data/LOAD) would otherwise leave that
// thread's own heap behind it, and a large table goes back to the system whole when it is freed.
void *FMapPages(size_t bytes); // null when there is none
void FUnmapPages(void *start, size_t bytes);
template <typename T> struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <typename U> PageAllocator(const PageAllocator<U> &) {}
    T *allocate(size_t n) {
        void *p = FMapPages(n * sizeof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t n) { FUnmapPages(p, n * sizeof(T)); }
    template <typename U> bool operator==(const PageAllocator<U> &) const { return true; }
};
// A ledger's records in list order.
using RecordTable = std::vector<MainStruct *, PageAllocator<MainStruct *>>;

// Both tables of a whole list made at once, by the reader as it links each record and by a sort
// as it relinks them: the records are added in list order, then the tables installed as the
// list's. When memory runs out the ledgers' table is made by a walk when asked.
class ListTables {
  public:
    // A record's number and its place in its ledger.
    void Add(MainStruct *record);
    // Its place alone.
    void Place(MainStruct *record);
    // The tables of the list from `first`.
    void Install(MainStruct *first);
    // A sort's: the records are the ones of the list that was first at `before`, in a new order,
    // so the largest numbers of that list hold for the list from `first`.
    void InstallOrder(MainStruct *before, MainStruct *first);
    // The records of `later` added after these, as if added here one by one (`later` is emptied).
    void Append(ListTables &later);
    // The record at `from` has moved to `to`.
    void Moved(const MainStruct *from, MainStruct *to);

  private:
    void TakeLedgers(MainStruct *first);

    RecordTable ledgers_[kLedgerCount];
    int64_t largest_[kKindCount + 1] = {};
    bool failed_ = false;
};

// Installs the start-up contents of the type table into the given table.
void FInstallStartupTypes(char types[kTypeRows][kTypeNameSize], short &types_length);
