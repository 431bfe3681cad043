// Opening the check form through its entry command up to the form's first paint: on an empty
// account, on an account of 100,000 records, and against a bare QDialog holding the same kinds
// and number of child widgets in the same places, shown, painted once, closed and deleted.
// The program runs headless as the tests start it, with the About box answered.
// Run: QT_QPA_PLATFORM=offscreen build/bench/dialogs/bench_dialogs_open
//
// Each benchmark's time is one open up to the first paint (manual time); "round_trip" adds the
// closing and the deletion of the windows. At the end the medians of all single opens and the
// ratios are printed beside their targets (100,000 records within 1.5x of an empty account,
// within 2x of the bare QDialog, and the first open after reading 1,000,000 records within 1.2x
// of the first after New). The first open after New and a pause is printed beside the first after
// reading as well, without a target: it tells what the account itself adds to the first open.
#include "program_host.h"

#include "data/DEFAULT.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace program_host;

constexpr int kRecords = 100000;

PaintWatch *g_watch = nullptr;

// The check form's entry command, as F5 sends it; the form is cancelled once it has painted.
Open OpenCheckForm() {
    g_watch->Reset();
    Clock::time_point painted{};
    bool seen = false;
    TestModalHook hook([&](TestModal &m) {
        seen = m.TemplateName() == C_CHK_FORM && g_watch->WaitForPaint();
        painted = Clock::now();
        EndDialog(m.Window(), 0);
    });
    Clock::time_point start = Clock::now();
    SendMessage(hWndFrame, WM_COMMAND, CMD_CHECK, 0);
    TestPumpUntilIdle();
    Clock::time_point end = Clock::now();
    return {Ms(painted - start), Ms(end - start), seen && hook.Opened() == 1};
}

// One timed open, its time to the first paint kept under `name`, the whole round trip added to
// `whole`; false, with the benchmark stopped, when the form did not open and paint.
bool TimeCheckForm(benchmark::State &state, const char *name, double &whole) {
    Open o = OpenCheckForm();
    if (!o.painted) {
        state.SkipWithError("the check form did not open and paint");
        return false;
    }
    state.SetIterationTime(o.toPaint / 1000.0);
    g_samples[name].push_back(o.toPaint);
    whole += o.whole;
    return true;
}

void RunCheckForm(benchmark::State &state, const char *name) {
    RunOpens(state, name, OpenCheckForm, "the check form did not open and paint");
}

void CheckFormEmptyAccount(benchmark::State &state) {
    RunCheckForm(state, "empty account");
}

// The generated account is saved and read back as File / Open reads it, so that its records sit
// in memory where the program's own reading puts them; New's emptying follows the benchmark.
void CheckForm100000Records(benchmark::State &state) {
    if (const char *failed = LoadGeneratedAccount(kRecords)) {
        state.SkipWithError(failed);
        return;
    }
    RunCheckForm(state, "100,000 records");
    EmptyAccount();
}

// An account of `records` generated records saved once, as a file to read; removed at exit.
std::string SavedAccount(int records) {
    static std::map<int, std::string> paths;
    if (auto it = paths.find(records); it != paths.end())
        return it->second;
    char path[] = "/tmp/twk-bench-first-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "";
    close(fd);
    if (!SaveGeneratedAccount(records, path)) {
        unlink(path);
        return "";
    }
    static std::vector<std::string> made;
    if (made.empty())
        std::atexit([] {
            for (const std::string &p : made)
                unlink(p.c_str());
        });
    made.push_back(path);
    return paths[records] = path;
}

// Time passing without the program touching memory: the clock read again and again until `ms`
// have gone by. The core stays the program's, as it does while the account is read.
void Pause(int ms) {
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
    }
}

// The first open of the check form after the account was read (File / Open) or emptied (New):
// whatever the reading leaves to the first form is timed here, which the benchmarks above,
// opening the form once before they time it, never see. `pause_ms` of time pass between New and
// the open.
void FirstCheckForm(benchmark::State &state, int records, const char *name, int pause_ms = 0) {
    std::string path = records > 0 ? SavedAccount(records) : "";
    if (records > 0 && path.empty()) {
        state.SkipWithError("the account could not be saved");
        return;
    }
    OpenCheckForm(); // fonts, styles and the icon, made on the first open of the program
    double whole = 0;
    for (auto _ : state) {
        EmptyAccount();
        if (records > 0) {
            MainStruct *pending =
                load(head, tail, path.c_str(), checking_starting_balance, savings_starting_balance,
                     money_starting_balance, creditcard_starting_balance, g_types, g_types_length);
            if (pending == nullptr) {
                state.SkipWithError("the account could not be read");
                return;
            }
            head = pending;
        }
        Pause(pause_ms);
        if (!TimeCheckForm(state, name, whole))
            return;
    }
    EmptyAccount();
}

void FirstCheckFormAfterNew(benchmark::State &state) {
    FirstCheckForm(state, 0, "first after New");
}

// The first open after New comes a few milliseconds after the open before it, while the
// processor's caches still hold what that open used; the first after reading comes after most of
// a second of reading, and a pause of some 10 ms without touching memory already costs an open as
// much. The same open after New and a pause of 100 ms, far shorter than the reading, is the first
// after reading less whatever the account itself adds.
void FirstCheckFormAfterNewAndPause(benchmark::State &state) {
    FirstCheckForm(state, 0, "first after pause", 100);
}

void FirstCheckFormAfterOpen1000000(benchmark::State &state) {
    FirstCheckForm(state, 1000000, "first after 1M");
}

