// File / Import Statement...: a bank's statement read, shown as a plan and applied on Okay.
#pragma once

#include "platform/WIN.h"

// Import Statement (1105): the Open dialog "IMPORT STATEMENT" chooses an OFX, QFX, QIF, CSV or
// camt.053 file, and a second one, "CSV RULES", the rules file of a CSV. The import dialog then
// shows what each bank line becomes; Okay applies the import whole and refreshes every window,
// Cancel changes nothing. A statement that cannot be read, and a plan that is refused, are told
// (caption "WARNING") and change nothing.
void FImportStatement(HWND hWnd);
