// The one design of the four register windows: a header strip over a list box of the ledger's
// lines with their running balances, rebuilt on creation, on the refresh message and after an
// edit (after an entry stored at the end of the list, its line is added to the others), and a
// double click or Enter that opens a line's record in its form. Each register's
// module holds its constants (RegisterKind) and its state (RegisterState) and hands its messages
// to the procedures below.
#pragma once

#include "platform/WIN.h"
#include "reports/LINES.h"

#include <cstdint>

// The list box below the header strip.
constexpr int kRegisterListId = 1001;
constexpr int kRegisterHeaderHeight = 16;

// What one register kind differs in.
struct RegisterKind {
    Ledger ledger;
    WindowProcedure listProc;                          // the list box's subclass procedure
    MainStruct *(*lineRecord)(MainStruct *, uint32_t); // the record of line n, or null
    const char *startingBalance;                       // the ledger's starting balance text
    short *flag; // the one-window flag, cleared on destruction
};

// What a register keeps while it is open (there is one window of a kind at most).
struct RegisterState {
    HWND hwndList = 0;
    WindowProcedure lpfnOldList = nullptr;
    int index = -1; // the selected line, kept across a rebuild
    // What the lines were built from: the list's first record, its pending record then, the
    // starting balance's text and the balance after the last line.
    const MainStruct *builtFirst = nullptr;
    MainStruct *builtPending = nullptr;
    char builtStart[20] = ""; // as long as the starting balances
    double builtBalance = 0;
};

LRESULT FRegisterWndProc(const RegisterKind &kind, RegisterState &state, HWND hwnd, UINT message,
                         WPARAM wParam, LPARAM lParam);
// Enter in the list acts as a double click on the selected line; then the list box has the key
// as it has every other message.
LRESULT FRegisterListProc(RegisterState &state, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam);
