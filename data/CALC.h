// The checking spending of the account totalled by transaction type, for the charts.
#pragma once

// Slots 0-8: rows 0-8 of the type table; slot 9: every other type ("Other").
extern double g_chart_amount[10];

// Fills g_chart_amount from the list at `tail` and the type table `g_types`.
void FCheckCalc();
