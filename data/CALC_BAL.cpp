// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#include "data/CALC_BAL.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "data/DEFAULT.h"
#include "data/INIT.h"

namespace {

// Per kind: the user's slot, the bank's slot (-1: the money ledger has none), the sign.
const int kNone = -1;
const struct {
    int slot, bank, sign;
} kEffect[15] = {
    {kNone, kNone, 0},                         // no kind
    {BAL_CHECKING, BAL_CHECKING_BANK, -1},     // check
    {BAL_CHECKING, BAL_CHECKING_BANK, 1},      // checking deposit
    {BAL_CHECKING, BAL_CHECKING_BANK, 1},      // checking interest
    {BAL_CHECKING, BAL_CHECKING_BANK, -1},     // checking cash machine
    {BAL_SAVINGS, BAL_SAVINGS_BANK, -1},       // savings withdrawal
    {BAL_SAVINGS, BAL_SAVINGS_BANK, 1},        // savings deposit
    {BAL_SAVINGS, BAL_SAVINGS_BANK, 1},        // savings interest
    {BAL_SAVINGS, BAL_SAVINGS_BANK, -1},       // savings cash machine
    {BAL_CREDITCARD, BAL_CREDITCARD_BANK, -1}, // card charge
    {BAL_CREDITCARD, BAL_CREDITCARD_BANK, 1},  // card refund
    {BAL_CREDITCARD, BAL_CREDITCARD_BANK, -1}, // card finance charge
    {BAL_CREDITCARD, BAL_CREDITCARD_BANK, -1}, // card cash machine
    {BAL_MONEY, kNone, -1},                    // cash spending
    {BAL_MONEY, kNone, 1},                     // piggy bank
};

} // namespace

void FBalanceStart(const char item[BAL_SLOTS][20], double bal[BAL_SLOTS]) {
    for (int i = 0; i < BAL_SLOTS; i++)
        bal[i] = FAmountValue(item[i]);
}

void FBalanceAdd(const MainStruct &r, double bal[BAL_SLOTS]) {
    if (r.id < 1 || r.id > 14)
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
