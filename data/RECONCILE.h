// Reconciling a ledger against the bank's statement: the records a statement can show, the
// cleared balance on the statement's date, the difference, and the one set of records that
// explains it. The reconcile dialog and `twk reconcile` both work through these functions.
#pragma once

#include "data/CALC_BAL.h"
#include "data/KINDS.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MainStruct;

// A day as one number that orders as the days do: year * 10000 + month * 100 + day.
// FReconcileDate reads a date text as the exports date it (FCalendarDate); -1 for a text that is
// no such date.
int32_t FReconcileDate(const char *text);

// A statement's balance as the forms take an amount (FAmountValidate), with at most two
// decimals, at most 16 digits before them and at most 19 characters, in cents; false, cents
// unchanged, for any other text.
bool FReconcileCents(const char *text, int64_t &cents);
// "-12.30", "0.05": cents as the balances are written.
std::string FReconcileCentsText(int64_t cents);

// A record the statement may show: one of the ledger's records that was not cleared when the
// reconciliation began.
struct ReconcileItem {
    MainStruct *record;
    int32_t date;   // the day it counts on (FReconcileDate, see FReconcileBegin)
    int64_t cents;  // what it does to the ledger's balance: money out is negative
    bool marked;    // cleared by this reconciliation, stored by FReconcileFinish
    size_t counted; // its place in Reconciliation::counted
};

struct Reconciliation {
    Ledger ledger = Ledger::checking; // one of the four
    char start[20] = "";              // the ledger's starting balance as typed
    int32_t date = -1;                // the statement's date, -1 while there is none
    // The candidates, by date (list order within a day): items[0, listed) are the ones dated on
    // or before the statement's date, the ones a statement of that date may show.
    std::vector<ReconcileItem> items;
    size_t listed = 0;
    // Every record of the ledger in list order, with its day and its item (-1: it was cleared
    // when the reconciliation began), from which the cleared balance is summed.
    struct Counted {
        MainStruct *record;
        int32_t date;
        long item;
    };
    std::vector<Counted> counted;
};

// Begins a reconciliation of `ledger` over the list from `first` up to its pending record, with
// the ledger's starting balance `start`. A record whose date cannot be read counts as dated like
// the record before it in the list (the first ones as the account's earliest date, or 1 January
// 2000 when it has none), as the exports date it. No date is set: nothing is listed until
// FReconcileSetDate. Answers false when memory runs out; the list is never changed.
bool FReconcileBegin(Reconciliation &r, MainStruct *first, Ledger ledger, const char *start);

// The statement's date (FReconcileDate; -1: none): the records listed are those on or before it.
// Marks stay with their records, but only the marks of listed records count and are stored.
void FReconcileSetDate(Reconciliation &r, int32_t date);

// The cleared balance on the statement's date as FCalcBalance computes a bank balance: the
// starting balance and, in list order, every record of the ledger dated on or before it that is
// cleared or marked. Written into text ("%.2f", or kBalanceUnshown); answers false when there is
// no date or the balance cannot be shown, else true with its cents.
bool FReconcileCleared(const Reconciliation &r, char text[20], int64_t &cents);

// The statement's balance less the cleared balance; false when the cleared balance is not known.
bool FReconcileDifference(const Reconciliation &r, int64_t statement, int64_t &difference);

// What "&Auto" did.
enum class ReconcileAuto { marked, already_zero, no_set, several_sets, no_balance, no_memory };
// How many of the first listed records Auto chooses among.
constexpr size_t kReconcileAutoRecords = 40;

// The marks of the first kReconcileAutoRecords listed records (by date) are set to the one set of
// them that makes the difference zero, the marks of the other records counting as they are.
// Answers `marked` when exactly one such set exists; otherwise nothing changes and the answer
// says why: the difference is zero already, no set or more than one set makes it zero, the
// cleared balance is not known, or memory ran out for the search (some 50 MB at 40 records). Meet
// in the middle on the amounts in cents: the subset sums of each half, merged in order, walked
// against each other, the sets counted up to two.
ReconcileAuto FReconcileAuto(Reconciliation &r, int64_t statement);
// The message of an answer other than `marked` ("No set of records explains the difference").
const char *FReconcileAutoMessage(ReconcileAuto answer);

// Marks every listed record that is marked as cleared ('y'); answers how many.
long FReconcileFinish(Reconciliation &r);

// A listed record as the dialog and twk show it: its mark, date, number, payee (or what the
// register calls the kind) and amount with its sign:
// "[x] 01/05/93  319      Corner Grocery Store        -25.00".
std::string FReconcileLine(const ReconcileItem &item);
