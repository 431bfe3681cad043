// An account written for other tools: a plain-text accounting journal (ledger, hledger), a CSV
// table, and QIF for the finance programs that read it. Texts are written as UTF-8 (the account
// file's bytes are Windows-1252).
#pragma once

#include "cli/ACCOUNT.h"

#include <ostream>
#include <string>

enum class ExportFormat { Ledger, Csv, Qif };

// The format of a name ("ledger", "csv", "qif"); false for any other.
bool FExportFormat(const std::string &name, ExportFormat &format);

// Writes the account in the format.
//
// Dates are month/day/year; a year of one or two digits is read as 2000-2068 for 00-68 and
// 1969-1999 for 69-99 (as the C library reads two-digit years), four digits as they are. A record
// whose date cannot be read is dated like the record before it (the first ones like the opening),
// with the date as written in a comment or memo; the opening is dated on the account's earliest
// date (2000-01-01 when it has none).
//
// Ledger: the starting balances as one cleared opening transaction against "Equity:Opening
// Balances"; then one transaction per record, cleared ones marked "*", the number as its code, the
// payee, the memo, the tax mark, the payee details and the deposit breakdown as comments, and two
// postings: the ledger's account ("Assets:Checking", "Assets:Savings", "Liabilities:Credit Card",
// "Assets:Cash") and the type as an expense account for money out or an income account for money
// in. So `ledger balance` gives the user's balances and `ledger balance --cleared` the bank's.
void FExport(const CliAccount &account, ExportFormat format, std::ostream &out);

// The UTF-8 form of an account text (Windows-1252); a NUL ends it.
std::string FUtf8(const std::string &text);
// The calendar date of a month/day/year text as YYYY-MM-DD, or empty when it is none.
std::string FIsoDate(const char *date);
