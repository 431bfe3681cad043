// Windows-1252 both ways: a table for the bytes 0x80 to 0x9F, where it differs from Latin-1.
#include "TEXT.h"

#include <cstring>

namespace {

// The characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CharOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte);
}

} // namespace

QString TextToQt(const char *text) {
    return text ? TextToQt(text, std::strlen(text)) : QString();
}

QString TextToQt(const char *text, size_t length) {
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (size_t i = 0; i < length; ++i)
        out[static_cast<qsizetype>(i)] = QChar(CharOf(static_cast<unsigned char>(text[i])));
    return out;
}

unsigned char TextByteOf(QChar c) {
    char16_t u = c.unicode();
    if (u == 0)
        return 0;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string TextFromQt(const QString &text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        unsigned char byte = TextByteOf(c);
        out.push_back(byte || c.isNull() ? static_cast<char>(byte) : '?');
    }
    return out;
}

bool TextCanHold(const QString &text) {
    for (QChar c : text)
        if (!TextByteOf(c) && !c.isNull())
            return false;
    return true;
}
