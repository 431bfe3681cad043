// twk import: bank statements applied to an account (made by the import when it is not there),
// which is then saved with the program's safe save; or, with --dry-run, what they would become.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct CliImportArguments {
    std::string account;                 // the account file (.acc)
    std::vector<std::string> statements; // applied in this order
    std::string ledger;                  // checking, savings, card, cash; "" for the statement's
    std::string account_id;              // the one statement of a file of several
    std::string rules;                   // the rules file of the CSV statements
    std::string date_order;              // mdy, dmy, ymd; "" when the QIF file's dates tell it
    int window_days = 10;
    bool dry_run = false;
};

// Reads the account, or makes an empty one when the file is not there; applies each statement
// and writes on `out` a line for each ("FILE (OFX): 3 lines added, 1 record cleared, 0 lines
// already in the account, 0 characters replaced; checking: closing balance 712.33, bank balance
// 712.33"), with --dry-run a line for each bank line before it; then saves the account, the old
// file becoming its backup, unless it is a dry run. The run is one step: a statement that is
// refused, a damaged account (its left-out records would be lost at the save) and a save that
// fails leave the file and its backup as they were, and are told on `err`. Notes of the readers
// and the matcher go to `err` too. Answers the exit status: 0, 1 for a refusal, 2 for an account
// that cannot be read or saved.
int FCliImport(const CliImportArguments &a, std::ostream &out, std::ostream &err);
