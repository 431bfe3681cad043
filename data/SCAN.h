// Taking an account file apart into tokens as it is read: the reader of the file's blocks, which
// finds each token's end many bytes at a time, keeps the line count and tells where a record
// begins. The account reader (LOAD) walks the file's grammar over it.
#pragma once

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sys/types.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/DEFAULT.h"
#include "data/INIT.h"

namespace scan {

// The longest part of a token that is ever looked at: more than any field or keyword holds.
constexpr size_t kLongToken = 1024;
// How the reader sees a byte: part of a token, white space between tokens, or a NUL, which ends
// a token's text though not the token.
enum : unsigned char { kPlain, kSpace, kNul };
struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; c++)
            of[c] = c == 0 ? kNul : FIsWhiteSpace(static_cast<char>(c)) ? kSpace : kPlain;
    }
    unsigned char operator[](unsigned char c) const { return of[c]; }
};
constexpr ByteClasses kClass;

// The tokens are scanned sixteen bytes at a time where the processor has SSE2 (every x86-64
// does), eight at a time by plain arithmetic elsewhere and in the sanitizer build. Scans read up
// to kSlack bytes past the end of what was read from the file: the buffer has that room, zeroed,
// and what lies there is never taken as part of a token.
constexpr size_t kSlack = 16;

#if defined(__SSE2__)
// The first byte from `p` on that is white space or NUL, or `limit` when there is none before it.
inline const char *StopByteWide(const char *p, const char *limit) {
    const __m128i nine = _mm_set1_epi8(9), four = _mm_set1_epi8(4), space = _mm_set1_epi8(' ');
    for (; p < limit; p += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        __m128i t = _mm_sub_epi8(v, nine);
        __m128i stops = _mm_cmpeq_epi8(_mm_min_epu8(t, four), t); // tab to carriage return
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, space));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
        if (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(stops)); m != 0) {
            const char *q = p + std::countr_zero(m);
            return q < limit ? q : limit;
        }
    }
    return limit;
}
#endif

// Every byte that ends a token or separates two (white space, NUL) is below 0x21, so one
// subtraction finds the first such candidate in a word; a candidate is then looked at alone,
// since the other control characters below 0x21 are part of a token.
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// The eight bytes at `p`, the first of them in the lowest byte.
inline uint64_t Word(const char *p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

// The top bit set in the lowest byte of `w` that is below 0x21, and possibly in bytes above it;
// none in the bytes below it. A byte below 0x21 is never missed.
constexpr uint64_t Below21(uint64_t w) {
    return (w - kOnes * 0x21) & ~w & kHighs;
}

// The same, eight bytes at a time by plain arithmetic.
inline const char *StopByteWords(const char *p, const char *limit) {
    for (; p < limit; p += 8) {
        for (uint64_t m = Below21(Word(p)); m != 0; m &= m - 1) {
            const char *q = p + (std::countr_zero(m) >> 3);
            if (q >= limit)
                return limit;
            if (kClass[static_cast<unsigned char>(*q)] != kPlain)
                return q;
        }
    }
    return limit;
}

// The same, a byte at a time: what the two scans above must agree with.
inline const char *StopByteReference(const char *p, const char *limit) {
    while (p < limit && kClass[static_cast<unsigned char>(*p)] == kPlain)
        p++;
    return p;
}

// The scan the reader uses: sixteen bytes at a time where the processor has SSE2, eight
// elsewhere and in the sanitizer build (TWK_PORTABLE_SCAN), so that both are tested.
inline const char *StopByte(const char *p, const char *limit) {
#if defined(__SSE2__) && !defined(TWK_PORTABLE_SCAN)
    return StopByteWide(p, limit);
#else
    return StopByteWords(p, limit);
#endif
}

// The word of W bytes at `from` into `to`, each "_" as a space.
template <typename W> inline void DecodeWord(char *to, const char *from) {
    constexpr W ones = static_cast<W>(~W{0}) / 0xff;
    constexpr W lows = ones * 0x7f;
    W w;
    std::memcpy(&w, from, sizeof w);
    W u = w ^ (ones * '_');                            // zero where "_" is
    W underscores = ~(((u & lows) + lows) | u | lows); // the top bit of exactly those bytes
    w ^= (underscores >> 7) * ('_' ^ ' ');
    std::memcpy(to, &w, sizeof w);
}

// `length` bytes from `from` into `to`, each "_" as a space. The last word may overlap the one
// before it: it is decoded again from the same bytes.
inline void CopyDecoded(char *to, const char *from, size_t length) {
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8)
            DecodeWord<uint64_t>(to + i, from + i);
        DecodeWord<uint64_t>(to + length - 8, from + length - 8);
    } else if (length >= 4) {
        DecodeWord<uint32_t>(to, from);
        DecodeWord<uint32_t>(to + length - 4, from + length - 4);
    } else {
        for (size_t i = 0; i < length; i++)
            to[i] = from[i] == '_' ? ' ' : from[i];
    }
}

