// The figures of an account as the program shows them, for the terminal.
#include "cli/SHOW.h"

#include "cli/EXPORT.h"

#include "data/LOAD.h"

#include "data/CALC.h"
#include "data/CALC_BAL.h"
#include "data/DEFAULT.h"
#include "data/TAMOUNT2.h"
#include "data/VAILDATE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The rows of the balance table: its label, its JSON name, and its two slots (the bank's -1
// for money, which has none).
struct BalanceRow {
    const char *label;
    const char *key;
    int yours;
    int bank;
    constexpr BalanceRow(const char *l, const char *k, Ledger ledger)
        : label(l), key(k), yours(FBalanceSlot(ledger)), bank(FBankBalanceSlot(ledger)) {}
};

constexpr BalanceRow kBalanceRows[] = {
    {"Checking", "checking", Ledger::checking},
    {"Savings", "savings", Ledger::savings},
    {"Credit Card", "creditcard", Ledger::card},
    {"Money", "money", Ledger::cash},
};

std::string FTrimmedRight(std::string text) {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

bool FCliLedger(const std::string &name, Ledger &ledger) {
    return FLedgerOfName(name.c_str(), ledger);
}

namespace {

// The slots start as the dialog fills them.
void FStartingSlots(const CliAccount &account, char item[BAL_SLOTS][20]) {
    FBalanceStartTexts(account.Starts(), item);
}

// Adds up the records as they are read; the starting balances are the file's once its header
// is read, before the first record.
struct BalanceVisitor : LoadVisitor {
    BalanceVisitor(const CliAccount &a, char (*i)[20]) : account(a), item(i) {
        amounts_only = true; // the balances need the kind, the amount and the cleared mark
    }
    void Start() {
        if (started)
            return;
        FStartingSlots(account, item);
        FBalanceStart(item, bal);
        started = true;
    }
    void Record(const MainStruct &record) override {
        Start();
        FBalanceAdd(record, bal);
    }
    const CliAccount &account;
    char (*item)[20];
    double bal[BAL_SLOTS] = {};
    bool started = false;
};

} // namespace

void FCliCalcBalances(const CliAccount &account, char item[BAL_SLOTS][20]) {
    FStartingSlots(account, item);
    FCalcBalance(account.first, item);
}

bool FCliReadBalances(const std::string &filename, CliAccount &account, char item[BAL_SLOTS][20],
                      double sums[BAL_SLOTS], std::string &error) {
    BalanceVisitor visitor(account, item);
    if (!account.ReadEach(filename, visitor, error))
        return false;
    visitor.Start();
    std::copy(visitor.bal, visitor.bal + BAL_SLOTS, sums);
    FBalanceWrite(visitor.bal, item);
    return true;
}

namespace {

// A balance as JSON: the figure, or null for one that cannot be shown.
const char *FJsonFigure(const char *item) {
    return FBalanceShown(item) ? item : "null";
}

} // namespace

void FCliPrintBalances(const char item[BAL_SLOTS][20], bool json, std::ostream &out) {
    if (json) {
        out << "{";
        const char *comma = "";
        for (const BalanceRow &row : kBalanceRows) {
            out << comma << "\"" << row.key << "\": {\"yours\": " << FJsonFigure(item[row.yours]);
            if (row.bank >= 0)
                out << ", \"bank\": " << FJsonFigure(item[row.bank]);
            out << "}";
            comma = ", ";
        }
        out << "}\n";
        return;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%-12s %18s %18s\n", "Ledger", "Your Balance",
                  "Bank's Balance");
    out << line;
    for (const BalanceRow &row : kBalanceRows) {
        std::snprintf(line, sizeof line, "%-12s %18s %18s\n", row.label, item[row.yours],
                      row.bank >= 0 ? item[row.bank] : "-");
        out << line;
    }
}

int FCliTellUnshown(const std::string &filename, const double sums[BAL_SLOTS],
                    const char item[BAL_SLOTS][20], std::ostream &err) {
    int told = 0;
    for (const BalanceRow &row : kBalanceRows)
        for (int slot : {row.yours, row.bank}) {
            if (slot < 0 || FBalanceShown(item[slot]))
                continue;
            err << "twk: " << filename << ": " << row.label
                << (slot == row.yours ? ", your balance," : ", the bank's balance,")
                << " cannot be shown: "
                << (std::isfinite(sums[slot])
                        ? "it needs more than 19 characters"
                        : "it is not a finite number (an amount or the sum overflows)")
                << "\n";
            told++;
        }
    return told;
}

void FCliRegister(const CliAccount &account, Ledger ledger, std::ostream &out) {
    char header[kRegisterHeaderCapacity];
    FRegisterHeader(ledger, header, sizeof header);
    out << FTrimmedRight(header) << "\n";
    FWalkRegister(ledger, account.first, FAmountValue(account.Starts()[ledger]),
                  [&](const char *line, const MainStruct *) { out << FUtf8(line) << "\n"; });
}

void FCliTotals(const CliAccount &account, std::ostream &out) {
    double totals[10];
    FCheckCalc(account.first, account.types, totals);
    double sum = 0;
    char name[64], amount[64];
    for (int slot = 0; slot < 10; slot++) {
        FLegendName(slot, slot < kLegendOtherSlot ? account.types[slot] : "", name, sizeof name);
        FLegendAmount(totals[slot], amount, sizeof amount);
        std::string padded = name;
        padded.resize(std::max<size_t>(padded.size(), 15), ' ');
        out << FUtf8(padded) << "  " << amount << "\n";
        sum += totals[slot];
    }
    FLegendTotalName(name, sizeof name);
    FLegendAmount(sum, amount, sizeof amount);
    out << name << "  " << amount << "\n";
}

bool FCliWords(const std::string &amount, std::ostream &out, std::string &error) {
    // As the check form reads its amount field: at most 9 characters, and the words as the form
    // makes them. The words have at most 7 digits before the point, so the largest amount of the
    // field that has words is 9999999.9.
    constexpr const char *kLargest = "the largest in words: 9999999.9";
    if (amount.size() > sizeof MainStruct::amount - 1) {
        error = "an amount has at most 9 characters, as the check form's field (" +
                std::string(kLargest) + "): " + amount;
        return false;
    }
    if (!FAmountValidate(amount.c_str()) || amount[0] == '-' || amount[0] == '+') {
        error = "not an amount (digits and a point, no sign): " + amount;
        return false;
    }
    size_t point = amount.find('.');
    if ((point == std::string::npos ? amount.size() : point) > 7) {
        error = "too large to write in words, more than 7 digits before the point (" +
                std::string(kLargest) + "): " + amount;
        return false;
    }
    char words[200];
    FAmountWords(amount.c_str(), words);
    out << FTrimmedRight(words) << "\n";
    return true;
}
