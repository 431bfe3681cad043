// Account files against hostile names, devices and damage, on a real file system: only regular
// files are read or replaced, a file that is no account is refused after its first bytes, a
// damaged record loses only itself, and a failed save names what failed.
#include "fault_account.h"
#include "fault_folder.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// A special file of each kind in `folder`, as a user could name them: a pipe, a socket, a folder
// and (where devices may be made) character devices with the numbers of the system's null and
// zero devices, made here and never touched in /dev. Answers the names made.
std::vector<std::string> MakeSpecialFiles(const std::string &folder) {
    std::vector<std::string> names;
    if (mkfifo((folder + "/pipe.acc").c_str(), 0644) == 0)
        names.push_back("pipe.acc");
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socket_path = folder + "/socket.acc";
    if (fd >= 0 && socket_path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            names.push_back("socket.acc");
    }
    if (fd >= 0)
        close(fd);
    if (mkdir((folder + "/folder.acc").c_str(), 0755) == 0)
        names.push_back("folder.acc");
    if (mknod((folder + "/null.acc").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.push_back("null.acc");
    if (mknod((folder + "/zero.acc").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        names.push_back("zero.acc");
    if (symlink("pipe.acc", (folder + "/link.acc").c_str()) == 0)
        names.push_back("link.acc");
    return names;
}

// The names in a folder with the kind and size of each, to see that nothing changed.
std::vector<std::string> Listing(const std::string &folder) {
    std::vector<std::string> out;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        struct stat st {};
        lstat(entry.path().c_str(), &st);
        out.push_back(entry.path().filename().string() + " " + FFileKind(st.st_mode) + " " +
                      std::to_string(S_ISREG(st.st_mode) ? st.st_size : 0));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Bytes this process has read so far.
long long BytesRead() {
    FILE *f = std::fopen("/proc/self/io", "r");
    long long bytes = -1;
    char line[128];
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "rchar:", 6) == 0)
            bytes = std::atoll(line + 6);
    }
    if (f != nullptr)
        std::fclose(f);
    return bytes;
}

class HostileFiles : public FaultFolderTest {
  protected:
    std::string Path(const std::string &name) const { return folder_ + "/" + name; }
};

TEST_F(HostileFiles, OnlyARegularFileIsRead) {
    std::vector<std::string> names = MakeSpecialFiles(folder_);
    ASSERT_GE(names.size(), 4u) << "a pipe, a socket, a folder and a link can be made anywhere";
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        FaultAccount account;
        errno = 0;
        // A pipe without a writer would wait for one, a zero device never ends: both come back
        // at once.
        EXPECT_FALSE(FaultLoad(account, Path(name)));
        EXPECT_NE(errno, 0);
        EXPECT_NE(std::string(FLoadFailure()).find("is not a regular file"), std::string::npos)
            << FLoadFailure();
        EXPECT_EQ(FaultCheckUntouched(account), "");
    }
}

TEST_F(HostileFiles, AFileThatIsNoAccountIsRefusedAfterItsFirstBytes) {
    const long long kSize = 64ll << 20;
    struct {
        const char *name;
        std::string start;
    } cases[] = {
        {"a letter", "Dear Sir,\n"},
        {"one token of NUL bytes after a word", "TWKX"},
        {"a long first token", std::string(5000, 'T')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path("large.acc");
        ASSERT_TRUE(FaultWriteFile(path, c.start));
        // The rest is a hole of NUL bytes: a large file that costs no disk.
        ASSERT_EQ(truncate(path.c_str(), kSize), 0);
        FaultAccount account;
        long long before = BytesRead();
        EXPECT_FALSE(FaultLoad(account, path));
        long long read = BytesRead() - before;
        EXPECT_EQ(errno, 0);
        EXPECT_STREQ(FLoadFailure(), "is not an account file.");
        EXPECT_LE(read, 2ll << 20) << "read " << read << " bytes of " << kSize;
        EXPECT_EQ(FaultCheckUntouched(account), "");
    }
}

TEST_F(HostileFiles, OnlyARegularFileOrALinkToOneIsReplacedBySave) {
    std::vector<std::string> names = MakeSpecialFiles(folder_);
    ASSERT_GE(names.size(), 4u);
    const std::vector<std::string> before = Listing(folder_);
    FaultAccount account;
    FaultAppendMany(account, 20);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_NE(FaultSave(account, Path(name)), 0);
        EXPECT_EQ(errno, name == "folder.acc" ? EISDIR : EINVAL);
        EXPECT_NE(std::string(FSaveFailure()).find("is not a regular file"), std::string::npos)
            << FSaveFailure();
        EXPECT_EQ(Listing(folder_), before) << "nothing is touched";
    }
}

// Runs `body` in a child that has become an ordinary user; answers its exit status, or -1.
template <typename Body> int AsOrdinaryUser(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reason of a failed save names what failed: the folder where the temporary file could not be
// made, the temporary file that could not be written, the backup that is in the way.
TEST_F(HostileFiles, AFailedSaveNamesWhatFailed) {
    FaultAccount account;
    FaultAppendMany(account, 200);
    ASSERT_EQ(FaultSave(account, Path("Account.acc")), 0);
    ASSERT_EQ(FaultSave(account, Path("Account.acc")), 0); // with a backup

    SCOPED_TRACE("a folder the user cannot write");
    if (getuid() == 0) {
        // The folder is the superuser's; the child saving into it is an ordinary user, who may
        // write the file itself (a file the user may not write is refused before the folder is
        // tried).
        ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
        ASSERT_EQ(chmod(Path("Account.acc").c_str(), 0666), 0);
        std::string reason_file = "/tmp/twk-reason-" + std::to_string(getpid());
        int status = AsOrdinaryUser([&] {
            int rc = FaultSave(account, Path("Account.acc"));
            FaultWriteFile(reason_file, FSaveFailure());
            return rc != 0 && errno == EACCES ? 0 : 1;
        });
        std::string reason;
        FaultReadFile(reason_file, reason);
        std::remove(reason_file.c_str());
        if (status == 99) {
            std::printf("an ordinary user cannot be had here: the unwritable folder is skipped\n");
        } else {
            EXPECT_EQ(status, 0) << reason;
            EXPECT_EQ(reason, "could not create the temporary file in " + folder_ + ": " +
                                  std::strerror(EACCES));
        }
    }

    struct {
        const char *name;
        void (*prepare)(const std::string &folder);
        std::string reason_start;
        int error;
    } cases[] = {
        {"a folder in the backup's place",
         [](const std::string &f) {
             std::filesystem::remove(f + "/Account.BAK");
             std::filesystem::create_directory(f + "/Account.BAK");
         },
         "the backup " + Path("Account.BAK") + " is not a regular file (it is a folder)", EISDIR},
        {"a pipe in the backup's place",
         [](const std::string &f) {
             std::filesystem::remove_all(f + "/Account.BAK");
             mkfifo((f + "/Account.BAK").c_str(), 0644);
         },
         "the backup " + Path("Account.BAK") + " is not a regular file (it is a pipe)", EINVAL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(folder_);
        const std::vector<std::string> before = Listing(folder_);
        errno = 0;
        EXPECT_NE(FaultSave(account, Path("Account.acc")), 0);
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(std::string(FSaveFailure()).rfind(c.reason_start, 0), 0u) << FSaveFailure();
        EXPECT_EQ(Listing(folder_), before);
    }
}

TEST_F(HostileFiles, AWriteOverTheFileSizeLimitNamesTheTemporaryFile) {
    FaultAccount account;
    FaultAppendMany(account, 200);
    pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // as the program's start-up does
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        int rc = FaultSave(account, Path("Account.acc"));
        std::string reason = FSaveFailure();
        std::string want = "could not write the temporary file " + Path("Account.acc.tmp");
        _exit(rc != 0 && errno == EFBIG && reason.rfind(want, 0) == 0 &&
                      reason.find(std::strerror(EFBIG)) != std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{});
}

// The damaged keyword of one record of a thousand loses that record only, and says where.
TEST_F(HostileFiles, ADamagedKeywordLosesOnlyItsRecord) {
    FaultAccount whole;
    FaultAppendMany(whole, 1000);
    std::string path = Path("Account.acc");
    ASSERT_EQ(FaultSave(whole, path), 0);
    std::string bytes;
    ASSERT_TRUE(FaultReadFile(path, bytes));
    // Record 58 (from 1) is the fourth checking deposit: records 2, 16, 30, 44, 58 are kind 2.
    size_t at = 0;
    for (int i = 0; i < 5; i++)
        at = bytes.find("CHECKING_DEPOSIT ", at + 1);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 15] = 'X';
    const long line = 1 + std::count(bytes.begin(), bytes.begin() + at, '\n');
    ASSERT_TRUE(FaultWriteFile(path, bytes));

    FaultAccount damaged;
    ASSERT_TRUE(FaultLoad(damaged, path));
    EXPECT_EQ(FaultCheckLoaded(damaged), "");
    EXPECT_EQ(FLoadDamage().records, 1);
    EXPECT_EQ(FLoadDamage().first_line, line);
    ASSERT_EQ(FaultRecordCount(damaged), 999u);
    EXPECT_STREQ(FaultRecord(damaged, 56)->number, FaultRecord(whole, 56)->number);
    EXPECT_STREQ(FaultRecord(damaged, 57)->number, FaultRecord(whole, 58)->number);
    EXPECT_STREQ(FaultRecord(damaged, 998)->number, FaultRecord(whole, 999)->number);
    std::string after;
    ASSERT_TRUE(FaultReadFile(path, after));
    EXPECT_EQ(after, bytes) << "reading changes nothing on disk";
}

// Junk after the header creates no record, however much of it there is.
TEST_F(HostileFiles, JunkCreatesNoRecord) {
    std::string junk = "TWK\n";
    for (int i = 0; i < 200000; i++)
        junk += "x x\n";
    std::string path = Path("junk.acc");
    ASSERT_TRUE(FaultWriteFile(path, junk));
    FaultAccount account;
    ASSERT_TRUE(FaultLoad(account, path));
    EXPECT_EQ(FaultRecordCount(account), 0u);
    EXPECT_EQ(FLoadDamage().records, 1);
    EXPECT_EQ(FaultCheckLoaded(account), "");
}

// An empty type name ("_") is left out, so that the names after it stay in reach.
TEST_F(HostileFiles, EmptyTypeNamesAreLeftOutAndTheRowsStayContiguous) {
    std::string path = Path("types.acc");
    ASSERT_TRUE(FaultWriteFile(path, "TWK\r\n\r\nA 1\r\nB 2\r\nC 3\r\nD 4\r\n\r\nTYPE_BEGIN\r\n"
                                     "Food\r\n_\r\n_\r\nRent\r\nCredit_Card\r\nTYPE_END\r\n\r\n"));
    FaultAccount account;
    ASSERT_TRUE(FaultLoad(account, path));
    EXPECT_EQ(account.types_length, 3);
    EXPECT_STREQ(account.types[0], "Food");
    EXPECT_STREQ(account.types[1], "Rent");
    EXPECT_STREQ(account.types[2], "Credit Card");
    EXPECT_STREQ(account.types[3], "");
    EXPECT_EQ(FaultCheckLoaded(account), "");
}

// A file the user may not write is not replaced, though the folder would let a rename do it:
// the user's own file made read-only, and another user's in a folder anyone may write. The save
// and a whole-file write both refuse, and nothing in the folder changes.
TEST_F(HostileFiles, AReadOnlyFileIsNotReplaced) {
    FaultAccount account;
    FaultAppendMany(account, 20);
    ASSERT_EQ(FaultSave(account, Path("Account.acc")), 0);
    ASSERT_EQ(FaultSave(account, Path("Account.acc")), 0); // with a backup
    ASSERT_EQ(chmod(Path("Account.acc").c_str(), 0444), 0);
    const std::vector<std::string> before = Listing(folder_);
    const std::string expected = Path("Account.acc") + " is read-only";
    auto attempts = [&] {
        int refused = 0;
        refused += FaultSave(account, Path("Account.acc")) != 0 && errno == EACCES &&
                   FSaveFailure() == expected;
        refused += FWriteWhole(Path("Account.acc").c_str(), [](int) { return true; }) != 0 &&
                   errno == EACCES && FSaveFailure() == expected;
        return refused;
    };
    EXPECT_EQ(attempts(), 2) << FSaveFailure();
    EXPECT_EQ(Listing(folder_), before);

    // Another user's file, in a folder that lets anyone make and rename names (no sticky bit).
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    ASSERT_EQ(chmod(Path("Account.acc").c_str(), 0644), 0);
    if (getuid() == 0) {
        int status = AsOrdinaryUser([&] { return attempts() == 2 ? 0 : 1; });
        if (status != 99) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(Listing(folder_), before);
        }
    }
}

// Temporary names fit whatever name the account has: a name as long as the folder allows, and
// one of two-byte characters that a cut could split, are saved over (with their backup) and
// leave nothing else behind.
TEST_F(HostileFiles, NamesAsLongAsTheFolderAllowsAreSaved) {
    std::string accented;
    while (accented.size() + 2 + 4 <= 255)
        accented += "\xC3\xA9";
    for (const std::string &name :
         {std::string(246, 'n') + ".acc", std::string(251, 'l') + ".acc", accented + ".acc"}) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        FaultRemoveFolder(folder_);
        ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
        FaultAccount account;
        FaultAppendMany(account, 30);
        ASSERT_EQ(FaultSave(account, Path(name)), 0) << FSaveFailure();
        ASSERT_EQ(FaultSave(account, Path(name)), 0) << FSaveFailure();
        FaultAccount reread;
        ASSERT_TRUE(FaultLoad(reread, Path(name)));
        EXPECT_EQ(FaultCompare(account, reread), "");
        EXPECT_EQ(Listing(folder_).size(), 2u) << "the account and its backup only";
        EXPECT_EQ(FWriteWhole(Path(name).c_str(), [](int fd) { return write(fd, "x", 1) == 1; }), 0)
            << FSaveFailure();
    }
}