struct Token {
    const char *start = nullptr;
    size_t length = 0;
};

// The kind keywords, asked of the first token of every line: a token is found by one look into a
// small table, where a keyword is told from any other token by one compare of its length and of
// the (at most three) words that hold its bytes.
class KindKeywords {
  public:
    KindKeywords();
    // The kind whose keyword is the `length` bytes at `word`, or 0; as FKindOfKeyword answers.
    short Find(const char *word, size_t length) const {
        if (length < shortest_ || length > longest_)
            return 0;
        if (length < 8 || length > 24) [[unlikely]]
            return FKindOfKeyword(word, length);
        Words w = WordsOf(word, length);
        for (unsigned h = Hash(w, length);; h = (h + 1) % kSlots) {
            const Slot &s = slots_[h];
            if (s.id == 0 || (s.length == length && s.words == w))
                return s.id;
        }
    }

  private:
    struct Words {
        uint64_t first, middle, last;
        bool operator==(const Words &) const = default;
    };
    // The words at the start, at the end and (for more than 16 bytes) the one after the first,
    // of a text of 8 to 24 bytes.
    static Words WordsOf(const char *p, size_t length) {
        Words w;
        std::memcpy(&w.first, p, 8);
        std::memcpy(&w.middle, p + (length > 16 ? 8 : length - 8), 8);
        std::memcpy(&w.last, p + length - 8, 8);
        return w;
    }
    static unsigned Hash(const Words &w, size_t length) {
        uint64_t h = (w.first ^ (w.last * 0x9E3779B97F4A7C15ULL) ^ length) * 0xFF51AFD7ED558CCDULL;
        return static_cast<unsigned>(h >> 58) % kSlots;
    }

    static constexpr unsigned kSlots = 64;
    struct Slot {
        Words words{};
        size_t length = 0;
        short id = 0;
    };
    Slot slots_[kSlots];
    size_t shortest_ = SIZE_MAX, longest_ = 0;
};
// The one table, made at its first use (a reading may run before the program's own start).
inline const KindKeywords &FKindKeywords() {
    static const KindKeywords keywords;
    return keywords;
}

class Reader {
  public:
    // `capacity` is at least twice the longest part of a token that is looked at.
    Reader(int fd, char *buffer, size_t capacity)
        : fd_(fd), buffer_(buffer), capacity_(capacity), p_(buffer), end_(buffer) {}
    // A reader of the file's bytes from `from` up to `to` alone, which it reads at their offsets
    // (so that several readers share the file), as if the file began and ended there.
    Reader(int fd, char *buffer, size_t capacity, off_t from, off_t to)
        : fd_(fd), buffer_(buffer), capacity_(capacity), p_(buffer), end_(buffer), at_(from),
          to_(to), positional_(true) {}

    // The offset in the file of the byte the reader stands at.
    off_t Offset() const { return at_ - (end_ - p_); }
    // Reads no further than the offset `to` (past the byte the reader stands at): the bytes from
    // there on are as if the file ended before them.
    void Limit(off_t to);

    // False with errno set when the file could not be read.
    bool Ok() const { return error_ == 0; }
    int Error() const { return error_; }

    bool AtEnd() {
        SkipSpace();
        return p_ >= end_;
    }

    // The next token; false at the end of the file. A NUL byte ends the token's text, as it ends
    // any C text, though the token itself runs on to the next white space. The token's text is
    // valid until the next read.
    bool Next(Token &t) { return Next(t, true); }
    // The same, but a token longer than anything that reads it is not passed by: only its start
    // is read.
    bool First(Token &t) { return Next(t, false); }

