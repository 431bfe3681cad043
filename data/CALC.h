// The checking spending of the account totalled by transaction type, for the charts.
#pragma once

#include "data/INIT.h"

// Slots 0-8: rows 0-8 of the type table; slot 9: every other type ("Other").
extern double g_chart_amount[10];

struct MainStruct;

// Fills g_chart_amount from the list at `tail` and the type table `g_types`.
void FCheckCalc();
// Fills `amounts` the same way from the list at `first` and the type table `types`.
void FCheckCalc(const MainStruct *first, const char (*types)[kTypeNameSize], double amounts[10]);
