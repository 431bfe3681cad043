// Opening File / Reconcile... on an account of 100,000 records, paired with opening the checking
// register on the same account: each from its command up to the first paint of its list. The
// dialog opens as it does after a statement was imported, on a statement date that lists every
// uncleared checking record (some 14,000 of the register's 28,600). The target: the dialog within
// 2x of the register. The program runs headless as the tests start it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/dialogs/bench_dialogs_reconcile
//
// Each benchmark's time is one open up to the list's first paint (manual time); "round_trip"
// adds the closing of the window. At the end the medians of all single opens and their ratio
// are printed beside the target.
#include "program_host.h"

#include "data/DEFAULT.h"
#include "data/KINDS.h"
#include "reports/REGISTER.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace program_host;

constexpr int kRecords = 100000;

PaintWatch *g_watch = nullptr;
// The reconcile command, cancelled once its list has painted.
Open OpenReconcile() {
    Clock::time_point painted{};
    bool seen = false;
    TestModalHook hook([&](TestModal &m) {
        g_watch->WatchWithin(TestWidget(m.Item(IDC_RECON_LIST)));
        seen = m.TemplateName() == RECONCILE_FORM && g_watch->WaitForPaint() &&
               SendMessage(m.Item(IDC_RECON_LIST), LB_GETCOUNT, 0, 0) > 0;
        painted = Clock::now();
        EndDialog(m.Window(), 0);
    });
    Clock::time_point start = Clock::now();
    SendMessage(hWndFrame, WM_COMMAND, CMD_RECONCILE, 0);
    TestPumpUntilIdle();
    Clock::time_point end = Clock::now();
    g_watch->Reset();
    return {Ms(painted - start), Ms(end - start), seen && hook.Opened() == 1};
}

// The checking register's command, its window closed once its list has painted.
Open OpenRegister() {
    Clock::time_point start = Clock::now();
    SendMessage(hWndFrame, WM_COMMAND, CMD_REPORT_CHECKING, 0);
    HWND list = GetDlgItem(hWndChild, kRegisterListId);
    bool seen = false;
    if (list != 0) {
        g_watch->WatchWithin(TestWidget(list));
        seen = g_watch->WaitForPaint() && SendMessage(list, LB_GETCOUNT, 0, 0) > 0;
    }
    Clock::time_point painted = Clock::now();
    SendMessage(hWndClient, WM_MDIDESTROY, hWndChild, 0);
    TestPumpUntilIdle();
    Clock::time_point end = Clock::now();
    g_watch->Reset();
    return {Ms(painted - start), Ms(end - start), seen && g_report_checking == 0};
}

void ReconcileDialog100000Records(benchmark::State &state) {
    RunOpens(state, "reconcile dialog", OpenReconcile,
             "the dialog did not open and paint its list");
}

void CheckingRegister100000Records(benchmark::State &state) {
    RunOpens(state, "checking register", OpenRegister,
             "the register did not open and paint its list");
}

BENCHMARK(ReconcileDialog100000Records)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CheckingRegister100000Records)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary() {
    std::map<std::string, double> median;
    for (const auto &[name, samples] : g_samples) {
        median[name] = Median(samples);
        std::printf("median to the list's first paint, %-18s %8.3f ms over %zu opens (%.3f-%.3f)\n",
                    name.c_str(), median[name], samples.size(),
                    *std::min_element(samples.begin(), samples.end()),
                    *std::max_element(samples.begin(), samples.end()));
    }
    const char *a = "reconcile dialog", *b = "checking register";
    if (median.count(a) && median.count(b) && median[b] > 0)
        std::printf("%s / %s: %.2fx (target 2.0x: %s)\n", a, b, median[a] / median[b],
                    median[a] / median[b] <= 2.0 ? "met" : "missed");
}

} // namespace

int main(int argc, char **argv) {
    QuietenRaise();
    TestStartup();
    if (!StartProgram()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    if (const char *failed = LoadGeneratedAccount(kRecords)) {
        std::fprintf(stderr, "%s\n", failed);
        StopProgram();
        return 1;
    }
    // As after a statement of the checking account was imported: the dialog opens on its date,
    // which lies after every record of the account.
    FCopyField(g_last_statements[FLedgerIndex(Ledger::checking)].date, "12/31/99");
    FCopyField(g_last_statements[FLedgerIndex(Ledger::checking)].balance, "0.00");
    {
        PaintWatch watch(TestOuterWidget(hWndFrame)->window());
        g_watch = &watch;
        RunBenchmarks(argc, argv);
        PrintSummary();
        g_watch = nullptr;
    }
    EmptyAccount();
    StopProgram();
    return 0;
}
