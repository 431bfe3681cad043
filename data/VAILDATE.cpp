// The date check of the entry forms: a month/day/year text with a real month and a day that the
// month can have; the year is free.
#include "data/VAILDATE.h"

#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one or two digits at `p` up to a "/"; answers the value, or -1 when the part is not one or
// two digits followed by "/". A one-digit part must not be "0"; a two-digit one may start with "0".
int ReadPart(const char *&p) {
    if (!IsDigit(p[0]))
        return -1;
    int value = p[0] - '0';
    int digits = 1;
    if (IsDigit(p[1])) {
        value = value * 10 + (p[1] - '0');
        digits = 2;
    }
    if (p[digits] != '/')
        return -1;
    p += digits + 1;
    return value;
}

int HighestDay(int month) {
    switch (month) {
    case 2: return 29; // in every year: the year is not looked at
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

} // namespace

int FDateValidate(const char *date) {
    const char *p = date;
    int month = ReadPart(p);
    if (month < 1 || month > 12)
        return 0;
    int day = ReadPart(p);
    if (day < 1 || day > HighestDay(month))
        return 0;
    for (; *p != '\0'; ++p) {
        if (!IsDigit(*p))
            return 0;
    }
    return 1;
}

int FAmountValidate(const char *amount) {
    const char *p = amount;
    if (*p == '+' || *p == '-')
        p++;
    int digits = 0;
    while (IsDigit(*p))
        p++, digits++;
    if (*p == '.') {
        p++;
        while (IsDigit(*p))
            p++, digits++;
    }
    return digits > 0 && *p == '\0';
}

namespace {

// The first year a date may have.
constexpr int kFirstYear = 1400;

bool FLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

CalendarDate FCalendarDate(const char *text) {
    CalendarDate d;
    if (!FDateValidate(text))
        return d;
    // Checked: one or two digits, "/", one or two digits, "/", and digits only to the end.
    const char *p = text;
    auto number = [&p] {
        int value = 0;
        for (; *p >= '0' && *p <= '9'; p++)
            value = value * 10 + (*p - '0');
        return value;
    };
    d.month = number();
    p++;
    d.day = number();
    const char *year = ++p;
    size_t digits = std::strlen(year);
    if (digits == 0 || digits == 3 || digits > 4)
        return d;
    int y = number();
    d.year = digits == 4 ? y : y < 69 ? 2000 + y : 1900 + y;
    if (d.year < kFirstYear)
        return d;
    // The forms take February 29 in any year; the check of the month's days is the only one.
    if (d.month == 2 && d.day == 29 && !FLeapYear(d.year)) {
        d.day = 28;
        d.monthEnd = true;
    }
    d.ok = true;
    return d;
}
