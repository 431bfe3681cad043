// The date check of the entry forms.
#pragma once

// 1 when `date` is a valid month/day/year text, else 0.
int FDateValidate(const char *date);

// The amount check of the entry forms and the starting balances: 1 when `amount` is a plain
// decimal number (an optional sign, digits, an optional point and digits, at least one digit,
// nothing else), as FAmountValue reads it whole; else 0. An empty text is not a number.
int FAmountValidate(const char *amount);
