// Reading QIF files: bank, credit-card and cash sections, their splits, the accounts that
// `!Account` blocks name, and dates in every form the format has been written in.
#pragma once

#include <string_view>

#include "import/BANKLINE.h"
#include "import/CODEPAGE.h"

// The order of a date's parts when the file's own dates do not tell it.
enum class DateOrder { unknown, mdy, dmy, ymd };

// Reads the `!Type:Bank`, `!Type:CCard` and `!Type:Cash` sections, one statement for each
// account (the `!Account` block before a section names it; without one, one per kind of
// section). The ledger is the section's, made exact by the account's name or type ("Savings",
// "Checking", CCard, Cash); a Bank section of an account that says no more is `Ledger::bank`.
// Dates: M/D/YY, M/D'YY (the apostrophe marks a year from 2000), M/D/YYYY, D/M/YYYY, YYYY-MM-DD,
// with spaces for leading zeros; "." and "-" may separate too. A two-digit year without an
// apostrophe is 19YY from 70 on, else 20YY. Day and month are told apart by the whole file (a
// first part above 12 means D/M, a second part above 12 M/D); a file whose dates all read both
// ways takes `order`, and without one it is refused with a message saying so.
// The amount is T or U (thousands separators allowed); N is the check number when it is digits,
// else the bank's word (ATM, EFT, DEP); C marks the line cleared (`*`, `c`, `X`, `R`); L's part
// before ':' or '/' is the category (a transfer "[Savings]" stays as written), else the first
// split's. A record whose payee is "Opening Balance" and whose category is the account itself
// ("[Checking]") is no bank line: it is the statement's starting balance.
// Investment sections are refused when the file holds nothing else; other sections (Oth A,
// Oth L, investment beside bank sections) are left out with a note; lists (categories, classes,
// memorised transactions) are passed over. A record whose date or amount cannot be read refuses
// the whole file, naming its line.
StatementRead FReadQif(std::string_view bytes, DateOrder order = DateOrder::unknown,
                       TextEncoding encoding = TextEncoding::guess);