// The next reference number of the form's kind found by walking every record, as it is found for
// a record of no kind. The form takes its own from the table kept beside the list: this is what
// each open would cost without that table. Between two opens the widgets have pushed the records
// out of the caches; a walk of 100,000 records of some 450 bytes each does not fit in them.
void NextCheckNumber100000Records(benchmark::State &state) {
    GeneratedAccount account(kRecords);
    char number[16];
    for (auto _ : state) {
        FCurrentNumber(account.first, number, KIND_CHECK);
        benchmark::DoNotOptimize(number);
    }
}

// The bare QDialog: one Qt widget for each control of the check form's template, of the same
// kind, in the same place and size, with the same font.
QDialog *MakeBareDialog(QWidget *owner) {
    auto *dialog = new QDialog(owner);
    QFont font("Arial", 10);
    dialog->setFont(font);
    dialog->setWindowTitle(kCheckForm.caption);
    DWORD units = GetDialogFontUnits("Arial", 10);
    int ux = LOWORD(units), uy = HIWORD(units);
    auto px = [](int v, int u) { return (v * u + 2) / 4; };
    auto py = [](int v, int u) { return (v * u + 4) / 8; };
    dialog->setFixedSize(px(kCheckForm.cx, ux), py(kCheckForm.cy, uy));
    for (const DLGITEMTEMPLATE &c : kCheckControls) {
        QString text = QString::fromLatin1(c.text);
        QWidget *w = nullptr;
        if (std::strcmp(c.className, "EDIT") == 0) {
            auto *edit = new QLineEdit(dialog);
            edit->setReadOnly((c.style & ES_READONLY) != 0);
            edit->setFrame((c.style & WS_BORDER) != 0);
            w = edit;
        } else if (std::strcmp(c.className, "COMBOBOX") == 0) {
            auto *combo = new QComboBox(dialog);
            combo->setEditable(true);
            w = combo;
        } else if (std::strcmp(c.className, "BUTTON") == 0) {
            if ((c.style & 0xF) == BS_AUTOCHECKBOX)
                w = new QCheckBox(text, dialog);
            else
                w = new QPushButton(text, dialog);
        } else if (std::strcmp(c.className, "STATIC") == 0) {
            auto *label = new QLabel(dialog);
            if ((c.style & 0xF) == SS_ICON)
                label->setPixmap(
                    dialog->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
            else
                label->setText(text);
            w = label;
        } else {
            auto *frame = new QFrame(dialog);
            frame->setFrameShape(c.cx >= 3 * c.cy   ? QFrame::HLine
                                 : c.cy >= 3 * c.cx ? QFrame::VLine
                                                    : QFrame::Box);
            frame->setFrameShadow(QFrame::Sunken);
            w = frame;
        }
        w->setGeometry(px(c.x, ux), py(c.y, uy), px(c.cx, ux), py(c.cy, uy));
    }
    return dialog;
}

Open OpenBareDialog(QWidget *owner) {
    Clock::time_point start = Clock::now();
    QDialog *dialog = MakeBareDialog(owner);
    g_watch->Watch(dialog);
    dialog->show();
    bool seen = g_watch->WaitForPaint();
    Clock::time_point painted = Clock::now();
    dialog->close();
    delete dialog;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Clock::time_point end = Clock::now();
    g_watch->Reset();
    return {Ms(painted - start), Ms(end - start), seen};
}

void BareQDialog(benchmark::State &state) {
    RunOpens(
        state, "bare QDialog", [] { return OpenBareDialog(TestOuterWidget(hWndFrame)); },
        "the bare dialog did not paint");
}

BENCHMARK(CheckFormEmptyAccount)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CheckForm100000Records)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareQDialog)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NextCheckNumber100000Records)->Unit(benchmark::kMillisecond);
// Each time is one account read (or emptied) and one open: a few of them are enough.
BENCHMARK(FirstCheckFormAfterNew)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCheckFormAfterNewAndPause)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCheckFormAfterOpen1000000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void PrintSummary() {
    std::map<std::string, double> median;
    for (const auto &[name, samples] : g_samples) {
        median[name] = Median(samples);
        auto [least, most] = std::minmax_element(samples.begin(), samples.end());
        std::printf("median to first paint, %-17s %8.3f ms over %zu opens (%.3f to %.3f)\n",
                    name.c_str(), median[name], samples.size(), *least, *most);
    }
    auto ratio = [&](const char *a, const char *b, double target) {
        if (median.count(a) && median.count(b) && median[b] > 0)
            std::printf("%s / %s: %.2fx (target %.1fx: %s)\n", a, b, median[a] / median[b], target,
                        median[a] / median[b] <= target ? "met" : "missed");
    };
    ratio("100,000 records", "empty account", 1.5);
    ratio("100,000 records", "bare QDialog", 2.0);
    ratio("first after 1M", "first after New", 1.2);
    if (median.count("first after 1M") && median.count("first after pause"))
        std::printf(
            "first after 1M / first after pause: %.2fx (no target: the account's own part)\n",
            median["first after 1M"] / median["first after pause"]);
}

} // namespace

int main(int argc, char **argv) {
    QuietenRaise();
    TestStartup();
    if (!StartProgram()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    {
        PaintWatch watch(TestOuterWidget(hWndFrame)->window());
        g_watch = &watch;
        RunBenchmarks(argc, argv);
        PrintSummary();
        g_watch = nullptr;
    }
    StopProgram();
    return 0;
}
