// The registry of the register and chart window procedures by class name, and the table of the
// program's report windows: each row is a class name and its procedure.
#include "reports/REPORTS.h"

#include "reports/W-GRAPH.h"
#include "reports/WINBAR.h"
#include "reports/WINCARD.h"
#include "reports/WINCHECK.h"
#include "reports/WINPIE.h"
#include "reports/WINSAVE.h"
#include "reports/WIN_MON.h"
#include "shell/GLOBAL.h"
#include "shell/NAMEDTABLE.h"

namespace {

FNamedTable<WindowProcedure, 8> g_procs;

struct ReportRow {
    const char *className;
    WindowProcedure proc;
};

// Every report window of the program. Adding one is its module and a row here.
constexpr ReportRow kReports[] = {
    {szChild2Name, CHECKBOOKWNDPROC},
    {szChildName, SAVINGSWNDPROC},
    {"Credit Card", CREDITCARDWNDPROC},
    {"Money", MONEYWNDPROC},
    {"Pie Chart", PIECHARTWNDPROC},
    {"Bar Chart", BARCHARTWNDPROC},
    {"Type", TYPEWNDPROC},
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
