// twk print: the program's own drawing of checks and registers, to a PDF file.
#include "cli/PRINT.h"

#include "cli/ACCOUNT.h"
#include "cli/SHOW.h"
#include "print/DRAW.h"
#include "print/JOBS.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// Reads the account; its damage is told, and makes the status 1.
bool FRead(const std::string &file, CliAccount &account, std::ostream &err, int &status) {
    // Two outcomes: an account that cannot be read ends with false and status 2, while a damaged
    // one is still handed back with true, so that the caller goes on with the records that were
    // read.
    std::string error;
    if (!account.Read(file, error)) {
        err << "twk: " << error << "\n";
        status = kExitUnreadable;
        return false;
    }
    std::string note = FCliDamageNote(file, account.damage);
    if (!note.empty()) {
        err << "twk: " << note << "\n";
        // The larger status wins, so that a note about damage never lowers a status already set
        // higher.
        status = std::max(status, kExitReported);
    }
    return true;
}

// Keeps the PDF from replacing the account it is drawn from. Both commands ask before they read
// the account, and "-" is let through because it names standard output, not a file.
bool FOutputIsAccount(const CliPrintArguments &a, std::ostream &err) {
    if (a.output != "-" && FCliSameFile(a.output, a.account)) {
        err << "twk: " << a.output << ": is the account file " << a.account
            << " itself; it is not written over\n";
        return true;
    }
    return false;
}

// Writes the PDF to its file whole, or to standard output.
bool FWrite(const CliPrintArguments &a, const std::string &pdf, std::ostream &err) {
    if (a.output == "-") {
        std::cout.write(pdf.data(), (std::streamsize)pdf.size());
        // Flushed before the stream is tested: a write may only reach the buffer, and a full disk
        // or a closed pipe would otherwise show up after success was answered.
        std::cout.flush();
        if (std::cout)
            return true;
        err << "twk: the output could not be written\n";
        return false;
    }
    std::string error;
    if (FWritePdfFile(a.output, pdf, error))
        return true;
    err << "twk: " << error << "\n";
    return false;
}

// A number with its noun: 1 gives "1 page", 0 and 3 give "0 pages" and "3 pages".
std::string FCount(size_t n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The layout named, or the first installed one.
bool FLayout(const CliPrintArguments &a, CheckLayout &layout, std::ostream &err) {
    LayoutRead read;
    if (a.layout.empty()) {
        std::vector<std::string> notes;
        std::vector<CheckLayout> installed = FInstalledLayouts(notes);
        // Told even when a layout is then found, but without touching the status, since FLayout is
        // not given it.
        for (const std::string &note : notes)
            err << "twk: " << note << "\n";
        if (installed.empty()) {
            err << "twk: no check layout is installed; name a layout file with --layout\n";
            return false;
        }
        layout = installed.front();
        return true;
    }
    read = FFindLayout(a.layout);
    // The notes come before the test of ok, so that a layout that is refused has its notes told
    // ahead of the error.
    for (const std::string &note : read.notes)
        err << "twk: " << a.layout << ": " << note << "\n";
    if (!read.ok) {
        err << "twk: " << read.error << "\n";
        return false;
    }
    layout = read.layout;
    return true;
}

// The checks chosen: those whose numbers the ranges hold, or those not cleared. A range that
// names no check is told, and makes the status 1.
std::vector<const MainStruct *> FChosen(const CliPrintArguments &a, const CliAccount &account,
                                        const std::vector<NumberRange> &ranges, std::ostream &err,
                                        int &status) {
    std::vector<const MainStruct *> chosen;
    // When numbers are given they alone decide, so a cleared check inside a range is printed
    // again. Without them the cleared mark decides, and the ranges are empty.
    for (const MainStruct *check : FAccountChecks(account.first))
        if (!a.numbers.empty() ? FInRanges(check->number, ranges) : check->cleared != 'y')
            chosen.push_back(check);
    // Each range is tried on its own against the checks already chosen. With "101-110,115" and
    // only check 103 in the account, the first range is satisfied by 103 and the second is told as
    // "no check is numbered 115". Without --numbers there are no ranges and the loop does nothing.
    for (const NumberRange &range : ranges) {
        std::vector<NumberRange> one = {range};
        if (std::any_of(chosen.begin(), chosen.end(),
                        [&](const MainStruct *check) { return FInRanges(check->number, one); }))
            continue;
        err << "twk: " << a.account << ": no check is numbered "
            << (range.from == range.to
                    ? std::to_string(range.from)
                    : std::to_string(range.from) + " to " + std::to_string(range.to))
            << "\n";
        status = std::max(status, kExitReported);
    }
    return chosen;
}

} // namespace

