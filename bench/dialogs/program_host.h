// The program started headless for the dialog benchmarks, as the tests start it: its start-up
// with the About box answered and its tear-down, a generated account read as File / Open reads
// it, and a watch for the first paint of a window or of one widget.
#pragma once

#include "../generated_account.h"

#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"
#include "platform/TESTSUPPORT.h"
#include "platform/WIN.h"
#include "shell/GLOBAL.h"
#include "shell/WINMAIN.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace program_host {

using Clock = std::chrono::steady_clock;

constexpr int kPaintWaitMs = 5000;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Notes the first paint of any widget in a top-level window other than the frame's, of any in
// the one window it is told to watch, or of the one widget (or a widget inside it) it is told to
// watch.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget *ignored) : ignored_(ignored) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void Watch(QWidget *window) {
        watched_ = window;
        within_ = nullptr;
        painted_ = false;
    }
    void WatchWithin(QWidget *widget) {
        watched_ = nullptr;
        within_ = widget;
        painted_ = false;
    }
    void Reset() { Watch(nullptr); }
    // Handles events until the paint was seen; answers false when it did not come in time.
    bool WaitForPaint() {
        QDeadlineTimer deadline(kPaintWaitMs);
        while (!painted_ && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return painted_;
    }

  protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            QWidget *window = widget->window();
            if (within_ != nullptr)
                painted_ = painted_ || widget == within_ || within_->isAncestorOf(widget);
            else if (watched_ != nullptr ? window == watched_ : window != ignored_)
                painted_ = true;
        }
        return false;
    }

  private:
    QWidget *ignored_;
    QWidget *watched_ = nullptr;
    QWidget *within_ = nullptr;
    bool painted_ = false;
};

// The offscreen platform says on every dialog that it cannot raise a window; the rest is shown.
inline QtMessageHandler g_qt_messages = nullptr;
inline void QuietRaise(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (!text.contains(QLatin1String("does not support raise()")) && g_qt_messages)
        g_qt_messages(type, context, text);
}
inline void QuietenRaise() {
    g_qt_messages = qInstallMessageHandler(QuietRaise);
}

// Start-up as the tests do it: the program's parts, then the frame with the About box answered.
inline bool StartProgram() {
    FInstallProgram();
    TestModalHook about([](TestModal &m) { m.Click(IDOK); });
    if (!FStartup(PlatformInstance(), 0) || about.Opened() != 1)
        return false;
    TestPumpUntilIdle();
    return true;
}

inline void StopProgram() {
    if (hWndFrame != 0 && IsWindow(hWndFrame))
        DestroyWindow(hWndFrame);
    TestPumpUntilIdle();
    WinHelp(0, "MENU.HLP", HELP_QUIT, 0);
    TestPumpUntilIdle();
    TestCloseAll();
    if (tail != nullptr) {
        FClearAllStruct(tail);
        delete head->detail;
        delete head;
        head = tail = temp = nullptr;
    }
}

// A generated account of `records` records saved and read back as File / Open reads it, so that
// its records sit in memory where the program's own reading puts them. Answers null, or what
// went wrong.
inline const char *LoadGeneratedAccount(int records) {
    char path[] = "/tmp/twk-bench-open-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "no temporary file";
    close(fd);
    if (!SaveGeneratedAccount(records, path)) {
        unlink(path);
        return "the account could not be saved";
    }
    MainStruct *pending =
        load(head, tail, path, checking_starting_balance, savings_starting_balance,
             money_starting_balance, creditcard_starting_balance, g_types, g_types_length);
    unlink(path);
    if (pending == nullptr)
        return "the account could not be read";
    head = pending;
    return nullptr;
}

// The account emptied as New empties it.
inline void EmptyAccount() {
    MainStruct *fresh = FInitMainStruct();
    head->next = fresh;
    FClearAllStruct(tail);
    head = tail = fresh;
}

// One timed open of a window.
struct Open {
    double toPaint; // ms from the start to the first paint
    double whole;   // ms until everything is closed and deleted
    bool painted;
};

// Every single timed open of each benchmark, in milliseconds, for the medians at the end.
inline std::map<std::string, std::vector<double>> g_samples;

// A benchmark of opens: each iteration's time is one open up to the first paint (manual time),
// kept under `name` in g_samples; "round_trip_ms" adds the closing. The first open, which makes
// the fonts, styles and icons, is not timed.
inline void RunOpens(benchmark::State &state, const char *name, Open (*open)(),
                     const char *failure) {
    open();
    double whole = 0;
    for (auto _ : state) {
        Open o = open();
        if (!o.painted) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(o.toPaint / 1000.0);
        g_samples[name].push_back(o.toPaint);
        whole += o.whole;
    }
    state.counters["round_trip_ms"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the benchmarks of the program, nine repetitions of each in random order, so that a change
// in the machine's load meets them all alike; flags given on the command line come after these
// and win.
inline void RunBenchmarks(int argc, char **argv) {
    std::vector<char *> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = (int)args.size();
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace program_host
