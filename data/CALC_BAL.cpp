// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#include "CALC_BAL.h"

#include <cstdio>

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

    for (int i = 0; i < 7; i++)
        std::snprintf(item[i], 20, "%.2f", bal[i]);
}
