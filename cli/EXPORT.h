// An account written for other tools: a plain-text accounting journal (ledger, hledger), a
// beancount ledger, a CSV table, and QIF for the finance programs that read it. Texts are written
// as UTF-8 (the account file's bytes are Windows-1252).
#pragma once

#include "cli/ACCOUNT.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A format of the export: its name and its writer, one row of the table of formats.
struct ExportFormatRow;

// The format of a name ("ledger", "beancount", "csv", "qif"), or null for any other.
const ExportFormatRow *FExportFormat(const std::string &name);
// The names of the formats, in the table's order.
std::vector<std::string> FExportFormatNames();

// The records an export writes, walked as often as its format needs them: each walk hands every
// record to `each` in the account's order. False with a message when the account cannot be read.
class ExportRecords {
  public:
    virtual ~ExportRecords() = default;
    virtual bool Walk(const std::function<void(const MainStruct &)> &each, std::string &error) = 0;
    // The starting balances, known after the first walk.
    virtual LedgerStarts<const char> Starts() const = 0;
};

// The records of an account read whole.
class ExportList : public ExportRecords {
  public:
    explicit ExportList(const CliAccount &account) : account_(account) {}
    bool Walk(const std::function<void(const MainStruct &)> &each, std::string &error) override;
    LedgerStarts<const char> Starts() const override { return account_.Starts(); }

  private:
    const CliAccount &account_;
};

// The records of an account file, read anew at each walk and none of them kept, so that the
// export of a large account takes the memory of one record. Every walk reads the file that the
// first one opened, even when another program puts a new file in its place meanwhile.
class ExportFile : public ExportRecords {
  public:
    explicit ExportFile(std::string filename) : filename_(std::move(filename)) {}
    ~ExportFile() override;
    ExportFile(const ExportFile &) = delete;
    ExportFile &operator=(const ExportFile &) = delete;
    bool Walk(const std::function<void(const MainStruct &)> &each, std::string &error) override;
    LedgerStarts<const char> Starts() const override { return account_.Starts(); }
    // What the last walk left out.
    const LoadDamage &Damage() const { return account_.damage; }

  private:
    std::string filename_;
    int fd_ = -1;
    bool opened_ = false;
    CliAccount account_; // the starting balances and types, and the record each walk fills
};

// The day the opening is dated on.
struct ExportDay {
    int year = 2000, month = 1, day = 1;
};

// Writes the records in the format, in two steps: Begin walks them once for the account's
// earliest date (the opening's) before anything is written, and Write writes them, walking them
// again (QIF once per ledger).
//
// Dates are month/day/year; a year of one or two digits is read as 2000-2068 for 00-68 and
// 1969-1999 for 69-99 (as the C library reads two-digit years), four digits as they are from 1400
// on (ledger takes no earlier year). A day that its year does not have (February 29 of a year
// that is not a leap year: the forms take it in any year) is the last day of its month. A record
// whose date cannot be read (a year of three digits, of more than four, or before 1400) is dated
// like the record before it (the first ones like the opening). Either way the date as written is
// kept in a comment, metadata or note. The opening is dated on the account's earliest date
// (2000-01-01 when it has none).
//
// Texts are the program's, each written as its format can carry it: a type that two tools would
// read as one name (a ledger account cut at two spaces, a beancount name of capitalised letters,
// digits and dashes) gets a name of its own, numbered ("Food-2") where two come to the same; the
// rate that an interest or finance-charge form keeps in the payee field is no payee but a note.
//
// Ledger: the starting balances as one cleared opening transaction against "Equity:Opening
// Balances"; then one transaction per record, cleared ones marked "*", the number as its code, the
// payee, the memo, the tax mark, the payee details and the deposit breakdown as comments, and two
// postings: the ledger's account ("Assets:Checking", "Assets:Savings", "Liabilities:Credit Card",
// "Assets:Cash") and the type as an expense account for money out or an income account for money
// in. So `ledger balance` gives the user's balances and `ledger balance --cleared` the bank's.
//
// Beancount: the same transactions for bean-check, in USD, flagged "*" when cleared and "!" when
// not, the payee and the memo as the payee and narration strings, the rest as metadata; every
// account opened on the opening's date ("Liabilities:Credit-Card", "Equity:Opening-Balances").
class Export {
  public:
    Export(ExportRecords &records, const ExportFormatRow &format)
        : records_(records), format_(format) {}
    // False, with the message, when the account cannot be read; then nothing is written.
    bool Begin(std::string &error);
    // Throws std::runtime_error when the records cannot be read again.
    void Write(std::ostream &out);

  private:
    ExportRecords &records_;
    const ExportFormatRow &format_;
    ExportDay opening_;
};

// Begin and Write at once, for an account read whole.
void FExport(const CliAccount &account, const ExportFormatRow &format, std::ostream &out);

// The UTF-8 form of an account text (Windows-1252); a NUL ends it.
std::string FUtf8(const std::string &text);

// How the export dates a record by its month/day/year text.
enum class ExportDate {
    AsWritten, // the calendar date written
    MonthEnd,  // a day its year does not have: the last day of its month
    None,      // no date the export reads: the date of the record before
};

// The calendar date the export gives a month/day/year text, as YYYY-MM-DD, and in `how` how it
// came to it; empty (None) when it gives the text none.
std::string FIsoDate(const char *date, ExportDate *how = nullptr);
