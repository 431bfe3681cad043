// The program's code page both ways, between the program's texts and the toolkit's.
#include "TEXT.h"

#include "STARTUP.h"

#include <algorithm>
#include <cstring>

namespace {

// The character of every byte, looked up at once: Latin-1, and for 0x80 to 0x9F the program's
// code page once it is given.
struct ByteCharacters {
    char16_t of[256];
};
constexpr ByteCharacters Latin1() {
    ByteCharacters latin1{};
    for (int i = 0; i < 256; ++i)
        latin1.of[i] = static_cast<char16_t>(i);
    return latin1;
}
ByteCharacters g_characters = Latin1();

constexpr int kHigh = 0x80;      // the first byte the code page names
constexpr int kHighCount = 0x20; // and how many

} // namespace

void PlatformSetCodePage(const char16_t *high) {
    for (int i = 0; i < kHighCount; ++i)
        g_characters.of[kHigh + i] = high ? high[i] : static_cast<char16_t>(kHigh + i);
}

QString TextToQt(const char *text) {
    return text ? TextToQt(text, std::strlen(text)) : QString();
}

QString TextToQt(const char *text, size_t length) {
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (length == 0)
        return out;
    QChar *to = out.data();
    for (size_t i = 0; i < length; ++i)
        to[i] = QChar(g_characters.of[static_cast<unsigned char>(text[i])]);
    return out;
}

QString TextCut(const QString &text, qsizetype most) {
    static const QString kDots = "...";
    if (text.size() <= most)
        return text;
    const qsizetype kept = std::max<qsizetype>(0, most - kDots.size());
    qsizetype head = kept - kept / 2;
    qsizetype tail = kept / 2;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + kDots + text.right(tail);
}

unsigned char TextByteOf(QChar c) {
    char16_t u = c.unicode();
    if (u == 0)
        return 0;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = kHigh; i < kHigh + kHighCount; ++i)
        if (g_characters.of[i] == u)
            return static_cast<unsigned char>(i);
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
