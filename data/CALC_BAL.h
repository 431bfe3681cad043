// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#pragma once

#include "data/KINDS.h"

struct MainStruct;

// The seven balance slots of FCalcBalance, in their order: the user's balance of each ledger, then
// the bank's balance of the three bank ledgers (cash has none).
enum BalanceSlot : int {
    BAL_CHECKING = 0,
    BAL_SAVINGS = 1,
    BAL_CREDITCARD = 2,
    BAL_MONEY = 3,
    BAL_CHECKING_BANK = 4,
    BAL_SAVINGS_BANK = 5,
    BAL_CREDITCARD_BANK = 6,
    BAL_SLOTS = 7,
};

// The slot of a ledger's balance, and of the bank's balance of it (-1 for cash, which the bank
// keeps none of).
constexpr int FBalanceSlot(Ledger ledger) {
    return FLedgerIndex(ledger);
}
constexpr int FBankBalanceSlot(Ledger ledger) {
    return FLedger(ledger).hasBank ? kLedgerCount + FLedgerIndex(ledger) : -1;
}
static_assert(FBalanceSlot(Ledger::card) == BAL_CREDITCARD &&
              FBalanceSlot(Ledger::cash) == BAL_MONEY &&
              FBankBalanceSlot(Ledger::card) == BAL_CREDITCARD_BANK &&
              FBankBalanceSlot(Ledger::cash) == -1 && BAL_SLOTS == 2 * kLedgerCount - 1);

// `item` holds the seven start values on entry and the seven balances ("%.2f") on return, slot by
// slot as BalanceSlot names them (see kBalanceUnshown for one that does not fit).
void FCalcBalance(MainStruct *tail, char item[BAL_SLOTS][20]);

// The seven start values of `item` from the four starting balances: each ledger's balance and the
// bank's balance of it both start from its starting balance.
void FBalanceStartTexts(const LedgerStarts<const char> &starts, char item[BAL_SLOTS][20]);

// FCalcBalance one record at a time, for records that are not kept in a list: the sums start
// from the texts in item, each record is added in list order, and the sums are written back
// into item. The figures are FCalcBalance's to the last bit.
void FBalanceStart(const char item[BAL_SLOTS][20], double bal[BAL_SLOTS]);
void FBalanceAdd(const MainStruct &record, double bal[BAL_SLOTS]);
void FBalanceWrite(const double bal[BAL_SLOTS], char item[BAL_SLOTS][20]);

// A balance that needs more than the field's 19 characters, or that is not a finite number (a sum
// that overflows), is written as 19 of these: a figure that cannot be shown, never a cut one.
constexpr char kBalanceUnshown = '#';
// Whether a balance written by FCalcBalance or FBalanceWrite is a figure, not the '#' of one that
// cannot be shown.
bool FBalanceShown(const char *item);
