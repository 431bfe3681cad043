// The text of the reports, without any window: the register lines of the four ledgers with their
// running balances, the register headers, and the rows of the type legend. Library twk_lines, on
// the account data alone, so that the register windows and the command-line tool print the very
// same lines.
#pragma once

#include <cstddef>

#include "data/INIT.h"

// A register line is built into a buffer of this many characters, terminator included.
constexpr size_t kRegisterLineCapacity = 100;

// The line builders of the four registers. t is a record of one of the register's kinds; balance
// is the running balance before it and is moved on by the record's amount (money out subtracts,
// money in adds; a kind the register does not list leaves it as it is); string receives the line,
// at most kRegisterLineCapacity - 1 characters and a terminator. A balance too wide for the
// buffer (only an absurd starting balance gives one) is cut at its end.
void FGetListBoxStrings(MainStruct *t, double &balance, char *string);
void FGetListBoxStrings_save(MainStruct *t, double &balance, char *string);
void FGetList(MainStruct *t, double &balance, char *string);
void FGetListBoxStrings_money(MainStruct *t, double &balance, char *string);

typedef void (*RegisterLineBuilder)(MainStruct *t, double &balance, char *string);
RegisterLineBuilder FRegisterLineBuilder(Ledger ledger);

// 1 when the register lists records of kind id, else 0.
int FRegisterLists(Ledger ledger, short id);

// The balance field of a line: the balance rounded to 8 places, its integer digits right-aligned
// in six places after a sign column ("-" or a space), a point and the first two decimals cut,
// not rounded ("      0.00", "       .50", "    -12.30", "   2500.00"); one character wider per
// digit past six. Written into text, cut to capacity - 1 characters and terminated.
void FBalanceField(double balance, char *text, size_t capacity);

// The header text of a register (the strip above its lines): its own first part (38 characters
// for checking, 40 for the others), the parts all four share and the 129 blanks that run the
// strip's colour past the window's right edge. Written into text, cut to capacity - 1 characters
// and terminated; 256 characters always hold it whole.
constexpr size_t kRegisterHeaderCapacity = 256;
void FRegisterHeader(Ledger ledger, char *text, size_t capacity);

// Walks the list from first up to the pending record (the first record without a next), and
// hands each line of the register's records to take(const char *line, const MainStruct *record)
// in list order, the running balance starting from balance. Answers the balance after the last.
// When the table of the ledger's records is kept for the list from first (data/INIT.h), only
// those records are visited: a register of a large account then reads none of the other
// ledgers' records. (Not "emit": Qt makes that word nothing wherever its headers come first.)
template <typename Take>
double FWalkRegister(Ledger ledger, MainStruct *first, double balance, Take take) {
    RegisterLineBuilder build = FRegisterLineBuilder(ledger);
    char line[kRegisterLineCapacity];
    auto visit = [&](MainStruct *r) {
        build(r, balance, line);
        take(static_cast<const char *>(line), static_cast<const MainStruct *>(r));
    };
    size_t count = 0;
    if (MainStruct *const *records = FKeptLedgerRecords(first, ledger, count)) {
        for (size_t i = 0; i < count; i++)
            visit(records[i]);
        return balance;
    }
    for (MainStruct *r = first; r != nullptr && r->next != nullptr; r = r->next) {
        if (FRegisterLists(ledger, r->id))
            visit(r);
    }
    return balance;
}

// The rows of the type legend: the name column of slot 0-8 (the type table's row, "%-15s") or of
// slot 9 ("Other"), of the total row ("          Total"), and the amount column ("$%8.2lf").
// Each writes into text, cut to capacity - 1 characters and terminated.
constexpr int kLegendOtherSlot = 9;
void FLegendName(int slot, const char *typeName, char *text, size_t capacity);
void FLegendTotalName(char *text, size_t capacity);
void FLegendAmount(double total, char *text, size_t capacity);
