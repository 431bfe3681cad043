// twk on a generated account of 100,000 records of all kinds: `twk balances` against load and
// FCalcBalance alone (target at most 1.5x), `twk export --to ledger` against load alone (at most
// 3x), and, side by side, the twk program against `ledger -f EXPORTED balance` and hledger on
// the same account exported (twk at least 20x faster than ledger).
// Run: build/bench/cli/bench_cli_twk
#include "cli/ACCOUNT.h"
#include "cli/EXPORT.h"
#include "cli/SHOW.h"
#include "data/CALC_BAL.h"
#include "data/DEFAULT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"
#include "generated_account.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRecords = 100000;
std::string g_folder, g_account, g_exported;

// The generated account and its export go into a new temporary folder, or into the folder named
// by TWK_BENCH_FOLDER, where they are kept for a comparison run by hand.
bool FMakeFiles() {
    char pattern[] = "/tmp/twk-bench-XXXXXX";
    const char *kept = std::getenv("TWK_BENCH_FOLDER");
    g_folder = kept != nullptr ? kept : mkdtemp(pattern);
    g_account = g_folder + "/generated.acc";
    g_exported = g_folder + "/generated.ledger";
    GeneratedAccount account(kRecords);
    save(account.pending, account.first, g_account.c_str(), account.chk, account.sav, account.mon,
         account.crd, account.types, account.types_length);
    CliAccount read;
    std::string error;
    read.Read(g_account, error);
    std::ofstream out(g_exported);
    FExport(read, ExportFormat::Ledger, out);
    return kept == nullptr;
}

void BM_Baseline_LoadAndCalcBalance(benchmark::State &state) {
    for (auto _ : state) {
        CliAccount account;
        std::string error;
        account.Read(g_account, error);
        char item[BAL_SLOTS][20];
        FCliCalcBalances(account, item);
        benchmark::DoNotOptimize(item);
    }
}

// As twk balances does it: the records added up as they are read, none of them kept.
void BM_TwkBalances(benchmark::State &state) {
    for (auto _ : state) {
        CliAccount account;
        std::string error;
        char item[BAL_SLOTS][20];
        double sums[BAL_SLOTS];
        FCliReadBalances(g_account, account, item, sums, error);
        std::ostringstream out;
        FCliPrintBalances(item, false, out);
        benchmark::DoNotOptimize(out.str().data());
    }
}

void BM_Baseline_Load(benchmark::State &state) {
    for (auto _ : state) {
        CliAccount account;
        std::string error;
        account.Read(g_account, error);
        benchmark::DoNotOptimize(account.pending);
    }
}

void BM_TwkExportLedger(benchmark::State &state) {
    for (auto _ : state) {
        CliAccount account;
        std::string error;
        account.Read(g_account, error);
        std::ofstream out("/dev/null");
        FExport(account, ExportFormat::Ledger, out);
    }
}

// The programs as a user runs them, output thrown away.
void Program(benchmark::State &state, const std::string &command) {
    for (auto _ : state)
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            state.SkipWithError(("failed: " + command).c_str());
}

void BM_Program_TwkBalances(benchmark::State &state) {
    Program(state, std::string(TWK_BINARY) + " balances " + g_account);
}

void BM_Program_LedgerBalance(benchmark::State &state) {
    Program(state, "ledger -f " + g_exported + " balance");
}

void BM_Program_HledgerBalance(benchmark::State &state) {
    Program(state, "hledger -f " + g_exported + " balance");
}

BENCHMARK(BM_Baseline_LoadAndCalcBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwkBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwkExportLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_TwkBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_LedgerBalance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Program_HledgerBalance)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    bool temporary = FMakeFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string clean = "rm -rf " + g_folder;
    return !temporary || std::system(clean.c_str()) == 0 ? 0 : 1;
}
