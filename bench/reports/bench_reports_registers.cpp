// The register windows on large ledgers, each beside its baseline in the same run:
// - a register rebuild (the refresh message through the next paint) of a checking ledger of
//   100,000 and of 1,000,000 records, against building the same lines with the line builder
//   alone (into a vector of strings, and into one buffer); the counter bytes_per_line_byte is
//   the heap the open register holds per byte of its lines;
// - storing one entry in an account of 1,000,000 records of all kinds, read from its file as
//   File / Open reads it, with the four registers open: the entry put in the pending record, a
//   fresh pending record after it, the refresh the frame sends every window, and the loop run
//   until nothing is left and every window painted (the target is at most 150 ms), against the
//   same store with no register open and against the same store with every register's lines
//   rebuilt (as after any change but an entry), from the ledgers' tables the reading made and,
//   as after an import, by walks of the whole list.
// Run headless: build/bench/reports/bench_reports_registers
#include "../generated_account.h"
#include "report_host.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "reports/LINES.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"
#include "shell/WINMAIN2.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMillion = 1000000;

// A checking ledger of its four kinds.
struct CheckingLedger {
    MainStruct *first;
    MainStruct *pending;
    explicit CheckingLedger(int records) {
        const char *payees[] = {"Corner Grocery Store", "Gas_Station", "Landlord", "Book Shop"};
        first = pending = FInitMainStruct();
        for (int i = 0; i < records; i++) {
            MainStruct *r = pending;
            r->id = (short)(1 + i % 4);
            std::snprintf(r->number, sizeof r->number, "%d", 100 + i);
            std::snprintf(r->date, sizeof r->date, "%02d/%02d/93", i % 12 + 1, i % 28 + 1);
            std::snprintf(r->amount, sizeof r->amount, "%d.%02d", (i * 37) % 2000,
                          (i * 13) % 100);
            FCopyField(r->order, payees[i % 4]);
            r->cleared = i % 2 ? 'y' : 'n';
            r->tax = i % 5 ? 'n' : 'y';
            r->next = FInitMainStruct();
            pending = r->next;
        }
    }
    ~CheckingLedger() {
        FClearAllStruct(first);
        delete pending;
    }
};

// The generated account as the program has it after File / Open: saved, then read from its
// file, with the tables the reading keeps beside the list.
struct OpenedAccount {
    MainStruct *first = nullptr;
    MainStruct *pending = nullptr;
    char chk[20] = "", sav[20] = "", mon[20] = "", crd[20] = "";
    OpenedAccount() {
        char folder[] = "/tmp/twk-bench-registers-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        std::string path = std::string(folder) + "/account.acc";
        SaveGeneratedAccount(kMillion, path.c_str());
        first = FInitMainStruct();
        char types[kTypeRows][kTypeNameSize];
        short length = 0;
        pending = load(first, first, path.c_str(), chk, sav, mon, crd, types, length);
        std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    }
    ~OpenedAccount() {
        FClearAllStruct(first);
        delete pending;
    }
};

// One account at a time is held (a million records take some 450 MB), as the global list.
std::unique_ptr<CheckingLedger> g_ledger;
std::unique_ptr<OpenedAccount> g_account;

void FUseLedger(int records) {
    static int held = -1;
    g_account.reset();
    if (held != records) {
        g_ledger.reset();
        g_ledger = std::make_unique<CheckingLedger>(records);
        held = records;
    }
    tail = g_ledger->first;
    head = g_ledger->pending;
    FCopyField(checking_starting_balance, "2500.00");
}

void FUseAccount() {
    g_ledger.reset();
    if (!g_account)
        g_account = std::make_unique<OpenedAccount>();
    tail = g_account->first;
    head = g_account->pending;
    FCopyField(checking_starting_balance, g_account->chk);
    FCopyField(savings_starting_balance, g_account->sav);
    FCopyField(money_starting_balance, g_account->mon);
    FCopyField(creditcard_starting_balance, g_account->crd);
}

size_t FHeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What the frame does once a form has stored an entry: every window below the client gets the
// refresh message, told that an entry was stored (or, for the rebuild of every line, told
// nothing, as after any other change).
void FRefreshAfterEntry(LPARAM changed) {
    EnumChildWindows(hWndClient, REPAINTENUMPROC, changed);
}

