// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#include "CALC_BAL.h"

#include <charconv>

#include "DEFAULT.h"
#include "INIT.h"

void FCalcBalance(MainStruct *tail, char item[7][20]) {
    double bal[7];
    for (int i = 0; i < 7; i++)
        bal[i] = FAmountValue(item[i]);

    // Per kind: the user's slot, the bank's slot (-1: the money ledger has none), the sign.
    static const struct {
        signed char slot, bank, sign;
    } kEffect[15] = {
        {-1, -1, 0}, {0, 4, -1}, {0, 4, 1},  {0, 4, 1},   {0, 4, -1},
        {1, 5, -1},  {1, 5, 1},  {1, 5, 1},  {1, 5, -1},  {2, 6, -1},
        {2, 6, 1},   {2, 6, -1}, {2, 6, -1}, {3, -1, -1}, {3, -1, 1},
    };
    for (MainStruct *r = tail; r != nullptr && r->next != nullptr; r = r->next) {
        if (r->id < 1 || r->id > 14)
            continue;
        double amount = FAmountValue(r->amount) * kEffect[r->id].sign;
        bal[kEffect[r->id].slot] += amount;
        if (kEffect[r->id].bank >= 0 && r->cleared == 'y')
            bal[kEffect[r->id].bank] += amount;
    }

    // Written as "%.2f" writes in the C locale, so that the point stays a point even when the
    // program runs under a locale whose decimal separator is a comma.
    for (int i = 0; i < 7; i++) {
        char text[400]; // the widest double with two decimals, 313 characters
        std::to_chars_result written =
            std::to_chars(text, text + sizeof text - 1, bal[i], std::chars_format::fixed, 2);
        *written.ptr = '\0';
        FCopyText(item[i], 20, text);
    }
}
