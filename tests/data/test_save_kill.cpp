// A save killed at every step: a child process saves under ptrace and is killed with SIGKILL on
// entering its k-th system call, for every k from the first system call of the save to the last.
// After each kill a complete account is there: the account file holds exactly the old or exactly
// the new content, and the backup an earlier version; what the killed save left behind is found
// at the next opening, the new content offered when it is whole, the rest removed. A file swapped
// for a pipe or a folder while a save runs never becomes the backup.
#include "fault_account.h"
#include "fault_folder.h"

#include "data/SAVE.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A system call number no kernel knows: the child makes it just before and just after the save,
// so that the tracer counts the save's own calls only.
constexpr long kMarker = 0x7ff0;

// One system call of the save, with the paths it names (fd calls: the path the fd was opened on).
struct Call {
    long nr = 0;
    std::string path, path2;
    long result = 0;
};

const char *CallName(long nr) {
    static const std::map<long, const char *> names = {
        {SYS_openat, "openat"},
        {SYS_close, "close"},
        {SYS_write, "write"},
        {SYS_fsync, "fsync"},
        {SYS_fdatasync, "fdatasync"},
        {SYS_fchmod, "fchmod"},
        {SYS_renameat, "renameat"},
        {SYS_renameat2, "renameat2"},
        {SYS_linkat, "linkat"},
        {SYS_unlinkat, "unlinkat"},
        {SYS_newfstatat, "newfstatat"},
        {SYS_readlinkat, "readlinkat"},
        {SYS_umask, "umask"},
        {SYS_getpid, "getpid"},
        {SYS_mmap, "mmap"},
        {SYS_munmap, "munmap"},
        {SYS_brk, "brk"},
        {SYS_fstat, "fstat"},
        {SYS_getrandom, "getrandom"},
#ifdef SYS_rename
        {SYS_rename, "rename"},
        {SYS_link, "link"},
        {SYS_unlink, "unlink"},
        {SYS_stat, "stat"},
        {SYS_lstat, "lstat"},
        {SYS_readlink, "readlink"},
        {SYS_open, "open"},
#endif
    };
    auto it = names.find(nr);
    return it == names.end() ? "other" : it->second;
}

// Which arguments of a call are paths (-1: none), and which is a file descriptor.
struct Shape {
    int path = -1, path2 = -1, fd = -1;
};

Shape ShapeOf(long nr) {
    switch (nr) {
    case SYS_openat:
    case SYS_unlinkat:
    case SYS_newfstatat:
    case SYS_readlinkat: return {1, -1, -1};
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat: return {1, 3, -1};
    case SYS_close:
    case SYS_write:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_fchmod: return {-1, -1, 0};
#ifdef SYS_rename
    case SYS_rename:
    case SYS_link: return {0, 1, -1};
    case SYS_unlink:
    case SYS_stat:
    case SYS_lstat:
    case SYS_readlink:
    case SYS_open: return {0, -1, -1};
#endif
    }
    return {};
}

