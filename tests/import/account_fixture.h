// An account made in a test: its list, its starting balances and its type table, freed at the
// end; and statements made in a test, line by line.
#pragma once

#include <string>
#include <vector>

#include "data/INIT.h"
#include "import/BANKLINE.h"
#include "import/MATCH.h"

class TestAccount {
  public:
    TestAccount();
    ~TestAccount();
    TestAccount(const TestAccount &) = delete;
    TestAccount &operator=(const TestAccount &) = delete;

    // Appends a record before the pending one, as the entry forms store it.
    MainStruct *Add(short kind, const char *number, const char *date, const char *amount,
                    char cleared);
    ImportAccount View();
    // Takes back what FApplyImport changed in the view.
    void Take(const ImportAccount &view) { tail_ = view.tail; }
    std::vector<MainStruct *> Records() const;
    // The balances as FCalcBalance gives them, by slot.
    std::string Balance(int slot);

    char starts[4][20] = {"0.00", "0.00", "0.00", "0.00"}; // checking, savings, cash, card
    char types[kTypeRows][kTypeNameSize];
    short types_length = 0;

  private:
    MainStruct *head_;
    MainStruct *tail_;
};

// One bank line: a date as "2024-01-05", signed cents, a check number, the bank's word, a payee.
BankLine FLine(const char *date, int64_t cents, const char *check = "", const char *code = "",
               const char *payee = "");
// A reading of one statement of a ledger.
StatementRead FStatement(Ledger ledger, std::vector<BankLine> lines, const char *account = "");
