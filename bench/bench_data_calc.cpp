// Balances and totals over a 100,000-record account against a bare walk that sums the amounts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "data/CALC.h"
#include "data/CALC_BAL.h"
#include "generated_account.h"

namespace {

GeneratedAccount &Account() {
    static GeneratedAccount account(100000);
    return account;
}

void BM_CalcBalance(benchmark::State &state) {
    GeneratedAccount &a = Account();
    for (auto _ : state) {
        char item[7][20] = {"500", "1000", "0", "20", "500", "1000", "0"};
        FCalcBalance(a.first, item);
        benchmark::DoNotOptimize(item);
    }
}
BENCHMARK(BM_CalcBalance)->Unit(benchmark::kMicrosecond);

void BM_CheckCalc(benchmark::State &state) {
    GeneratedAccount &a = Account();
    tail = a.first;
    std::memcpy(g_types, a.types, sizeof g_types);
    for (auto _ : state) {
        FCheckCalc();
        benchmark::DoNotOptimize(g_chart_amount);
    }
}
BENCHMARK(BM_CheckCalc)->Unit(benchmark::kMicrosecond);

// The bare cost: walk the list and sum strtod of every amount.
void BM_Baseline_WalkAndStrtod(benchmark::State &state) {
    GeneratedAccount &a = Account();
    for (auto _ : state) {
        double sum = 0;
        for (MainStruct *r = a.first; r->next != nullptr; r = r->next)
            sum += std::strtod(r->amount, nullptr);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Baseline_WalkAndStrtod)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
