// Writing the amount of a check in words: the amount text is read position by position, character
// by character, and never turned into a number.
#include "data/TAMOUNT2.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The callers' result buffer; the longest result is 93 characters.
constexpr size_t kTextCapacity = 200;

constexpr const char *kUnitWords[10] = {"",      "One ", "Two ",   "Three ", "Four ",
                                        "Five ", "Six ", "Seven ", "Eight ", "Nine "};
constexpr const char *kTeenWords[10] = {"Ten ",      "Eleven ",  "Twelve ",  "Thirteen ",
                                        "Fourteen ", "Fifteen ", "Sixteen ", "Seventeen ",
                                        "Eighteen ", "Nineteen "};
constexpr const char *kTensWords[10] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                        "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

bool IsOneToNine(char c) {
    return c >= '1' && c <= '9';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A position counts as one when it holds "1" and as more than one when its code is above "1";
// any other character (a sign, a comma, a zero) is neither.
bool IsOne(char c) {
    return c == '1';
}
bool IsMoreThanOne(char c) {
    return static_cast<unsigned char>(c) > '1';
}

// Appends to the result, never past its capacity.
void Put(char *text, const char *word) {
    size_t used = strlen(text);
    if (used + 1 >= kTextCapacity)
        return;
    snprintf(text + used, kTextCapacity - used, "%s", word);
}

// Sets every character up to the terminator to NUL, leaving what lies beyond it alone.
void Erase(char *text) {
    memset(text, 0, strlen(text));
}

void PutUnit(char *text, char digit) {
    if (IsOneToNine(digit))
        Put(text, kUnitWords[digit - '0']);
}

void PutGroupOfTwo(char *text, char tens, char units) {
    if (tens == '1') {
        if (IsDigit(units))
            Put(text, kTeenWords[units - '0']);
        return;
    }
    if (tens >= '2' && tens <= '9')
        Put(text, kTensWords[tens - '0']);
    PutUnit(text, units);
}

void PutGroupOfThree(char *text, char hundreds, char tens, char units) {
    PutUnit(text, hundreds);
    if (IsOne(hundreds))
        Put(text, "Hundred ");
    else if (IsMoreThanOne(hundreds))
        Put(text, "Hundreds ");
    PutGroupOfTwo(text, tens, units);
}

// The thousands word after a group whose last two digits are t and u; `singular` says when the
// group reads as one thousand, which depends on the number of integer positions.
void PutThousands(char *text, bool singular, char t, char u) {
    if (singular)
        Put(text, "Thousand ");
    else if (t != '0' || IsMoreThanOne(u))
        Put(text, "Thousands ");
}

// The integer words of the n characters d[0] .. d[n - 1].
void PutIntegerWords(char *text, const char *d, size_t n) {
    switch (n) {
    case 1: PutUnit(text, d[0]); break;
    case 2: PutGroupOfTwo(text, d[0], d[1]); break;
    case 3: PutGroupOfThree(text, d[0], d[1], d[2]); break;
    case 4:
        PutUnit(text, d[0]);
        // A single thousands digit has no tens digit: "0" stands in for it.
        PutThousands(text, IsOne(d[0]), '0', d[0]);
        PutGroupOfThree(text, d[1], d[2], d[3]);
        break;
    case 5:
        PutGroupOfTwo(text, d[0], d[1]);
        PutThousands(text, d[0] == '0' && IsOne(d[1]), d[0], d[1]);
        PutGroupOfThree(text, d[2], d[3], d[4]);
        break;
    case 6:
        PutGroupOfThree(text, d[0], d[1], d[2]);
        PutThousands(text, d[1] == '0' && (d[2] == '0' || IsOne(d[2])), d[1], d[2]);
        PutGroupOfThree(text, d[3], d[4], d[5]);
        break;
    case 7:
        PutUnit(text, d[0]);
        if (IsOne(d[0]))
            Put(text, "Million ");
        else if (IsMoreThanOne(d[0]))
            Put(text, "Millions ");
        PutGroupOfThree(text, d[1], d[2], d[3]);
        PutThousands(text, d[2] == '0' && (IsOne(d[3]) || (d[3] == '0' && d[1] != '0')), d[2],
                     d[3]);
        PutGroupOfThree(text, d[4], d[5], d[6]);
        break;
    default: break;
    }
}

// Brings the amount text to the form "integer characters, '.', two cents characters", in place,
// and answers the number of integer characters.
size_t Normalise(char *amount) {
    size_t len = strlen(amount);
    if (amount[0] == '.') {
        memmove(amount + 1, amount, len + 1);
        amount[0] = '0';
        ++len;
        // Of the characters after the leading point, a third one is dropped.
        if (len - 2 >= 3) {
            memmove(amount + 4, amount + 5, len - 4);
            --len;
        }
    }
    char *point = strrchr(amount, '.');
    if (point == nullptr) {
        memcpy(amount + len, ".00", 4);
        return len;
    }
    size_t following = len - static_cast<size_t>(point - amount) - 1;
    if (following == 0)
        memcpy(point + 1, "00", 3);
    else if (following == 1)
        memcpy(point + 2, "0", 2);
    else
        point[3] = '\0';
    return static_cast<size_t>(point - amount);
}

void PutCents(char *text, const char *amount, size_t n) {
    const char *cents = amount + n + 1;
    bool none = cents[0] == '0' && cents[1] == '0';
    if (amount[0] != '0' && !none)
        Put(text, "& ");
    if (none) {
        Put(text, "Only");
        return;
    }
    char digits[3] = {cents[0], cents[1], '\0'};
    Put(text, digits);
    Put(text, cents[0] == '0' && cents[1] == '1' ? " Cent" : " Cents");
}

} // namespace

void FTextAmount(char *text, char *amount) {
    Erase(text);
    size_t original = strlen(amount);
    size_t n = Normalise(amount);
    PutIntegerWords(text, amount, n);
    if (n >= 1) {
        PutCents(text, amount, n);
        if (strncmp(amount, "0.00", 4) == 0)
            Erase(text);
    }
    if (n >= 8)
        Erase(text);
    // The normalised text, and whatever a cut left of the original behind it, becomes NUL.
    size_t normalised = strlen(amount);
    memset(amount, 0, normalised > original ? normalised : original);
}

void FAmountWords(const char *amount, char *text) {
    // The words are made from a copy, with room for the "." and what the conversion adds.
    char copy[24];
    std::snprintf(copy, sizeof copy, "%.15s%s", amount, std::strchr(amount, '.') ? "" : ".");
    FTextAmount(text, copy);
}
