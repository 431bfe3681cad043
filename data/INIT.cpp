// Blank records, freeing the list, the ledger lookups and the start-up type table.
#include "data/INIT.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "data/DEFAULT.h"

MainStruct *head = nullptr;
MainStruct *tail = nullptr;
MainStruct *temp = nullptr;

char g_types[kTypeRows][kTypeNameSize];
short g_types_length = 0;

namespace {

// Blocks of memory for the records of a large account: 2 MiB each, aligned to their size so that
// the block of any record is found from its address. Records are cut from a block one after
// another, never twice from the same place; a block goes back to the system as a whole once the
// last record cut from it is freed. So a record cut from a block lies on memory the system has
// just given, which is zero already.
//
// A large file is read by several threads at once (data/LOAD), each cutting records from a block
// of its own: the current block is the thread's, and the table of blocks held (with the way their
// pages are had) is shared under one lock. Freeing is done by one thread at a time.
//
// A block's pages are asked for all at once when it is made, which costs less than a fault on
// each page as the records fill it.
constexpr size_t kBlockSize = size_t{2} << 20;

// Large pages cost far less to have than ordinary ones when the system holds them ready, and far
// more when it must make them first: on this kind of machine a block of large pages takes either
// 0.1 ms or some 9 ms, one of ordinary pages a steady 1.1 ms, so that a fresh process's reading of
// 1,000,000 records took from 0.4 s to 2.5 s with large pages asked for every time, a steady
// 0.7-0.8 s with ordinary ones. So each block is timed: the first of a run of blocks (from none
// held to none held again) has ordinary pages, the next ones large pages for as long as a block of
// them comes faster than that one did; from the first that does not, ordinary ones again.
class PageWay {
  public:
    bool Large() const { return ordinary_ > 0 && large_; }
    void Took(bool large, std::chrono::steady_clock::duration time) {
        if (!large && ordinary_ == 0)
            ordinary_ = std::max<int64_t>(1, time.count());
        else if (large && time.count() >= ordinary_)
            large_ = false;
    }
    // No block is held: the next run starts anew.
    void Reset() { *this = PageWay{}; }

  private:
    int64_t ordinary_ = 0; // the time of the run's block of ordinary pages
    bool large_ = true;
};
PageWay g_page_way;

std::mutex g_blocks_lock; // g_blocks and g_page_way
// Whether several threads use the blocks now. Only the thread that starts and ends them sets it,
// before they start and after they have ended, so each of them sees it set.
bool g_blocks_shared = false;

void Populate(void *start) {
#ifdef MADV_POPULATE_WRITE
    bool large;
    {
        std::lock_guard<std::mutex> hold(g_blocks_lock);
        large = g_page_way.Large();
    }
    auto begin = std::chrono::steady_clock::now();
    if (large)
        madvise(start, kBlockSize, MADV_HUGEPAGE);
    madvise(start, kBlockSize, MADV_POPULATE_WRITE);
    auto took = std::chrono::steady_clock::now() - begin;
    std::lock_guard<std::mutex> hold(g_blocks_lock);
    g_page_way.Took(large, took);
#else
    (void)start;
#endif
}

struct BlockHeader {
    size_t used; // bytes cut from the block, the header included
    size_t live; // records cut from it and not freed yet
};

std::vector<uintptr_t> g_blocks;               // the blocks held, in address order
thread_local BlockHeader *g_current = nullptr; // the block this thread cuts records from now

BlockHeader *BlockOf(const void *p) {
    uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kBlockSize} - 1);
    // Asked of every record freed: the lock is taken only while the table is shared.
    std::unique_lock<std::mutex> hold(g_blocks_lock, std::defer_lock);
    if (g_blocks_shared)
        hold.lock();
    auto it = std::lower_bound(g_blocks.begin(), g_blocks.end(), start);
    if (it == g_blocks.end() || *it != start)
        return nullptr;
    return reinterpret_cast<BlockHeader *>(start);
}

BlockHeader *NewBlock() {
    // Twice the size, then the parts outside an aligned block are given back.
    void *mapped =
        mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    uintptr_t at = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t start = (at + kBlockSize - 1) & ~(uintptr_t{kBlockSize} - 1);
    if (start > at)
        munmap(mapped, start - at);
    if (at + 2 * kBlockSize > start + kBlockSize)
        munmap(reinterpret_cast<void *>(start + kBlockSize),
               at + 2 * kBlockSize - start - kBlockSize);
    try {
        std::lock_guard<std::mutex> hold(g_blocks_lock);
        g_blocks.insert(std::lower_bound(g_blocks.begin(), g_blocks.end(), start), start);
    } catch (const std::bad_alloc &) {
        munmap(reinterpret_cast<void *>(start), kBlockSize);
        return nullptr;
    }
    Populate(reinterpret_cast<void *>(start));
    auto *block = reinterpret_cast<BlockHeader *>(start);
    block->used = (sizeof(BlockHeader) + 15) & ~size_t{15};
    block->live = 0;
    return block;
}

// Memory for one record, zero (all records are far smaller than a block), or null.
void *CutFromBlock(size_t size) {
    size = (size + 15) & ~size_t{15};
    if (g_current == nullptr || g_current->used + size > kBlockSize) {
        g_current = NewBlock();
        if (g_current == nullptr)
            return nullptr;
    }
    void *p = reinterpret_cast<char *>(g_current) + g_current->used;
    g_current->used += size;
    g_current->live++;
    return p;
}

