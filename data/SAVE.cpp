// Writing the account to its file. The new content goes to a temporary file in the same folder,
// which takes the account's name only once it is complete and on disk; the previous file then
// becomes the backup. At every moment a complete account exists under the name or the backup name.
#include "SAVE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "DEFAULT.h"
#include "INIT.h"

namespace {

const char kLineEnd[] = "\r\n";

// The file is built in memory and written in one go.
struct Writer {
    std::string out;

    void Text(const char *text) { out.append(text); }
    void Line(const char *text) {
        out.append(text);
        out.append(kLineEnd);
    }
    // A field in the file: coded, written with its trailing space, then decoded in memory, so
    // that the text reads as a reload would give it. This does in one pass what coding with
    // FConvertUnderscore and decoding with FConvertSpace does.
    void Field(char *text) {
        size_t length = std::strlen(text);
        if (length == 0) {
            out.append("_ ", 2);
            return;
        }
        size_t at = out.size();
        out.append(text, length);
        out.push_back(' ');
        char *coded = &out[at];
        for (size_t i = 0; i < length; i++) {
            if (text[i] == '_' || FIsWhiteSpace(text[i])) {
                coded[i] = '_';
                text[i] = ' ';
            }
        }
        if (length == 1 && coded[0] == '_')
            text[0] = '\0';
    }
    void Mark(char mark) {
        // A mark must stay one character of its own in the file.
        out.push_back(mark == '\0' || FIsWhiteSpace(mark) ? 'n' : mark);
        out.push_back(' ');
    }
    void Detail(DetailStruct *detail) {
        if (detail == nullptr) {
            Text("NO_DETAIL ");
            Text(kLineEnd);
            return;
        }
        Text("DETAIL ");
        Field(detail->name);
        Field(detail->address1);
        Field(detail->address2);
        Field(detail->address3);
        Field(detail->phone);
        Field(detail->comment);
        Text(kLineEnd);
    }
};

void WriteBalance(Writer &w, const char *keyword, char *balance) {
    FConvertUnderscore(balance);
    w.Text(keyword);
    w.Text(" ");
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
    w.Text(kLineEnd);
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
    w.Text(" ");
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
        w.Text(kLineEnd);
    w.Detail(r->detail);
    // A kind that does not write its radio code still gets it coded in memory like every other
    // text (the kinds that write it had that done by Field).
    if (!FKindHasRadio(r->id)) {
        FConvertUnderscore(r->radio);
        FConvertSpace(r->radio);
    }
}

std::string Content(MainStruct *head, MainStruct *tail, char *chk_balance, char *sav_balance,
                    char *mon_balance, char *crd_balance, char types[30][30], short types_length) {
    Writer w;
    size_t records = 0;
    for (MainStruct *r = tail; r != nullptr && r != head && r->next != nullptr; r = r->next)
        records++;
    w.out.reserve(512 + records * 160);
    w.Line("TWK");
    w.Line("");
    WriteBalance(w, "CHECKING_STARTING_BALANCE", chk_balance);
    WriteBalance(w, "SAVINGS_STARTING_BALANCE", sav_balance);
    WriteBalance(w, "MONEY_STARTING_BALANCE", mon_balance);
    WriteBalance(w, "CREDITCARD_STARTING_BALANCE", crd_balance);
    w.Line("");
    w.Line("TYPE_BEGIN");
    for (int i = 0; i < 10 && i != types_length; i++) {
        FConvertUnderscore(types[i]);
        // A name that codes to the section's end word would end the names there when the file
        // is read, and the names after it would be misread as records; it is left out.
        if (std::strcmp(types[i], "TYPE_END") != 0)
            w.Line(types[i]);
        FConvertSpace(types[i]);
    }
    w.Line("TYPE_END");
    w.Line("");
    for (MainStruct *r = tail; r != nullptr && r != head && r->next != nullptr; r = r->next)
        WriteRecord(w, r);
    return w.out;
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

bool WriteAll(int fd, const std::string &data) {
    const char *p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes `data` into a new temporary file beside `path`, on disk when this answers true.
bool WriteTemporary(const std::string &path, const std::string &data, mode_t mode,
                    std::string &temporary) {
    std::string pattern = path + ".tmpXXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    temporary = pattern;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data) && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        temporary.clear();
        errno = saved;
    }
    return ok;
}

void SyncFolder(const std::string &path) {
    int fd = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY);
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

// For file systems without hard links: the old file moves to the backup name first, so that for
// a moment only the backup holds a complete account.
int ReplaceWithoutLinks(const std::string &path, const std::string &backup,
                        const std::string &temporary) {
    if (rename(path.c_str(), backup.c_str()) != 0)
        return Fail(temporary, "");
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        rename(backup.c_str(), path.c_str());
        errno = saved;
        return Fail(temporary, "");
    }
    SyncFolder(path);
    return 0;
}

// A second name for an existing file, so that its content outlives a rename over it.
bool Hold(const std::string &name, const std::string &held) {
    unlink(held.c_str());
    return link(name.c_str(), held.c_str()) == 0;
}

// Puts `data` under `path`, keeping the previous file under `backup` (unless it is the same
// name). Until the new content is complete on disk nothing changes; if a later step fails, the
// account file and the previous backup are as they were.
int Replace(const std::string &path, const std::string &backup, const std::string &data) {
    struct stat old {};
    bool exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return -1;
    if (exists && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    if (!exists) {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }

    std::string temporary;
    if (!WriteTemporary(path, data, mode, temporary))
        return -1;
    if (!exists || backup == path) {
        if (rename(temporary.c_str(), path.c_str()) != 0)
            return Fail(temporary, "");
        SyncFolder(path);
        return 0;
    }

    std::string suffix = ".tmp" + std::to_string(getpid());
    std::string held = backup + suffix;           // the old account, on its way to the backup
    std::string previous = backup + suffix + "b"; // the old backup, until the save is done
    if (!Hold(path, held)) {
        if (errno == EPERM || errno == ENOTSUP || errno == EMLINK)
            return ReplaceWithoutLinks(path, backup, temporary);
        return Fail(temporary, "");
    }
    struct stat bak {};
    // Any backup but a folder is kept aside (a link as a link) until the new file has its name.
    bool had_backup = lstat(backup.c_str(), &bak) == 0 && !S_ISDIR(bak.st_mode);
    if (had_backup && !Hold(backup, previous))
        return Fail(temporary, held);
    if (rename(held.c_str(), backup.c_str()) != 0) {
        int rc = Fail(temporary, held);
        Fail(previous, "");
        return rc;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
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
    if (filename == nullptr || filename[0] == '\0') {
        errno = ENOENT;
        return -1;
    }
    // The content is built in memory; an account too large for it is refused with ENOMEM
    // before anything on disk is touched.
    try {
        std::string data = Content(head, tail, chk_balance, sav_balance, mon_balance, crd_balance,
                                   types, types_length);
        std::string path = ResolveLinks(filename);
        return Replace(path, FBackupName(path.c_str()), data);
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}
