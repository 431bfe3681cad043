// Windows-1252 both ways, between the program's texts and the toolkit's.
#include "TEXT.h"

#include <algorithm>
#include <cstring>

#include "data/CHARSET.h"

QString TextToQt(const char *text) {
    return text ? TextToQt(text, std::strlen(text)) : QString();
}

QString TextToQt(const char *text, size_t length) {
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (size_t i = 0; i < length; ++i)
        out[static_cast<qsizetype>(i)] = QChar(FCharOfByte(static_cast<unsigned char>(text[i])));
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
        if (kWindows1252High[i] == u)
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
