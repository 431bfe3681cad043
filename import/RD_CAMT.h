// Reading ISO 20022 bank-to-customer statements (camt.053, versions .001.02 to .001.08).
#pragma once

#include <string_view>

#include "import/BANKLINE.h"

// Reads every statement (Stmt) of the document: the account's IBAN (or other id), the period,
// the closing booked balance (CLBD) and the booked entries, each one bank line signed by its
// credit or debit mark, dated by its booking date (else its value date). An entry of several
// payments (a batch) stays one line, as the bank booked it, with their names and remittance
// texts together. Pending and other unbooked entries are left out with a note; so is nothing
// else. A statement whose opening balance (OPBD, else PRCD) plus its booked entries is not its
// closing balance is read and told in a note. The ledger is not said by the format.
// Refused with a message: what is not XML, another message (camt.052 reports, camt.054
// notifications), a version outside .02 to .08, an entry without an amount, a mark or a date
// that can be read (naming its line).
StatementRead FReadCamt(std::string_view bytes);
