// An account written for other tools: a plain-text accounting journal (ledger, hledger), a
// beancount ledger, a CSV table, and QIF for the finance programs that read it. Texts are written
// as UTF-8 (the account file's bytes are Windows-1252).
#pragma once

#include "cli/ACCOUNT.h"

#include <ostream>
#include <string>

enum class ExportFormat { Ledger, Beancount, Csv, Qif };

// The format of a name ("ledger", "beancount", "csv", "qif"); false for any other.
bool FExportFormat(const std::string &name, ExportFormat &format);

// Writes the account in the format.
//
// Dates are month/day/year; a year of one or two digits is read as 2000-2068 for 00-68 and
// 1969-1999 for 69-99 (as the C library reads two-digit years), four digits as they are from 1400
// on (ledger takes no earlier year). A day that its year does not have (February 29 of a year
// that is not a leap year: the forms take it in any year) is the last day of its month. A record
// whose date cannot be read (a year of three digits, of more than four, or before 1400) is dated
// like the record before it (the first ones like the opening). Either way the date as written is
// kept in a comment, metadata or note. The opening is dated on the account's earliest date
// (2000-01-01 when it has none).
//
// Texts are the program's, each written as its format can carry it: a type that two tools would
// read as one name (a ledger account cut at two spaces, a beancount name of capitalised letters,
// digits and dashes) gets a name of its own, numbered ("Food-2") where two come to the same; the
// rate that an interest or finance-charge form keeps in the payee field is no payee but a note.
//
// Ledger: the starting balances as one cleared opening transaction against "Equity:Opening
// Balances"; then one transaction per record, cleared ones marked "*", the number as its code, the
// payee, the memo, the tax mark, the payee details and the deposit breakdown as comments, and two
// postings: the ledger's account ("Assets:Checking", "Assets:Savings", "Liabilities:Credit Card",
// "Assets:Cash") and the type as an expense account for money out or an income account for money
// in. So `ledger balance` gives the user's balances and `ledger balance --cleared` the bank's.
//
// Beancount: the same transactions for bean-check, in USD, flagged "*" when cleared and "!" when
// not, the payee and the memo as the payee and narration strings, the rest as metadata; every
// account opened on the opening's date ("Liabilities:Credit-Card", "Equity:Opening-Balances").
void FExport(const CliAccount &account, ExportFormat format, std::ostream &out);

// The UTF-8 form of an account text (Windows-1252); a NUL ends it.
std::string FUtf8(const std::string &text);

// How the export dates a record by its month/day/year text.
enum class ExportDate {
    AsWritten, // the calendar date written
    MonthEnd,  // a day its year does not have: the last day of its month
    None,      // no date the export reads: the date of the record before
};

// The calendar date the export gives a month/day/year text, as YYYY-MM-DD, and in `how` how it
// came to it; empty (None) when it gives the text none.
std::string FIsoDate(const char *date, ExportDate *how = nullptr);
