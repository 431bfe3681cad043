// twk print: checks of an account drawn on the stock a check layout describes, or a ledger's
// register, written as a PDF.
#pragma once

#include <ostream>
#include <string>

struct CliPrintArguments {
    std::string account; // the account file (.acc)
    std::string output;  // the PDF; "-" for standard output
    // Checks.
    std::string numbers; // "101-110,115"; empty: the checks not cleared
    std::string layout;  // an installed layout's title or a .chk file; empty: the first installed
    int position = 1;    // the first check's position on the first page
    std::string offset;  // "X,Y" in points; empty: none
    // A register.
    std::string ledger = "checking";
};

// twk print checks: the checks chosen (by number, or those not cleared) drawn on the layout,
// written whole to the output; a line on `out` tells what was printed ("OUT.pdf: 3 checks on 1
// page, layout Letter, three checks per page"), unless the PDF goes to standard output. Answers
// the exit status: 0; 1 when something was told (a range of numbers that named no check, a
// picture of the layout that cannot be read, records of a damaged account left out) or nothing
// was printed (no check chosen, a layout that is refused or not there); 2 for wrong arguments, an
// account that cannot be read, or an output that cannot be written.
int FCliPrintChecks(const CliPrintArguments &a, std::ostream &out, std::ostream &err);
// twk print register: the ledger's register with its header, page numbers and the account's
// file name in the footer. Statuses as for checks.
int FCliPrintRegister(const CliPrintArguments &a, std::ostream &out, std::ostream &err);
