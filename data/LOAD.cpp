// Reading an account file into an empty list. The file is read in blocks and taken apart token by
// token as it comes, so that no copy of the whole file is held; a token is cut to the field it is
// read into, so no file can overflow a record. A record that cannot be read whole is left out and
// reading goes on at the next line that begins with a kind keyword.
//
// A large file is read by several threads at once, each a stretch of it: a stretch begins at a
// line that begins with a kind keyword, where a reading from the start would begin a record too
// (no record goes on past such a line), so the stretches' records linked one after another are
// the records a reading from the start makes, and their damage the same.
#include "data/LOAD.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "data/DEFAULT.h"
#include "data/FORMAT.h"
#include "data/INIT.h"
#include "data/SCAN.h"

namespace {

using scan::CopyDecoded;
using scan::kLongToken;
using scan::kSlack;
using scan::Reader;
using scan::Token;

LoadDamage g_damage;
char g_failure[256];
int g_stretches = 1;

// The block read at a time (less for a small file); the first one is all that is read of a file
// that is no account.
constexpr size_t kBlock = 1 << 20;

bool Is(const Token &t, std::string_view word) {
    return t.length == word.size() && std::memcmp(t.start, word.data(), word.size()) == 0;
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
    // A text that is kept only when the texts are.
    void Text(char *field, size_t capacity) {
        Token t;
        if (texts)
            Decoded(field, capacity);
        else
            Take(t);
    }
    // Tokens passed by.
    void Skip(size_t count) {
        Token t;
        for (size_t i = 0; i < count && Take(t); i++) {
        }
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
    // A detail token: "DETAIL" brings a detail record with its fields, "NO_DETAIL" none; any
    // other token is damage.
    void Detail(DetailStruct *&detail) {
        Token t;
        if (!Take(t) || Is(t, format::kNoDetail))
            return;
        if (!Is(t, format::kDetail)) {
            status = Read::Damaged;
            return;
        }
        if (!texts)
            return Skip(std::size(format::kDetailFields));
        detail = blocks ? FBlockDetailStruct() : FInitDetailStruct();
        if (detail == nullptr) {
            out_of_memory = true;
            return;
        }
        for (const format::Field<DetailStruct> &f : format::kDetailFields)
            Decoded(f.In(*detail), f.capacity);
    }

  private:
    Reader &in_;
};

// The breakdown of a deposit and its six per-check detail lines.
void ReadDeposit(RecordReader &in, MainStruct *node) {
    if (!in.texts) {
        in.Skip(format::kDepositFields.size());
        DetailStruct *none = nullptr;
        for (size_t i = 0; i < format::kDepositDetails; i++)
            in.Detail(none);
        return;
    }
    node->deposit = in.blocks ? FBlockCDepositStruct() : FInitCDepositStruct();
    if (node->deposit == nullptr) {
        in.out_of_memory = true;
        return;
    }
    CDepositStruct &d = *node->deposit;
    for (const format::Field<CDepositStruct> &f : format::kDepositFields)
        in.Decoded(f.In(d), f.capacity);
    for (DetailStruct *&detail : d.details)
        in.Detail(detail);
}

// One record of kind `id`, whose keyword has been read, into the blank `node`.
void ReadRecord(RecordReader &in, MainStruct *node, short id) {
    node->id = id;
    for (const format::RecordPart &p : format::FLayout(id)) {
        switch (p.part) {
        case format::Part::text:
            // The amount is kept whatever the visitor looks at.
            if (p.field.offset == format::kAmount.offset)
                in.Decoded(p.field.In(*node), p.field.capacity);
            else
                in.Text(p.field.In(*node), p.field.capacity);
            break;
        case format::Part::mark: in.Mark(*p.field.In(*node)); break;
        case format::Part::deposit: ReadDeposit(in, node); break;
        case format::Part::line_end: break;
        case format::Part::detail: in.Detail(node->detail); break;
        }
    }
}

// Empties a node, so that it can be filled again or stay the pending record at the end.
void MakeBlank(MainStruct *node) {
    FFreeRecordParts(node);
    *node = MainStruct{};
    node->cleared = 'n';
    node->tax = 'n';
}

// Frees a record and what it owns.
void FreeWhole(MainStruct *node) {
    FFreeRecordParts(node);
    FFreeMainStruct(node);
}

// Frees the records behind `first` and empties `first` itself: the list is as the caller gave it.
void DiscardRecords(MainStruct *first) {
    MainStruct *node = first->next;
    while (node != nullptr) {
        MainStruct *next = node->next;
        FreeWhole(node);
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

    // `blocks`: from blocks from the first record on (a stretch past the file's first).
    explicit Records(bool blocks = false) : made_(blocks ? kOneByOne : 0) {}
    Records(const Records &) = delete;
    Records &operator=(const Records &) = delete;
    ~Records() { delete spare_; }
    // The pending record made now, before any record is read; false when there is no memory.
    bool Prepare() { return spare_ != nullptr || (spare_ = FInitMainStruct()) != nullptr; }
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
        FreeWhole(node);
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
    char balances[format::kBalanceCount][format::kBalanceCapacity] = {};
    bool read[format::kBalanceCount] = {};
    bool has_types = false;
    char types[kTypeRows][kTypeNameSize] = {};
    short types_length = 0;
};

void ReadHeader(Reader &in, Header &h) {
    Token t;
    for (int i = 0; i < format::kBalanceCount; i++) {
        in.Next(t); // the balance keyword is taken by position, not checked
        // At the end of the file the balance stays as it was.
        if (!in.Next(t))
            continue;
        size_t length = std::min(t.length, format::kBalanceCapacity - 1);
        std::memcpy(h.balances[i], t.start, length);
        h.balances[i][length] = '\0';
        FConvertSpace(h.balances[i]);
        h.read[i] = true;
    }
    // Without "TYPE_BEGIN" the token is dropped, unless it begins a line as a record does.
    if (in.RecordAhead() != 0 || !in.Next(t) || !Is(t, format::kTypeBegin))
        return;
    // The names up to "TYPE_END"; a line that begins a record ends them too, so that a missing
    // end loses no record. An empty name ("_") is left out, so the rows stay contiguous.
    h.has_types = true;
    while (in.RecordAhead() == 0 && in.Next(t)) {
        if (Is(t, format::kTypeEnd))
            break;
        // A file with more names than the table has rows keeps the first ones.
        if (h.types_length >= (short)std::size(h.types))
            continue;
        char name[kTypeNameSize];
        size_t length = std::min(t.length, kTypeNameSize - 1);
        std::memcpy(name, t.start, length);
        name[length] = '\0';
        FConvertSpace(name);
        if (name[0] != '\0')
            std::memcpy(h.types[h.types_length++], name, sizeof name);
    }
}

void ApplyHeader(const Header &h, char *balances[], char types[][kTypeNameSize],
                 short &types_length) {
    for (int i = 0; i < format::kBalanceCount; i++) {
        if (h.read[i])
            std::memcpy(balances[i], h.balances[i], format::kBalanceCapacity);
    }
    if (h.has_types) {
        std::memcpy(types, h.types, sizeof h.types);
        types_length = h.types_length;
    }
}

void Damaged(LoadDamage &damage, long line) {
    if (damage.records++ == 0)
        damage.first_line = line;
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

// The file's start: the magic word and the header. False, with errno and the failure set, when
// the file cannot be read or is no account file.
bool ReadStart(Reader &in, Header &header) {
    Token t;
    if (!in.First(t) || !Is(t, format::kMagic)) {
        if (!in.Ok()) {
            errno = in.Error();
            std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(errno));
        } else {
            errno = 0; // read, but not an account file
            std::snprintf(g_failure, sizeof g_failure, "is not an account file.");
        }
        return false;
    }
    ReadHeader(in, header);
    return true;
}

// What the reading of the records of a stretch of the file made.
struct Stretch {
    MainStruct *first = nullptr;    // the record its first record went into
    MainStruct *node = nullptr;     // the blank record after its last record
    MainStruct *previous = nullptr; // its last record, or null when it has none
    ListTables tables;              // its records' numbers and places, in its order
    LoadDamage damage;              // with the line counted from the stretch's first line
    bool out_of_memory = false;
    long lines = 1; // the line its reader ended at
    int error = 0;  // why it could not be read, or 0
};

// Reads records up to the reader's end into the blank record `first` and the ones after it.
void ReadRecords(Reader &in, MainStruct *first, Records &heap, LoadVisitor *visitor, Stretch &s) {
    Token t;
    MainStruct *node = first;
    s.first = first;
    while (!in.AtEnd()) {
        long line = in.Line();
        short id = in.RecordAhead();
        if (in.Next(t) && id == 0)
            id = scan::FKindKeywords().Find(t.start, t.length); // a keyword in the middle of a line
        if (id == 0) {
            // Junk: passed by up to the next line that begins a record; it creates no record.
            Damaged(s.damage, line);
            while (in.RecordAhead() == 0 && in.Next(t)) {
            }
            continue;
        }
        RecordReader record(in);
        record.blocks = heap.Blocks();
        record.texts = visitor == nullptr || !visitor->amounts_only;
        ReadRecord(record, node, id);
        if (record.out_of_memory) {
            s.out_of_memory = true;
            break;
        }
        if (record.status != Read::Whole) {
            Damaged(s.damage, line);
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
            s.out_of_memory = true;
            break;
        }
        node->next = next;
        s.tables.Add(node);
        s.previous = node;
        node = next;
    }
    s.node = node;
    s.lines = in.Line();
    s.error = in.Error();
}

// Ends a reading: `s` holds every record read, linked from `tail`. Answers the pending record, or
// null (the list as it was) when the file could not be read.
MainStruct *Finish(Stretch &s, Records &heap, MainStruct *tail, const Header &header,
                   char *balances[format::kBalanceCount], char types[kTypeRows][kTypeNameSize],
                   short &types_length, LoadVisitor *visitor) {
    MainStruct *node = heap.Pending(s.previous, s.node);
    if (s.error != 0) {
        DiscardRecords(tail);
        g_damage = LoadDamage{};
        std::snprintf(g_failure, sizeof g_failure, "cannot be read: %s.", std::strerror(s.error));
        errno = s.error;
        return nullptr;
    }
    g_damage = s.damage;
    ApplyHeader(header, balances, types, types_length);
    if (visitor == nullptr)
        s.tables.Install(tail);
    if (s.out_of_memory) {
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

MainStruct *ReadAccount(Reader &in, MainStruct *tail, char *balances[format::kBalanceCount],
                        char types[kTypeRows][kTypeNameSize], short &types_length,
                        LoadVisitor *visitor) {
    Header header;
    if (!ReadStart(in, header))
        return nullptr;
    // A visitor keeps no account that a failed reading could spoil: it has the header at once.
    if (visitor != nullptr)
        ApplyHeader(header, balances, types, types_length);
    Records heap;
    Stretch s;
    ReadRecords(in, tail, heap, visitor, s);
    return Finish(s, heap, tail, header, balances, types, types_length, visitor);
}

// A file of this many bytes or more is read in stretches of at least this size, by as many
// threads as there are stretches, kStretches at most.
constexpr off_t kStretchBytes = off_t{4} << 20;
constexpr int kStretches = 8;

// Where a stretch may begin: the first line at or after `from` (and before `to`) that begins
// with a kind keyword, as the reader sees one (white space before it on its line, its text ended
// by white space or a NUL); -1 when there is none.
off_t StretchStart(int fd, off_t from, off_t to) {
    constexpr size_t kWindow = 64 << 10;
    constexpr size_t kTail = 40; // room for a keyword after the last line end of a window
    std::unique_ptr<char[]> window(new (std::nothrow) char[kWindow + kSlack]());
    if (window == nullptr)
        return -1;
    // The byte before `from` is read too: whether `from` itself begins a line.
    for (off_t at = from - 1; at < to;) {
        ssize_t n = pread(fd, window.get(), kWindow, at);
        if (n <= 0)
            return -1;
        const char *w = window.get(), *end = w + n;
        bool last = static_cast<size_t>(n) < kWindow;
        const char *stop = last ? end : end - kTail;
        for (const char *p = w; p < stop; p++) {
            if (*p != '\n' && *p != '\r')
                continue;
            const char *q = p + 1;
            while (q < end && FIsWhiteSpace(*q))
                q++;
            if (q >= end || (!last && q >= stop)) {
                p = q - 1;
                continue;
            }
            const char *text_end = scan::StopByte(q, end - q > 32 ? q + 32 : end);
            off_t offset = at + (q - w);
            if (offset >= to)
                return -1;
            if (scan::FKindKeywords().Find(q, static_cast<size_t>(text_end - q)) != 0)
                return offset;
            p = q - 1;
        }
        if (last)
            return -1;
        at += static_cast<off_t>(stop - w);
    }
    return -1;
}

// A stretch read by a thread of its own: its reader, its records. What it needs of the heap is
// had before it starts (its buffer, its pending record), so that the thread makes no heap of its
// own that would stay behind it.
struct Worker {
    int fd = -1;
    off_t from = 0, to = -1;
    std::unique_ptr<char[]> buffer;
    Records heap{true};
    Stretch s;
    pthread_t thread{};
    bool started = false;

    bool Prepare() {
        buffer.reset(new (std::nothrow) char[kBlock + kSlack]());
        return buffer != nullptr && heap.Prepare();
    }
    void Run() {
        MainStruct *first = buffer == nullptr ? nullptr : heap.Next();
        if (first == nullptr) {
            s.out_of_memory = true;
            return;
        }
        Reader in(fd, buffer.get(), kBlock, from, to);
        ReadRecords(in, first, heap, nullptr, s);
    }
    static void *Main(void *self) {
        static_cast<Worker *>(self)->Run();
        return nullptr;
    }
};

// Frees the records of a stretch that is not kept, and its blank record.
void DropStretch(Stretch &s) {
    if (s.first == nullptr)
        return;
    DiscardRecords(s.first);
    FFreeMainStruct(s.first);
    s.first = s.node = s.previous = nullptr;
}

// Links the stretches' records after those of `s`, the first stretch (whose first record is
// `tail`), in the file's order, and adds up what they made: `s` then holds the whole reading, as
// if one reader had read it. A stretch after one that ran out of memory or could not be read is
// dropped; the last one kept gives the pending record.
Records *Join(Stretch &s, Records &heap, MainStruct *tail, std::vector<Worker> &workers) {
    Records *last_heap = &heap;
    bool stopped = s.out_of_memory || s.error != 0;
    long line = s.lines; // the first line of the next stretch
    for (Worker &w : workers) {
        Stretch &next = w.s;
        if (stopped) {
            DropStretch(next);
            continue;
        }
        if (next.damage.records > 0) {
            if (s.damage.records == 0)
                s.damage.first_line = line + next.damage.first_line - 1;
            s.damage.records += next.damage.records;
        }
        line += next.lines - 1;
        if (next.previous != nullptr) {
            MainStruct *first = next.first;
            if (s.previous == nullptr) {
                // The list begins with the caller's record: the first one read moves into it.
                MainStruct *after = first->next;
                *tail = *first;
                first->deposit = nullptr;
                first->detail = nullptr;
                FFreeMainStruct(first);
                next.tables.Moved(first, tail);
                if (next.previous == first)
                    next.previous = tail;
                tail->next = after;
            } else {
                s.previous->next = first;
                FreeWhole(s.node);
            }
            s.previous = next.previous;
            s.node = next.node;
            last_heap = &w.heap;
        } else if (next.first != nullptr) {
            FreeWhole(next.first);
        }
        next.first = nullptr;
        s.tables.Append(next.tables);
        s.out_of_memory = next.out_of_memory;
        s.error = next.error;
        stopped = s.out_of_memory || s.error != 0;
    }
    return last_heap;
}

// Reads the file in stretches, one thread each, as ReadAccount reads it from the start (which is
// what it does for a file too small for two stretches).
MainStruct *ReadInStretches(Reader &in, int fd, off_t size, MainStruct *tail,
                            char *balances[format::kBalanceCount],
                            char types[kTypeRows][kTypeNameSize], short &types_length) {
    Header header;
    if (!ReadStart(in, header))
        return nullptr;
    // The stretches: the first from the header's end, the others from the lines where they begin.
    off_t from = in.Offset();
    int count = static_cast<int>(std::min<off_t>(kStretches, (size - from) / kStretchBytes));
    std::vector<off_t> starts;
    for (int i = 1; i < count; i++) {
        off_t at = from + (size - from) / count * i;
        off_t start = StretchStart(fd, std::max(at, starts.empty() ? from + 1 : starts.back() + 1),
                                   size);
        if (start > 0 && (starts.empty() || start > starts.back()))
            starts.push_back(start);
    }
    std::vector<Worker> workers(starts.size());
    for (size_t i = 0; i < starts.size(); i++) {
        workers[i].fd = fd;
        workers[i].from = starts[i];
        workers[i].to = i + 1 < starts.size() ? starts[i + 1] : -1;
    }
    if (!starts.empty())
        in.Limit(starts[0]);
    g_stretches = 1 + static_cast<int>(starts.size());
    // Each stretch but the first on a thread of its own, with a small stack: a reader needs
    // little. A thread that cannot be had leaves its stretch to this one, after the first.
    pthread_attr_t attr;
    bool attr_made = pthread_attr_init(&attr) == 0;
    if (attr_made)
        pthread_attr_setstacksize(&attr, size_t{1} << 20);
    FBeginSharedBlocks(static_cast<size_t>(size / (off_t{2} << 20)) * 5 + 16);
    for (Worker &w : workers) {
        if (w.Prepare())
            w.started =
                pthread_create(&w.thread, attr_made ? &attr : nullptr, Worker::Main, &w) == 0;
    }
    if (attr_made)
        pthread_attr_destroy(&attr);
    Records heap;
    Stretch s;
    ReadRecords(in, tail, heap, nullptr, s);
    for (Worker &w : workers) {
        if (w.started)
            pthread_join(w.thread, nullptr);
        else
            w.Run();
        w.buffer.reset();
    }
    FEndSharedBlocks();
    Records *last = Join(s, heap, tail, workers);
    return Finish(s, *last, tail, header, balances, types, types_length, nullptr);
}

} // namespace

LoadDamage FLoadDamage() {
    return g_damage;
}

int FLoadStretches() {
    return g_stretches;
}

const char *FLoadFailure() {
    return g_failure;
}

namespace {

MainStruct *ReadFile(MainStruct *tail, const char *filename, char *chk_balance, char *sav_balance,
                     char *mon_balance, char *crd_balance, char types[kTypeRows][kTypeNameSize],
                     short &types_length, LoadVisitor *visitor) {
    g_damage = LoadDamage{};
    g_failure[0] = '\0';
    g_stretches = 1;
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
        char *balances[format::kBalanceCount] = {chk_balance, sav_balance, mon_balance,
                                                 crd_balance};
        pending = visitor == nullptr && size >= 2 * kStretchBytes
                      ? ReadInStretches(in, fd, size, tail, balances, types, types_length)
                      : ReadAccount(in, tail, balances, types, types_length, visitor);
    }
    int error = errno;
    delete[] buffer;
    close(fd);
    errno = error;
    return pending;
}

} // namespace

MainStruct *load(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
                 char *sav_balance, char *mon_balance, char *crd_balance,
                 char types[kTypeRows][kTypeNameSize], short &types_length) {
    (void)head;
    FListChanged();
    return ReadFile(tail, filename, chk_balance, sav_balance, mon_balance, crd_balance, types,
                    types_length, nullptr);
}

int FLoadEach(MainStruct *record, const char *filename, LoadVisitor &visitor, char *chk_balance,
              char *sav_balance, char *mon_balance, char *crd_balance,
              char types[kTypeRows][kTypeNameSize], short &types_length) {
    MainStruct *end = ReadFile(record, filename, chk_balance, sav_balance, mon_balance, crd_balance,
                               types, types_length, &visitor);
    return end == nullptr ? -1 : 0;
}