    // What comes next inside a record.
    enum class Ahead {
        Token,  // a token of the record, taken
        Record, // a line that begins with a kind keyword: the next record, not taken
        End,    // the end of the file
    };
    // The next token inside a record: one step for what RecordAhead and Next do together.
    Ahead Field(Token &t) {
        SkipSpace();
        if (p_ >= end_)
            return Ahead::End;
        if (line_start_ && KeywordHere() != 0)
            return Ahead::Record;
        Scan(t, true);
        return Ahead::Token;
    }
    // The next mark inside a record: a character that is not white space, or -1 with `ahead`
    // saying why there is none.
    int FieldMark(Ahead &ahead) {
        SkipSpace();
        ahead = p_ >= end_                          ? Ahead::End
                : line_start_ && KeywordHere() != 0 ? Ahead::Record
                                                    : Ahead::Token;
        if (ahead != Ahead::Token)
            return -1;
        line_start_ = false;
        return static_cast<unsigned char>(*p_++);
    }

  private:
    bool Next(Token &t, bool pass_long) {
        SkipSpace();
        if (p_ >= end_)
            return false;
        Scan(t, pass_long);
        return true;
    }

    // The token the reader stands at, which is not at the end of the file.
    void Scan(Token &t, bool pass_long) {
        line_start_ = false;
        if (static_cast<size_t>(end_ - p_) < kLongToken && !eof_)
            Fill();
        const char *start = p_;
        const char *limit = end_ - p_ > static_cast<long>(kLongToken) ? p_ + kLongToken : end_;
        const char *stop = StopByte(start, limit);
        if (stop < limit && *stop != '\0') [[likely]] {
            // Ended by white space, as nearly every token is; mostly one space, passed by at
            // once when the next token follows it.
            p_ = stop;
            if (*stop == ' ' && stop + 1 < end_ && !FIsWhiteSpace(stop[1])) {
                p_ = stop + 1;
                after_cr_ = false;
            }
            t.start = start;
            t.length = static_cast<size_t>(stop - start);
            return;
        }
        Unusual(t, start, stop, limit, pass_long);
    }

    // The rest of a token that holds a NUL, or is longer than `limit`, or is cut by the end of
    // what was read: `stop` is where its scan stopped.
    [[gnu::noinline]] void Unusual(Token &t, const char *start, const char *stop, const char *limit,
                                   bool pass_long);

  public:
    // The kind of the next token when it begins a line and is a kind keyword, without taking it;
    // 0 otherwise. Such a token begins a record, never continues one.
    short RecordAhead() {
        SkipSpace();
        if (!line_start_ || p_ >= end_)
            return 0;
        return KeywordHere();
    }

  private:
    // The kind of the token the reader stands at when it is a kind keyword, 0 otherwise.
    short KeywordHere() {
        if (static_cast<size_t>(end_ - p_) < kLongToken && !eof_)
            Fill();
        // The token's text, which a NUL ends as it ends it for Next.
        const char *q = StopByte(p_, end_ - p_ > 32 ? p_ + 32 : end_);
        return FKindKeywords().Find(p_, static_cast<size_t>(q - p_));
    }

  public:
    long Line() {
        SkipSpace();
        return line_;
    }

  private:
    void SkipSpace() {
        // Mostly the reader stands at a token already.
        if (p_ < end_ && !FIsWhiteSpace(*p_))
            return;
        for (;;) {
            const char *p = p_;
            long line = line_;
            bool line_start = line_start_;
            bool after_cr = after_cr_;
            for (; p < end_; p++) {
                char c = *p;
                if (c == ' ') {
                    after_cr = false;
                    continue;
                }
                if (!FIsWhiteSpace(c))
                    break;
                // A line ends with LF, CR or CR LF.
                if (c == '\n') {
                    line += !after_cr;
                    line_start = true;
                } else if (c == '\r') {
                    line++;
                    line_start = true;
                }
                after_cr = c == '\r';
            }
            p_ = p;
            line_ = line;
            line_start_ = line_start;
            after_cr_ = after_cr;
            if (p < end_ || !Fill())
                return;
        }
    }

    // Keeps what is not read yet at the start of the buffer and reads more behind it; false when
    // nothing more came.
    bool Fill();

    int fd_;
    char *buffer_;
    size_t capacity_;
    const char *p_;
    const char *end_;
    off_t at_ = 0;  // the offset in the file of the byte after the last one read
    off_t to_ = -1; // the offset the reader stops at, or -1 for the end of the file
    bool positional_ = false;
    bool eof_ = false;
    int error_ = 0;
    long line_ = 1;
    bool line_start_ = true;
    bool after_cr_ = false;
    char long_token_[kLongToken];
};

} // namespace scan
