// Reading an account file into an empty list. The file is read in blocks and taken apart token by
// token as it comes, so that no copy of the whole file is held; a token is cut to the field it is
// read into, so no file can overflow a record. A record that cannot be read whole is left out and
// reading goes on at the next line that begins with a kind keyword.
#include "LOAD.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "DEFAULT.h"
#include "INIT.h"

namespace {

LoadDamage g_damage;
char g_failure[256];

// The longest part of a token that is ever looked at: more than any field or keyword holds.
constexpr size_t kLongToken = 1024;
// The block read at a time (less for a small file); the first one is all that is read of a file
// that is no account.
constexpr size_t kBlock = 1 << 20;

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

#if defined(__SSE2__) && !defined(TWK_PORTABLE_SCAN)

// The first byte from `p` on that is white space or NUL, or `limit` when there is none before it.
inline const char *StopByte(const char *p, const char *limit) {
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

#else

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

inline const char *StopByte(const char *p, const char *limit) {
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

#endif

// The word of W bytes at `from` into `to`, each "_" as a space.
template <typename W> inline void DecodeWord(char *to, const char *from) {
    constexpr W ones = static_cast<W>(~W{0}) / 0xff;
    constexpr W lows = ones * 0x7f;
    W w;
    std::memcpy(&w, from, sizeof w);
    W u = w ^ (ones * '_');                           // zero where "_" is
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

class Reader {
  public:
    // `capacity` is at least twice the longest part of a token that is looked at.
    Reader(int fd, char *buffer, size_t capacity)
        : fd_(fd), buffer_(buffer), capacity_(capacity), p_(buffer), end_(buffer) {}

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
    [[gnu::noinline]] void Unusual(Token &t, const char *start, const char *stop,
                                   const char *limit, bool pass_long) {
        size_t nul_at = static_cast<size_t>(stop - start);
        // A NUL ends the text only; the token goes on to the white space.
        while (stop < limit && *stop == '\0')
            stop = StopByte(stop + 1, limit);
        p_ = stop;
        size_t length = static_cast<size_t>(p_ - start);
        // Before white space the token is whole; at the end of what was read it is whole only
        // when the file ends there too.
        if (stop == limit && (limit < end_ ? !FIsWhiteSpace(*limit) : !eof_)) {
            // A token longer than anything that reads it: its start is kept, the rest passed by.
            std::memcpy(long_token_, start, length);
            start = long_token_;
            for (; pass_long;) {
                while (p_ < end_ && !FIsWhiteSpace(*p_))
                    p_++;
                if (p_ < end_ || !Fill())
                    break;
            }
        }
        if (nul_at < length)
            length = nul_at;
        t.start = start;
        t.length = length;
    }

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
        return FKindOfKeyword(p_, static_cast<size_t>(q - p_));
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
    bool Fill() {
        if (eof_)
            return false;
        size_t kept = static_cast<size_t>(end_ - p_);
        std::memmove(buffer_, p_, kept);
        p_ = buffer_;
        end_ = buffer_ + kept;
        size_t before = kept;
        while (!eof_ && static_cast<size_t>(end_ - buffer_) < capacity_) {
            ssize_t n = read(fd_, const_cast<char *>(end_), capacity_ - (end_ - buffer_));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error_ = errno;
                eof_ = true;
            } else if (n == 0) {
                eof_ = true;
            } else {
                end_ += n;
                if (static_cast<size_t>(end_ - buffer_) >= kLongToken)
                    break;
            }
        }
        return static_cast<size_t>(end_ - buffer_) > before;
    }

    int fd_;
    char *buffer_;
    size_t capacity_;
    const char *p_;
    const char *end_;
    bool eof_ = false;
    int error_ = 0;
    long line_ = 1;
    bool line_start_ = true;
    bool after_cr_ = false;
    char long_token_[kLongToken];
};

bool Is(const Token &t, const char *word, size_t length) {
    return t.length == length && std::memcmp(t.start, word, length) == 0;
}

// How the reading of one record ended.
enum class Read {
    Whole,   // every part was there
    Damaged, // a part was not what the layout says: reading resumes at the next record
    Cut,     // the file ended inside the record
};

// Reads the parts of one record, each checked against the layout.
class RecordReader {
  public:
    explicit RecordReader(Reader &in) : in_(in) {}

    Read status = Read::Whole;
    bool out_of_memory = false;
    bool blocks = false; // the record's parts are cut from blocks
    bool texts = true;   // false: only the amount among the texts is kept

    bool Ok() const { return status == Read::Whole && !out_of_memory; }

    // The next token of the record; false, with the status set, when the record ends here.
    bool Take(Token &t) {
        if (!Ok())
            return false;
        switch (in_.Field(t)) {
        case Reader::Ahead::Token:
            return true;
        case Reader::Ahead::Record:
            status = Read::Damaged; // the next record begins before this one is whole
            return false;
        case Reader::Ahead::End:
            break;
        }
        status = Read::Cut;
        return false;
    }
    // The next token into a field of `capacity` characters, cut to fit and decoded as
    // FConvertSpace decodes it: "_" is an empty text, any other "_" a space.
    void Decoded(char *field, size_t capacity) {
        Token t;
        if (!Take(t))
            return;
        size_t length = t.length < capacity ? t.length : capacity - 1;
        if (length == 1 && t.start[0] == '_') {
            field[0] = '\0';
            return;
        }
        CopyDecoded(field, t.start, length);
        field[length] = '\0';
    }
    template <size_t N> void Decoded(char (&field)[N]) { Decoded(field, N); }
    // A text that is kept only when the texts are.
    template <size_t N> void Text(char (&field)[N]) {
        Token t;
        if (texts)
            Decoded(field, N);
        else
            Take(t);
    }
    // A NUL byte is no mark: it reads as 'n', as a save would write it.
    void Mark(char &mark) {
        if (!Ok())
            return;
        Reader::Ahead ahead;
        int c = in_.FieldMark(ahead);
        if (ahead == Reader::Ahead::Record)
            status = Read::Damaged;
        else if (ahead == Reader::Ahead::End)
            status = Read::Cut;
        else
            mark = c == 0 ? 'n' : static_cast<char>(c);
    }
    // A detail token: "DETAIL" brings a detail record with six fields, "NO_DETAIL" none; any
    // other token is damage.
    void Detail(DetailStruct *&detail) {
        Token t;
        if (!Take(t))
            return;
        if (Is(t, "NO_DETAIL", 9))
            return;
        if (!Is(t, "DETAIL", 6)) {
            status = Read::Damaged;
            return;
        }
        if (!texts) {
            for (int i = 0; i < 6 && Take(t); i++) {
            }
            return;
        }
        detail = blocks ? FBlockDetailStruct() : FInitDetailStruct();
        if (detail == nullptr) {
            out_of_memory = true;
            return;
        }
        Decoded(detail->name);
        Decoded(detail->address1);
        Decoded(detail->address2);
        Decoded(detail->address3);
        Decoded(detail->phone);
        Decoded(detail->comment);
    }

  private:
    Reader &in_;
};

// The breakdown of a deposit and its six per-check detail lines.
void ReadDeposit(RecordReader &in, MainStruct *node) {
    if (!in.texts) {
        Token t;
        for (int i = 0; i < 13 && in.Take(t); i++) {
        }
        DetailStruct *none = nullptr;
        for (int i = 0; i < 6; i++)
            in.Detail(none);
        return;
    }
    node->deposit = in.blocks ? FBlockCDepositStruct() : FInitCDepositStruct();
    if (node->deposit == nullptr) {
        in.out_of_memory = true;
        return;
    }
    CDepositStruct &d = *node->deposit;
    for (int i = 0; i < 6; i++) {
        in.Decoded(d.checks[i]);
        in.Decoded(d.amounts[i]);
    }
    in.Decoded(d.cash);
    for (DetailStruct *&detail : d.details)
        in.Detail(detail);
}

// One record of kind `id`, whose keyword has been read, into the blank `node`.
void ReadRecord(RecordReader &in, MainStruct *node, short id) {
    node->id = id;
    in.Text(node->number);
    in.Text(node->date);
    in.Text(node->order);
    in.Decoded(node->amount);
    in.Text(node->type);
    in.Text(node->memo);
    if (FKindHasRadio(id))
        in.Text(node->radio);
    in.Mark(node->cleared);
    in.Mark(node->tax);
    if (FKindHasDeposit(id))
        ReadDeposit(in, node);
    in.Detail(node->detail);
}

// Empties a node, so that it can be filled again or stay the pending record at the end.
void MakeBlank(MainStruct *node) {
    FFreeRecordParts(node);
    *node = MainStruct{};
    node->cleared = 'n';
    node->tax = 'n';
}

// Frees the records behind `first` and empties `first` itself: the list is as the caller gave it.
void DiscardRecords(MainStruct *first) {
    MainStruct *node = first->next;
    while (node != nullptr) {
        MainStruct *next = node->next;
        FFreeRecordParts(node);
        FFreeMainStruct(node);
        node = next;
    }
    MakeBlank(first);
}

// Where the records of one reading come from: the first ones one at a time from the heap, as
// every record of a small account; past those, from blocks of many records, which cost neither
// a heap entry per record nor a page fault per page. The pending record at the end is always
// one from the heap, as the list's pending record always is.
class Records {
  public:
    static constexpr long kOneByOne = 2048;

    ~Records() { delete spare_; }
    bool Blocks() const { return made_ >= kOneByOne && spare_ != nullptr; }
    // A blank record for the next record of the file.
    MainStruct *Next() {
        if (++made_ < kOneByOne)
            return FInitMainStruct();
        if (spare_ == nullptr && (spare_ = FInitMainStruct()) == nullptr)
            return nullptr;
        return FBlockMainStruct();
    }
    // The pending record to end the list with, in place of `node` behind `previous`.
    MainStruct *Pending(MainStruct *previous, MainStruct *node) {
        if (previous == nullptr || !FIsBlockRecord(node))
            return node;
        FFreeRecordParts(node);
        FFreeMainStruct(node);
        previous->next = spare_;
        MainStruct *pending = spare_;
        spare_ = nullptr;
        return pending;
    }

  private:
    long made_ = 0;
    MainStruct *spare_ = nullptr;
};

// The header as read, applied to the account only once the whole file has been read.
struct Header {
    char balances[4][20] = {};
    bool read[4] = {};
    bool has_types = false;
    char types[30][30] = {};
    short types_length = 0;
};

void ReadHeader(Reader &in, Header &h) {
    Token t;
    for (int i = 0; i < 4; i++) {
        in.Next(t); // the balance keyword is taken by position, not checked
        // At the end of the file the balance stays as it was.
        if (!in.Next(t))
            continue;
        size_t length = t.length < 19 ? t.length : 19;
        std::memcpy(h.balances[i], t.start, length);
        h.balances[i][length] = '\0';
        FConvertSpace(h.balances[i]);
        h.read[i] = true;
    }
    // Without "TYPE_BEGIN" the token is dropped, unless it begins a line as a record does.
    if (in.RecordAhead() != 0 || !in.Next(t) || !Is(t, "TYPE_BEGIN", 10))
        return;
    // The names up to "TYPE_END"; a line that begins a record ends them too, so that a missing
    // end loses no record. An empty name ("_") is left out, so the rows stay contiguous.
    h.has_types = true;
    while (in.RecordAhead() == 0 && in.Next(t)) {
        if (Is(t, "TYPE_END", 8))
            break;
        // A file with more names than the table has rows keeps the first ones.
        if (h.types_length >= (short)std::size(h.types))
            continue;
        char name[30];
        size_t length = t.length < 29 ? t.length : 29;
        std::memcpy(name, t.start, length);
        name[length] = '\0';
        FConvertSpace(name);
        if (name[0] != '\0')
            std::memcpy(h.types[h.types_length++], name, sizeof name);
    }
}

void ApplyHeader(const Header &h, char *balances[4], char types[30][30], short &types_length) {
    for (int i = 0; i < 4; i++) {
        if (h.read[i])
            std::memcpy(balances[i], h.balances[i], 20);
    }
    if (h.has_types) {
        std::memcpy(types, h.types, sizeof h.types);
        types_length = h.types_length;
    }
}

void Damaged(long line) {
    if (g_damage.records++ == 0)
        g_damage.first_line = line;
}

// Opens only a regular file (or a link to one), without waiting on a pipe or a device; `size`
// is its size.
int OpenRegular(const char *filename, off_t &size) {
    int fd = open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A socket cannot even be opened; it is still told as what it is.
        int error = errno;
        struct stat st {};
        if (stat(filename, &st) == 0 && !S_ISREG(st.st_mode))
            std::snprintf(g_failure, sizeof g_failure, "is not a regular file (it is %s).",
                          FFileKind(st.st_mode));
        else
            std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(error));
        errno = error;
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = errno;
        if (error == 0 || S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode))
            error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        std::snprintf(g_failure, sizeof g_failure, "is not a regular file (it is %s).",
                      FFileKind(st.st_mode));
        close(fd);
        errno = error;
        return -1;
    }
    size = st.st_size;
    // A regular file never blocks; reading goes on as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

MainStruct *ReadAccount(Reader &in, MainStruct *tail, char *balances[4], char types[30][30],
                        short &types_length, LoadVisitor *visitor) {
    Token t;
    if (!in.First(t) || !Is(t, "TWK", 3)) {
        if (!in.Ok()) {
            errno = in.Error();
            std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(errno));
        } else {
            errno = 0; // read, but not an account file
            std::snprintf(g_failure, sizeof g_failure, "is not an account file.");
        }
        return nullptr;
    }
    Header header;
    ReadHeader(in, header);
    // A visitor keeps no account that a failed reading could spoil: it has the header at once.
    if (visitor != nullptr)
        ApplyHeader(header, balances, types, types_length);

