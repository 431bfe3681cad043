// Entry defaults (today's date, the next reference number), the file's text coding, the values of
// amount and number texts, and the one bounded copy into a fixed text field.
#pragma once

#include <cstddef>
#include <cstdint>

struct MainStruct;

// Today's date as MM/DD/YY into a buffer of at least 9 characters.
void FDateStamp(char *date);

// A calendar date (four-digit year, month 1-12, day 1-31) as MM/DD/YY into 9 characters.
void FDateText(char *date, int year, int month, int day);

// The next reference number of kind `id` over the records from `first`, found by a walk;
// written into `number` (at least 12 characters) and returned. FNextNumber (data/INIT.h) answers
// the same from a table kept beside the list.
char *FCurrentNumber(MainStruct *first, char *number, short id);
// The number that follows `largest` for kind `id`: checks start above 100. Counted in 32 bits,
// so numbers past 32767 go on counting instead of wrapping.
char *FNumberAfter(int64_t largest, short id, char *number);

// The white space that separates the tokens of the account file, the same in every locale: space,
// tab, line feed, vertical tab, form feed and carriage return.
constexpr bool FIsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Text coding of the account file: spaces become underscores and an empty text "_", and back.
void FConvertUnderscore(char *text);
void FConvertSpace(char *text);

// The value of an amount text: its leading decimal number, 0 when it does not begin with one.
double FAmountValue(const char *text);

// The value of a number text: its leading integer as a 32-bit value (saturated), and the same cut
// to its low 16 bits as the program's short value.
int32_t FNumberValue32(const char *text);
short FNumberValue(const char *text);

// What kind of file the mode of a file is, in words: "a folder", "a pipe", "a character device".
const char *FFileKind(unsigned mode);

// Copies `src` into a field of `capacity` characters, cut to capacity - 1 and terminated.
void FCopyText(char *dst, size_t capacity, const char *src);

template <size_t N> inline void FCopyField(char (&dst)[N], const char *src) {
    FCopyText(dst, N, src);
}
