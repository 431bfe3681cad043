// twk balances on random accounts: the same seven figures as FCalcBalance on the same list, and
// the ledger export read by ledger and hledger, and the beancount export read by bean-query,
// giving the same balances, the user's and the bank's.
#include "cli_run.h"

#include "data/CALC_BAL.h"
#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/SAVE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

// A random account of every kind, saved into a file as the program saves it.
struct RandomAccount {
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = first;
    char checking[20] = "", savings[20] = "", money[20] = "", creditcard[20] = "";
    char types[kTypeRows][kTypeNameSize] = {};
    short types_length = 0;

    RandomAccount(unsigned seed, int records) {
        std::mt19937 rng(seed);
        FInstallStartupTypes(types, types_length);
        char *starts[] = {checking, savings, money, creditcard};
        for (char *start : starts)
            if (rng() % 4 != 0)
                std::snprintf(start, 20, "%d.%02d", (int)(rng() % 5000) - 1000, (int)(rng() % 100));
        for (int i = 0; i < records; i++) {
            MainStruct *r = pending;
            r->id = (short)(1 + rng() % 14);
            std::snprintf(r->number, sizeof r->number, "%d", 100 + i);
            std::snprintf(r->date, sizeof r->date, "%02d/%02d/%02d", 1 + (int)(rng() % 12),
                          1 + (int)(rng() % 28), (int)(rng() % 100));
            // Most amounts in cents, some with a third decimal, as they may be typed.
            if (rng() % 8 == 0)
                std::snprintf(r->amount, sizeof r->amount, "%d.%03d", (int)(rng() % 900),
                              (int)(rng() % 1000));
            else
                std::snprintf(r->amount, sizeof r->amount, "%d.%02d", (int)(rng() % 3000),
                              (int)(rng() % 100));
            FCopyField(r->order, "Payee");
            FCopyField(r->type, types[rng() % 8]);
            r->cleared = rng() % 2 ? 'y' : 'n';
            r->tax = 'n';
            if (FKindHasRadio(r->id))
                FCopyField(r->radio, "1");
            if (FKindHasDeposit(r->id))
                r->deposit = FInitCDepositStruct();
            r->next = pending = FInitMainStruct();
        }
    }
    ~RandomAccount() {
        FClearAllStruct(first);
        delete pending;
    }
    bool Save(const std::string &file) {
        return save(pending, first, file.c_str(), checking, savings, money, creditcard, types,
                    types_length) == 0;
    }
    // The seven balances as the balance dialog computes them.
    void Balances(char item[BAL_SLOTS][20]) const {
        const char *starts[BAL_SLOTS] = {checking, savings, creditcard, money,
                                         checking, savings, creditcard};
        for (int i = 0; i < BAL_SLOTS; i++)
            FCopyText(item[i], sizeof item[i], starts[i]);
        FCalcBalance(first, item);
    }
};

// The balances of a ledger or hledger balance report, by account.
std::map<std::string, double> Report(const std::string &out) {
    std::map<std::string, double> balances;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        size_t from = line.find_first_not_of(' ');
        size_t gap = from == std::string::npos ? std::string::npos : line.find("  ", from);
        if (gap == std::string::npos || line.find_first_not_of(' ', gap) == std::string::npos)
            continue; // a rule or the total
        std::string amount = line.substr(from, gap - from);
        std::string account = line.substr(line.find_first_not_of(' ', gap));
        while (!account.empty() && account.back() == ' ')
            account.pop_back();
        size_t dollar = amount.find('$');
        double value =
            std::strtod(amount.c_str() + (dollar == std::string::npos ? 0 : dollar + 1), nullptr);
        balances[account] = amount[0] == '-' && dollar == 1 ? -value : value;
    }
    return balances;
}

struct Slot {
    const char *ledger;
    const char *account;   // the journal's
    const char *beancount; // the beancount ledger's
    BalanceSlot yours;
    int bank;
};

constexpr Slot kSlots[] = {
    {"checking", "Assets:Checking", "Assets:Checking", BAL_CHECKING, BAL_CHECKING_BANK},
    {"savings", "Assets:Savings", "Assets:Savings", BAL_SAVINGS, BAL_SAVINGS_BANK},
    {"creditcard", "Liabilities:Credit Card", "Liabilities:Credit-Card", BAL_CREDITCARD,
     BAL_CREDITCARD_BANK},
    {"money", "Assets:Cash", "Assets:Cash", BAL_MONEY, -1},
};