bool IsRename(long nr) {
#ifdef SYS_rename
    if (nr == SYS_rename)
        return true;
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

const char *FileKind(mode_t mode) {
    return S_ISFIFO(mode) ? "pipe" : S_ISDIR(mode) ? "folder" : "file of another kind";
}

std::string ReadString(int mem, unsigned long long address) {
    std::string out;
    char chunk[256];
    while (out.size() < 4096) {
        ssize_t n = pread(mem, chunk, sizeof chunk, static_cast<off_t>(address + out.size()));
        if (n <= 0)
            break;
        const char *end = static_cast<const char *>(memchr(chunk, 0, static_cast<size_t>(n)));
        out.append(chunk, end ? end - chunk : n);
        if (end)
            break;
    }
    return out;
}

// Runs one save of `account` to `path` in a traced child. With `kill_at` k > 0 the child is
// killed on entering the k-th system call of the save; answers the calls seen (all of them when
// no kill happened, up to the one killed on otherwise) and whether the child was killed. With
// `act_at` k > 0, `act` runs while the child is stopped on entering its k-th call, as another
// program would act meanwhile; `saved` then tells whether the save answered 0.
std::vector<Call> TracedSave(FaultAccount &account, const std::string &path, size_t kill_at,
                             bool &killed, size_t act_at = 0, const std::function<void()> &act = {},
                             bool *saved = nullptr) {
    std::vector<Call> calls;
    killed = false;
    pid_t pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        syscall(kMarker);
        int answer = FaultSave(account, path);
        syscall(kMarker);
        _exit(answer == 0 ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        ADD_FAILURE() << "the child did not stop for tracing";
        return calls;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    std::map<long, std::string> fds;
    int markers = 0, signal_to_pass = 0;
    while (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(signal_to_pass)) == 0) {
        signal_to_pass = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
            break;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal_to_pass = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info), &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            long nr = static_cast<long>(info.entry.nr);
            if (nr == kMarker) {
                ++markers;
                continue;
            }
            if (markers != 1)
                continue;
            if (calls.size() + 1 == act_at && act)
                act();
            Call call;
            call.nr = nr;
            Shape shape = ShapeOf(nr);
            if (shape.path >= 0)
                call.path = ReadString(mem, info.entry.args[shape.path]);
            if (shape.path2 >= 0)
                call.path2 = ReadString(mem, info.entry.args[shape.path2]);
            if (shape.fd >= 0)
                call.path = fds[static_cast<long>(info.entry.args[shape.fd])];
            calls.push_back(call);
            if (calls.size() == kill_at) {
                kill(pid, SIGKILL);
                killed = true;
                break;
            }
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && markers == 1 && !calls.empty()) {
            calls.back().result = info.exit.rval;
            if (calls.back().nr == SYS_openat && info.exit.rval >= 0)
                fds[info.exit.rval] = calls.back().path;
        }
    }
    if (mem >= 0)
        close(mem);
    waitpid(pid, &status, 0);
    if (saved != nullptr)
        *saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    else if (!killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the traced save failed";
    }
    return calls;
}

// A state of the folder: the contents of the account and backup names ("" when absent).
struct Version {
    std::string account, backup;
};

// A scenario: what the folder holds before the save, and the name saved to.
struct KillCase {
    const char *name;
    const char *saved_as;
    const char *backup_name; // null when the save keeps no backup
    bool has_account;        // an account file is there before the save
    bool has_backup;         // and a backup
};

const KillCase kKillCases[] = {
    {"FirstSave", "Account.acc", "Account.BAK", false, false},
    {"OverAnAccount", "Account.acc", "Account.BAK", true, false},
    {"OverAnAccountAndItsBackup", "Account.acc", "Account.BAK", true, true},
    {"OverItsOwnBackupName", "Account.BAK", nullptr, true, false},
};

void PrintTo(const KillCase &c, std::ostream *os) {
    *os << c.name;
}

class SaveKillFolder : public FaultFolderTest {
  protected:
    void SetUp() override {
        FaultFolderTest::SetUp();
        // Three generations: the backup as it was, the account as it was, the new account.
        for (auto [count, bytes] : {std::pair{3, &older_}, std::pair{7, &old_}}) {
            FaultAccount account;
            FaultAppendMany(account, count);
            FaultSave(account, folder_ + "/make.acc");
            FaultReadFile(folder_ + "/make.acc", *bytes);
        }
        FaultAppendMany(next_, 40);
        FaultSave(next_, folder_ + "/make.acc");
        FaultReadFile(folder_ + "/make.acc", new_);
        unlink((folder_ + "/make.acc").c_str());
        unlink((folder_ + "/make.BAK").c_str());
    }
    std::string Path(const char *name) const { return folder_ + "/" + name; }

    // Lays the folder as it is before the save.
    void Lay(const KillCase &c) {
        FaultRemoveFolder(folder_);
        ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
        if (c.has_account) {
            ASSERT_TRUE(FaultWriteFile(Path(c.saved_as), old_));
        }
        if (c.has_backup) {
            ASSERT_TRUE(FaultWriteFile(Path(c.backup_name), older_));
        }
    }

