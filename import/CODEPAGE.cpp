// The encodings statements come in, read into UTF-8, and UTF-8 put into Windows-1252.
#include "import/CODEPAGE.h"

#include <iconv.h>
#include <uchardet.h>

#include <cstdint>
#include <cstring>

#include "data/CHARSET.h"
#include "import/BANKLINE.h"

TextEncoding FEncodingNamed(std::string_view name) {
    std::string upper = FUpper(FTrim(name));
    if (upper == "UTF-8" || upper == "UTF8")
        return TextEncoding::utf8;
    if (upper == "1252" || upper == "WINDOWS-1252" || upper == "CP1252" || upper == "ISO-8859-1" ||
        upper == "ISO8859-1" || upper == "8859-1" || upper == "LATIN1" || upper == "LATIN-1" ||
        upper == "ISO-8859-15" || upper == "ISO_8859-1")
        return TextEncoding::windows1252;
    return TextEncoding::guess;
}

bool FHasUtf8Bom(std::string_view bytes) {
    return bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
}

namespace {

// The length of the valid UTF-8 sequence at `i` (1 for ASCII) and its character, or 0.
size_t Utf8At(std::string_view s, size_t i, char32_t &c) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    if (length == 0 || i + length > s.size())
        return 0;
    char32_t value = b & (0x7F >> length);
    for (size_t k = 1; k < length; k++) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Over-long forms, surrogates and values past the last character are not UTF-8.
    static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    c = value;
    return length;
}

} // namespace

void FAppendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The Windows-1252 byte of a character, or 0 when the code page has none.
unsigned char ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; i++)
        if (kWindows1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// The length of the longest start of the bytes that is UTF-8: ASCII eight bytes at a time.
size_t Utf8Prefix(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        while (i + 8 <= bytes.size()) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080ULL) != 0)
                break;
            i += 8;
        }
        if (i == bytes.size())
            break;
        char32_t c;
        size_t length = Utf8At(bytes, i, c);
        if (length == 0)
            break;
        i += length;
    }
    return i;
}

size_t AsciiPrefix(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        i++;
    return i;
}

} // namespace

bool FIsUtf8(std::string_view bytes) {
    return Utf8Prefix(bytes) == bytes.size();
}

std::string FDecodeToUtf8(std::string_view bytes, TextEncoding encoding) {
    std::string decoded;
    std::string_view text = FUtf8View(bytes, encoding, decoded);
    if (text.data() != decoded.data())
        decoded.assign(text);
    return decoded;
}