TEST(Balances, AreFCalcBalancesFiguresOnRandomAccounts) {
    CliTempFolder temp;
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        RandomAccount account(seed, 60);
        ASSERT_TRUE(account.Save(temp.Path("random.acc")));
        char item[BAL_SLOTS][20];
        account.Balances(item);
        CliRun run = FRunTwk({"balances", "--json", temp.Path("random.acc")});
        ASSERT_EQ(run.status, 0) << run.err;
        for (const Slot &slot : kSlots) {
            EXPECT_EQ(FJsonFigure(run.out, slot.ledger, "yours"), item[slot.yours]) << slot.ledger;
            if (slot.bank >= 0)
                EXPECT_EQ(FJsonFigure(run.out, slot.ledger, "bank"), item[slot.bank]);
            else
                EXPECT_EQ(FJsonFigure(run.out, slot.ledger, "bank"), "") << "money has no bank";
        }
    }
}

// Calls fn(item) for the random accounts of the seeds from `first` to before `last`, each saved
// in the folder as random.acc and exported to `to` as random.TO, with its balances as the balance
// dialog computes them.
template <typename Fn>
void FForEachRandomExport(const CliTempFolder &temp, unsigned first, unsigned last,
                          const std::string &to, Fn fn) {
    for (unsigned seed = first; seed < last; seed++) {
        SCOPED_TRACE(seed);
        RandomAccount account(seed, 80);
        char item[BAL_SLOTS][20];
        account.Balances(item);
        ASSERT_TRUE(account.Save(temp.Path("random.acc")));
        CliRun run = FRunTwk(
            {"export", "--to", to, "-o", temp.Path("random." + to), temp.Path("random.acc")});
        ASSERT_EQ(run.status, 0) << run.err;
        fn(item);
    }
}

// Each ledger's balance in a tool's report, by the ledger's account in the export, is twk's, the
// user's or the bank's, to the cent (the tools sum the decimals exactly; twk rounds its double
// sum).
void FExpectTwksBalances(const std::map<std::string, double> &balances,
                         const char item[BAL_SLOTS][20], bool bank, const char *Slot::*account,
                         const std::string &report) {
    for (const Slot &slot : kSlots) {
        if (bank && slot.bank < 0)
            continue;
        double twk = std::strtod(item[bank ? slot.bank : slot.yours], nullptr);
        auto found = balances.find(slot.*account);
        ASSERT_NE(found, balances.end()) << slot.*account << "\n" << report;
        EXPECT_NEAR(found->second, twk, 0.0051) << slot.*account << (bank ? " (bank)" : "");
    }
}

struct Tool {
    const char *program;
    const char *cleared; // its option for cleared postings only
};

// The export read by ledger and by hledger gives the same balances as twk, the user's and the
// bank's, to the cent (both tools sum the decimals exactly; twk rounds its double sum).
TEST(Balances, TheLedgerExportGivesTheSameBalancesInLedgerAndHledger) {
    CliTempFolder temp;
    FForEachRandomExport(temp, 100, 104, "ledger", [&](const char item[BAL_SLOTS][20]) {
        for (Tool tool : {Tool{"ledger", "--cleared"}, Tool{"hledger", "--cleared"}}) {
            SCOPED_TRACE(tool.program);
            for (bool bank : {false, true}) {
                std::vector<std::string> args = {
                    "-f",          temp.Path("random.ledger"), "balance", "--flat", "-E", "^Assets",
                    "^Liabilities"};
                if (bank)
                    args.push_back(tool.cleared);
                CliRun run = FRunProgram(tool.program, args);
                ASSERT_EQ(run.status, 0) << tool.program << " refused the export: " << run.err;
                FExpectTwksBalances(Report(run.out), item, bank, &Slot::account, run.out);
            }
        }
    });
}

// The beancount export, clean for bean-check, read by bean-query gives the same balances as twk:
// the user's, and the bank's from the records flagged "*" (cleared) only, to the cent.
TEST(Balances, TheBeancountExportGivesTheSameBalancesInBeanQuery) {
    CliTempFolder temp;
    FForEachRandomExport(temp, 200, 203, "beancount", [&](const char item[BAL_SLOTS][20]) {
        CliRun check = FRunProgram("bean-check", {temp.Path("random.beancount")});
        ASSERT_EQ(check.status, 0) << "bean-check refused the export: " << check.out << check.err;
        for (bool bank : {false, true}) {
            std::string query = "SELECT account, sum(number) WHERE account ~ "
                                "'^(Assets|Liabilities):'";
            query += bank ? " AND flag = '*'" : "";
            CliRun run = FRunProgram("bean-query", {"-f", "csv", temp.Path("random.beancount"),
                                                    query + " GROUP BY account"});
            ASSERT_EQ(run.status, 0) << run.err;
            // "account,sum_number" and a line an account: "Assets:Cash    , 12.34"
            std::map<std::string, double> balances;
            std::istringstream lines(run.out);
            std::string line;
            std::getline(lines, line);
            while (std::getline(lines, line)) {
                size_t comma = line.find(',');
                std::string name = line.substr(0, line.find_last_not_of(' ', comma - 1) + 1);
                balances[name] = std::strtod(line.c_str() + comma + 1, nullptr);
            }
            FExpectTwksBalances(balances, item, bank, &Slot::beancount, run.out);
        }
    });
}

} // namespace