    // The number of files in the folder besides the account and its backup.
    size_t Leftovers(const KillCase &c) const {
        size_t n = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            n += name != c.saved_as && (!c.backup_name || name != c.backup_name);
        }
        return n;
    }

    std::string Names() const {
        std::string names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            names += entry.path().filename().string() + " ";
        return names;
    }

    Version Now(const KillCase &c) const {
        Version v;
        FaultReadFile(Path(c.saved_as), v.account);
        if (c.backup_name)
            FaultReadFile(Path(c.backup_name), v.backup);
        return v;
    }

    std::string older_, old_, new_;
    FaultAccount next_;
};

class SaveKill : public SaveKillFolder, public ::testing::WithParamInterface<KillCase> {};
using SaveTrace = SaveKillFolder;

std::string Describe(const std::vector<Call> &calls) {
    std::string out;
    for (const Call &c : calls)
        out += std::string(out.empty() ? "" : " ") + CallName(c.nr);
    return out;
}

TEST_P(SaveKill, EveryKillLeavesTheOldOrTheNewAccount) {
    const KillCase c = GetParam();
    Lay(c);
    bool killed = false;
    const std::vector<Call> calls = TracedSave(next_, Path(c.saved_as), 0, killed);
    ASSERT_FALSE(killed);
    ASSERT_EQ(Now(c).account, new_) << "the save without a kill did not complete";
    printf("kill points of %s: %zu (%s)\n", c.name, calls.size(), Describe(calls).c_str());
    RecordProperty("kill_points", static_cast<int>(calls.size()));
    ASSERT_GT(calls.size(), 3u);

    const std::string old_account = c.has_account ? old_ : "";
    const std::string old_backup = c.has_backup ? older_ : "";
    size_t leftovers = 0;
    for (size_t k = 1; k <= calls.size() && !HasFailure(); ++k) {
        SCOPED_TRACE("killed on entering call " + std::to_string(k) + " (" +
                     CallName(calls[k - 1].nr) + ")");
        Lay(c);
        const std::vector<Call> done = TracedSave(next_, Path(c.saved_as), k, killed);
        Version v = Now(c);
        bool is_old = v.account == old_account, is_new = v.account == new_;
        EXPECT_TRUE(is_old || is_new)
            << "the account file holds " << v.account.size() << " bytes of neither version";
        if (!v.account.empty()) {
            FaultAccount reread;
            EXPECT_TRUE(FaultLoad(reread, Path(c.saved_as)));
            EXPECT_EQ(FaultCheckLoaded(reread), "");
        }
        if (c.backup_name) {
            // The backup is an earlier version; once the new account is in place, it is the
            // account as it was before the save.
            EXPECT_TRUE(v.backup == old_backup || v.backup == old_account)
                << "the backup holds " << v.backup.size() << " bytes of no earlier version";
            if (is_new && c.has_account) {
                EXPECT_EQ(v.backup, old_account) << "the account as it was is lost";
            }
        }
        // What the killed save left behind is found when the account is opened next: the new
        // content offered when it is whole and did not take the name, everything else removed.
        leftovers = std::max(leftovers, Leftovers(c));
        const std::string offered = FSaveLeftovers(Path(c.saved_as).c_str());
        // The new content is whole under its temporary name once its writes are done, until it
        // takes the account's name. (The calls of one save differ a little from run to run, as
        // memory is had with or without a system call, so the killed run's own are looked at.)
        bool written = false, named = false;
        for (size_t i = 0; i + 1 < done.size(); ++i) {
            written = written || done[i].nr == SYS_write;
            named = named || (IsRename(done[i].nr) && done[i].path2 == Path(c.saved_as));
        }
        bool whole_aside = written && done.back().nr != SYS_write && !named;
        EXPECT_EQ(!offered.empty(), whole_aside) << "offered: " << offered;
        if (!offered.empty()) {
            std::string bytes;
            FaultReadFile(offered, bytes);
            EXPECT_EQ(bytes, new_) << "the offered file is not the new account";
            EXPECT_EQ(Leftovers(c), 1u);
            unlink(offered.c_str());
        }
        EXPECT_EQ(Leftovers(c), 0u) << "left behind after the opening's tidying";
        EXPECT_EQ(Now(c).backup, v.backup) << "the tidying changed the backup";
        // Nor does it stand in the way of the next save, which leaves nothing behind.
        ASSERT_EQ(FaultSave(next_, Path(c.saved_as)), 0) << strerror(errno);
        Version after = Now(c);
        EXPECT_EQ(after.account, new_);
        if (c.backup_name && !v.account.empty()) {
            EXPECT_EQ(after.backup, v.account);
        }
        EXPECT_EQ(Leftovers(c), 0u) << "a completed save left files behind: " << Names();
    }
    printf("files left behind by a killed save of %s: %zu at the most\n", c.name, leftovers);
}

