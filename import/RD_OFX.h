// Reading OFX statements: 1.x (SGML, leaves without closing tags) and 2.x (XML), and QFX, with
// one tolerant reader.
#pragma once

#include <string_view>

#include "import/BANKLINE.h"

// Reads every bank statement (STMTRS: checking, savings, money market, credit line) and
// credit-card statement (CCSTMTRS) of the file, each with its account id, period and closing
// balance (LEDGERBAL). The encoding is the one the header declares (ENCODING, CHARSET, the XML
// declaration), UTF-8 after a byte-order mark, else guessed. Tags are read without regard to
// case, a leaf ends at the next tag whether or not it is closed, entities are decoded in both
// generations, and what follows the end of the OFX element is ignored.
// Refused, with a message and no statement: a failed sign-on (SONRS status other than 0), a file
// that holds only investment statements, a file with no statement, and a transaction without a
// date or an amount that can be read (the message names its line). An investment statement
// beside bank statements is left out with a note.
StatementRead FReadOfx(std::string_view bytes);
