// twk reconcile: a ledger's records that a bank statement may show, the cleared balance on the
// statement's date and the difference; with --auto the one set of records that explains the
// difference cleared, and the account saved with the program's safe save.
#pragma once

#include <ostream>
#include <string>

struct CliReconcileArguments {
    std::string account; // the account file (.acc)
    std::string ledger;  // checking, savings, card or money
    std::string date;    // the statement's date, as the forms take it (12/31/93)
    std::string balance; // the statement's ending balance (1234.56)
    bool auto_clear = false;
    bool dry_run = false;
};

// Writes on `out` a line for each record of the ledger dated on or before the date that is not
// cleared, by date ("[ ] 01/05/93  319      Corner Grocery Store        -25.00"), then "cleared
// balance 379.50, statement balance 354.50, difference -25.00". With --auto, the records of the
// one set among the first 40 that makes the difference zero are marked "[x]" and cleared, a
// line tells how many ("1 record cleared"), and the account is saved, the old file becoming its
// backup (with --dry-run nothing is written); when there is no such set, or more than one, or
// the difference is zero already, the reason goes to `err` and nothing is written. A damaged
// account is not saved (its left-out records would be lost). Answers the exit status: 0; 1 when
// Auto cannot clear or a damaged account is refused; 2 for a date or balance that is not valid,
// or an account that cannot be read or saved.
int FCliReconcile(const CliReconcileArguments &a, std::ostream &out, std::ostream &err);
