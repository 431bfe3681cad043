// What every statement reader makes: the bank's lines of a statement in one record, with the
// statement's account, period and balances; and the calendar dates and amounts they are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/KINDS.h"

// A statement's ledger is one of the account's four; `bank` is a bank account that the file does
// not call checking or savings (a QIF "Bank" section); `unknown` one that the file does not name
// at all.

// "checking", "savings", "credit card", "cash"; "bank" and "unknown" for the other two.
const char *FLedgerName(Ledger ledger);

// A day of the calendar as the statement gives it (the bank's day, never shifted by a time zone).
struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate &) const = default;
};

// Whether the three numbers name a day of the calendar (years 1000 to 9999).
bool FIsCalendarDate(int year, int month, int day);
// The number of the day, counted from 1 January 1970, so that days can be subtracted.
long FDayNumber(const CalendarDate &date);
// "2024-01-05".
std::string FIsoDate(const CalendarDate &date);

// One line of a bank statement. Texts are UTF-8 here; they are put into the account's
// Windows-1252 when the line becomes a record.
struct BankLine {
    Ledger ledger = Ledger::unknown; // when the file says it
    CalendarDate date;
    int64_t cents = 0;        // signed: a negative amount takes money out of the account
    std::string bank_id;      // the bank's id of the transaction (FITID, AcctSvcrRef), or empty
    std::string check_number; // digits only, or empty
    std::string code;         // the bank's word for the kind of transaction (ATM, POS, INT, ...)
    std::string payee;
    std::string memo;
    std::string category; // QIF L, a rules file's account2; empty when none
    bool cleared = true;  // the file's own mark; a bank's statement shows only what it has seen
    long line = 0;        // the line of the file it was read from, counted from 1
};

// The closing date of a statement whose file gives its closing balance but no date for it that is
// a calendar date (nor a period it could end): the date of its latest line, or none (0-0-0) when
// it has no line.
struct Statement;
void FDateClosingByLines(Statement &statement);

// One statement: one account's lines over a period.
struct Statement {
    Ledger ledger = Ledger::unknown;
    std::string account_id; // the bank's account number, a QIF account's name; may be empty
    bool has_period = false;
    CalendarDate first_day, last_day;
    bool has_closing = false; // the balance the bank says the account has after the statement
    int64_t closing_cents = 0;
    CalendarDate closing_date;
    // A QIF opening-balance record: the starting balance of the account it names.
    bool has_start = false;
    int64_t start_cents = 0;
    long start_line = 0;
    std::vector<BankLine> lines;
};

// What a reader made of a file: its statements, or why it could not read it. A file that has one
// line that cannot be read gives no statement at all: `error` names the line.
struct StatementRead {
    std::vector<Statement> statements;
    std::string error; // empty when the file was read
    long error_line = 0;
    // What was read but left out, and anything else the user should hear ("a pending entry of
    // 01/05/2024 is left out").
    std::vector<std::string> notes;

    bool ok() const { return error.empty(); }
    // Sets the error: "line N: MESSAGE" when a line is known.
    void Fail(long line, const std::string &message);
};

// The amount of a text in cents. `decimal_mark` is '.' or ','; the other one then separates
// thousands. 0 takes either: the last of them followed by one or two digits at the end is the
// decimal mark. A sign (+ or -) may lead or follow, parentheses mean a negative amount; spaces
// around are ignored. More than two decimals are taken only when they are zeros. False when the
// text is not an amount or has more than fifteen digits.
bool FParseCents(std::string_view text, char decimal_mark, int64_t &cents);
// "-1234.56".
std::string FCentsText(int64_t cents);

// The text without the white space at both ends.
std::string_view FTrim(std::string_view text);
// The text in capitals, or in small letters (ASCII letters only).
std::string FUpper(std::string_view text);
std::string FLower(std::string_view text);
// Whether two texts are the same but for the case of ASCII letters.
bool FSameNoCase(std::string_view a, std::string_view b);
