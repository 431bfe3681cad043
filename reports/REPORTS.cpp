// The registry of the register and chart window procedures by class name, and the table of the
// program's report windows: each row is a class name and its procedure.
#include "reports/REPORTS.h"

#include "shell/GLOBAL.h"
#include "shell/NAMEDTABLE.h"

namespace {

FNamedTable<WindowProcedure, 8> g_procs;

// A register that does no more than the frame relies on a register for: it clears its
// one-window flag when it is destroyed, so that it can be opened again once it is closed.
template <short *Flag>
LRESULT FPlainRegisterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        *Flag = 0;
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

struct ReportRow {
    const char *className;
    WindowProcedure proc;
};

// Every report window of the program. Adding one is its module and a row here.
constexpr ReportRow kReports[] = {
    {szChild2Name, FPlainRegisterProc<&g_report_checking>},
    {szChildName, FPlainRegisterProc<&g_report_savings>},
    {"Credit Card", FPlainRegisterProc<&g_report_creditcard>},
    {"Money", FPlainRegisterProc<&g_report_money>},
};

} // namespace

void FRegisterWindowProc(const char *className, WindowProcedure proc) {
    g_procs.Set(className, proc);
}

WindowProcedure FWindowProc(const char *className) {
    return g_procs.Get(className);
}

void FInstallReports() {
    for (const ReportRow &row : kReports)
        FRegisterWindowProc(row.className, row.proc);
}
