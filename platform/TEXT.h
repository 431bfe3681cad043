// The program's texts and Qt's: the one pair of conversions that every crossing between them
// uses (captions, control texts, list lines, menu items, message boxes, typed characters and
// drawn text). Private to platform/.
//
// The program's texts are one byte per character, in the code page that the program gives at
// start-up (PlatformSetCodePage, STARTUP.h): Latin-1 but for the bytes 0x80 to 0x9F, whose
// characters the program's table names. For this program it is Windows-1252, as the account
// file's texts were on the older system: a field of n bytes holds n - 1 characters, whatever they
// are, and "€" (0x80) is one of them, which Latin-1 would not have; the five bytes that
// Windows-1252 leaves undefined stand for the control characters of the same number, so that
// every byte comes back as it went. Until a table is given, all of 0x80 to 0x9F do.
#pragma once

#include <QString>

#include <string>

// The characters of a program text (NUL-terminated; null is the empty text), or of its first
// length bytes.
QString TextToQt(const char *text);
QString TextToQt(const char *text, size_t length);
// The program text of a Qt text. A character that the code page cannot hold becomes '?'; the
// edits refuse such characters before they get this far (TextCanHold).
std::string TextFromQt(const QString &text);
// Whether every character of text is one that the code page holds.
bool TextCanHold(const QString &text);
// A text longer than most characters with its middle taken out: its start, "..." and its end,
// most characters in all. A character of two UTF-16 units is kept whole or left out whole.
QString TextCut(const QString &text, qsizetype most);
// The byte of one character, or 0 when the code page cannot hold it (or it is NUL).
unsigned char TextByteOf(QChar c);
