// Reading an account file into an empty list. The file is read in blocks and taken apart token by
// token as it comes, so that no copy of the whole file is held; a token is cut to the field it is
// read into, so no file can overflow a record. A record that cannot be read whole is left out and
// reading goes on at the next line that begins with a kind keyword.
#include "data/LOAD.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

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

MainStruct *ReadAccount(Reader &in, MainStruct *tail, char *balances[format::kBalanceCount],
                        char types[kTypeRows][kTypeNameSize],
                        short &types_length, LoadVisitor *visitor) {
    Token t;
    if (!in.First(t) || !Is(t, format::kMagic)) {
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
    ListTables tables; // the tables a form and a register look in, made as the records come
    bool out_of_memory = false;
    while (!in.AtEnd()) {
        long line = in.Line();
        short id = in.RecordAhead();
        if (in.Next(t) && id == 0)
            id = scan::FKindKeywords().Find(t.start, t.length); // a keyword in the middle of a line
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
        tables.Add(node);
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
    if (visitor == nullptr)
        tables.Install(tail);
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
                     char *mon_balance, char *crd_balance, char types[kTypeRows][kTypeNameSize],
                     short &types_length, LoadVisitor *visitor) {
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
        char *balances[format::kBalanceCount] = {chk_balance, sav_balance, mon_balance,
                                                 crd_balance};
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
