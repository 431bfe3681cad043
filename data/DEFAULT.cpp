// Entry defaults, the file's text coding, the values of amount and number texts, bounded copies.
#include "data/DEFAULT.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "data/INIT.h"

#include <sys/stat.h>

void FCopyText(char *dst, size_t capacity, const char *src) {
    if (capacity == 0)
        return;
    size_t length = 0;
    while (length + 1 < capacity && src[length] != '\0')
        length++;
    std::memcpy(dst, src, length);
    dst[length] = '\0';
}

void FDateText(char *date, int year, int month, int day) {
    // The year keeps its third and fourth digit: 1993 gives 93, 2004 gives 04.
    std::snprintf(date, 9, "%02u/%02u/%02u", static_cast<unsigned>(month) % 100u,
                  static_cast<unsigned>(day) % 100u,
                  static_cast<unsigned>((year % 100) + 100) % 100u);
}

void FDateStamp(char *date) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    FDateText(date, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

double FAmountValue(const char *text) {
    // Only a plain decimal number counts: no hexadecimal, no "inf" or "nan". The point is a point
    // whatever the locale says.
    const char *p = text;
    while (FIsWhiteSpace(*p))
        p++;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    const char *digits = p;
    int count = 0;
    int decimals = 0;
    uint64_t mantissa = 0; // the digits as one number, while there are at most 19
    auto digit = [&](char c) {
        mantissa = count < 19 ? mantissa * 10 + static_cast<unsigned>(c - '0') : mantissa;
        count++;
    };
    while (std::isdigit(static_cast<unsigned char>(*p)))
        digit(*p++);
    if (*p == '.') {
        p++;
        for (; std::isdigit(static_cast<unsigned char>(*p)); decimals++)
            digit(*p++);
    }
    if (count == 0)
        return 0;
    bool exponent = false;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-')
            q++;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q)))
                q++;
            p = q;
            exponent = true;
        }
    }
    double value = 0;
    if (!exponent && count <= 15) {
        // The digits and the power of ten are both exact doubles, so their quotient is the
        // double nearest to the text, the very one from_chars gives, at a fraction of its cost.
        static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        value = static_cast<double>(mantissa) / kPowers[decimals];
    } else if (std::from_chars(digits, p, value, std::chars_format::general).ec != std::errc())
        value = std::strtod(std::string(digits, p).c_str(), nullptr); // out of range: +-HUGE_VAL
    return negative ? -value : value;
}

int32_t FNumberValue32(const char *text) {
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

short FNumberValue(const char *text) {
    return static_cast<short>(static_cast<uint16_t>(FNumberValue32(text) & 0xFFFF));
}

char *FNumberAfter(int64_t largest, short id, char *number) {
    if (id == KIND_CHECK && largest < 100)
        largest = 100;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(largest + 1));
    FCopyText(number, 12, text); // at most 2147483648, ten digits
    return number;
}

char *FCurrentNumber(MainStruct *first, char *number, short id) {
    int64_t largest = 0;
    for (MainStruct *node = first; node != nullptr && node->next != nullptr; node = node->next) {
        if (node->id == id) {
            int32_t value = FNumberValue32(node->number);
            if (value > largest)
                largest = value;
        }
    }
    return FNumberAfter(largest, id, number);
}

void FConvertUnderscore(char *text) {
    // Any white space is coded like a space, so that every text stays one token of the file.
    if (text[0] == '\0') {
        text[0] = '_';
        text[1] = '\0';
        return;
    }
    for (char *c = text; *c != '\0'; c++) {
        if (FIsWhiteSpace(*c))
            *c = '_';
    }
}

void FConvertSpace(char *text) {
    if (text[0] == '_' && text[1] == '\0') {
        text[0] = '\0';
        return;
    }
    for (char *c = text; *c != '\0'; c++) {
        if (*c == '_')
            *c = ' ';
    }
}

const char *FFileKind(unsigned mode) {
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}