namespace {

// The encoding uchardet finds in bytes that are not UTF-8, when it is one whose letters are not
// Windows-1252's (Cyrillic, Greek, Hebrew, Thai, the Chinese, Japanese and Korean ones): read as
// Windows-1252 they would be other letters, stored without a word; read in their own encoding
// they are characters the account cannot hold, stored as '?' and counted. Empty for every other
// answer: on the few names of a statement uchardet takes Windows-1252 for one Latin encoding or
// another (ISO-8859-2, ISO-8859-3, IBM852, Windows-1250), which would change its letters, and
// valid UTF-8 is UTF-8 without asking. Only the lines that hold a byte past ASCII are looked at,
// up to a megabyte of them.
std::string ForeignEncoding(std::string_view bytes) {
    uchardet_t detector = uchardet_new();
    if (detector == nullptr)
        return "";
    size_t fed = 0;
    for (size_t at = 0; at < bytes.size() && fed < (1 << 20);) {
        size_t end = bytes.find('\n', at);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        std::string_view line = bytes.substr(at, end - at);
        if (AsciiPrefix(line) != line.size()) {
            uchardet_handle_data(detector, line.data(), line.size());
            fed += line.size();
        }
        at = end;
    }
    uchardet_data_end(detector);
    std::string name = uchardet_get_charset(detector);
    uchardet_delete(detector);
    static const char *const kLatin[] = {"ASCII",        "UTF-8",        "ISO-8859-1",
                                         "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",
                                         "ISO-8859-9",   "ISO-8859-10",  "ISO-8859-13",
                                         "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",
                                         "WINDOWS-1250", "WINDOWS-1252", "WINDOWS-1254",
                                         "WINDOWS-1257", "WINDOWS-1258", "IBM437",
                                         "IBM850",       "IBM852",       "MAC-CENTRALEUROPE",
                                         "VISCII"};
    for (const char *latin : kLatin)
        if (FSameNoCase(name, latin))
            return "";
    return name;
}

// The bytes read in the named encoding into UTF-8; false when iconv does not know it or the
// bytes do not read in it.
bool DecodeNamed(std::string_view bytes, const std::string &name, std::string &out) {
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    out.assign(bytes.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(bytes.data());
    size_t in_left = bytes.size(), out_left = out.size();
    char *to = out.data();
    bool read = iconv(converter, &in, &in_left, &to, &out_left) != static_cast<size_t>(-1) &&
                iconv(converter, nullptr, nullptr, &to, &out_left) != static_cast<size_t>(-1);
    iconv_close(converter);
    out.resize(read ? out.size() - out_left : 0);
    return read;
}

} // namespace

std::string_view FUtf8View(std::string_view bytes, TextEncoding encoding, std::string &out) {
    if (FHasUtf8Bom(bytes)) {
        bytes.remove_prefix(3);
        encoding = TextEncoding::utf8;
    }
    // What is UTF-8 already (or ASCII, in Windows-1252) is taken as it is.
    size_t valid = Utf8Prefix(bytes);
    if (valid == bytes.size() && encoding != TextEncoding::windows1252)
        return bytes;
    if (encoding == TextEncoding::guess) {
        std::string named = ForeignEncoding(bytes);
        if (!named.empty() && DecodeNamed(bytes, named, out))
            return out;
        encoding = TextEncoding::windows1252;
    }
    if (encoding == TextEncoding::windows1252 &&
        (valid = AsciiPrefix(bytes.substr(0, valid))) == bytes.size())
        return bytes;
    out.clear();
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.substr(0, valid));
    for (size_t i = valid; i < bytes.size();) {
        char32_t c;
        size_t length = encoding == TextEncoding::utf8 ? Utf8At(bytes, i, c) : 0;
        if (length == 0) {
            c = FCharOfByte(static_cast<unsigned char>(bytes[i]));
            length = 1;
        }
        FAppendUtf8(out, c);
        i += length;
    }
    return out;
}

namespace {

// What the character at `i` of UTF-8 text becomes in Windows-1252, its length in `length`: its
// byte, or one of these.
enum : int {
    kBreak = -1,  // a control character: one space for a run of them and the space before
    kSpace = -2,  // a C1 control character: a space
    kNoByte = -3, // a character the code page has no byte for: '?'
};
int Windows1252At(std::string_view utf8, size_t i, size_t &length) {
    char32_t c;
    length = Utf8At(utf8, i, c);
    if (length == 0) { // not UTF-8 after all: the byte stands for itself
        c = FCharOfByte(static_cast<unsigned char>(utf8[i]));
        length = 1;
    }
    if (c < 0x20 || c == 0x7F)
        return kBreak;
    unsigned char byte = ByteOf(c);
    if (byte == 0 || (byte >= 0x80 && byte < 0xA0 && FCharOfByte(byte) < 0xA0))
        // A C1 control character is no text either, even where the code page keeps its byte.
        return c >= 0x80 && c < 0xA0 ? kSpace : kNoByte;
    return byte;
}

} // namespace

std::string FToWindows1252(std::string_view utf8, long &replaced) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0, length = 0; i < utf8.size(); i += length) {
        switch (int byte = Windows1252At(utf8, i, length)) {
        case kBreak:
            // A line end inside a field ("\r\n") is one break between words.
            if (out.empty() || out.back() != ' ')
                out += ' ';
            break;
        case kSpace: out += ' '; break;
        case kNoByte:
            out += '?';
            replaced++;
            break;
        default: out += static_cast<char>(byte);
        }
    }
    return out;
}

long FReplacedCount(std::string_view utf8) {
    long replaced = 0;
    if (AsciiPrefix(utf8) == utf8.size())
        return 0;
    for (size_t i = 0, length = 0; i < utf8.size(); i += length)
        replaced += Windows1252At(utf8, i, length) == kNoByte;
    return replaced;
}
