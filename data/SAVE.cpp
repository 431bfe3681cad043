// Writing the account to its file. The new content goes to a temporary file in the same folder,
// which takes the account's name only once it is complete and on disk; the previous file then
// becomes the backup. At every moment a complete account exists under the name or the backup name.
#include "SAVE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "DEFAULT.h"
#include "INIT.h"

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

// The file is written in large blocks as its text is made: the text goes into one buffer, which
// is written out whenever it fills, so that no copy of the whole file is ever held.
class Writer {
  public:
    static constexpr size_t kBlock = 1 << 20;

    Writer(int fd, char *buffer) : fd_(fd), buffer_(buffer) {}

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
    // that the text reads as a reload would give it. This does in one pass what coding with
    // FConvertUnderscore and decoding with FConvertSpace does.
    void Field(char *text) {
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
            return;
        }
        char *coded = buffer_ + used_;
        for (size_t i = 0; i < length; i++) {
            char c = text[i];
            bool space = kSpaceLike[static_cast<unsigned char>(c)];
            coded[i] = space ? '_' : c;
            text[i] = space ? ' ' : c;
        }
        coded[length] = ' ';
        used_ += length + 1;
        if (length == 1 && coded[0] == '_')
            text[0] = '\0';
    }
    void Mark(char mark) {
        // A mark must stay one character of its own in the file.
        char pair[2] = {mark == '\0' || FIsWhiteSpace(mark) ? 'n' : mark, ' '};
        Text(pair, 2);
    }
    void Detail(DetailStruct *detail) {
        if (detail == nullptr) {
            Text("NO_DETAIL \r\n", 12);
            return;
        }
        Text("DETAIL ", 7);
        Field(detail->name);
        Field(detail->address1);
        Field(detail->address2);
        Field(detail->address3);
        Field(detail->phone);
        Field(detail->comment);
        Text(kLineEnd, 2);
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
    bool failed_ = false;
    int error_ = 0;
};

void WriteBalance(Writer &w, const char *keyword, char *balance) {
    FConvertUnderscore(balance);
    w.Text(keyword);
    w.Text(" ", 1);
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
    for (int i = 0; i < 6; i++) {
        w.Field(deposit->checks[i]);
        w.Field(deposit->amounts[i]);
    }
    w.Field(deposit->cash);
    w.Text(kLineEnd, 2);
    for (DetailStruct *detail : deposit->details)
        w.Detail(detail);
}

void WriteRecord(Writer &w, MainStruct *r) {
    // A record of an unknown kind has no kind line; writing only its detail line would make the
    // reader misread every record after it, so it is not written at all.
    const char *keyword = FKindKeyword(r->id);
    if (keyword == nullptr)
        return;
    w.Text(keyword);
    w.Text(" ", 1);
    w.Field(r->number);
    w.Field(r->date);
    w.Field(r->order);
    w.Field(r->amount);
    w.Field(r->type);
    w.Field(r->memo);
    if (FKindHasRadio(r->id))
        w.Field(r->radio);
    w.Mark(r->cleared);
    w.Mark(r->tax);
    if (FKindHasDeposit(r->id))
        WriteDeposit(w, r->deposit);
    else if (r->id != KIND_CASH_PIGGYBANK) // its detail line follows on the same line
        w.Text(kLineEnd, 2);
    w.Detail(r->detail);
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
    char *balances[4];
    char (*types)[30];
    short types_length;
};

// The rows of the type table.
constexpr int kTypeRows = 30;

