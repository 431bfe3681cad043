// The register's list box filled with 100,000 lines of 76 characters by LB_RESETCONTENT and
// LB_ADDSTRING and then painted, against the same lines set in one go into a QListView over a
// QStringListModel with uniform item sizes; and clearing and refilling each (a register rebuild).
// Run headless: QT_QPA_PLATFORM=offscreen build/bench/platform/bench_platform_listbox
#include "platform/WIN.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLines = 100000;

const std::vector<std::string> &Lines() {
    static std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kLines; ++i) {
            char line[100];
            std::snprintf(line, sizeof line, "%02d/%02d %-7d%-30s %c%c %10s%9s%10s", i % 12 + 1,
                          i % 28 + 1, 100 + i, "GROCER ON THE CORNER", 'C', ' ', "", "12.50",
                          "   1234.56");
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

void Fill(HWND list) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string &line : Lines())
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM)line.c_str());
}

void Paint() {
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
}

void ListBoxFillAndPaint(benchmark::State &state) {
    HWND list = MakeListBox();
    for (auto _ : state) {
        Fill(list);
        Paint();
    }
    DestroyWindow(list);
    QCoreApplication::processEvents();
}

void ListBoxRebuild(benchmark::State &state) {
    HWND list = MakeListBox();
    Fill(list);
    Paint();
    for (auto _ : state) {
        Fill(list); // the refresh empties the list box and adds every line again
        Paint();
    }
    DestroyWindow(list);
    QCoreApplication::processEvents();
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
    out.reserve(kLines);
    for (const std::string &line : Lines())
        out << QString::fromLatin1(line.c_str());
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

BENCHMARK(ListBoxFillAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainViewSetInOneGo)->Unit(benchmark::kMillisecond);
BENCHMARK(ListBoxRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainViewRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStartup(argc, argv);
    Lines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
