// What a bank line becomes in the account: one of the fourteen kinds of its ledger, and the
// record of that kind with the line's texts in their fields.
#pragma once

#include <string>

#include "data/INIT.h"
#include "import/BANKLINE.h"

struct MainStruct;

// The kind a bank line of a ledger (checking, savings, card or cash) is; 0 for another ledger.
// Checking: a credit is a deposit, or interest when the bank's word says INT or DIV; a debit is
// a cash machine record when the word is ATM or CASH (or, for a line with neither a word nor a
// check number, when its payee has ATM or CASH as a word: "ATM WITHDRAWAL"), else a check. Savings:
// deposit, interest, cash machine, else withdrawal. Card: a credit is a refund; a debit is a
// finance charge (INT, FEE, SRVCHG), a cash machine record (ATM, CASH), else a charge. Cash: a
// debit is spending, a credit the piggy bank. An amount of 0 counts as a credit.
short FKindOfLine(Ledger ledger, const BankLine &line);

// The ledger of a kind, `unknown` for anything that is not one; whether the kind takes money out.
Ledger FLedgerOfKind(short id);
bool FKindIsDebit(short id);

// A kind in words, as a plan says it: "check", "deposit", "finance charge", "piggy bank".
const char *FKindName(short id);

// Fills `record` (a blank record: no breakdown, no detail, no successor) with what the bank line
// says, as a kind-`kind` record entered by hand would hold it: the check number without its
// leading zeros, or else the bank's word where the registers' number column shows it whole with
// a space before the payee (six characters; PAYMENT and REPEATPMT become PMT, DIRECTDEBIT DEBIT,
// DIRECTDEP DEP), or else a word for the kind ("EFT", "DEP", "ATM") as its number; the date as the
// forms write it (MM/DD/YY); the payee in `order` where the kind's form has one, else before the
// memo (the deposit forms and the savings interest store their keyword in `order`); the amount
// without its sign; the category's type where the kind has a type: the row of the type table
// whose name it is without regard to case, else the table's first row; the first card for the
// card kinds; cleared. Texts go into Windows-1252 and are cut to their fields; characters the
// code page cannot hold become '?' and are added to `replaced`. An amount that does not fit the
// amount field is never cut: the answer is false, `error` says why, and `replaced` is as it was.
bool FMakeRecord(const BankLine &line, short kind, const char types[kTypeRows][kTypeNameSize],
                 short types_length, MainStruct &record, long &replaced, std::string &error);
// What FMakeRecord answers for the line and kind, and the characters it would add to
// `replaced`, without making the record.
bool FCheckRecord(const BankLine &line, short kind, long &replaced, std::string &error);
// The number FMakeRecord gives the line's record, in Windows-1252 and cut to its field.
std::string FRecordNumber(const BankLine &line, short kind);
