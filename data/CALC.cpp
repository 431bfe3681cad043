// The checking spending of the account totalled by transaction type, for the charts.
#include "data/CALC.h"

#include <cstring>

#include "data/DEFAULT.h"
#include "data/INIT.h"

double g_chart_amount[10];

void FCheckCalc() {
    FCheckCalc(tail, g_types, g_chart_amount);
}

void FCheckCalc(const MainStruct *first, const char (*types)[kTypeNameSize], double amounts[10]) {
    for (int slot = 0; slot < 10; slot++)
        amounts[slot] = 0;
    // Only money out of checking is spending (checks and cash-machine withdrawals); rows 9 and
    // later of the type table have no slot of their own and count as Other.
    for (const MainStruct *r = first; r != nullptr && r->next != nullptr; r = r->next) {
        const KindFacts &kind = FKind(r->id);
        if (kind.ledger != Ledger::checking || kind.sign >= 0)
            continue;
        int slot = 9;
        for (int row = 0; row < 9; row++) {
            if (std::strncmp(r->type, types[row], sizeof r->type) == 0) {
                slot = row;
                break;
            }
        }
        amounts[slot] += FAmountValue(r->amount);
    }
}