// Frees a record of either kind: one cut from a block, or one from the heap.
template <typename T> void FreeRecord(T *record) {
    if (record == nullptr)
        return;
    BlockHeader *block = BlockOf(record);
    if (block == nullptr) {
        delete record;
        return;
    }
    record->~T();
    if (--block->live > 0)
        return;
    if (block == g_current)
        g_current = nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(block);
    {
        std::lock_guard<std::mutex> hold(g_blocks_lock);
        g_blocks.erase(std::lower_bound(g_blocks.begin(), g_blocks.end(), start));
        if (g_blocks.empty())
            g_page_way.Reset();
    }
    munmap(block, kBlockSize);
}

// A record on the zero memory of a block: made without zeroing it a second time.
template <typename T> T *BlockRecord() {
    void *p = CutFromBlock(sizeof(T));
    return p == nullptr ? nullptr : new (p) T;
}

void BlankMain(MainStruct *record) {
    // Every text starts empty, the marks 'n', no kind, no breakdown, no details, no successor.
    record->cleared = 'n';
    record->tax = 'n';
}

// A text that a blank record holds, with its terminator, over a field that is zero already.
template <size_t N, size_t M> void Blank(char (&field)[N], const char (&text)[M]) {
    static_assert(M <= N);
    std::memcpy(field, text, M);
}

// The blank texts of a detail and of a breakdown, over a record that is zero already.
void BlankDetail(DetailStruct *detail) {
    Blank(detail->name, "n/a");
    Blank(detail->address1, "n/a");
    Blank(detail->address2, "n/a");
    Blank(detail->address3, "n/a");
    Blank(detail->memo, "n/a");
    Blank(detail->phone, "n/a");
    Blank(detail->comment, "n/a");
}

void BlankDeposit(CDepositStruct &deposit) {
    Blank(deposit.cash, "0.00");
    for (int i = 0; i < 6; i++) {
        Blank(deposit.checks[i], "n/a");
        Blank(deposit.amounts[i], "0.00");
    }
}

} // namespace

MainStruct *FInitMainStruct() {
    MainStruct *record = new (std::nothrow) MainStruct{};
    if (record != nullptr)
        BlankMain(record);
    return record;
}

DetailStruct *FInitDetailStruct() {
    DetailStruct *detail = new (std::nothrow) DetailStruct{};
    if (detail != nullptr)
        BlankDetail(detail);
    return detail;
}

void FBlankCDepositStruct(CDepositStruct &deposit) {
    deposit = CDepositStruct{};
    BlankDeposit(deposit);
}

CDepositStruct *FInitCDepositStruct() {
    CDepositStruct *deposit = new (std::nothrow) CDepositStruct;
    if (deposit != nullptr)
        FBlankCDepositStruct(*deposit);
    return deposit;
}

MainStruct *FBlockMainStruct() {
    MainStruct *record = BlockRecord<MainStruct>();
    if (record != nullptr)
        BlankMain(record);
    return record;
}

DetailStruct *FBlockDetailStruct() {
    DetailStruct *detail = BlockRecord<DetailStruct>();
    if (detail != nullptr)
        BlankDetail(detail);
    return detail;
}

CDepositStruct *FBlockCDepositStruct() {
    CDepositStruct *deposit = BlockRecord<CDepositStruct>();
    if (deposit != nullptr)
        BlankDeposit(*deposit);
    return deposit;
}

bool FIsBlockRecord(const void *record) {
    return BlockOf(record) != nullptr;
}

void FBeginSharedBlocks(size_t count) {
    g_blocks_shared = true;
    try {
        g_blocks.reserve(g_blocks.size() + count);
    } catch (const std::bad_alloc &) {
        // The table grows as blocks come, then.
    }
}

void FEndSharedBlocks() {
    g_blocks_shared = false;
}

size_t FBlockCount() {
    std::lock_guard<std::mutex> hold(g_blocks_lock);
    return g_blocks.size();
}

void FFreeMainStruct(MainStruct *record) {
    FreeRecord(record);
}

void FFreeRecordParts(MainStruct *record) {
    if (record->deposit != nullptr) {
        for (DetailStruct *detail : record->deposit->details)
            FreeRecord(detail);
        FreeRecord(record->deposit);
        record->deposit = nullptr;
    }
    FreeRecord(record->detail);
    record->detail = nullptr;
}

void FClearAllStruct(MainStruct *first) {
    // The pending record (the one without a successor) is not freed: the caller replaces it.
    FListChanged();
    MainStruct *node = first;
    bool freed = false;
    while (node != nullptr && node->next != nullptr) {
        freed = true;
        FFreeRecordParts(node);
        MainStruct *next = node->next;
        FreeRecord(node);
        node = next;
    }
    // The freed records lie all over the heap; their pages go back to the system, so that a
    // large account cleared by New or Open leaves no large program behind.
    if (freed)
        malloc_trim(0);
}

void FInstallStartupTypes(char types[kTypeRows][kTypeNameSize], short &types_length) {
    static const char *const startup[] = {"Personal", "Food", "Auto",          "Credit Card",
                                          "Loan",     "Gas",  "Telephone Bill"};
    std::memset(types, 0, sizeof(char[kTypeRows][kTypeNameSize]));
    short count = 0;
    for (const char *name : startup)
        FCopyText(types[count++], kTypeNameSize, name);
    types_length = count;
}