    MainStruct *node = tail;
    MainStruct *previous = nullptr;
    Records heap;
    bool out_of_memory = false;
    while (!in.AtEnd()) {
        long line = in.Line();
        short id = in.RecordAhead();
        if (in.Next(t) && id == 0)
            id = FKindOfKeyword(t.start, t.length); // a keyword in the middle of a line
        if (id == 0) {
            // Junk: passed by up to the next line that begins a record; it creates no record.
            Damaged(line);
            while (in.RecordAhead() == 0 && in.Next(t)) {
            }
            continue;
        }
        RecordReader record(in);
        record.blocks = heap.Blocks();
        record.texts = visitor == nullptr || !visitor->amounts_only;
        ReadRecord(record, node, id);
        if (record.out_of_memory) {
            out_of_memory = true;
            break;
        }
        if (record.status != Read::Whole) {
            Damaged(line);
            MakeBlank(node);
            if (record.status == Read::Damaged) {
                while (in.RecordAhead() == 0 && in.Next(t)) {
                }
            }
            continue;
        }
        if (visitor != nullptr) {
            visitor->Record(*node);
            MakeBlank(node);
            continue;
        }
        MainStruct *next = heap.Next();
        if (next == nullptr) {
            out_of_memory = true;
            break;
        }
        node->next = next;
        previous = node;
        node = next;
    }
    node = heap.Pending(previous, node);
    if (!in.Ok()) {
        int error = in.Error();
        DiscardRecords(tail);
        g_damage = LoadDamage{};
        std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(error));
        errno = error;
        return nullptr;
    }
    ApplyHeader(header, balances, types, types_length);
    if (out_of_memory) {
        // Reading stops at the first record that cannot be held whole: a deposit always has
        // its breakdown, and no detail is dropped without a word. The caller learns from
        // errno that the account was read only in part.
        MakeBlank(node);
        std::snprintf(g_failure, sizeof g_failure, "could not be read to its end: out of memory.");
        errno = ENOMEM;
        return node;
    }
    errno = 0;
    return node;
}

} // namespace

