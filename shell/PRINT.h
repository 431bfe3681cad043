// File / Print Checks... and File / Print: checks on the stock of a check layout, and the active
// register, printed or written as a PDF.
#pragma once

#include "platform/WIN.h"

// Print Checks (1107): the Print Checks dialog over the checking ledger's checks, the uncleared
// ones marked; its Print runs the system's Print dialog and prints, its PDF... writes the PDF
// chosen. An account without checks is told ("There is no check to print.", caption "WARNING")
// and the dialog does not open. A failure to print or write is told (caption "I/O ERROR") and the
// dialog stays; what a layout could not draw (a picture) is told after printing.
void FPrintChecks(HWND hWnd);
// Print (1108): the active register window's lines with its header, through the system's Print
// dialog. Without a register window active, a message tells the user to open one (caption
// "WARNING").
void FPrintRegister(HWND hWnd);