// A whole-file write whose filler fails, by answering false or by running out of memory, leaves
// the file as it was and no temporary file beside it.
TEST_F(HostileFiles, AFailedWholeFileWriteLeavesTheFileAndNothingElse) {
    ASSERT_TRUE(FaultWriteFile(Path("out.csv"), "earlier,export\n"));
    const std::vector<std::string> before = Listing(folder_);
    const std::function<bool(int)> fillers[] = {
        [](int fd) { return write(fd, "half", 4) == 4 && (errno = ENOSPC, false); },
        [](int fd) -> bool {
            if (write(fd, "half", 4) != 4)
                return false;
            throw std::bad_alloc();
        },
    };
    for (const auto &fill : fillers) {
        EXPECT_NE(FWriteWhole(Path("out.csv").c_str(), fill), 0);
        EXPECT_EQ(Listing(folder_), before);
        std::string bytes;
        FaultReadFile(Path("out.csv"), bytes);
        EXPECT_EQ(bytes, "earlier,export\n");
    }
}

// What the opening's tidying does with each kind of file beside an account, as a save of this
// program or of an earlier version may have left it: a whole newer account is offered (the
// newest of them), a cut one or one the file has since been saved over is removed, a running
// save's files and other accounts' files are left alone.
TEST_F(HostileFiles, TheTidyingOffersOnlyAWholeNewerAccountAndLeavesOthersFilesAlone) {
    FaultAccount account;
    FaultAppendMany(account, 12);
    ASSERT_EQ(FaultSave(account, Path("make.acc")), 0);
    std::string whole;
    ASSERT_TRUE(FaultReadFile(Path("make.acc"), whole));
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0); // a process number no save runs under now
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    struct Case {
        const char *name;
        std::string file;
        std::string bytes;
        bool kept;
    } cases[] = {
        {"whole, of a save that was killed", "A.acc.tmp" + dead + "-Qx3a9Z", whole, true},
        // Dated before the file, below: the file was saved after it.
        {"whole, of an earlier version's save", "A.acc.tmpK2mW8p", whole, false},
        {"cut short", "A.acc.tmp" + dead + "-Zz0001", whole.substr(0, whole.size() / 2), false},
        {"the old account held", "A.BAK.tmp" + dead, "TWK old\r\n", false},
        {"of a save still running", "A.acc.tmp" + alive + "-Run001", "TWK", true},
        {"another account's", "B.acc.tmp" + dead + "-Other1", "TWK", true},
        {"a name that only looks like one", "A.acc.tmp" + dead + "-toolong1", "x", true},
    };
    ASSERT_TRUE(FaultWriteFile(Path("A.acc"), "TWK\r\n\r\n"));
    for (const Case &c : cases)
        ASSERT_TRUE(FaultWriteFile(Path(c.file), c.bytes));
    struct timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path(cases[1].file).c_str(), times, 0), 0);
    times[0] = times[1] = {2000, 0};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("A.acc").c_str(), times, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, Path(cases[0].file).c_str(), nullptr, 0), 0);

    EXPECT_EQ(FSaveLeftovers(Path("A.acc").c_str()), Path(cases[0].file));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(access(Path(c.file).c_str(), F_OK) == 0, c.kept);
    }
    // Once the file has been saved over it, the killed save's content is no longer offered.
    ASSERT_EQ(FaultSave(account, Path("A.acc")), 0);
    EXPECT_EQ(FSaveLeftovers(Path("A.acc").c_str()), "");
    EXPECT_NE(access(Path(cases[0].file).c_str(), F_OK), 0);
}

} // namespace
