// Calendar dates, amounts in cents and the small text helpers the statement readers share.
#include "import/BANKLINE.h"

#include <cstdio>

// Turns the raw pieces of a bank statement into values that can be compared and added: dates
// become day numbers, written amounts become signed whole cents, and texts are trimmed or matched
// without regard to case. An amount is stripped of its signs before its decimal mark is settled,
// then its whole part and its decimals are read apart, in integers throughout, so no rounding
// enters. Bad input is reported through a false return or a stored error message. Nothing here
// keeps state between calls.
const char *FLedgerName(Ledger ledger) {
    switch (ledger) {
    case Ledger::checking: return "checking";
    case Ledger::savings: return "savings";
    case Ledger::card: return "credit card";
    case Ledger::cash: return "cash";
    case Ledger::bank: return "bank";
    case Ledger::unknown: break;
    }
    return "unknown";
}

bool FIsCalendarDate(int year, int month, int day) {
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. February stands there with 29 days, cut to 28
    // outside leap years: 1900 has 28, 2000 has 29.
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// With March as month 0, the leap day falls at the end of the counted year. 2024-01-05 gives y
// 2023, era 5, year_of_era 23, month 10, day_of_year 310 and day_of_era 8710: 730485 + 8710 -
// 719468 = 19727.
long FDayNumber(const CalendarDate &date) {
    // Days from civil, counted in eras of 400 years that begin on 1 March.
    long y = date.year - (date.month <= 2 ? 1 : 0);
    long era = (y >= 0 ? y : y - 399) / 400;
    long year_of_era = y - era * 400;
    long month = date.month > 2 ? date.month - 3 : date.month + 9;
    long day_of_year = (153 * month + 2) / 5 + date.day - 1;
    long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

std::string FIsoDate(const CalendarDate &date) {
    char text[16];
    // The remainders bound the width of each number, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                  date.day % 100);
    return text;
}

void StatementRead::Fail(long line, const std::string &message) {
    // Statements already read are dropped, so a failed read never hands on part of a file; the
    // notes stay.
    statements.clear();
    error_line = line;
    error = line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

std::string_view FTrim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

// Only the 26 ASCII letters move; the bytes of accented UTF-8 characters pass unchanged.
std::string Shifted(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char &c : shifted)
        if (c >= from && c <= from + 25)
            c = static_cast<char>(c - from + to);
    return shifted;
}

} // namespace

std::string FUpper(std::string_view text) {
    return Shifted(text, 'a', 'A');
}

std::string FLower(std::string_view text) {
    return Shifted(text, 'A', 'a');
}

bool FSameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && FUpper(a) == FUpper(b);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal mark of a text whose writer did not say: the last mark, unless it is followed by
// exactly three digits and is the only kind of mark in the text ("1,234" is a thousand).
char GuessMark(std::string_view text) {
    size_t last = text.find_last_of(".,");
    if (last == std::string_view::npos)
        return '.';
    char mark = text[last];
    char other = mark == '.' ? ',' : '.';
    size_t digits = 0;
    while (last + 1 + digits < text.size() && IsDigit(text[last + 1 + digits]))
        digits++;
    // "1,234,567" holds only commas and ends in three digits, so '.' is returned and the commas
    // group.
    if (digits == 3 && text.find(other) == std::string_view::npos)
        return other;
    return mark;
}

} // namespace

bool FParseCents(std::string_view text, char decimal_mark, int64_t &cents) {
    text = FTrim(text);
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = FTrim(text.substr(1, text.size() - 2));
    }
    // Signs before and after, as some banks write "25.00-"; two minus signs cancel.
    while (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative ^= text.front() == '-';
        text = FTrim(text.substr(1));
    }
    while (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative ^= text.back() == '-';
        text = FTrim(text.substr(0, text.size() - 1));
    }
    if (decimal_mark == 0)
        decimal_mark = GuessMark(text);
    char group = decimal_mark == '.' ? ',' : '.';
    int64_t whole = 0;
    int digits = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != decimal_mark; i++) {
        char c = text[i];
        if (c == group || c == ' ' || c == '\'')
            continue;
        // Fifteen digits, leading zeros included, keep whole * 100 + 99 within seventeen digits,
        // far inside int64_t.
        if (!IsDigit(c) || ++digits > 15)
            return false;
        whole = whole * 10 + (c - '0');
    }
    int64_t fraction = 0;
    int decimals = 0;
    if (i < text.size()) {
        for (i++; i < text.size(); i++) {
            char c = text[i];
            if (!IsDigit(c))
                return false;
            // "12.3400" is taken as 1234 cents, while "12.345" is refused, not rounded.
            if (decimals >= 2) {
                if (c != '0')
                    return false;
                continue;
            }
            fraction = fraction * 10 + (c - '0');
            decimals++;
        }
    }
    if (digits + decimals == 0)
        return false;
    // "12.5" has read a fraction of 5, which must become 50 to give 1250 cents.
    while (decimals < 2)
        fraction *= 10, decimals++;
    // The caller's value is written only here, so a refused text leaves it untouched.
    cents = whole * 100 + fraction;
    if (negative)
        cents = -cents;
    return true;
}

std::string FCentsText(int64_t cents) {
    // Negating as unsigned also holds for the lowest int64_t. The sign is printed apart, so -5
    // gives "-0.05".
    uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

void FDateClosingByLines(Statement &statement) {
    CalendarDate &d = statement.closing_date;
    if (!statement.has_closing || FIsCalendarDate(d.year, d.month, d.day))
        return;
    // Year 0 marks that no line has been taken yet; the lines may come in any order.
    d = CalendarDate{};
    for (const BankLine &line : statement.lines)
        if (d.year == 0 || FDayNumber(line.date) > FDayNumber(d))
            d = line.date;
}