void FClose(HWND reg) {
    SendMessage(hWndClient, WM_MDIDESTROY, reg, 0);
    FBenchPaintAll();
}

void BM_LineBuilderIntoVector(benchmark::State &state) {
    int records = (int)state.range(0);
    FUseLedger(records);
    for (auto _ : state) {
        std::vector<std::string> lines;
        FWalkRegister(Ledger::checking, tail, FAmountValue(checking_starting_balance),
                      [&](const char *line, const MainStruct *) { lines.emplace_back(line); });
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_LineBuilderIntoBuffer(benchmark::State &state) {
    int records = (int)state.range(0);
    FUseLedger(records);
    for (auto _ : state) {
        FWalkRegister(Ledger::checking, tail, FAmountValue(checking_starting_balance),
                      [&](const char *line, const MainStruct *) { benchmark::DoNotOptimize(line); });
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// The register is open and shown with its lines, as the user has it when an entry is stored.
void BM_RegisterRebuildAndPaint(benchmark::State &state) {
    int records = (int)state.range(0);
    FUseLedger(records);
    size_t lineBytes = 0;
    FWalkRegister(Ledger::checking, tail, FAmountValue(checking_starting_balance),
                  [&](const char *line, const MainStruct *) { lineBytes += std::strlen(line); });
    size_t before = FHeapInUse();
    HWND reg = FBenchOpen("Child2Name", "Checkbook Report");
    state.counters["bytes_per_line_byte"] = (double)(FHeapInUse() - before) / (double)lineBytes;
    for (auto _ : state) {
        SendMessage(reg, WM_TWK_REFRESH, 0, 0);
        FBenchPaintAll();
    }
    state.SetItemsProcessed(state.iterations() * records);
    FClose(reg);
}

// An entry as the check form leaves it in the pending record, then the fresh pending record
// after it and the refresh of every window, as the frame does once a form has stored its entry.
void FStoreEntry(int serial, LPARAM changed) {
    MainStruct *fresh = FInitMainStruct();
    head->id = KIND_CHECK;
    std::snprintf(head->number, sizeof head->number, "%d", 9000 + serial % 1000);
    FCopyField(head->date, "12/31/99");
    FCopyField(head->order, "Corner Grocery Store");
    FCopyField(head->amount, "12.50");
    FCopyField(head->type, "Food");
    head->cleared = 'n';
    head->tax = 'n';
    head->next = fresh;
    head = fresh;
    FRefreshAfterEntry(changed);
    FBenchRunUntilIdle();
}

void FStoreEntries(benchmark::State &state, LPARAM changed) {
    int serial = 0;
    for (auto _ : state)
        FStoreEntry(serial++, changed);
    g_account->pending = head;
}

void FStoreEntriesFourRegisters(benchmark::State &state, LPARAM changed) {
    FUseAccount();
    std::vector<HWND> open;
    for (const char *name : {"Child2Name", "ChildName", "Credit Card", "Money"})
        open.push_back(FBenchOpen(name, name));
    FStoreEntries(state, changed);
    for (HWND reg : open)
        FClose(reg);
}

void BM_StoreEntryFourRegisters(benchmark::State &state) {
    FStoreEntriesFourRegisters(state, kRefreshEntryStored);
}

void BM_StoreEntryFourRegistersEveryLineRebuilt(benchmark::State &state) {
    FStoreEntriesFourRegisters(state, 0);
}

// The same after a change that leaves the tables beside the list to be made again when next
// asked for (a statement import): every register then walks the whole list for its lines.
void BM_StoreEntryFourRegistersEveryLineRebuiltByWalks(benchmark::State &state) {
    FUseAccount();
    FListChanged();
    FStoreEntriesFourRegisters(state, 0);
}

void BM_StoreEntryNoRegister(benchmark::State &state) {
    FUseAccount();
    FStoreEntries(state, kRefreshEntryStored);
}

BENCHMARK(BM_LineBuilderIntoVector)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterRebuildAndPaint)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineBuilderIntoVector)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineBuilderIntoBuffer)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterRebuildAndPaint)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreEntryFourRegisters)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreEntryFourRegistersEveryLineRebuilt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreEntryFourRegistersEveryLineRebuiltByWalks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StoreEntryNoRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    FBenchStartup(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
