// The current balances of the four ledgers, by the user's records and as the bank has seen them.
#pragma once

struct MainStruct;

// `item` holds the seven start values on entry and the seven balances ("%.2f") on return.
void FCalcBalance(MainStruct *tail, char item[7][20]);
