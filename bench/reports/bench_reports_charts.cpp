// A paint of each chart window on an account of 100,000 records of all kinds, against FCheckCalc
// alone plus the same paint on an empty account. The target is at most 2x of that sum.
// Run headless: build/bench/reports/bench_reports_charts
#include "report_host.h"

#include "data/CALC.h"
#include "data/INIT.h"
#include "generated_account.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kRecords = 100000;

GeneratedAccount *g_account = nullptr;
MainStruct *g_empty = nullptr;

// Here tail is the first record and head the pending one at the end. For the empty account both
// are the same lone record, so the list holds no stored entry.
void FUseAccount(bool full) {
    tail = full ? g_account->first : g_empty;
    head = full ? g_account->pending : g_empty;
}

void FPaintChart(benchmark::State &state, const char *className, bool full) {
    HWND chart = FBenchOpen(className, className);
    FUseAccount(full);
    for (auto _ : state) {
        // UpdateWindow paints only when some area is invalid, so without this call the loop would
        // time almost nothing.
        InvalidateRect(chart, nullptr, TRUE);
        UpdateWindow(chart);
    }
    // WM_MDIDESTROY is addressed to the MDI client, which is the chart's parent, with the chart as
    // wParam.
    SendMessage(GetParent(chart), WM_MDIDESTROY, chart, 0);
}

void BM_CheckCalc(benchmark::State &state) {
    FUseAccount(true);
    for (auto _ : state) {
        FCheckCalc();
        benchmark::DoNotOptimize(g_chart_amount);
    }
}

void BM_Paint(benchmark::State &state, const char *className, bool full) {
    FPaintChart(state, className, full);
}

// All share one unit so that the figures can be added: a calculation of 900 and an empty paint of
// 100 allow a full paint of 2000.
BENCHMARK(BM_CheckCalc)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Legend_Empty, "Type", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Legend_100000, "Type", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Bar_Empty, "Bar Chart", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Bar_100000, "Bar Chart", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Pie_Empty, "Pie Chart", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Pie_100000, "Pie Chart", true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    FBenchStartup(argc, argv);
    GeneratedAccount account(kRecords);
    g_account = &account;
    g_empty = FInitMainStruct();
    // The copy takes the size of the destination, so account.types must be at least as large as
    // g_types.
    std::memcpy(g_types, account.types, sizeof g_types);
    g_types_length = account.types_length;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_empty;
    // The list pointers may still point at the record just deleted, or into the account, which is
    // destroyed when main returns; clearing them leaves neither dangling.
    tail = head = nullptr;
    return 0;
}