LoadDamage FLoadDamage() {
    return g_damage;
}

const char *FLoadFailure() {
    return g_failure;
}

namespace {

MainStruct *ReadFile(MainStruct *tail, const char *filename, char *chk_balance, char *sav_balance,
                     char *mon_balance, char *crd_balance, char types[30][30], short &types_length,
                     LoadVisitor *visitor) {
    g_damage = LoadDamage{};
    g_failure[0] = '\0';
    off_t size = 0;
    int fd = OpenRegular(filename, size);
    if (fd < 0)
        return nullptr;
    // Room for the whole of a small file (and a little more, should it grow meanwhile).
    size_t capacity = kBlock;
    if (size >= 0 && static_cast<size_t>(size) + 2 * kLongToken < kBlock)
        capacity = static_cast<size_t>(size) + 2 * kLongToken;
    // The words read past the end of the file's bytes stay inside the buffer.
    char *buffer = new (std::nothrow) char[capacity + kSlack]();
    if (buffer == nullptr) {
        close(fd);
        std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(ENOMEM));
        errno = ENOMEM;
        return nullptr;
    }
    MainStruct *pending;
    {
        Reader in(fd, buffer, capacity);
        char *balances[4] = {chk_balance, sav_balance, mon_balance, crd_balance};
        pending = ReadAccount(in, tail, balances, types, types_length, visitor);
    }
    int error = errno;
    delete[] buffer;
    close(fd);
    errno = error;
    return pending;
}

} // namespace

MainStruct *load(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
                 char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
                 short &types_length) {
    (void)head;
    FNumbersChanged();
    return ReadFile(tail, filename, chk_balance, sav_balance, mon_balance, crd_balance, types,
                    types_length, nullptr);
}

int FLoadEach(MainStruct *record, const char *filename, LoadVisitor &visitor, char *chk_balance,
              char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
              short &types_length) {
    MainStruct *end = ReadFile(record, filename, chk_balance, sav_balance, mon_balance, crd_balance,
                               types, types_length, &visitor);
    return end == nullptr ? -1 : 0;
}
