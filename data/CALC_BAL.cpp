// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#include "data/CALC_BAL.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "data/DEFAULT.h"
#include "data/INIT.h"

namespace {

// Per kind: the user's slot, the bank's slot (-1 for a ledger the bank keeps no balance of), the
// sign; all 0 and -1 for no kind. Made from the kind table, so that adding a record is two loads.
struct Effect {
    int slot, bank, sign;
};

constexpr auto kEffect = [] {
    std::array<Effect, kKindCount + 1> effect{};
    effect[0] = {-1, -1, 0};
    for (short id = 1; id <= kKindCount; id++) {
        Ledger ledger = kKinds[id].ledger;
        effect[id] = {FBalanceSlot(ledger), FBankBalanceSlot(ledger), kKinds[id].sign};
    }
    return effect;
}();

} // namespace

void FBalanceStart(const char item[BAL_SLOTS][20], double bal[BAL_SLOTS]) {
    for (int i = 0; i < BAL_SLOTS; i++)
        bal[i] = FAmountValue(item[i]);
}

void FBalanceAdd(const MainStruct &r, double bal[BAL_SLOTS]) {
    if (!FIsKind(r.id))
        return;
    double amount = FAmountValue(r.amount) * kEffect[r.id].sign;
    bal[kEffect[r.id].slot] += amount;
    if (kEffect[r.id].bank >= 0 && r.cleared == 'y')
        bal[kEffect[r.id].bank] += amount;
}

void FBalanceWrite(const double bal[BAL_SLOTS], char item[BAL_SLOTS][20]) {
    // Written as "%.2f" writes in the C locale, so that the point stays a point even when the
    // program runs under a locale whose decimal separator is a comma.
    for (int i = 0; i < BAL_SLOTS; i++) {
        char text[400]; // the widest double with two decimals, 313 characters
        std::to_chars_result written =
            std::to_chars(text, text + sizeof text - 1, bal[i], std::chars_format::fixed, 2);
        *written.ptr = '\0';
        // A figure cut to the field would be a wrong one; "inf" and "nan" are none.
        if (std::isfinite(bal[i]) && written.ptr - text <= 19) {
            FCopyText(item[i], 20, text);
        } else {
            std::memset(item[i], kBalanceUnshown, 19);
            item[i][19] = '\0';
        }
    }
}

void FBalanceStartTexts(const LedgerStarts<const char> &starts, char item[BAL_SLOTS][20]) {
    for (Ledger ledger : kAllLedgers) {
        FCopyText(item[FBalanceSlot(ledger)], 20, starts[ledger]);
        if (FBankBalanceSlot(ledger) >= 0)
            FCopyText(item[FBankBalanceSlot(ledger)], 20, starts[ledger]);
    }
}

bool FBalanceShown(const char *item) {
    return item[0] != kBalanceUnshown;
}

void FCalcBalance(MainStruct *tail, char item[BAL_SLOTS][20]) {
    double bal[BAL_SLOTS];
    FBalanceStart(item, bal);
    for (MainStruct *r = tail; r != nullptr && r->next != nullptr; r = r->next)
        FBalanceAdd(*r, bal);
    FBalanceWrite(bal, item);
}
