// An account made in a test, and statements made line by line.
#include "account_fixture.h"

#include <cstdlib>

#include "data/CALC_BAL.h"
#include "data/DEFAULT.h"

// An empty account is the pending record alone, with tail_ equal to head_. head_ is declared
// before tail_ in the class, so it is already set when tail_ copies it.
TestAccount::TestAccount() : head_(FInitMainStruct()), tail_(head_) {
    FInstallStartupTypes(types, types_length);
}

TestAccount::~TestAccount() {
    FClearAllStruct(tail_);
    FFreeMainStruct(head_);
    FListChanged();
}

MainStruct *TestAccount::Add(short kind, const char *number, const char *date, const char *amount,
                             char cleared) {
    MainStruct *r = FInitMainStruct();
    r->id = kind;
    FCopyField(r->number, number);
    FCopyField(r->date, date);
    FCopyField(r->amount, amount);
    FCopyField(r->order, "typed by hand");
    r->cleared = cleared;
    r->next = head_;
    // Finds the last record before the pending one by walking from tail_. In an empty account the
    // loop does not run and before stays null, so tail_ itself is set to the new record; a second
    // Add then links behind the first.
    MainStruct *before = nullptr;
    for (MainStruct *p = tail_; p != head_; p = p->next)
        before = p;
    (before != nullptr ? before->next : tail_) = r;
    // The list changed as no entry form changes it: its tables are made again when asked.
    FListChanged();
    return r;
}

// The view holds copies of the two list pointers, so a tail that FApplyImport moves reaches this
// object only through Take. Starting balances it sets are written into starts directly.
ImportAccount TestAccount::View() {
    ImportAccount a;
    a.head = head_;
    a.tail = tail_;
    a.starts = FLedgerStarts<char>(starts[0], starts[1], starts[2], starts[3]);
    a.types = types;
    a.types_length = types_length;
    return a;
}

std::vector<MainStruct *> TestAccount::Records() const {
    std::vector<MainStruct *> records;
    for (MainStruct *r = tail_; r != head_; r = r->next)
        records.push_back(r);
    return records;
}

std::string TestAccount::Balance(int slot) {
    // FCalcBalance's start values: the four ledgers, then the bank's three from the same starts.
    char item[BAL_SLOTS][20];
    // The card is starts[3] and cash is starts[2], so the order here is not that of the array.
    // Working on copies leaves starts as the test set them.
    FCopyText(item[BAL_CHECKING], 20, starts[0]);
    FCopyText(item[BAL_SAVINGS], 20, starts[1]);
    FCopyText(item[BAL_CREDITCARD], 20, starts[3]);
    FCopyText(item[BAL_MONEY], 20, starts[2]);
    FCopyText(item[BAL_CHECKING_BANK], 20, starts[0]);
    FCopyText(item[BAL_SAVINGS_BANK], 20, starts[1]);
    FCopyText(item[BAL_CREDITCARD_BANK], 20, starts[3]);
    FCalcBalance(tail_, item);
    return item[slot];
}

BankLine FLine(const char *date, int64_t cents, const char *check, const char *code,
               const char *payee) {
    BankLine l;
    // atoi stops at the dash, so "2024-01-05" gives 2024, 1 and 5 from offsets 0, 5 and 8. The
    // month and day must therefore have two digits.
    l.date = CalendarDate{std::atoi(date), std::atoi(date + 5), std::atoi(date + 8)};
    l.cents = cents;
    l.check_number = check;
    l.code = code;
    l.payee = payee;
    return l;
}

StatementRead FStatement(Ledger ledger, std::vector<BankLine> lines, const char *account) {
    StatementRead read;
    Statement s;
    s.ledger = ledger;
    s.account_id = account;
    long n = 1;
    for (BankLine &l : lines) {
        // Whatever ledger and line the caller set is overwritten: lines are numbered from 1 in the
        // order given.
        l.ledger = ledger;
        l.line = n++;
    }
    s.lines = std::move(lines);
    read.statements.push_back(std::move(s));
    return read;
}
