// The encodings statements come in, read into UTF-8, and UTF-8 put into the account's
// Windows-1252.
#pragma once

#include <string>
#include <string_view>

// `guess`: UTF-8 when the bytes are valid UTF-8 (or begin with its byte-order mark); else the
// encoding uchardet finds when it is one of another script than the Latin one (Cyrillic, Greek,
// Hebrew, Thai, Chinese, Japanese, Korean), else Windows-1252. ISO-8859-1 is read as Windows-1252,
// as web browsers read it: the two differ only in the bytes 0x80 to 0x9F, control characters in
// ISO-8859-1 that no statement means to hold.
enum class TextEncoding { guess, utf8, windows1252 };

// The encoding a file's own words name ("UTF-8", "1252", "ISO-8859-1", "windows-1252",
// "USASCII"...), without regard to case; `guess` when the name means nothing here.
TextEncoding FEncodingNamed(std::string_view name);

// Whether the bytes begin with the UTF-8 byte-order mark; whether they are UTF-8 throughout.
bool FHasUtf8Bom(std::string_view bytes);
bool FIsUtf8(std::string_view bytes);

// The bytes as UTF-8, a byte-order mark left out. In UTF-8, a byte that begins no valid sequence
// is read as the Windows-1252 character of that byte, so that a file that mixes the two loses
// nothing.
std::string FDecodeToUtf8(std::string_view bytes, TextEncoding encoding);
// The same without a copy where the bytes are UTF-8 already: a view of them (without the
// byte-order mark), or of `decoded`, which then holds them decoded.
std::string_view FUtf8View(std::string_view bytes, TextEncoding encoding, std::string &decoded);

// Appends a character to UTF-8 text.
void FAppendUtf8(std::string &out, char32_t c);

// UTF-8 text in Windows-1252 for a record's field: every character the code page cannot hold
// becomes '?' and is added to `replaced`; a run of control characters (a line end, a tab) becomes
// one space.
std::string FToWindows1252(std::string_view utf8, long &replaced);
// How many characters FToWindows1252 would store as '?'.
long FReplacedCount(std::string_view utf8);
