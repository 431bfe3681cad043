// A register rebuild of a ledger of 100,000 records (the refresh message through the next paint
// of the list), against building the same 100,000 lines with the line builder alone into a
// vector. The target is at most 2x.
// Run headless: build/bench/reports/bench_reports_registers
#include "report_host.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "reports/LINES.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;

// A checking ledger of 100,000 records of its four kinds, as the global list.
void FMakeLedger() {
    const char *payees[] = {"Corner Grocery Store", "Gas_Station", "Landlord", "Book Shop"};
    tail = head = FInitMainStruct();
    for (int i = 0; i < kRecords; i++) {
        MainStruct *r = head;
        r->id = (short)(1 + i % 4);
        std::snprintf(r->number, sizeof r->number, "%d", 100 + i);
        std::snprintf(r->date, sizeof r->date, "%02d/%02d/93", i % 12 + 1, i % 28 + 1);
        std::snprintf(r->amount, sizeof r->amount, "%d.%02d", (i * 37) % 2000, (i * 13) % 100);
        FCopyField(r->order, payees[i % 4]);
        r->cleared = i % 2 ? 'y' : 'n';
        r->tax = i % 5 ? 'n' : 'y';
        r->next = FInitMainStruct();
        head = r->next;
    }
    FCopyField(checking_starting_balance, "2500.00");
}

void BM_LineBuilderIntoVector(benchmark::State &state) {
    for (auto _ : state) {
        std::vector<std::string> lines;
        FWalkRegister(LEDGER_CHECKING, tail, FAmountValue(checking_starting_balance),
                      [&](const char *line, const MainStruct *) { lines.emplace_back(line); });
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

HWND g_register = 0;

// The register is open and shown with its lines, as the user has it when an entry is stored.
void BM_RegisterRebuildAndPaint(benchmark::State &state) {
    HWND reg = g_register;
    SendMessage(reg, WM_TWK_REFRESH, 0, 0);
    FBenchPaintAll();
    for (auto _ : state) {
        SendMessage(reg, WM_TWK_REFRESH, 0, 0);
        FBenchPaintAll();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_LineBuilderIntoVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterRebuildAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    FBenchStartup(argc, argv);
    FMakeLedger();
    g_register = FBenchOpen("Child2Name", "Checkbook Report");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
