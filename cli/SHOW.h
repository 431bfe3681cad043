// The figures of an account as the program shows them, for the terminal: the seven balances of
// the current balance dialog, a ledger's register, the totals of the type legend, and an amount
// in words as the check form writes it.
#pragma once

#include "cli/ACCOUNT.h"
#include "data/CALC_BAL.h"
#include "reports/LINES.h"

#include <ostream>
#include <string>

// The exit statuses of the tool.
constexpr int kExitOk = 0;
constexpr int kExitReported = 1; // something was reported (twk check), or a bad argument
constexpr int kExitUnreadable = 2;

// The ledger of a name: "checking", "savings", "card" or "money"; false for any other.
bool FCliLedger(const std::string &name, Ledger &ledger);

// The seven balances of FCalcBalance ("%.2f"), the slots filled from the starting balances as the
// current balance dialog fills them.
void FCliCalcBalances(const CliAccount &account, char item[BAL_SLOTS][20]);
// The same seven balances read from the file without keeping its records: each is added up as it
// is read, so that a large account costs no memory for them; `sums` gets the figures before they
// are written. The account gets the file's starting balances and types, not its records. False
// with a message when there is no account.
bool FCliReadBalances(const std::string &filename, CliAccount &account, char item[BAL_SLOTS][20],
                      double sums[BAL_SLOTS], std::string &error);
// The user's and the bank's balance per ledger ("%.2f", as the dialog shows them), as a table or
// as JSON. A balance that cannot be shown is the dialog's '#' in the table and null in JSON.
void FCliPrintBalances(const char item[BAL_SLOTS][20], bool json, std::ostream &out);
// Tells on `err` why each balance that cannot be shown is not ("twk: FILE: Checking, your
// balance, cannot be shown: it is not a finite number (an amount or the sum overflows)"); answers
// how many.
int FCliTellUnshown(const std::string &filename, const double sums[BAL_SLOTS],
                    const char item[BAL_SLOTS][20], std::ostream &err);
// The register's header (without the blanks that run its strip past the window) and its lines.
void FCliRegister(const CliAccount &account, Ledger ledger, std::ostream &out);
// The ten rows of the type legend and the row of their sum.
void FCliTotals(const CliAccount &account, std::ostream &out);
// The words of an amount of at most 9 characters, a plain number without a sign; false with a
// message when it is not one.
bool FCliWords(const std::string &amount, std::ostream &out, std::string &error);
