// Writing the account to its file. The new content goes to a temporary file in the same folder,
// which takes the account's name only once it is complete and on disk; the previous file then
// becomes the backup. At every moment a complete account exists under the name or the backup name.
#include "data/SAVE.h"

#include <dirent.h>
#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DEFAULT.h"
#include "data/FORMAT.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SCAN.h"

namespace {

const char kLineEnd[] = "\r\n";

// Why the last save failed, in words; empty after a save that succeeded.
char g_failure[PATH_MAX + 512];

// Sets the reason of the failure; errno stays as it was.
void Reason(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Reason(const char *format, ...) {
    int saved = errno;
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_failure, sizeof g_failure, format, args);
    va_end(args);
    errno = saved;
}

// Two keywords' texts made into one when the program is built.
struct Joined {
    char text[32] = {};
    size_t size = 0;
    constexpr Joined(std::string_view a, std::string_view b) {
        for (char c : a)
            text[size++] = c;
        for (char c : b)
            text[size++] = c;
    }
};

// The characters a field codes as "_": the underscore itself and all white space.
struct SpaceLike {
    bool is[256] = {};
    constexpr SpaceLike() {
        for (int c = 0; c < 256; c++)
            is[c] = c == '_' || FIsWhiteSpace(static_cast<char>(c));
    }
    bool operator[](unsigned char c) const { return is[c]; }
};
constexpr SpaceLike kSpaceLike;
constexpr uint64_t kLows = scan::kOnes * 0x7f;

// The file is written in large blocks as its text is made: the text goes into one buffer, which
// is written out whenever it fills, so that no copy of the whole file is ever held.
class Writer {
  public:
    static constexpr size_t kBlock = 1 << 20;

    Writer(int fd, char *buffer) : fd_(fd), buffer_(buffer) {}

    // Whether decoding a field in memory changed a text (a "_" in it became a space, a space
    // alone the empty text): a number among them may have changed its value.
    bool Decoded() const { return decoded_; }