// The arguments, the output's name and the layout are settled before the account is read, and the
// PDF is built whole in memory before FWrite, so each refusal on the way returns with no output
// written. The status starts at 0 and is raised by damage, by empty ranges and by notes of the
// drawing; the run goes on past these.
int FCliPrintChecks(const CliPrintArguments &a, std::ostream &out, std::ostream &err) {
    std::vector<NumberRange> ranges;
    std::string error;
    if (!a.numbers.empty() && !FParseNumberRanges(a.numbers, ranges, error)) {
        err << "twk: --numbers: " << error << "\n";
        return kExitUnreadable;
    }
    CheckJob job;
    if (!a.offset.empty() && !FParseOffset(a.offset, job.offset_x, job.offset_y, error)) {
        err << "twk: --offset: " << error << "\n";
        return kExitUnreadable;
    }
    if (FOutputIsAccount(a, err))
        return kExitUnreadable;
    if (!FLayout(a, job.layout, err))
        return kExitReported;
    // A layout that lists no positions counts as having one, so the default position 1 passes.
    // With three positions, 1 to 3 are taken and 4 is refused. The layout must be loaded before
    // this, as the upper limit comes from it.
    int positions = std::max<int>(1, (int)job.layout.positions.size());
    if (a.position < 1 || a.position > positions) {
        err << "twk: --position: the layout " << job.layout.title << " has "
            << FCount((size_t)positions, "position", "positions") << " to a page, 1 to "
            << positions << "\n";
        return kExitUnreadable;
    }
    job.first_position = a.position;
    int status = kExitOk;
    CliAccount account;
    if (!FRead(a.account, account, err, status))
        return status;
    // FChosen may raise the status here, for ranges that named no check, while the other checks
    // still go on to be printed.
    job.checks = FCheckFaces(FChosen(a, account, ranges, err, status));
    if (job.checks.empty()) {
        err << "twk: " << a.account << ": there is no check to print ("
            << (a.numbers.empty() ? "every check is cleared; choose checks with --numbers"
                                  : "no check has the numbers given")
            << "); nothing is written\n";
        return std::max(status, kExitReported);
    }
    std::string pdf;
    std::vector<std::string> notes;
    if (!FChecksPdf(job, pdf, notes, error)) {
        err << "twk: " << error << "\n";
        return std::max(status, kExitReported);
    }
    for (const std::string &note : notes)
        err << "twk: " << job.layout.title << ": " << note << "\n";
    // Notes do not stop the printing: the PDF is still written, but the run ends with at least
    // status 1.
    if (!notes.empty())
        status = std::max(status, kExitReported);
    // A failed write answers 2 outright, over whatever milder status was gathered before.
    if (!FWrite(a, pdf, err))
        return kExitUnreadable;
    // With "-" the PDF itself is on standard output, and a summary line there would end up among
    // its bytes.
    if (a.output != "-")
        out << a.output << ": " << FCount(job.checks.size(), "check", "checks") << " on "
            << FCount((size_t)FCheckJobPages(job), "page", "pages") << ", layout "
            << job.layout.title << "\n";
    return status;
}

// Same course as for checks, without a layout or a choice of records: the register is drawn from
// the account's records and the ledger's own starting balance.
int FCliPrintRegister(const CliPrintArguments &a, std::ostream &out, std::ostream &err) {
    Ledger ledger = Ledger::checking;
    FCliLedger(a.ledger, ledger); // the option's check has let only the four names through
    if (FOutputIsAccount(a, err))
        return kExitUnreadable;
    int status = kExitOk;
    CliAccount account;
    if (!FRead(a.account, account, err, status))
        return status;
    RegisterJob job = FRegisterJob(ledger, account.first, account.Starts()[ledger], a.account);
    std::string pdf, error;
    if (!FRegisterPdf(job, pdf, error)) {
        err << "twk: " << error << "\n";
        return std::max(status, kExitReported);
    }
    if (!FWrite(a, pdf, err))
        return kExitUnreadable;
    if (a.output != "-")
        out << a.output << ": " << FCount(job.lines.size(), "line", "lines") << " on "
            << FCount((size_t)FRegisterJobPages(job), "page", "pages") << ", " << job.title << "\n";
    return status;
}
