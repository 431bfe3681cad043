// The program's code page both ways, between the program's texts and the toolkit's.
#include "TEXT.h"

#include "STARTUP.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes 0x80 to 0x9F as the control characters of the same numbers, until the program gives
// its code page.
struct HighCharacters {
    char16_t of[32];
};
constexpr HighCharacters ControlsHigh() {
    HighCharacters controls{};
    for (int i = 0; i < 32; ++i)
        controls.of[i] = static_cast<char16_t>(0x80 + i);
    return controls;
}
constexpr HighCharacters kControlsHigh = ControlsHigh();

const char16_t *g_high = kControlsHigh.of;

char16_t CharOfByte(unsigned char byte, const char16_t *high) {
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

} // namespace

void PlatformSetCodePage(const char16_t *high) {
    g_high = high ? high : kControlsHigh.of;
}

QString TextToQt(const char *text) {
    return text ? TextToQt(text, std::strlen(text)) : QString();
}

QString TextToQt(const char *text, size_t length) {
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    const char16_t *high = g_high;
    for (size_t i = 0; i < length; ++i)
        out[static_cast<qsizetype>(i)] =
            QChar(CharOfByte(static_cast<unsigned char>(text[i]), high));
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
    for (int i = 0; i < 32; ++i)
        if (g_high[i] == u)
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
