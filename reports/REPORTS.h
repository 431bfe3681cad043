// The program's report windows, one row each, and the registry of their window procedures by
// class name, through which the shell registers the window classes of its MDI children and opens
// them.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

#include <cstddef>

// A report window: the command that opens it, its class, title and procedure, how its class
// looks, where it opens, and for a register the one-window flag and the message that refuses a
// second one (a chart has neither, and each command opens one more).
struct ReportWindow {
    UINT command;
    const char *className;
    const char *title;
    WindowProcedure proc;
    bool hasIcon;
    bool greyBackground; // the light grey stock brush, else the menu colour
    short *x, *y, *cx, *cy;
    short *flag;
    const char *refusal;
};

// Every report window, in the order their classes are registered: `count` of them.
const ReportWindow *FReportWindows(size_t &count);
// The report window the command opens, or null.
const ReportWindow *FReportOfCommand(UINT command);
// The ledger of a register window (a window of one of the four register classes); false for any
// other window.
bool FRegisterLedgerOf(HWND hwnd, Ledger &ledger);

// Registers proc as the procedure of the child class className (matched without regard to
// case), for the classes registered after it; null removes the entry.
void FRegisterWindowProc(const char *className, WindowProcedure proc);
// The procedure registered for the class, or null.
WindowProcedure FWindowProc(const char *className);
// Registers the procedures of every register and chart window the program has. Called at
// start-up before the window classes are registered.
void FInstallReports();
