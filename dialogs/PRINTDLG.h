// The Print Checks dialog: the checks of the checking ledger to print, the layout of the stock,
// the first position on the first page and the offset, printed or written as a PDF.
#pragma once

#include "data/INIT.h"
#include "platform/WIN.h"
#include "print/LAYOUT.h"

#include <functional>
#include <string>
#include <vector>

// What the dialog shows and what the user chooses in it, given to the dialog as its init value
// (DialogBoxParam). The shell fills the checks, their first marks and the installed layouts, and
// prints; the dialog keeps the choices.
struct PrintChecksChoice {
    std::vector<const MainStruct *> checks; // the checking ledger's checks, in list order
    std::vector<bool> marked;               // one per check: printed when marked
    std::vector<CheckLayout> layouts;       // the installed ones, then those chosen by Other...
    int layout = 0;                         // the one chosen
    int position = 1;                       // the first position on the first page, from 1
    double offset_x = 0, offset_y = 0;      // in points, right and down
    // Prints the marked checks as chosen: to the printer when `pdf` is empty, else to that PDF
    // file. Answers true once printed; false when nothing was printed (the reason told to the
    // user, or the Print dialog cancelled), and the dialog stays open.
    std::function<bool(HWND dialog, const PrintChecksChoice &choice, const std::string &pdf)> print;
};

// The Print Checks dialog (template "PRINT_FORM"), lParam of WM_INITDIALOG a PrintChecksChoice.
// The list (6300) shows one line per check: its mark ("x" for marked), number, date, payee and
// amount; Space, or a double click, marks and unmarks the line selected. The layout (6301) lists
// the layouts by title and "Other...", which opens the Open dialog "CHECK LAYOUT" for a .chk file:
// a file that is refused is told with its line (caption "WARNING"), and the choice goes back to
// the layout before. The first position (6302) lists the layout's positions. The offset (6303,
// 6304) is in points. "&Print" (1) prints through the system's Print dialog, "PD&F..." (6305)
// asks in the Save As dialog "SAVE CHECKS AS PDF" where to write a PDF; either ends the dialog
// with 1 once the checks are printed. Without a marked check, or with an offset that is not a
// number of points from -72 to 72, nothing is printed: a message says why (caption "INVALID
// ENTRY") and the field or the list takes the focus. Cancel and Escape (2) end with 0.
BOOL DLGPRINTCHECKS(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// A check's line in the list, after its mark: number, date, payee cut to its column and the
// amount right-aligned.
std::string FPrintCheckLine(const MainStruct &check, bool marked);
