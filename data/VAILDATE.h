// The date check of the entry forms.
#pragma once

// 1 when `date` is a valid month/day/year text, else 0.
int FDateValidate(const char *date);

// A date the forms take (FDateValidate) as the exports and the reconciliation count it: a year
// of one or two digits is 2000-2068 for 00-68 and 1969-1999 for 69-99, one of four digits is
// taken from 1400 on (the journals' readers take none before it); February 29 of a year that is
// no leap year is the 28th, with `monthEnd` set. `ok` is false for any other text.
struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool ok = false;
    bool monthEnd = false; // the day written is not in its year: this is the month's last day
};
CalendarDate FCalendarDate(const char *text);

// The amount check of the entry forms and the starting balances: 1 when `amount` is a plain
// decimal number (an optional sign, digits, an optional point and digits, at least one digit,
// nothing else), as FAmountValue reads it whole; else 0. An empty text is not a number.
int FAmountValidate(const char *amount);