INSTANTIATE_TEST_SUITE_P(, SaveKill, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase> &info) {
                             return std::string(info.param.name);
                         });

// A kill cannot show whether data reached the disk: the trace shows it instead. The new content
// is synced before it takes the account's name, and the folder after.
TEST_F(SaveTrace, NewContentIsSyncedBeforeItTakesTheNameAndTheFolderAfter) {
    const KillCase c = kKillCases[2];
    Lay(c);
    bool killed = false;
    const std::vector<Call> calls = TracedSave(next_, Path(c.saved_as), 0, killed);
    const std::string account = Path(c.saved_as);
    size_t rename_at = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        long nr = calls[i].nr;
        bool renames = nr == SYS_renameat || nr == SYS_renameat2;
#ifdef SYS_rename
        renames = renames || nr == SYS_rename;
#endif
        if (renames && calls[i].path2 == account && calls[i].result == 0)
            rename_at = i;
    }
    ASSERT_LT(rename_at, calls.size()) << "no rename onto the account name: " << Describe(calls);
    const std::string temporary = calls[rename_at].path;
    bool file_synced = false, folder_synced = false;
    for (size_t i = 0; i < calls.size(); ++i) {
        bool syncs = calls[i].nr == SYS_fsync || calls[i].nr == SYS_fdatasync;
        if (syncs && i < rename_at && calls[i].path == temporary)
            file_synced = true;
        if (syncs && i > rename_at && calls[i].path == folder_)
            folder_synced = true;
    }
    EXPECT_TRUE(file_synced) << temporary << " is not synced before the rename";
    EXPECT_TRUE(folder_synced) << "the folder is not synced after the rename";
}

// Another program swaps the account file for a pipe or a folder while the save runs, before
// each of its calls in turn. Only a regular file is ever moved: the backup is always a regular
// file holding an earlier account, the old backup is lost only to the old account, and what was
// put in the file's place is never moved to the backup.
TEST_F(SaveTrace, AFileSwappedForAPipeOrAFolderMidSaveNeverBecomesTheBackup) {
    const KillCase c = kKillCases[2];
    Lay(c);
    bool killed = false;
    const size_t count = TracedSave(next_, Path(c.saved_as), 0, killed).size();
    for (const char *kind : {"pipe", "folder"}) {
        for (size_t k = 1; k <= count && !HasFailure(); ++k) {
            SCOPED_TRACE(std::string(kind) + " put in place before call " + std::to_string(k));
            Lay(c);
            const std::string account = Path(c.saved_as);
            bool saved = false;
            TracedSave(
                next_, account, 0, killed, k,
                [&] {
                    unlink(account.c_str());
                    if (kind[0] == 'p')
                        mkfifo(account.c_str(), 0644);
                    else
                        mkdir(account.c_str(), 0755);
                },
                &saved);
            struct stat st {};
            ASSERT_EQ(lstat(Path(c.backup_name).c_str(), &st), 0) << "the backup is gone";
            EXPECT_TRUE(S_ISREG(st.st_mode)) << "the backup is a " << FileKind(st.st_mode);
            // What stands under the account's name may be the pipe: only the backup is read.
            Version v;
            FaultReadFile(Path(c.backup_name), v.backup);
            EXPECT_TRUE(v.backup == older_ || v.backup == old_)
                << "the backup holds " << v.backup.size() << " bytes of no earlier account";
            if (!saved) {
                EXPECT_EQ(v.backup, older_) << "a refused save changed the backup";
            }
            FaultRemoveFolder(account); // the folder, when that was put there
            unlink(account.c_str());
        }
    }
}

} // namespace
