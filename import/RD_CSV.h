// Reading CSV statements described by a rules file in the subset of hledger's CSV rules that bank
// files need, so that one rules file serves this program and hledger alike.
#pragma once

#include <string_view>

#include "import/BANKLINE.h"
#include "import/CODEPAGE.h"

// Reads the records of `csv` as `rules` describes them, into one statement of an unnamed ledger.
// The rules: `skip N`, `separator X` (`;`, `TAB`, `SPACE`, `,`), `fields NAME, ...` (an empty
// name skips a column), `date-format` (%d %m %Y %y %b %B %-d %-m %e, and %H %M %S passed over),
// `decimal-mark X`, `newest-first`, field assignments (`description %2 %3`, `account2
// expenses:food`) and `if` blocks (one pattern a line after `if`, or on its line, each a regular
// expression matched without regard to case against the record's fields joined by commas, or
// `%FIELD PATTERN` against one field) whose indented lines assign fields, or say `skip` or `end`.
// Other rules (account1, currency, include, balance-type...) are accepted and ignored.
// Fields used: date, code (digits: the check number; else the bank's word), description (the
// payee), comment (the memo), status (`*` cleared; without a status every line is cleared),
// amount, or amount-in and amount-out (one of them empty or zero), balance (the newest line's is
// the closing balance) and account2 (its last part is the category).
// Quoted fields hold separators, doubled quotes and line ends. A record whose date or amount
// cannot be read refuses the file, naming its line; so does a rules file with a line it cannot
// read. The lines are given oldest first: a newest-first file is turned round.
StatementRead FReadCsv(std::string_view csv, std::string_view rules,
                       TextEncoding encoding = TextEncoding::guess);
