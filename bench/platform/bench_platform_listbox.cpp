// The register's list box: filled by LB_RESETCONTENT and LB_ADDSTRING with lines of 76
// characters and painted, against the same lines set in one go into a QListView over a
// QStringListModel with uniform item sizes (100,000 lines), and against keeping the same lines
// in a vector of strings (1,000,000 lines: the fill's target is at most 1.5x that); painting and
// scrolling a page at 10,000 and at 1,000,000 lines (the target: within 1.2x of each other);
// and the heap the list box holds per byte of its lines (counter bytes_per_line_byte; the
// target is at most 1.3). What a screen reader asks of it, the count of its lines and the item of
// one in the middle with its text and states, at 10,000 and at 1,000,000 lines (the target:
// within 1.2x of each other, the count not walking the lines).
// Run headless: QT_QPA_PLATFORM=offscreen build/bench/platform/bench_platform_listbox
#include "platform/WIN.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kPlainLines = 100000;
constexpr int kMostLines = 1000000;

const std::vector<std::string> &AllLines() {
    static std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        out.reserve(kMostLines);
        for (int i = 0; i < kMostLines; ++i) {
            char line[100];
            std::snprintf(line, sizeof line, "%02d/%02d %-7d%-30s %c%c %10s%9s%10s", i % 12 + 1,
                          i % 28 + 1, 100 + i % 1000000, "GROCER ON THE CORNER", 'C', ' ', "",
                          "12.50", "   1234.56");
            out.push_back(line);
        }
        return out;
    }();
    return lines;
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeListBox() {
    static HWND frame = 0;
    if (!frame) {
        WNDCLASS wc{};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "BenchFrame";
        RegisterClass(&wc);
        frame = CreateWindow("BenchFrame", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                             480, 0, 0, PlatformInstance(), nullptr);
    }
    HWND list = CreateWindow("LISTBOX", "List Window",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                 LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
                             0, 16, 639, 400, frame, (HMENU)1001, PlatformInstance(), nullptr);
    SendMessage(list, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), 0);
    return list;
}

void Fill(HWND list, int count) {
    const std::vector<std::string> &lines = AllLines();
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; i++)
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM)lines[i].c_str());
}

void Paint() {
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
}

size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Destroy(HWND list) {
    DestroyWindow(list);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ListBoxFillAndPaint(benchmark::State &state) {
    int count = (int)state.range(0);
    HWND list = MakeListBox();
    for (auto _ : state) {
        Fill(list, count);
        Paint();
    }
    Destroy(list);
    state.SetItemsProcessed(state.iterations() * count);
}

void ListBoxRebuild(benchmark::State &state) {
    HWND list = MakeListBox();
    Fill(list, kPlainLines);
    Paint();
    for (auto _ : state) {
        Fill(list, kPlainLines); // the refresh empties the list box and adds every line again
        Paint();
    }
    Destroy(list);
}

// The baseline of a fill: the same lines copied into a vector of strings.
void LinesIntoVector(benchmark::State &state) {
    int count = (int)state.range(0);
    const std::vector<std::string> &lines = AllLines();
    for (auto _ : state) {
        std::vector<std::string> kept;
        for (int i = 0; i < count; i++)
            kept.emplace_back(lines[i].c_str());
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The heap a filled and painted list box holds, per byte of its lines.
void ListBoxMemory(benchmark::State &state) {
    int count = (int)state.range(0);
    size_t lineBytes = 0;
    for (int i = 0; i < count; i++)
        lineBytes += AllLines()[i].size();
    double ratio = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        HWND list = MakeListBox();
        Fill(list, count);
        Paint();
        ratio = (double)(HeapInUse() - before) / (double)lineBytes;
        state.PauseTiming();
        Destroy(list);
        state.ResumeTiming();
    }
    state.counters["bytes_per_line_byte"] = ratio;
}

// A list box of count lines, the one in the middle selected, painted.
HWND FilledListBox(int count) {
    HWND list = MakeListBox();
    Fill(list, count);
    SendMessage(list, LB_SETCURSEL, (WPARAM)(count / 2), 0);
    Paint();
    return list;
}

// A filled list box painted whole again, with a line in the middle selected.
void ListBoxPaint(benchmark::State &state) {
    int count = (int)state.range(0);
    HWND list = FilledListBox(count);
    for (auto _ : state) {
        InvalidateRect(list, nullptr, TRUE);
        Paint();
    }
    Destroy(list);
}

// Page Down and Page Up in turn through the queue, as a user presses them, each painted.
void ListBoxScroll(benchmark::State &state) {
    int count = (int)state.range(0);
    HWND list = FilledListBox(count);
    bool down = true;
    MSG msg;
    for (auto _ : state) {
        PostMessage(list, WM_KEYDOWN, down ? VK_NEXT : VK_PRIOR, 1);
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        Paint();
        down = !down;
    }
    Destroy(list);
}

// A client's questions of a filled list box, through its accessible interface: how many lines,
// and the line in the middle, its text and its states.
void ListBoxAccessibleQuestions(benchmark::State &state) {
    int count = (int)state.range(0);
    HWND list = FilledListBox(count);
    // The list box's widget is the one that takes the focus.
    SetFocus(list);
    QCoreApplication::processEvents();
    QWidget *box = QApplication::focusWidget();
    QAccessibleInterface *iface = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
    if (iface == nullptr || iface->childCount() != count) {
        state.SkipWithError("no accessible list of the lines");
        Destroy(list);
        return;
    }
    int line = 0;
    for (auto _ : state) {
        int lines = iface->childCount();
        QAccessibleInterface *middle = iface->child(lines / 2 + line);
        benchmark::DoNotOptimize(middle->text(QAccessible::Name).size());
        benchmark::DoNotOptimize(middle->state().selected);
        line = (line + 1) % 16;
    }
    Destroy(list);
}

struct PlainView {
    QWidget window;
    QListView *view;
    QStringListModel model;
    PlainView() {
        window.resize(640, 480);
        view = new QListView(&window);
        view->setGeometry(0, 16, 639, 400);
        view->setUniformItemSizes(true);
        view->setModel(&model);
        window.show();
    }
};

QStringList AsStrings() {
    QStringList out;
    out.reserve(kPlainLines);
    for (int i = 0; i < kPlainLines; i++)
        out << QString::fromLatin1(AllLines()[i].c_str());
    return out;
}

void PlainViewSetInOneGo(benchmark::State &state) {
    PlainView plain;
    for (auto _ : state) {
        plain.model.setStringList(QStringList());
        plain.model.setStringList(AsStrings());
        Paint();
    }
}

void PlainViewRebuild(benchmark::State &state) {
    PlainView plain;
    plain.model.setStringList(AsStrings());
    Paint();
    for (auto _ : state) {
        plain.model.setStringList(QStringList());
        plain.model.setStringList(AsStrings());
        Paint();
    }
}

BENCHMARK(ListBoxFillAndPaint)->Arg(kPlainLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainViewSetInOneGo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListBoxRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainViewRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListBoxFillAndPaint)->Arg(kMostLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LinesIntoVector)->Arg(kMostLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListBoxMemory)->Arg(kMostLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ListBoxPaint)->Arg(10000)->Arg(kMostLines)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ListBoxScroll)->Arg(10000)->Arg(kMostLines)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ListBoxAccessibleQuestions)
    ->Arg(10000)
    ->Arg(kMostLines)
    ->Unit(benchmark::kNanosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStartup(argc, argv);
    AllLines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
