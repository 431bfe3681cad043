// A dialog and a message box opened and closed 1,000 times each through the program's own loop
// (GetMessage, DispatchMessage; the dialog ended by Escape through its queue, the box by a click
// on OK), reporting what is left afterwards: native windows, widgets and resident memory.
// Run headless: QT_QPA_PLATFORM=offscreen build/bench/platform/bench_platform_modal
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kOpenings = 1000;
constexpr UINT kCmdOpen = 1101;

constexpr DLGITEMTEMPLATE kAboutItems[] = {
    {"STATIC", "Tallowick V0.3", -1, 40, 10, 80, 8, SS_LEFT},
    {"EDIT", "", 100, 40, 24, 80, 10, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Okay", IDOK, 40, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// DialogBox in FrameProc finds this template by the name BENCH_ABOUT, so the two strings must stay
// equal and RegisterDialogResource must run before the first opening.
constexpr DLGTEMPLATE kAbout = {"BENCH_ABOUT",
                                "ABOUT  Tallowick V0.3",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                20,
                                20,
                                160,
                                60,
                                "Arial",
                                10,
                                kAboutItems,
                                std::size(kAboutItems)};

bool g_box = false; // message boxes instead of dialogs
int g_left = 0;     // openings still to come

// Escape reaches a dialog procedure as WM_COMMAND with IDCANCEL although the template has no
// button of that id. The IDCANCEL case is therefore the one that ends the benchmark's dialogs;
// without it Escape would leave DialogBox waiting.
BOOL AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, (int)wParam);
        return TRUE;
    }
    return FALSE;
}

// DialogBox and MessageBox return only once closed, so each opening is over before the next is
// posted. Posting rather than calling again keeps the stack flat over 1,000 openings. With g_left
// at 3, the count falls to 2 and 1, posting twice, then to 0, which posts the quit message.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == kCmdOpen) {
        if (g_box)
            MessageBox(hwnd, "Save Current Account?", "WARNING", MB_OK | MB_ICONINFORMATION);
        else
            DialogBox(PlatformInstance(), "BENCH_ABOUT", hwnd, AboutProc);
        if (--g_left > 0)
            PostMessage(hwnd, WM_COMMAND, kCmdOpen, 0);
        else
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The second field of statm is the resident size in pages; with 4096-byte pages the factor is 4,
// so 2500 pages give 10000. A file that can't be opened or parsed gives 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The count is set before the first message is posted, since FrameProc counts down from it.
// GetMessage returns 0 on the quit message, which ends the loop. A count of 0 would still open
// once, as FrameProc opens before it counts.
void Open(HWND frame, int times) {
    g_left = times;
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void OpenAndClose(benchmark::State &state, bool box) {
    g_box = box;
    RegisterDialogResource(kAbout);
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "BenchFrame";
    RegisterClass(&wc);
    HWND frame = CreateWindow("BenchFrame", "Tallowick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              640, 480, 0, 0, PlatformInstance(), nullptr);
    // The hook has to exist before the first Open, because the modal calls block until something
    // answers them. It stays in scope for both the warm-up and the timed openings.
    TestModalHook hook([](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox)
            m.Answer(IDOK);
        else
            m.Key(Qt::Key_Escape);
    });
    Open(frame, 300); // what the toolkit and the window table make once and keep
    const long rssBefore = ResidentKb();
    const qsizetype windowsBefore = QGuiApplication::allWindows().size();
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    for (auto _ : state)
        Open(frame, kOpenings);
    state.counters["rss_before_kb"] = (double)rssBefore;
    state.counters["rss_after_kb"] = (double)ResidentKb();
    state.counters["native_windows_before"] = (double)windowsBefore;
    state.counters["native_windows_after"] = (double)QGuiApplication::allWindows().size();
    state.counters["widgets_left"] = (double)(QApplication::allWidgets().size() - widgetsBefore);
    state.counters["openings"] = (double)(kOpenings * state.iterations());
    // The frame goes only after the counters are read, so it is included in the counts on both
    // sides and cancels out.
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

void BM_DialogOpenedAndClosed1000Times(benchmark::State &state) {
    OpenAndClose(state, false);
}
// One iteration is already 1,000 openings, so the reported time is for all of them together.
BENCHMARK(BM_DialogOpenedAndClosed1000Times)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MessageBoxOpenedAndClosed1000Times(benchmark::State &state) {
    OpenAndClose(state, true);
}
BENCHMARK(BM_MessageBoxOpenedAndClosed1000Times)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    TestStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
