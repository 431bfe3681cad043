// Applying a statement to the account: each bank line is found among the records, clears one the
// user entered, or is added; planned first, then applied whole.
#pragma once

#include <string>
#include <vector>

#include "data/INIT.h"
#include "data/KINDS.h"
#include "import/BANKLINE.h"

// The account an import works on: its list, its four starting balances and its type table, as
// load and save take them.
struct ImportAccount {
    MainStruct *head = nullptr;     // the pending record, the last of the list
    MainStruct *tail = nullptr;     // the first record (head itself when the account is empty)
    LedgerStarts<char> starts = {}; // the starting balances, texts of 20
    char (*types)[kTypeNameSize] = nullptr;
    short types_length = 0;
};

struct ImportOptions {
    // The ledger of a statement that does not name its own (a CSV or camt statement), and the
    // choice between checking and savings for one that only says "bank" (a QIF Bank section).
    Ledger ledger = Ledger::unknown;
    // The one statement to import, by its account id, when the file holds several; empty: all.
    std::string account_id;
    // How many days a bank line's date may lie from the date of the record it clears.
    int window_days = 10;
    // The account is made by this import: each ledger starts at the balance that makes its bank
    // balance the statement's closing balance, or at a QIF opening balance, or at 0.
    bool new_account = false;
};

enum class LineAction { add, clear, already };

// What one bank line becomes.
struct PlannedLine {
    const BankLine *line = nullptr; // in the reading that was planned
    Ledger ledger = Ledger::unknown;
    LineAction action = LineAction::add;
    short kind = 0;               // the kind it is added as
    MainStruct *record = nullptr; // the record it clears or that holds it already

    // "new", "clears check 319", "clears deposit of 01/05/24", "already in the account".
    std::string What() const;
};

// A ledger's balance as the statement gives it beside the bank's balance in the account once
// the import is applied.
struct LedgerResult {
    Ledger ledger = Ledger::unknown;
    bool has_closing = false;
    int64_t closing_cents = 0;
    CalendarDate closing_date; // the day of the closing balance
    int64_t bank_cents = 0;    // the cleared balance; the cash ledger's whole balance
    bool start_set = false;    // the starting balance is set by the import
    int64_t start_cents = 0;
};

// A plan refers to the reading it was made of (its bank lines, from which FApplyImport makes the
// records it adds) and to the account's records: it is used while both are as they were.
struct ImportPlan {
    std::string error; // empty when the import can be applied
    long error_line = 0;
    // Refused because the file's statements name two accounts of one ledger: the caller chooses
    // one by its account id (`ImportOptions::account_id`).
    bool choose_account = false;
    std::vector<PlannedLine> lines; // in the file's order
    long added = 0, cleared = 0, already = 0;
    long replaced = 0; // characters that Windows-1252 cannot hold, stored as '?'
    std::vector<LedgerResult> ledgers;
    std::vector<std::string> notes; // the reading's notes and the import's own

    bool ok() const { return error.empty(); }
    // The plan in words: a line for each bank line, then the counts, the balances, the notes.
    std::string Text() const;
};

// Plans the import of what a reader read into the account, changing nothing. Each statement's
// ledger is its own, else the caller's (`options.ledger`); a file whose statement names no ledger
// that the caller does not give, one whose statements name two accounts of one ledger without an
// account id to choose, and a reading that failed are refused (`error`). So is a line to be added
// whose amount does not fit a record (naming its line).
// Matching is one to one, bank line to record, within a ledger and its amount:
// 1. a line already in the account (a cleared record of its date, and of its check number when
//    both have one; or a cleared check of its number within the window) is left alone;
// 2. so is, lines with a check number first, one that finds the nearest cleared record within
//    `window_days` whose check number agrees and that lies within its statement's days (its
//    period and its lines): the line that cleared a record of another day when the statement
//    was imported before, the record keeping no trace of the bank's date. A record dated
//    before the statement is not taken, so that a line of a statement that follows another is
//    not lost for a cleared record of its amount just before it; a record the user entered
//    with a date before the statement's first day is therefore not known again;
// 3. otherwise, in the same order, it clears the nearest uncleared record within the window
//    whose check number agrees when both have one (the earlier of two as near);
// 4. otherwise it is added, cleared.
// No line and no record is matched twice; two identical lines stay two. The records are sorted
// once by ledger, amount and date (and check number): n log n in the records and lines.
ImportPlan FPlanImport(const StatementRead &read, const ImportAccount &account,
                       const ImportOptions &options);
// The plan holds the reading's lines by address: a reading that ends with the call cannot be
// planned.
ImportPlan FPlanImport(const StatementRead &&read, const ImportAccount &account,
                       const ImportOptions &options) = delete;

// Applies a plan made on this account as it still is, of a reading still there: makes the new
// records and links them before the pending record, after every record there, as entries are
// placed (`tail` changes when the account was empty), in the order of their dates and, of one
// date, in the file's order; marks the matched records cleared; sets the starting balances the
// plan sets. Answers 0; -1 with errno EINVAL for a plan that is not
// ok, or ENOMEM when a record cannot be allocated: then the account is as it was.
int FApplyImport(const ImportPlan &plan, ImportAccount &account);