void WriteContent(Writer &w, const Account &a) {
    static const char *const kBalanceWords[4] = {
        "CHECKING_STARTING_BALANCE", "SAVINGS_STARTING_BALANCE", "MONEY_STARTING_BALANCE",
        "CREDITCARD_STARTING_BALANCE"};
    w.Line("TWK");
    w.Line("");
    for (int i = 0; i < 4; i++)
        WriteBalance(w, kBalanceWords[i], a.balances[i]);
    w.Line("");
    w.Text("TYPE_BEGIN");
    // Every name of the table is kept, all thirty rows of it when they are all in use.
    for (int i = 0; i < kTypeRows && i != a.types_length; i++) {
        FConvertUnderscore(a.types[i]);
        size_t length = std::strlen(a.types[i]);
        // A name that codes to the section's end word would end the names there when the file
        // is read, and the names after it would be misread as records; it is left out. One that
        // codes to a record's keyword would begin a record at the start of a line, so it goes on
        // the line before, where it reads as a name.
        if (std::strcmp(a.types[i], "TYPE_END") != 0) {
            if (FKindOfKeyword(a.types[i], length) != 0)
                w.Text(" ", 1);
            else
                w.Text(kLineEnd, 2);
            w.Text(a.types[i], length);
        }
        FConvertSpace(a.types[i]);
    }
    w.Text(kLineEnd, 2);
    w.Line("TYPE_END");
    w.Line("");
    for (MainStruct *r = a.tail; r != nullptr && r != a.head && r->next != nullptr; r = r->next)
        WriteRecord(w, r);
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

// Writes the account into a new temporary file beside `path`, on disk when this answers true.
bool WriteTemporary(const std::string &path, const Account &account, mode_t mode,
                    std::string &temporary) {
    char *buffer = new (std::nothrow) char[Writer::kBlock];
    if (buffer == nullptr) {
        errno = ENOMEM;
        Reason("there is not enough memory to write it");
        return false;
    }
    std::string pattern = path + ".tmpXXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        Reason("could not create the temporary file in %s: %s", Folder(path).c_str(),
               std::strerror(errno));
        delete[] buffer;
        return false;
    }
    temporary = pattern;
    bool ok = fchmod(fd, mode) == 0;
    if (ok) {
        Writer w(fd, buffer);
        WriteContent(w, account);
        ok = w.Finish();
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
    delete[] buffer;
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

// For file systems without hard links: any old backup moves aside to a held name, the old file
// to the backup name, the new file to the account's name; the held backup goes only when the new
// file has its name, and on any failure every name gets its old file back.
int ReplaceWithoutLinks(const std::string &path, const std::string &backup,
                        const std::string &temporary, const std::string &previous,
                        bool had_backup) {
    if (had_backup && !Rename(backup, previous, "keep the old backup under"))
        return Fail(temporary, "");
    if (!Rename(path, backup, "make the backup")) {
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

// Puts the account under `path`, keeping the previous file under `backup` (unless it is the same
// name). Until the new content is complete on disk nothing changes; if a later step fails, the
// account file and the previous backup are as they were. Only a regular file is ever replaced.
int Replace(const std::string &path, const std::string &backup, const Account &account) {
    struct stat old {};
    bool exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        Reason("could not look at %s: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    if (exists && !MayBeReplaced(path, old, false, ""))
        return -1;
    struct stat bak {};
    // Any backup but a folder or a device is kept aside (a link as a link) until the new file has
    // its name.
    bool had_backup = exists && backup != path && lstat(backup.c_str(), &bak) == 0;
    if (had_backup && !MayBeReplaced(backup, bak, true, "the backup "))
        return -1;
    mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    if (!exists) {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }

    std::string temporary;
    if (!WriteTemporary(path, account, mode, temporary))
        return -1;
    if (!exists || backup == path) {
        if (!Rename(temporary, path, "give the new file the name"))
            return Fail(temporary, "");
        SyncFolder(path);
        return 0;
    }

    std::string suffix = ".tmp" + std::to_string(getpid());
    std::string held = backup + suffix;           // the old account, on its way to the backup
    std::string previous = backup + suffix + "b"; // the old backup, until the save is done
    if (!Hold(path, held)) {
        if (NoLinksHere(errno))
            return ReplaceWithoutLinks(path, backup, temporary, previous, had_backup);
        Reason("could not make a second name %s for the old file: %s", held.c_str(),
               std::strerror(errno));
        return Fail(temporary, "");
    }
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
         char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
         short types_length) {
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
