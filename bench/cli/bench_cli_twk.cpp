// twk on a generated account of 100,000 records of all kinds: `twk balances` against load and
// FCalcBalance alone (target at most 1.5x), `twk export --to ledger` against load alone (at most
// 3x), and, side by side, the twk program against `ledger -f EXPORTED balance` and hledger on
// the same account exported (twk at least 20x faster than ledger).
// `twk export` of 1,000,000 records as the program runs it, the records streamed as they are read,
// against the same export of the account read whole first (this program run again to do it), each
// a process of its own with its peak memory (peak_MB, the largest resident size) reported: the
// streamed export under 10 MB.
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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
    FExport(read, *FExportFormat("ledger"), out);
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
        FExport(account, *FExportFormat("ledger"), out);
    }
}

// As twk export does it: the records handed over as they are read, none of them kept.
void BM_TwkExportLedgerStreamed(benchmark::State &state) {
    for (auto _ : state) {
        ExportFile records(g_account);
        Export exporting(records, *FExportFormat("ledger"));
        std::string error;
        exporting.Begin(error);
        std::ofstream out("/dev/null");
        exporting.Write(out);
    }
}

constexpr int kMillion = 1000000;
std::string g_million;

// The account of a million records, made when a benchmark first needs it.
const std::string &FMillionAccount() {
    if (g_million.empty()) {
        g_million = g_folder + "/million.acc";
        GeneratedAccount account(kMillion);
        save(account.pending, account.first, g_million.c_str(), account.chk, account.sav,
             account.mon, account.crd, account.types, account.types_length);
    }
    return g_million;
}

// Runs a program, its output thrown away, once per iteration; the largest resident size any run
// reached as the counter peak_MB. Each run is started by a small process of its own (this program
// run again with --peak), since a process started straight from this one would count this one's
// memory in its peak.
void Process(benchmark::State &state, const std::vector<std::string> &args) {
    std::string command = "/proc/" + std::to_string(getpid()) + "/exe --peak";
    for (const std::string &arg : args)
        command += " " + arg;
    long peak = 0;
    for (auto _ : state) {
        FILE *run = popen(command.c_str(), "r");
        long kilobytes = -1;
        if (run == nullptr || std::fscanf(run, "%ld", &kilobytes) != 1 || pclose(run) != 0 ||
            kilobytes < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
        peak = std::max(peak, kilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

// The --peak run: starts the program, its output thrown away, and writes its peak resident size
// in kilobytes; fails when the program does.
int FPeakRun(char **argv) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

// The baseline: the account read whole, then exported, in a process of its own.
void BM_Baseline_ExportWhole1M(benchmark::State &state, const char *format) {
    Process(state, {"/proc/" + std::to_string(getpid()) + "/exe", "--export-whole",
                    FMillionAccount(), format});
}

void BM_TwkExport1M(benchmark::State &state, const char *format) {
    Process(state, {TWK_BINARY, "export", "--to", format, FMillionAccount()});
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
BENCHMARK(BM_TwkExportLedgerStreamed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Baseline_ExportWhole1M, ledger, "ledger")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TwkExport1M, ledger, "ledger")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Baseline_ExportWhole1M, qif, "qif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TwkExport1M, qif, "qif")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_TwkBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_LedgerBalance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Program_HledgerBalance)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--peak") == 0)
        return FPeakRun(argv + 2);
    // Run again as the baseline's process: the export of an account read whole.
    if (argc == 4 && std::strcmp(argv[1], "--export-whole") == 0) {
        CliAccount account;
        std::string error;
        if (!account.Read(argv[2], error))
            return 2;
        FExport(account, *FExportFormat(argv[3]), std::cout);
        std::cout.flush();
        return std::cout ? 0 : 2;
    }
    bool temporary = FMakeFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string clean = "rm -rf " + g_folder;
    return !temporary || std::system(clean.c_str()) == 0 ? 0 : 1;
}
