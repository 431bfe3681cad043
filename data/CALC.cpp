// The checking spending of the account totalled by transaction type, for the charts.
#include "CALC.h"

#include <cstring>

#include "DEFAULT.h"
#include "INIT.h"

double g_chart_amount[10];

void FCheckCalc() {
    for (double &slot : g_chart_amount)
        slot = 0;
    // Only checks and checking cash-machine withdrawals are spending; rows 9 and later of the
    // type table have no slot of their own and count as Other.
    for (MainStruct *r = tail; r != nullptr && r->next != nullptr; r = r->next) {
        if (r->id != KIND_CHECK && r->id != KIND_CHECKING_MACHINE)
            continue;
        int slot = 9;
        for (int row = 0; row < 9; row++) {
            if (std::strncmp(r->type, g_types[row], sizeof r->type) == 0) {
                slot = row;
                break;
            }
        }
        g_chart_amount[slot] += FAmountValue(r->amount);
    }
}
