// Loading and balancing a large account as a whole program, to be timed side by side with a
// plain-text accounting program balancing the same account as a journal:
//   bench_data_ledger make RECORDS FOLDER   writes FOLDER/account.acc and FOLDER/account.ledger
//   bench_data_ledger balance FILE          loads FILE, balances it and prints the seven balances
//   bench_data_ledger memory FILE           the same, then the peak resident set per record
//   ledger -f FOLDER/account.ledger balance
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/CALC_BAL.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"
#include "generated_account.h"

namespace {

// The two accounts of a record: its ledger's and the one the money comes from or goes to.
const char *LedgerAccount(short id) {
    if (id <= KIND_CHECKING_MACHINE)
        return "Assets:Checking";
    if (id <= KIND_SAVINGS_MACHINE)
        return "Assets:Savings";
    if (id <= KIND_CARD_MACHINE)
        return "Liabilities:Card";
    return "Assets:Cash";
}

bool Adds(short id) {
    return id == KIND_CHECKING_DEPOSIT || id == KIND_CHECKING_INTEREST ||
           id == KIND_SAVINGS_DEPOSIT || id == KIND_SAVINGS_INTEREST || id == KIND_CARD_REFUND ||
           id == KIND_CASH_PIGGYBANK;
}

// The account as a journal: the starting balances, then one transaction per record.
bool WriteJournal(const GeneratedAccount &a, const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    std::fprintf(f,
                 "1990/01/01 * Starting balances\n    Assets:Checking  %s\n"
                 "    Assets:Savings  %s\n    Assets:Cash  %s\n    Equity:Opening\n\n",
                 a.chk, a.sav, a.mon);
    for (const MainStruct *r = a.first; r->next != nullptr; r = r->next) {
        int month = 0, day = 0, year = 0;
        std::sscanf(r->date, "%d/%d/%d", &month, &day, &year);
        std::fprintf(f, "19%02d/%02d/%02d %s(%s) %s\n    %s  %s%s\n    %s:%s\n\n", year, month, day,
                     r->cleared == 'y' ? "* " : "", r->number, r->order, LedgerAccount(r->id),
                     Adds(r->id) ? "" : "-", r->amount, Adds(r->id) ? "Income" : "Expenses",
                     r->type[0] != '\0' ? r->type : "Other");
    }
    return std::fclose(f) == 0;
}

long CountRecords(const MainStruct *first) {
    long count = 0;
    for (const MainStruct *r = first; r->next != nullptr; r = r->next)
        count++;
    return count;
}

int Balance(const char *file, bool memory) {
    static char balances[4][20];
    static char types[kTypeRows][kTypeNameSize];
    short types_length = 0;
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = load(first, first, file, balances[0], balances[1], balances[2],
                               balances[3], types, types_length);
    if (pending == nullptr) {
        std::fprintf(stderr, "%s %s\n", file, FLoadFailure());
        return 1;
    }
    char item[BAL_SLOTS][20];
    const int start[BAL_SLOTS] = {0, 1, 3, 2, 0, 1, 3}; // checking, savings, card, money
    for (int i = 0; i < BAL_SLOTS; i++)
        std::memcpy(item[i], balances[start[i]], 20);
    FCalcBalance(first, item);
    for (int i = 0; i < BAL_SLOTS; i++)
        std::printf("%s%s", item[i], i + 1 < BAL_SLOTS ? " " : "\n");
    if (memory) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        long records = CountRecords(first);
        std::printf("%ld records, peak resident set %ld kB, %.3f kB per record\n", records,
                    usage.ru_maxrss, static_cast<double>(usage.ru_maxrss) / records);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "make") == 0) {
        GeneratedAccount a(std::atoi(argv[2]));
        std::string folder = argv[3];
        std::string account = folder + "/account.acc";
        if (save(a.pending, a.first, account.c_str(), a.chk, a.sav, a.mon, a.crd, a.types,
                 a.types_length) != 0) {
            std::fprintf(stderr, "%s\n", FSaveFailure());
            return 1;
        }
        return WriteJournal(a, folder + "/account.ledger") ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "balance") == 0)
        return Balance(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "memory") == 0)
        return Balance(argv[2], true);
    std::fprintf(stderr, "usage: %s make RECORDS FOLDER | balance FILE | memory FILE\n", argv[0]);
    return 2;
}
