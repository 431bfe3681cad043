// File / Print Checks... and File / Print: the print jobs made from the account and handed to the
// printer chosen in the Print dialog, or to a PDF file.
#include "shell/PRINT.h"

#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "dialogs/PRINTDLG.h"
#include "platform/PRINTDLG.h"
#include "print/JOBS.h"
#include "print/PRINTER.h"
#include "reports/REPORTS.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns the open account into print jobs, one path for checks and one for a register. For checks,
// a modal form collects the choices and calls back into FPrintChoice, which builds the job, sends
// it to a printer or a PDF file and answers whether it went through. A register job is built
// straight from the active window's ledger. Either job exists before the Print dialog opens, since
// its page count sets the dialog's page range.
constexpr const char kNoChecks[] = "There is no check to print.";
constexpr const char kNoRegister[] =
    "Open a register first: Print prints the register window that is active.";

// A text that names files, with their names as the file dialogs show them.
void FTell(HWND hWnd, const std::string &text, const char *caption) {
    // One byte more than the text leaves room for a closing zero; the resize then cuts the string
    // to the length FileNameText answers.
    std::string shown(text.size() + 1, '\0');
    shown.resize((size_t)FileNameText(text.c_str(), shown.data(), (int)shown.size()));
    MessageBox(hWnd, shown.c_str(), caption, MB_ICONEXCLAMATION | MB_OK);
}

// The Print dialog for a job of `pages` pages; false when the user cancelled it.
bool FChoosePrinter(HWND hWnd, int pages, PRINTDLG &chosen) {
    chosen = PRINTDLG{};
    chosen.lStructSize = sizeof chosen;
    chosen.hwndOwner = hWnd;
    chosen.nMinPage = 1;
    // The page fields are 16 bits wide, so the count is capped: 70000 pages give 65535, where a
    // bare cast would wrap to 4464.
    chosen.nMaxPage = (WORD)std::min(pages, 0xFFFF);
    chosen.nFromPage = 1;
    chosen.nToPage = chosen.nMaxPage;
    chosen.nCopies = 1;
    return PrintDlg(&chosen) != FALSE;
}

// Takes over only the marked checks, in their listed order. marked runs parallel to checks, and
// layout must be a valid index into layouts.
CheckJob FCheckJob(const PrintChecksChoice &choice) {
    CheckJob job;
    job.layout = choice.layouts[(size_t)choice.layout];
    std::vector<const MainStruct *> marked;
    for (size_t i = 0; i < choice.checks.size(); i++)
        if (choice.marked[i])
            marked.push_back(choice.checks[i]);
    job.checks = FCheckFaces(marked);
    job.first_position = choice.position;
    job.offset_x = choice.offset_x;
    job.offset_y = choice.offset_y;
    return job;
}

void FTellNotes(HWND hWnd, const std::vector<std::string> &notes) {
    std::string text;
    for (const std::string &note : notes)
        text += (text.empty() ? "" : "\n") + note;
    if (!text.empty())
        FTell(hWnd, "The checks were printed, but:\n" + text, kWarning);
}

// An empty pdf means the printer. False comes back silently for a cancelled Print dialog, and
// after a message for a failure; the notes are told only once the job is done.
bool FPrintChoice(HWND hDlg, const PrintChecksChoice &choice, const std::string &pdf) {
    CheckJob job = FCheckJob(choice);
    std::vector<std::string> notes;
    std::string error;
    bool done;
    if (!pdf.empty()) {
        std::string bytes;
        // The file is written only when the checks could be rendered.
        done = FChecksPdf(job, bytes, notes, error) && FWritePdfFile(pdf, bytes, error);
    } else {
        PRINTDLG chosen;
        if (!FChoosePrinter(hDlg, FCheckJobPages(job), chosen))
            return false;
        done = FPrintChecks(chosen, job, notes, error);
    }
    if (!done) {
        FTell(hDlg, error, kIoError);
        return false;
    }
    FTellNotes(hDlg, notes);
    return true;
}

const char *FStartingBalance(Ledger ledger) {
    return FLedgerStarts<const char>(checking_starting_balance, savings_starting_balance,
                                     money_starting_balance, creditcard_starting_balance)[ledger];
}

} // namespace

void FPrintChecks(HWND hWnd) {
    PrintChecksChoice choice;
    choice.checks = FAccountChecks(tail);
    if (choice.checks.empty()) {
        MessageBox(hWnd, kNoChecks, kWarning, MB_ICONINFORMATION | MB_OK);
        return;
    }
    // Adds one mark per check, so that marked keeps the length and order of checks, as FCheckJob
    // needs.
    for (const MainStruct *check : choice.checks)
        choice.marked.push_back(check->cleared != 'y');
    std::vector<std::string> notes;
    choice.layouts = FInstalledLayouts(notes);
    choice.print = FPrintChoice;
    DLGPROC proc = FFormProc(PRINT_FORM);
    // The dialog works on this function's own choice; that holds because a modal dialog has closed
    // by the time the call returns.
    if (proc != nullptr)
        DialogBoxParam(hInst, PRINT_FORM, hWnd, proc, (LPARAM)&choice);
}

void FPrintRegister(HWND hWnd) {
    // The low word of the answer is the active child's handle, 0 when there is none.
    HWND active = LOWORD(SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0));
    Ledger ledger = Ledger::unknown;
    if (!FRegisterLedgerOf(active, ledger)) {
        MessageBox(hWnd, kNoRegister, kWarning, MB_ICONINFORMATION | MB_OK);
        return;
    }
    RegisterJob job = FRegisterJob(ledger, tail, FStartingBalance(ledger), filename);
    PRINTDLG chosen;
    if (!FChoosePrinter(hWnd, FRegisterJobPages(job), chosen))
        return;
    std::string error;
    if (!FPrintRegister(chosen, job, error))
        FTell(hWnd, error, kIoError);
}
