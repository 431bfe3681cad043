// What a print job holds, made from the account: a register's title, header and lines (from the
// line builder of the register windows), the faces of the checks chosen, and the offset typed.
// No Qt: the program and twk make their jobs alike.
#pragma once

#include "print/DRAW.h"
#include "reports/LINES.h"

#include <string>
#include <vector>

// The register of a ledger from the records from `first` (to the pending record), its running
// balance from the ledger's starting balance as typed: its title ("Checking Register"), its
// header without the blanks that run the window's strip past its edge, and its lines; the file
// name for the footer.
RegisterJob FRegisterJob(Ledger ledger, MainStruct *first, const char *startingBalance,
                         const std::string &fileName);

// The faces of the checks, in the order given.
std::vector<CheckFace> FCheckFaces(const std::vector<const MainStruct *> &checks);

// A length in points as typed: a number, with a sign and decimals ("-1.5"); at most 72 points
// either way, an inch, which is more than any printer feeds off true. False when it is not one.
bool FParseOffsetPoints(const std::string &text, double &points);
// An offset "X,Y" in points; false with the reason when it is not one.
bool FParseOffset(const std::string &text, double &x, double &y, std::string &error);
