// The table of the program's report windows, and the registry of their window procedures by class
// name.
#include "reports/REPORTS.h"

#include "reports/W-GRAPH.h"
#include "reports/WINBAR.h"
#include "reports/WINCARD.h"
#include "reports/WINCHECK.h"
#include "reports/WINPIE.h"
#include "reports/WINSAVE.h"
#include "reports/WIN_MON.h"
#include "resources/NAMEDTABLE.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <iterator>

#include <strings.h>

namespace {

// Ties each report window's command, class, placement variables and procedure together in one
// constant table, which the lookups below scan from the top. FInstallReports copies the class and
// procedure pairs into g_procs, where FWindowProc looks, so it has to run before the classes are
// looked up. Its seven rows leave one of the eight entries free; a new name that finds the
// registry full is dropped silently.
FNamedTable<WindowProcedure, 8> g_procs;

// Every report window of the program. Adding one is its module and a row here.
constexpr ReportWindow kReports[] = {
    {CMD_REPORT_CHECKING, szChild2Name, "Checkbook Report", CHECKBOOKWNDPROC, true, false,
     &g_check_x, &g_check_y, &g_check_cx, &g_check_cy, &g_report_checking,
     "Only one checking report can be opened."},
    {CMD_REPORT_SAVINGS, szChildName, "Savings Report", SAVINGSWNDPROC, true, false, &g_savings_x,
     &g_savings_y, &g_savings_cx, &g_savings_cy, &g_report_savings,
     "Only one savings report can be opened."},
    {CMD_REPORT_CREDIT_CARDS, "Credit Card", "Credit Card Report", CREDITCARDWNDPROC, true, false,
     &g_credit_x, &g_credit_y, &g_credit_cx, &g_credit_cy, &g_report_creditcard,
     "Only one credit card report can be opened."},
    {CMD_REPORT_MONEY, "Money", "Money Report", MONEYWNDPROC, true, false, &g_money_x, &g_money_y,
     &g_money_cx, &g_money_cy, &g_report_money, "Only one money report can be opened."},
    {CMD_PIE_CHART, "Pie Chart", "Pie Chart", PIECHARTWNDPROC, false, true, &g_pie_x, &g_pie_y,
     &g_pie_cx, &g_pie_cy, nullptr, nullptr},
    {CMD_BAR_CHART, "Bar Chart", "Bar Chart", BARCHARTWNDPROC, false, true, &g_bar_x, &g_bar_y,
     &g_bar_cx, &g_bar_cy, nullptr, nullptr},
    {CMD_SHOW_TYPE, "Type", "Types Show", TYPEWNDPROC, true, true, &g_types_x, &g_types_y,
     &g_types_cx, &g_types_cy, nullptr, nullptr},
};

// The ledger each register's command shows.
struct RegisterOfCommand {
    UINT command;
    Ledger ledger;
};

// Joined to kReports by command, so the order of rows is free. The chart commands have no row
// here, which is how FRegisterLedgerOf tells charts from registers.
constexpr RegisterOfCommand kRegisterLedgers[] = {
    {CMD_REPORT_CHECKING, Ledger::checking},
    {CMD_REPORT_SAVINGS, Ledger::savings},
    {CMD_REPORT_CREDIT_CARDS, Ledger::card},
    {CMD_REPORT_MONEY, Ledger::cash},
};

} // namespace

// The registry stores at most 31 characters of a name but compares whole names, so a longer class
// name would not be found again.
void FRegisterWindowProc(const char *className, WindowProcedure proc) {
    g_procs.Set(className, proc);
}

WindowProcedure FWindowProc(const char *className) {
    return g_procs.Get(className);
}

// Running it again replaces the same entries, including a procedure set for one of these classes
// in between.
void FInstallReports() {
    for (const ReportWindow &row : kReports)
        FRegisterWindowProc(row.className, row.proc);
}

const ReportWindow *FReportWindows(size_t &count) {
    count = std::size(kReports);
    return kReports;
}

const ReportWindow *FReportOfCommand(UINT command) {
    for (const ReportWindow &row : kReports)
        if (row.command == command)
            return &row;
    return nullptr;
}

// ledger is written only when the result is true; otherwise the caller's value stays as it was.
bool FRegisterLedgerOf(HWND hwnd, Ledger &ledger) {
    char className[64];
    if (hwnd == 0 || GetClassName(hwnd, className, sizeof className) == 0)
        return false;
    for (const ReportWindow &row : kReports) {
        if (strcasecmp(row.className, className) != 0)
            continue;
        // A chart class such as "Pie Chart" matches its row but finds no ledger here, so the outer
        // loop runs out and the answer is false.
        for (const RegisterOfCommand &r : kRegisterLedgers)
            if (r.command == row.command) {
                ledger = r.ledger;
                return true;
            }
    }
    return false;
}
