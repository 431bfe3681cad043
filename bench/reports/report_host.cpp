// A frame with an MDI client for the report benchmarks, without the rest of the program.
#include "report_host.h"

#include "reports/REPORTS.h"
#include "shell/GLOBAL.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace {

// Stays 0 while the frame itself is being created, so FBenchFrameProc passes DefFrameProc a null
// client for those first messages.
HWND g_client = 0;

LRESULT FBenchFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

void FRegister(const char *className, WindowProcedure proc) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

} // namespace

// The order matters: the platform variable is set before Qt starts, with 0 as last argument so
// that a value from the caller wins; hInst is set before FRegister reads it; and each class is
// registered before a window of it is created.
void FBenchStartup(int &argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStartup(argc, argv);
    hInst = PlatformInstance();
    FInstallReports();
    for (const char *name :
         {"Child2Name", "ChildName", "Credit Card", "Money", "Pie Chart", "Bar Chart", "Type"})
        FRegister(name, FWindowProc(name));
    FRegister("BenchFrame", FBenchFrameProc);
    HWND frame = CreateWindow("BenchFrame", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                              600, 0, 0, hInst, nullptr);
    CLIENTCREATESTRUCT clientCreate{0, 1000};
    g_client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                            800, 560, frame, (HMENU)1, hInst, &clientCreate);
    hWndClient = g_client;
    FBenchPaintAll();
}

// WM_MDICREATE is sent, not posted, so the structure on the stack outlives its use. The child is
// painted before the return, which keeps its first paint out of a caller's timed loop.
HWND FBenchOpen(const char *className, const char *title) {
    MDICREATESTRUCT create{className, title, hInst, 0, 0, 660, 440, 0, 0};
    HWND child = (HWND)SendMessage(g_client, WM_MDICREATE, 0, (LPARAM)&create);
    FBenchPaintAll();
    return child;
}

// Pending events are handled first, then repaint draws at once instead of queueing a paint for
// later.
void FBenchPaintAll() {
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
}

// PeekMessage returns false on an empty queue where GetMessage would wait. Messages posted by the
// handlers are drained in the same loop, and painting comes once at the end.
void FBenchRunUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    FBenchPaintAll();
}