    void Text(const char *text, size_t length) {
        Room(length);
        if (length > kBlock) { // only a field that is not terminated could be this long
            Flush();
            WriteOut(text, length);
            return;
        }
        std::memcpy(buffer_ + used_, text, length);
        used_ += length;
    }
    void Text(const char *text) { Text(text, std::strlen(text)); }
    void Line(const char *text) {
        Text(text);
        Text(kLineEnd, 2);
    }
    // A field in the file: coded, written with its trailing space, then decoded in memory, so
    // that the text reads as a reload would give it. Nearly every field holds no white space but
    // spaces and no "_", so that decoding gives it back as it was: it is coded eight bytes at a
    // time while that is seen, and taken byte by byte only when it holds another such byte.
    void Field(char *text, size_t capacity) {
        // The capacities of the file's texts, each coded by a copy made for its size.
        switch (capacity) {
        case 3: return Code(text, 3);
        case 10: return Code(text, 10);
        case 15: return Code(text, 15);
        case 30: return Code(text, 30);
        case 50: return Code(text, 50);
        case 256: return Code(text, 256);
        default: return Code(text, capacity);
        }
    }
    template <size_t N> void Field(char (&text)[N]) { Field(text, N); }
    [[gnu::always_inline]] inline void Code(char *text, size_t N) {
        Room(N + 8);
        char *out = buffer_ + used_;
        size_t i = 0;
        for (; i + 8 <= N; i += 8) {
            uint64_t w;
            std::memcpy(&w, text + i, 8);
            // Each space as "_", in one step for the word.
            uint64_t x = w ^ (scan::kOnes * ' ');
            uint64_t spaces = ~(((x & kLows) + kLows) | x | kLows);
            uint64_t coded = w ^ ((spaces >> 7) * (' ' ^ '_'));
            std::memcpy(out + i, &coded, 8);
            // The first byte below a space or "_": the end of the text, or a byte to code.
            uint64_t v = scan::Word(text + i);
            uint64_t u = v ^ (scan::kOnes * '_');
            uint64_t m = ((v - scan::kOnes * ' ') & ~v) | ((u - scan::kOnes) & ~u);
            if ((m &= scan::kHighs) != 0) {
                size_t at = i + (std::countr_zero(m) >> 3);
                if (text[at] != '\0')
                    return Coded(text);
                return Plain(text, at);
            }
        }
        for (; i < N; i++) {
            if (text[i] == '\0')
                return Plain(text, i);
            if (text[i] != ' ' && kSpaceLike[static_cast<unsigned char>(text[i])])
                break;
            out[i] = text[i] == ' ' ? '_' : text[i];
        }
        Coded(text); // one to code, or no end inside the field
    }
    // The same, byte by byte, for any text.
    void Coded(char *text) {
        size_t length = std::strlen(text);
        if (length == 0) {
            Text("_ ", 2);
            return;
        }
        Room(length + 1);
        if (length + 1 > kBlock) {
            Flush();
            for (size_t i = 0; i < length; i++) {
                if (text[i] == '_' || FIsWhiteSpace(text[i]))
                    text[i] = '_';
            }
            WriteOut(text, length);
            Text(" ", 1);
            FConvertSpace(text);
            decoded_ = true;
            return;
        }
        char *coded = buffer_ + used_;
        for (size_t i = 0; i < length; i++) {
            char c = text[i];
            bool space = kSpaceLike[static_cast<unsigned char>(c)];
            coded[i] = space ? '_' : c;
            text[i] = space ? ' ' : c;
            decoded_ = decoded_ || text[i] != c;
        }
        coded[length] = ' ';
        used_ += length + 1;
        if (length == 1 && coded[0] == '_') {
            text[0] = '\0';
            decoded_ = true;
        }
    }
    // The text of `length` bytes whose coding is in the buffer already, and its space. A single
    // space codes as the empty text does, and reads back as it.
    void Plain(char *text, size_t length) {
        char *out = buffer_ + used_;
        if (length == 0)
            out[length++] = '_';
        else if (length == 1 && out[0] == '_') {
            text[0] = '\0';
            decoded_ = true;
        }
        out[length] = ' ';
        used_ += length + 1;
    }
    void Mark(char mark) {
        // A mark must stay one character of its own in the file.
        char pair[2] = {mark == '\0' || FIsWhiteSpace(mark) ? 'n' : mark, ' '};
        Text(pair, 2);
    }
    void Keyword(std::string_view keyword) {
        Text(keyword.data(), keyword.size());
        Text(" ", 1);
    }
    void LineEnd() { Text(kLineEnd, 2); }
    void Detail(DetailStruct *detail) {
        static constexpr Joined kNone(format::kNoDetail, " \r\n"), kSome(format::kDetail, " ");
        if (detail == nullptr)
            return Text(kNone.text, kNone.size);
        Text(kSome.text, kSome.size);
        Fields<format::kDetailFields>(*detail);
        LineEnd();
    }
    // The texts of `s` that `fields` name, each coded by the steps for its size.
    template <const auto &fields, typename S> void Fields(S &s) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            (Code(fields[I].In(s), fields[I].capacity), ...);
        }(std::make_index_sequence<std::size(fields)>());
    }
    // Writes out what is left; answers false with errno set when any write failed.
    bool Finish() {
        Flush();
        if (failed_)
            errno = error_;
        return !failed_;
    }

  private:
    void Room(size_t length) {
        if (used_ + length > kBlock)
            Flush();
    }
    void Flush() {
        WriteOut(buffer_, used_);
        used_ = 0;
    }
    void WriteOut(const char *p, size_t left) {
        while (left > 0 && !failed_) {
            ssize_t n = write(fd_, p, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                error_ = errno;
                return;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    int fd_;
    char *buffer_;
    size_t used_ = 0;
    bool decoded_ = false;
    bool failed_ = false;
    int error_ = 0;
};

void WriteBalance(Writer &w, std::string_view keyword, char *balance) {
    FConvertUnderscore(balance);
    w.Keyword(keyword);
    w.Line(balance);
    FConvertSpace(balance);
}

void WriteDeposit(Writer &w, CDepositStruct *deposit) {
    // A deposit record without a breakdown is written as a blank one, so the file stays readable.
    CDepositStruct blank;
    if (deposit == nullptr) {
        FBlankCDepositStruct(blank);
        deposit = &blank;
    }
    w.Fields<format::kDepositFields>(*deposit);
    w.LineEnd();
    for (DetailStruct *detail : deposit->details)
        w.Detail(detail);
}

// What begins each kind's line: its keyword and a space, with its length.
struct KindLines {
    char start[KIND_CASH_PIGGYBANK + 1][32] = {};
    size_t length[KIND_CASH_PIGGYBANK + 1] = {};
    KindLines() {
        for (short id = KIND_CHECK; id <= KIND_CASH_PIGGYBANK; id++) {
            length[id] = std::strlen(FKindKeyword(id)) + 1;
            std::snprintf(start[id], sizeof start[id], "%s ", FKindKeyword(id));
        }
    }
};

// The parts of a kind's record written in the layout's order: the layout is known when the
// program is built, so each kind gets the straight steps of its own parts.
template <short id, size_t I> void WritePart(Writer &w, MainStruct *r) {
    constexpr const format::RecordPart &p = format::FLayout(id).parts[I];
    if constexpr (p.part == format::Part::text)
        w.Code(p.field.In(*r), p.field.capacity);
    else if constexpr (p.part == format::Part::mark)
        w.Mark(*p.field.In(*r));
    else if constexpr (p.part == format::Part::deposit)
        WriteDeposit(w, r->deposit);
    else if constexpr (p.part == format::Part::line_end)
        w.LineEnd();
    else
        w.Detail(r->detail);
}

template <short id, size_t... I>
void WriteParts(Writer &w, MainStruct *r, std::index_sequence<I...>) {
    (WritePart<id, I>(w, r), ...);
}

using KindWriter = void (*)(Writer &, MainStruct *);

template <short id> void WriteKind(Writer &w, MainStruct *r) {
    WriteParts<id>(w, r, std::make_index_sequence<format::FLayout(id).count>());
}

template <size_t... I> constexpr auto KindWriters(std::index_sequence<I...>) {
    return std::array<KindWriter, sizeof...(I) + 1>{nullptr, &WriteKind<short(I + 1)>...};
}
constexpr auto kKindWriters = KindWriters(std::make_index_sequence<kKindCount>());

void WriteRecord(Writer &w, MainStruct *r) {
    // A record of an unknown kind has no kind line; writing only its detail line would make the
    // reader misread every record after it, so it is not written at all.
    static const KindLines kLines;
    if (!FIsKind(r->id))
        return;
    w.Text(kLines.start[r->id], kLines.length[r->id]);
    kKindWriters[r->id](w, r);
    // A kind that does not write its radio code still gets it coded in memory like every other
    // text (the kinds that write it had that done by Field).
    if (!FKindHasRadio(r->id)) {
        FConvertUnderscore(r->radio);
        FConvertSpace(r->radio);
    }
}

// What save writes, from the account's own fields.
struct Account {
    MainStruct *head, *tail;
    char *balances[format::kBalanceCount];
    char (*types)[kTypeNameSize];
    short types_length;
};

void WriteContent(Writer &w, const Account &a) {
    w.Text(format::kMagic.data(), format::kMagic.size());
    w.LineEnd();
    w.LineEnd();
    for (int i = 0; i < format::kBalanceCount; i++)
        WriteBalance(w, format::kBalanceKeywords[i], a.balances[i]);
    w.LineEnd();
    w.Text(format::kTypeBegin.data(), format::kTypeBegin.size());
    // Every name of the table is kept, all thirty rows of it when they are all in use.
    for (int i = 0; i < kTypeRows && i != a.types_length; i++) {
        FConvertUnderscore(a.types[i]);
        size_t length = std::strlen(a.types[i]);
        // A name that codes to the section's end word would end the names there when the file
        // is read, and the names after it would be misread as records; it is left out. One that
        // codes to a record's keyword would begin a record at the start of a line, so it goes on
        // the line before, where it reads as a name.
        if (format::kTypeEnd != a.types[i]) {
            if (FKindOfKeyword(a.types[i], length) != 0)
                w.Text(" ", 1);
            else
                w.Text(kLineEnd, 2);
            w.Text(a.types[i], length);
        }
        FConvertSpace(a.types[i]);
    }
    w.LineEnd();
    w.Text(format::kTypeEnd.data(), format::kTypeEnd.size());
    w.LineEnd();
    w.LineEnd();
    // The record after the next is fetched while this one is written (the next one was fetched
    // while the one before was): the walk of a long list waits on memory otherwise.
    for (MainStruct *r = a.tail; r != nullptr && r != a.head && r->next != nullptr; r = r->next) {
        if (const char *ahead = reinterpret_cast<const char *>(r->next->next))
            for (size_t line = 0; line < sizeof(MainStruct); line += 64)
                __builtin_prefetch(ahead + line);
        WriteRecord(w, r);
    }
}

// The file a name finally stands for: symbolic links are followed, so that the file they point
// to is updated and the link stays a link.
std::string ResolveLinks(const std::string &name) {
    std::string path = name;
    for (int hops = 0; hops < 40; hops++) {
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0)
            return path;
        target[length] = '\0';
        if (target[0] == '/') {
            path = target;
        } else {
            std::string::size_type slash = path.rfind('/');
            path =
                (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
    }
    return path;
}

std::string Folder(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temporary names must fit the folder's limit on a name's length whatever the name they stand
// beside: a suffix of at most this many bytes is added to the stem of a name.
constexpr size_t kNameMax = 255;
constexpr size_t kSuffixMax = 24; // ".tmp", a process number, "-XXXXXX", and room

// The stem of the temporary names beside `path`: the path itself, or, when its last component
// is too long to take a suffix, its start followed by "~" and a hash of the whole, so that the
// stem stays as unique as the name. Cut between characters, never inside one.
std::string TemporaryStem(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t length = path.size() - start;
    if (length + kSuffixMax <= kNameMax)
        return path;
    uint32_t hash = 2166136261u; // FNV-1a
    for (size_t i = start; i < path.size(); i++)
        hash = (hash ^ static_cast<unsigned char>(path[i])) * 16777619u;
    size_t keep = kNameMax - kSuffixMax - 9;
    while (keep > 0 && (static_cast<unsigned char>(path[start + keep]) & 0xC0) == 0x80)
        keep--;
    char tail[16];
    std::snprintf(tail, sizeof tail, "~%08x", hash);
    return path.substr(0, start + keep) + tail;
}

// The name of a save's new content, while it is written: the stem, ".tmp", the process number,
// "-" and six characters that mkstemp makes unique.
std::string NewContentPattern(const std::string &path) {
    return TemporaryStem(path) + ".tmp" + std::to_string(getpid()) + "-XXXXXX";
}

// Writes a new temporary file beside `path` through `fill`, on disk when this answers true.
bool WriteTemporary(const std::string &path, mode_t mode, const std::function<bool(int)> &fill,
                    std::string &temporary) {
    std::string pattern = NewContentPattern(path);
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        Reason("could not create the temporary file in %s: %s", Folder(path).c_str(),
               std::strerror(errno));
        return false;
    }
    temporary = pattern;
    bool ok = fchmod(fd, mode) == 0;
    try {
        ok = ok && fill(fd);
    } catch (const std::bad_alloc &) { // the temporary file must not outlive a failed fill
        ok = false;
        errno = ENOMEM;
    }
    if (!ok)
        Reason("could not write the temporary file %s: %s", temporary.c_str(),
               std::strerror(errno));
    if (ok && fsync(fd) != 0) {
        ok = false;
        Reason("could not put the temporary file %s on disk: %s", temporary.c_str(),
               std::strerror(errno));
    }
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
        Reason("could not close the temporary file %s: %s", temporary.c_str(),
               std::strerror(errno));
    }
    if (!ok) {
        unlink(temporary.c_str());
        temporary.clear();
        errno = saved;
    }
    return ok;
}

void SyncFolder(const std::string &path) {
    int fd = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

int Fail(const std::string &remove1, const std::string &remove2) {
    int saved = errno;
    if (!remove1.empty())
        unlink(remove1.c_str());
    if (!remove2.empty())
        unlink(remove2.c_str());
    errno = saved != 0 ? saved : EIO;
    return -1;
}

// Gives `from` the name `to`; on failure says which name could not be given.
bool Rename(const std::string &from, const std::string &to, const char *what) {
    if (rename(from.c_str(), to.c_str()) == 0)
        return true;
    Reason("could not %s %s: %s", what, to.c_str(), std::strerror(errno));
    return false;
}

// Answers false, with the reason and errno set, when `name` is there and is neither a regular
// file nor (when `links` allows) a symbolic link.
bool MayBeReplaced(const std::string &name, const struct stat &st, bool links, const char *what) {
    if (S_ISREG(st.st_mode) || (links && S_ISLNK(st.st_mode)))
        return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    Reason("%s%s is not a regular file (it is %s)%s%s", what, name.c_str(), FFileKind(st.st_mode),
           S_ISDIR(st.st_mode) ? ": " : "", S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "");
    return false;
}

// The kind of the file under `name` looked at again just before a step moves it, since another
// program may have put something else there while the new content was written. Answers false,
// reason and errno set, when it is no longer a regular file.
bool StillRegular(const std::string &name) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
        Reason("could not look at %s: %s", name.c_str(), std::strerror(errno));
        return false;
    }
    return MayBeReplaced(name, st, false, "");
}

// A file the user may not write is not replaced, though the folder would let a rename do it:
// its permissions say it is to stay as it is. For the superuser, whom permissions do not stop,
// a file with no write permission for anyone is read-only.
bool ReadOnly(const std::string &path, const struct stat &st) {
    if (geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// What a replacement starts from: the file under the name, when there is one, and the
// permissions the new file gets. False, reason and errno set, when the name may not be replaced.
bool LookAtTarget(const std::string &path, struct stat &old, bool &exists, mode_t &mode) {
    exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        Reason("could not look at %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (exists && !MayBeReplaced(path, old, false, ""))
        return false;
    if (exists && ReadOnly(path, old)) {
        errno = EACCES;
        Reason("%s is read-only", path.c_str());
        return false;
    }
    mode = exists ? (old.st_mode & 07777) : 0666;
    if (!exists) {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    return true;
}

// For file systems without hard links: any old backup moves aside to a held name, the old file
// to the backup name, the new file to the account's name; the held backup goes only when the new
// file has its name, and on any failure every name gets its old file back.
int ReplaceWithoutLinks(const std::string &path, const std::string &backup,
                        const std::string &temporary, const std::string &previous,
                        bool had_backup) {
    if (!StillRegular(path))
        return Fail(temporary, "");
    if (had_backup && !Rename(backup, previous, "keep the old backup under"))
        return Fail(temporary, "");
    if (!StillRegular(path) || !Rename(path, backup, "make the backup")) {
        int saved = errno;
        if (had_backup)
            rename(previous.c_str(), backup.c_str());
        errno = saved;
        return Fail(temporary, "");
    }
    if (!Rename(temporary, path, "give the new file the name")) {
        int saved = errno;
        rename(backup.c_str(), path.c_str());
        if (had_backup)
            rename(previous.c_str(), backup.c_str());
        errno = saved;
        return Fail(temporary, "");
    }
    if (had_backup)
        unlink(previous.c_str());
    SyncFolder(path);
    return 0;
}

// A second name for an existing file, so that its content outlives a rename over it.
bool Hold(const std::string &name, const std::string &held) {
    unlink(held.c_str());
    return link(name.c_str(), held.c_str()) == 0;
}

bool NoLinksHere(int error) {
    return error == EPERM || error == ENOTSUP || error == EMLINK;
}

// The names a save holds the old account and the old backup under while it moves them: the
// backup's stem, ".tmp" and the process number, the second with a "b".
std::string HeldName(const std::string &backup) {
    return TemporaryStem(backup) + ".tmp" + std::to_string(getpid());
}

// Puts the account under `path`, keeping the previous file under `backup` (unless it is the same
// name). Until the new content is complete on disk nothing changes; if a later step fails, the
// account file and the previous backup are as they were. Only a regular file is ever replaced,
// and never one that is read-only.
int Replace(const std::string &path, const std::string &backup, const Account &account) {
    struct stat old {};
    bool exists = false;
    mode_t mode = 0;
    if (!LookAtTarget(path, old, exists, mode))
        return -1;
    struct stat bak {};
    // Any backup but a folder or a device is kept aside (a link as a link) until the new file has
    // its name.
    bool had_backup = exists && backup != path && lstat(backup.c_str(), &bak) == 0;
    if (had_backup && !MayBeReplaced(backup, bak, true, "the backup "))
        return -1;

    char *buffer = new (std::nothrow) char[Writer::kBlock];
    if (buffer == nullptr) {
        errno = ENOMEM;
        Reason("there is not enough memory to write it");
        return -1;
    }
    std::string temporary;
    bool decoded = false;
    bool written = WriteTemporary(
        path, mode,
        [&](int fd) {
            Writer w(fd, buffer);
            WriteContent(w, account);
            decoded = w.Decoded();
            return w.Finish();
        },
        temporary);
    delete[] buffer;
    // The kinds' largest numbers are counted again when next asked for.
    if (decoded)
        FNumbersChanged();
    if (!written)
        return -1;
    if (!exists || backup == path) {
        if (!Rename(temporary, path, "give the new file the name"))
            return Fail(temporary, "");
        SyncFolder(path);
        return 0;
    }

    std::string held = HeldName(backup); // the old account, on its way to the backup
    std::string previous = held + "b";   // the old backup, until the save is done
    if (!Hold(path, held)) {
        if (NoLinksHere(errno))
            return ReplaceWithoutLinks(path, backup, temporary, previous, had_backup);
        Reason("could not make a second name %s for the old file: %s", held.c_str(),
               std::strerror(errno));
        return Fail(temporary, "");
    }
    // The held name is this save's own: what it names is what moves to the backup.
    if (!StillRegular(held))
        return Fail(temporary, held);
    if (had_backup && !Hold(backup, previous)) {
        Reason("could not keep the old backup %s under %s: %s", backup.c_str(), previous.c_str(),
               std::strerror(errno));
        return Fail(temporary, held);
    }
    if (!Rename(held, backup, "make the backup")) {
        int rc = Fail(temporary, held);
        Fail(previous, "");
        return rc;
    }
    // When the backup already was a second name of the file (a save killed after making the
    // backup), the rename leaves both names as they were.
    unlink(held.c_str());
    if (!Rename(temporary, path, "give the new file the name")) {
        int saved = errno;
        if (had_backup)
            rename(previous.c_str(), backup.c_str());
        else
            unlink(backup.c_str());
        errno = saved;
        return Fail(temporary, previous);
    }
    unlink(previous.c_str());
    SyncFolder(path);
    return 0;
}

// Whether the process of that number still runs (a save under way in another program).
bool Running(long pid) {
    if (pid <= 0 || pid == getpid())
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The process number at the start of `text`, and where it ends; false when there is none.
bool LeadingNumber(const char *text, long &number, const char *&end) {
    number = 0;
    end = text;
    while (*end >= '0' && *end <= '9' && end - text < 10)
        number = number * 10 + (*end++ - '0');
    return end != text;
}

bool SixLetters(const char *text) {
    size_t n = 0;
    for (; text[n] != '\0'; n++)
        if (!std::isalnum(static_cast<unsigned char>(text[n])))
            return false;
    return n == 6;
}

// A whole account: it reads without a record left out and its last line is ended, as every
// file a save completes is.
bool WholeAccount(const std::string &name) {
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    char end[2] = {};
    bool ended = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 2 &&
                 pread(fd, end, 2, st.st_size - 2) == 2 && end[0] == '\r' && end[1] == '\n';
    close(fd);
    if (!ended)
        return false;
    struct Ignore : LoadVisitor {
        Ignore() { amounts_only = true; }
        void Record(const MainStruct &) override {}
    } ignore;
    MainStruct *record = FInitMainStruct();
    if (record == nullptr)
        return false;
    char balances[format::kBalanceCount][format::kBalanceCapacity];
    char types[kTypeRows][kTypeNameSize];
    short length = 0;
    errno = 0;
    bool whole = FLoadEach(record, name.c_str(), ignore, balances[0], balances[1], balances[2],
                           balances[3], types, length) == 0 &&
                 errno != ENOMEM && FLoadDamage().records == 0;
    FFreeRecordParts(record);
    delete record;
    return whole;
}

bool Newer(const struct stat &a, const struct stat &b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// Whether two files hold the same bytes.
bool SameBytes(const std::string &a, const std::string &b) {
    int fa = open(a.c_str(), O_RDONLY | O_CLOEXEC);
    int fb = open(b.c_str(), O_RDONLY | O_CLOEXEC);
    bool same = fa >= 0 && fb >= 0;
    static char block_a[1 << 16], block_b[1 << 16];
    while (same) {
        ssize_t na = read(fa, block_a, sizeof block_a);
        ssize_t nb = na > 0 ? read(fb, block_b, static_cast<size_t>(na)) : read(fb, block_b, 1);
        same = na == nb && na >= 0 && std::memcmp(block_a, block_b, static_cast<size_t>(na)) == 0;
        if (na <= 0)
            break;
    }
    if (fa >= 0)
        close(fa);
    if (fb >= 0)
        close(fb);
    return same;
}

// A save's new content is newer than the file when it was written after it (or in the same
// tick of the file system's clock) and holds something else.
bool NewerAccount(const std::string &name, const struct stat &st, const std::string &path,
                  const struct stat &file) {
    return !Newer(file, st) && !SameBytes(name, path);
}

} // namespace

const char *FSaveFailure() {
    return g_failure;
}

std::string FBackupName(const char *filename) {
    std::string name = filename;
    std::string::size_type slash = name.rfind('/');
    std::string::size_type dot = name.rfind('.');
    std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
    // A leading dot makes a hidden name, not an extension.
    if (dot != std::string::npos && dot > start)
        name.erase(dot);
    return name + ".BAK";
}

int save(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
         char *sav_balance, char *mon_balance, char *crd_balance,
         char types[kTypeRows][kTypeNameSize], short types_length) {
    g_failure[0] = '\0';
    if (filename == nullptr || filename[0] == '\0') {
        errno = ENOENT;
        Reason("the account has no file name");
        return -1;
    }
    try {
        Account account{
            head, tail, {chk_balance, sav_balance, mon_balance, crd_balance}, types, types_length};
        std::string path = ResolveLinks(filename);
        return Replace(path, FBackupName(path.c_str()), account);
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        Reason("there is not enough memory to write it");
        return -1;
    }
}

int FWriteWhole(const char *filename, const std::function<bool(int fd)> &write) {
    g_failure[0] = '\0';
    if (filename == nullptr || filename[0] == '\0') {
        errno = ENOENT;
        Reason("no file name");
        return -1;
    }
    try {
        std::string path = ResolveLinks(filename);
        struct stat old {};
        bool exists = false;
        mode_t mode = 0;
        std::string temporary;
        if (!LookAtTarget(path, old, exists, mode) || !WriteTemporary(path, mode, write, temporary))
            return -1;
        if ((exists && !StillRegular(path)) ||
            !Rename(temporary, path, "give the new file the name"))
            return Fail(temporary, "");
        SyncFolder(path);
        return 0;
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        Reason("there is not enough memory to write it");
        return -1;
    }
}

std::string FSaveLeftovers(const char *filename) {
    if (filename == nullptr || filename[0] == '\0')
        return "";
    try {
        std::string path = ResolveLinks(filename);
        std::string backup = FBackupName(path.c_str());
        std::string folder = Folder(path);
        // The account, its backup and their temporary files share the path's folder part; the
        // stems are matched against the folder's names without it.
        std::string prefix = path.substr(0, path.rfind('/') + 1);
        std::string stem = TemporaryStem(path).substr(prefix.size()) + ".tmp";
        std::string backup_stem = TemporaryStem(backup).substr(prefix.size()) + ".tmp";

        struct stat file {};
        bool file_there = stat(path.c_str(), &file) == 0;
        bool backup_there = access(backup.c_str(), F_OK) == 0;
        std::vector<std::string> contents, held, previous;
        DIR *dir = opendir(folder.c_str());
        if (dir == nullptr)
            return "";
        while (dirent *e = readdir(dir)) {
            const char *name = e->d_name;
            long pid = 0;
            const char *end = nullptr;
            if (std::strncmp(name, stem.c_str(), stem.size()) == 0) {
                const char *rest = name + stem.size();
                bool numbered = LeadingNumber(rest, pid, end) && *end == '-' && SixLetters(end + 1);
                // Saves of earlier versions named the new content without the process number.
                if ((numbered && !Running(pid)) || (!numbered && SixLetters(rest)))
                    contents.push_back(prefix + name);
            } else if (backup != path &&
                       std::strncmp(name, backup_stem.c_str(), backup_stem.size()) == 0) {
                const char *rest = name + backup_stem.size();
                if (LeadingNumber(rest, pid, end) && !Running(pid)) {
                    if (*end == '\0')
                        held.push_back(prefix + name);
                    else if (end[0] == 'b' && end[1] == '\0')
                        previous.push_back(prefix + name);
                }
            }
        }
        closedir(dir);

        // The old account on its way to the backup is a second name of the file, or an older
        // copy of it: it goes when the file is there.
        for (const std::string &name : held)
            if (file_there)
                unlink(name.c_str());
        // The old backup put aside goes back to the backup's name when nothing has taken it.
        for (const std::string &name : previous) {
            if (!backup_there && rename(name.c_str(), backup.c_str()) == 0)
                backup_there = true;
            else
                unlink(name.c_str());
        }
        std::string newest;
        struct stat newest_st {};
        for (const std::string &name : contents) {
            struct stat st {};
            bool keep = lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                        (!file_there || NewerAccount(name, st, path, file)) && WholeAccount(name);
            if (!keep) {
                unlink(name.c_str());
                continue;
            }
            if (newest.empty() || Newer(st, newest_st)) {
                newest = name;
                newest_st = st;
            }
        }
        return newest;
    } catch (const std::bad_alloc &) {
        return "";
    }
}

FileStamp FFileStamp(const char *filename) {
    FileStamp stamp;
    struct stat st {};
    if (filename == nullptr || stat(filename, &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}
